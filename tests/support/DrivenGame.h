// The real executable under `--drive --headless`, spoken to line by line:
// each Send writes one command and reads its answer, so a test can look at
// the tree before deciding what to tap. The process quits when the object
// goes (or earlier on "quit").
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

class DrivenGame {
 public:
  using Json = nlohmann::json;

  // `arguments` come after --drive --headless (a data folder, a seed...).
  DrivenGame(const std::string& executable, const std::vector<std::string>& arguments);
  ~DrivenGame();
  DrivenGame(const DrivenGame&) = delete;
  DrivenGame& operator=(const DrivenGame&) = delete;

  // The process started and has not been finished.
  bool Running() const { return toGame_ && fromGame_; }
  // The answer, or {"ok":false,"error":"no answer"} when the game is gone.
  Json Send(const Json& command);
  // Quits and waits for the process; its exit status.
  int Finish();

  // Paths of the objects of the tree whose path ends with `suffix`, active ones only.
  std::vector<std::string> Find(const std::string& suffix);
  // The first active object of the tree whose path ends with `suffix` ("" when none).
  std::string Path(const std::string& suffix);
  // Taps the first active object whose path ends with `suffix`; the answer.
  Json TapEnding(const std::string& suffix);

 private:
  pid_t pid_ = -1;
  FILE* toGame_ = nullptr;
  FILE* fromGame_ = nullptr;
  int status_ = -1;
};

}  // namespace testsupport
