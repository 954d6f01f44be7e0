// Where a language's riddles and screen texts come from before it is
// played. A program that ships every language has them at hand at once;
// the browser's page carries only the first-run language and downloads
// each other one the first time it is chosen.
#pragma once

#include <functional>
#include <string>

namespace platform {

class LanguageFiles {
 public:
  // Whether the language's files can be read now.
  using Done = std::function<void(bool ready)>;

  virtual ~LanguageFiles() = default;
  // Calls done once, maybe before returning (files at hand), else from a
  // later frame.
  virtual void Fetch(const std::string& language, Done done) = 0;
  // Whether a language may have to be downloaded (and a choice wait or fail).
  virtual bool Downloads() const { return false; }
};

// Every language shipped with the program.
class ShippedLanguageFiles : public LanguageFiles {
 public:
  void Fetch(const std::string&, Done done) override { done(true); }
};

}  // namespace platform
