/*
 * Starts the game as a child process and talks to it over two pipes, one JSON line out and one
 * back. The constructor forks and wires the pipes to the child's standard input and output; Send
 * is the one exchange on which Find, Path and TapEnding are built. Finish asks the game to quit,
 * reads what is left, collects the exit status and remembers it, and the destructor calls it too.
 */
#include "support/DrivenGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace testsupport {

DrivenGame::DrivenGame(const std::string& executable, const std::vector<std::string>& arguments) {
  // Both are named from the game's side: it reads in[0] and writes out[1], the test keeps in[1]
  // and out[0].
  int in[2];
  int out[2];
  // Without pipes the streams stay null, so Send reports no answer and Finish returns -1.
  if (::pipe(in) != 0) return;
  if (::pipe(out) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return;
  }
  // A game that dies early must fail the test, not kill it.
  std::signal(SIGPIPE, SIG_IGN);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    // No sound device and no display are needed, unless the caller chose some.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The game's own log is not part of the conversation.
    if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), STDERR_FILENO);
    ::close(in[0]);
    ::close(in[1]);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<std::string> all = {executable, "--drive", "--headless"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `all`, which must not change from here on. execv
    // needs the closing null and returns only on failure; the child then exits with 127, which
    // Finish reports.
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(executable.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The child's ends were closed first: had the test kept out[1] open, reading from the game would
  // never meet an end of file.
  toGame_ = ::fdopen(in[1], "w");
  fromGame_ = ::fdopen(out[0], "r");
}

DrivenGame::~DrivenGame() { Finish(); }

DrivenGame::Json DrivenGame::Send(const Json& command) {
  if (!toGame_ || !fromGame_) return Json{{"ok", false}, {"error", "no answer"}};
  // dump() without indentation escapes line breaks inside strings, so a command is one line. The
  // flush below is needed because a stream on a pipe holds text back.
  const std::string line = command.dump() + "\n";
  if (std::fputs(line.c_str(), toGame_) < 0 || std::fflush(toGame_) != 0)
    return Json{{"ok", false}, {"error", "no answer"}};
  std::string answer;
  char buffer[1 << 16];
  // An answer longer than the buffer arrives in pieces; only the last one ends in a line break.
  while (std::fgets(buffer, sizeof buffer, fromGame_)) {
    answer += buffer;
    if (!answer.empty() && answer.back() == '\n') break;
  }
  if (answer.empty()) return Json{{"ok", false}, {"error", "no answer"}};
  // With exceptions off, a malformed answer becomes a discarded value, in which contains() finds
  // nothing.
  return Json::parse(answer, nullptr, false);
}

int DrivenGame::Finish() {
  // A second call, such as the destructor's after a test's own, returns the remembered status.
  if (pid_ <= 0) return status_;
  if (toGame_) {
    std::fputs("{\"cmd\":\"quit\"}\n", toGame_);
    std::fclose(toGame_);
    toGame_ = nullptr;
  }
  if (fromGame_) {
    char buffer[4096];
    // Reading to the end keeps a game that is still writing from blocking on a full pipe while
    // waitpid waits for it.
    while (std::fgets(buffer, sizeof buffer, fromGame_)) {
    }
    std::fclose(fromGame_);
    fromGame_ = nullptr;
  }
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  // A game ended by a signal has no exit code and gives -1.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return status_;
}

std::vector<std::string> DrivenGame::Find(const std::string& suffix) {
  std::vector<std::string> paths;
  const Json tree = Send({{"cmd", "tree"}});
  if (!tree.contains("objects")) return paths;
  for (const Json& object : tree["objects"]) {
    const std::string path = object.value("path", "");
    // The ending is compared as plain text, not by path parts: "Button" matches
    // "Canvas/BackButton" too. An object without an "active" entry counts as inactive.
    if (object.value("active", false) && path.size() >= suffix.size() &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      paths.push_back(path);
  }
  return paths;
}

std::string DrivenGame::Path(const std::string& suffix) {
  const std::vector<std::string> paths = Find(suffix);
  return paths.empty() ? "" : paths.front();
}

DrivenGame::Json DrivenGame::TapEnding(const std::string& suffix) {
  const std::string path = Path(suffix);
  // Nothing is sent to tap when no active object matches.
  if (path.empty()) return Json{{"ok", false}, {"error", "nothing ends with " + suffix}};
  return Send({{"cmd", "tap"}, {"path", path}});
}

}  // namespace testsupport
