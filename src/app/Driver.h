// Automation of a running game from outside the process: one JSON command
// in, one JSON answer out ({"ok":true,...} or {"ok":false,"error":"..."}).
// `quillmere --drive` feeds it stdin line by line; tests call Handle()
// in-process. Commands are handlers registered by name, so a fake outside
// service adds its own ("ads", "share"...) without touching this class.
// The command set is documented in docs/driver.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

// What the driver needs from the backend and the run around it. Every hook
// is optional; a command whose hook is missing answers with an error.
struct DriverHost {
  // Writes the current frame as a PNG; false and the reason on failure.
  std::function<bool(const std::string& file, std::string& error)> screenshot;
  // The log lines of the run so far.
  std::function<std::vector<engine::LogLine>()> logLines;
  // Runs after every answer Serve() writes (the window backend presents a frame).
  std::function<void()> afterCommand;
};

// Thrown by a handler to answer {"ok":false,"error":what()}.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Driver {
 public:
  using Json = nlohmann::ordered_json;
  // Gets the whole command; returns the answer's fields ("ok" is added).
  using Handler = std::function<Json(const Json& command)>;

  explicit Driver(engine::Engine& engine, DriverHost host = {});
  // Clears the network override it may have set.
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Adds a command, or replaces the handler of one with that name.
  void Register(const std::string& name, Handler handler);
  std::vector<std::string> Commands() const;

  // One command line in, one answer line out (no newline). Never throws.
  std::string Handle(const std::string& jsonLine);
  // True once "quit" was answered; later commands get an error.
  bool Finished() const { return finished_; }

  // Answers the lines of `in` on `out` until "quit" or the end of input
  // (which quits too). Blank lines get no answer.
  void Serve(std::istream& in, std::ostream& out);

  // Field readers for handlers; a missing or mistyped field is a CommandError.
  static std::string RequireString(const Json& command, const char* key);
  static double RequireNumber(const Json& command, const char* key);
  static bool RequireBool(const Json& command, const char* key);
  static long long RequireInt(const Json& command, const char* key, long long min, long long max);

  engine::Engine& Engine() { return engine_; }

 private:
  void RegisterBuiltins();
  Json Scene(const Json& command);
  Json Tree();
  Json Tap(const Json& command);
  Json Drag(const Json& command);
  Json Key(const Json& command);
  Json Wait(const Json& command);
  Json Frames(const Json& command);
  Json Log(const Json& command);
  Json Prefs();
  Json Read(const Json& command);
  Json Files();
  Json Clock(const Json& command);
  Json Network(const Json& command);
  Json Screenshot(const Json& command);
  Json Quit();

  // An active UI element by path and its centre on the screen.
  engine::Object& ActiveElement(const Json& command, engine::Vec2& centre);
  void RunFrames(long long frames);
  Json TimeFields();

  engine::Engine& engine_;
  DriverHost host_;
  std::map<std::string, Handler> handlers_;
  bool finished_ = false;
  bool networkOverridden_ = false;
};

}  // namespace app
