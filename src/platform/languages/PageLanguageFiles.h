// The browser page's language files: the page downloads a language's pack
// into the assets (web/quillmere-page.js) and answers by request number.
// Answers come between frames, from the page's own loop; they are handed
// on from the engine's next frame, where the game may change scenes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"
#include "platform/languages/LanguageFiles.h"

namespace engine {
class Engine;
}

namespace platform {

class PageLanguageFiles : public LanguageFiles {
 public:
  // Asks the page for a language; the page answers through Answer.
  using Ask = std::function<void(const std::string& language, std::int32_t request)>;

  // Without an ask, the page's own (a browser build only).
  explicit PageLanguageFiles(Ask ask = {});

  void Fetch(const std::string& language, Done done) override;
  bool Downloads() const override { return static_cast<bool>(ask_); }
  // The page's answer to a request; an unknown request is ignored.
  void Answer(std::int32_t request, bool ready);

  // Hands answers on from the engine's frames, and wakes it for them, until
  // this object or the engine goes.
  void Attach(engine::Engine& engine);

 private:
  void HandOn();

  Ask ask_;
  std::int32_t nextRequest_ = 1;
  std::map<std::int32_t, Done> waiting_;
  std::vector<std::pair<std::int32_t, bool>> answered_;
  engine::Engine* engine_ = nullptr;  // only while handOn_ is active
  engine::FrameHook handOn_;
};

}  // namespace platform
