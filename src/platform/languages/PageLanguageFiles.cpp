/*
 * Turns a language fetch into a numbered request to the browser page and gives the answer to the
 * matching callback from an engine frame. Fetch files the callback under its number, Answer notes
 * the result, and HandOn, run by the hook that Attach sets, calls the callback. Before Attach,
 * answers gather undelivered.
 */
#include "platform/languages/PageLanguageFiles.h"

#include <utility>

#include "engine/core/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, AskPage, (const char* language, int request), {
  if (Module.quillmereRequestLanguage) Module.quillmereRequestLanguage(UTF8ToString(language), request);
  else Module._quillmere_language_fetched(request, 1);
});
// clang-format on
#endif

PageLanguageFiles::Ask PageAsk() {
#ifdef __EMSCRIPTEN__
  return [](const std::string& language, std::int32_t request) { AskPage(language.c_str(), request); };
#else
  return {};
#endif
}

}  // namespace

PageLanguageFiles::PageLanguageFiles(Ask ask) : ask_(ask ? std::move(ask) : PageAsk()) {}

void PageLanguageFiles::Fetch(const std::string& language, Done done) {
  if (!ask_) {
    done(true);
    return;
  }
  const std::int32_t request = nextRequest_++;
  // Filed before asking, so that an answer given inside the ask_ call is not ignored as unknown.
  waiting_.emplace(request, std::move(done));
  ask_(language, request);
}

void PageLanguageFiles::Answer(std::int32_t request, bool ready) {
  if (!waiting_.contains(request)) return;
  answered_.emplace_back(request, ready);
  if (engine_ && handOn_.Active()) engine_->RequestFrame();
}

void PageLanguageFiles::Attach(engine::Engine& engine) {
  engine_ = &engine;
  handOn_ = engine.AddFrameHook(engine::FramePhase::AfterSequences, [this] { HandOn(); });
}

void PageLanguageFiles::HandOn() {
  // A done may ask again; its answer waits for a later frame.
  std::vector<std::pair<std::int32_t, bool>> answered = std::move(answered_);
  answered_.clear();
  for (const auto& [request, ready] : answered) {
    auto it = waiting_.find(request);
    if (it == waiting_.end()) continue;
    // Taken out of the map before it runs, so a second answer to the same number finds nothing to
    // call.
    Done done = std::move(it->second);
    waiting_.erase(it);
    done(ready);
  }
}

}  // namespace platform
