// Language files for tests: each fetch waits until the test answers it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/languages/LanguageFiles.h"

namespace platform {

class FakeLanguageFiles : public LanguageFiles {
 public:
  void Fetch(const std::string& language, Done done) override {
    asked.push_back(language);
    waiting_.push_back(std::move(done));
  }
  bool Downloads() const override { return true; }
  bool Waiting() const { return !waiting_.empty(); }
  // Answers the oldest fetch.
  void Answer(bool ready) {
    Done done = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    done(ready);
  }

  std::vector<std::string> asked;

 private:
  std::vector<Done> waiting_;
};

}  // namespace platform
