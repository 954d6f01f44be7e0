/*
 * Runs a game from JSON lines: Serve reads a line, Handle finds the handler by its "cmd" and wraps
 * the returned fields into an answer. Handlers report failure by throwing CommandError, which
 * Handle turns into an error answer, so one bad command does not end the session. Input commands
 * queue their events and then run frames themselves, so the game has reacted by the time the
 * answer goes out. The handlers share finished_, set by "quit" or once the engine is seen to have
 * quit; from then on frames stop and further commands are refused.
 */
#include "app/Driver.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Json = Driver::Json;

// Long enough for any timer of the game, short enough that a typo cannot
// hang a script for hours of simulated frames.
constexpr double kMaxWaitSeconds = 3600;
// At 60 frames a second this is 216000 / 60 = 3600 seconds, the same span as kMaxWaitSeconds.
constexpr long long kMaxFrames = 216000;
constexpr long long kMaxDragFrames = 600;
// "read" holds the whole file in memory and copies it into one answer line, so the size is checked
// before reading.
constexpr size_t kMaxReadBytes = 16u * 1024u * 1024u;

// The indent of -1 keeps the answer on one line, which the line protocol depends on. Invalid
// UTF-8, for instance from a file or a log text, is written as replacement characters; the strict
// default would throw, and Handle calls this outside its try blocks.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Failure(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }

// Returns a reference into the command, valid only as long as the command is. A field that is
// present but null counts as found, which Network relies on.
const Json& Field(const Json& command, const char* key) {
  auto it = command.find(key);
  if (it == command.end()) throw CommandError(std::string("missing field \"") + key + "\"");
  return *it;
}

Json RectJson(const engine::Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }

const char* ReachabilityName(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable:
      return "none";
    case engine::NetworkReachability::ViaCarrierData:
      return "carrier";
    case engine::NetworkReachability::ViaLocalAreaNetwork:
      return "lan";
  }
  // Reached only by a value outside the enumeration.
  return "none";
}

// A file name the caller may read: relative, inside the data folder, no
// way up. The folder itself may be reached through a link; what is below
// it must stay below it once links are resolved.
std::filesystem::path DataFile(const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty()) throw CommandError("empty file name");
  // The system's file calls stop at a NUL, so the name opened would differ from the name checked
  // here.
  if (name.find('\0') != std::string::npos) throw CommandError("bad file name");
  const fs::path relative(name);
  // Joining an absolute path to the root with "/" would drop the root altogether.
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    throw CommandError("file must be a name inside the data folder, not an absolute path");
  for (const fs::path& segment : relative)
    if (segment == "..") throw CommandError("file must not contain \"..\"");
  std::error_code ec;
  // The root is resolved as well, so that both sides of the comparison below are free of links.
  // The weak form accepts a path whose last parts do not exist; Read reports those as missing.
  fs::path root = fs::weakly_canonical(engine::FileSystem::PersistentDataPath(), ec);
  if (ec) throw CommandError("the data folder cannot be read");
  // "/data/" splits into "/", "data" and an empty last element, and that empty element would match
  // nothing in "/data/prefs.json".
  if (!root.has_filename()) root = root.parent_path();  // no trailing separator
  const fs::path resolved = fs::weakly_canonical(root / relative, ec);
  if (ec) throw CommandError("no such file: " + name);
  // Compares whole path elements, not characters: with the root "/data", a link leading to
  // "/data2/x" stops at "data" against "data2", although the text "/data" is a prefix of it. The
  // path is inside only if the root's elements run out first.
  auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  if (rootEnd != root.end()) throw CommandError("file must stay inside the data folder");
  return resolved;
}

}  // namespace

// Keeps a reference to the engine, which must outlive the driver because the destructor and the
// handlers come after this call.
Driver::Driver(engine::Engine& engine, DriverHost host) : engine_(engine), host_(std::move(host)) {
  // The input path exists before the first command, so a tap sent before
  // any scene made a canvas still goes through it.
  engine_.Module<engine::EventSystem>();
  RegisterBuiltins();
}

// Resets the override only if this driver's last "network" command left one, so an override set by
// someone else is not disturbed.
Driver::~Driver() {
  if (networkOverridden_) engine::Reachability::SetOverride(std::nullopt);
}

void Driver::Register(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

// The names come out sorted, as the map keeps them.
std::vector<std::string> Driver::Commands() const {
  std::vector<std::string> names;
  for (const auto& entry : handlers_) names.push_back(entry.first);
  return names;
}

// The handlers capture this, so they are tied to this one object; a copied driver would carry
// handlers that act on the original. A later Register under one of these names replaces the
// built-in.
void Driver::RegisterBuiltins() {
  Register("commands", [this](const Json&) { return Json{{"commands", Commands()}}; });
  Register("scene", [this](const Json& c) { return Scene(c); });
  Register("tree", [this](const Json&) { return Tree(); });
  Register("tap", [this](const Json& c) { return Tap(c); });
  Register("drag", [this](const Json& c) { return Drag(c); });
  Register("key", [this](const Json& c) { return Key(c); });
  Register("wait", [this](const Json& c) { return Wait(c); });
  Register("frames", [this](const Json& c) { return Frames(c); });
  Register("log", [this](const Json& c) { return Log(c); });
  Register("prefs", [this](const Json&) { return Prefs(); });
  Register("read", [this](const Json& c) { return Read(c); });
  Register("files", [this](const Json&) { return Files(); });
  Register("clock", [this](const Json& c) { return Clock(c); });
  Register("pause", [this](const Json&) {
    engine_.Pause(true);
    return Json::object();
  });
  Register("resume", [this](const Json&) {
    engine_.Pause(false);
    return Json::object();
  });
  Register("network", [this](const Json& c) { return Network(c); });
  Register("screenshot", [this](const Json& c) { return Screenshot(c); });
  Register("quit", [this](const Json&) { return Quit(); });
}

// Works in two stages. Text that is nested too deeply or does not parse is answered at once and
// without an "id", since none could be read; after that, a failure still carries the caller's id.
std::string Driver::Handle(const std::string& jsonLine) {
  Json command;
  // Refused before parsing: echoing a deep "id" back would recurse past the stack.
  if (!engine::Json::DepthWithin(jsonLine))
    return Dump(Failure("bad JSON: nested deeper than " + std::to_string(engine::Json::kMaxDepth) + " levels"));
  try {
    command = Json::parse(jsonLine);
  } catch (const Json::exception& e) {
    return Dump(Failure(std::string("bad JSON: ") + e.what()));
  }
  // Taken before the command is checked, so that a missing "cmd" or an unknown name can still be
  // matched to its request.
  std::optional<Json> id;
  if (command.is_object() && command.contains("id")) id = command["id"];
  Json answer;
  try {
    if (!command.is_object()) throw CommandError("a command is a JSON object");
    const std::string name = RequireString(command, "cmd");
    auto it = handlers_.find(name);
    if (it == handlers_.end()) throw CommandError("unknown command \"" + name + "\"");
    // Tested after the lookup, so an unknown name is reported as unknown even after quitting.
    if (finished_) throw CommandError("the application has quit");
    Json fields = it->second(command);
    // The JSON type keeps insertion order, so "ok" comes first. The handler's fields are then
    // assigned by key, and a handler that returns its own "ok" would overwrite this one.
    answer = Json{{"ok", true}};
    if (fields.is_object())
      for (auto& [key, value] : fields.items()) answer[key] = value;
  } catch (const CommandError& e) {
    // The catch order matters: both this type and the JSON exception derive from std::exception,
    // so the general clause must come last or it would label ordinary command errors as internal.
    answer = Failure(e.what());
  } catch (const Json::exception& e) {
    answer = Failure(std::string("bad command: ") + e.what());
  } catch (const std::exception& e) {
    answer = Failure(std::string("internal error: ") + e.what());
  }
  // Written last, so the caller's id wins over a handler field of the same name.
  if (id) answer["id"] = *id;
  return Dump(answer);
}

// Strictly one command at a time: the next line is read only after the previous answer is written
// and the host's hook has run.
void Driver::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  while (!finished_ && std::getline(in, line)) {
    // The carriage return is in the set so that an empty line with a Windows line ending also
    // counts as blank.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Flushed at once because a caller may wait for this answer before sending its next line; a
    // buffered answer would leave both sides waiting.
    out << Handle(line) << '\n' << std::flush;
    if (!out) break;  // nobody listens any more
    if (!finished_ && host_.afterCommand) host_.afterCommand();
    // Checked after the hook, because the engine may have quit without a handler noting it in
    // finished_.
    if (engine_.HasQuit()) finished_ = true;  // the window was closed
  }
  // The other end went away: as if the player closed the app.
  if (!finished_) Quit();
}

std::string Driver::RequireString(const Json& command, const char* key) {
  const Json& value = Field(command, key);
  if (!value.is_string()) throw CommandError(std::string("field \"") + key + "\" must be a string");
  return value.get<std::string>();
}

double Driver::RequireNumber(const Json& command, const char* key) {
  const Json& value = Field(command, key);
  if (!value.is_number()) throw CommandError(std::string("field \"") + key + "\" must be a number");
  const double number = value.get<double>();
  // NaN compares false with everything, so it would slip through a range test such as the one in
  // Wait.
  if (!std::isfinite(number)) throw CommandError(std::string("field \"") + key + "\" must be finite");
  return number;
}

bool Driver::RequireBool(const Json& command, const char* key) {
  const Json& value = Field(command, key);
  if (!value.is_boolean()) throw CommandError(std::string("field \"") + key + "\" must be true or false");
  return value.get<bool>();
}

// Both bounds are inclusive, and max is taken to be zero or more because it is converted to
// unsigned for the comparison.
long long Driver::RequireInt(const Json& command, const char* key, long long min, long long max) {
  const Json& value = Field(command, key);
  // Goes by how the number was written: 3 is accepted, 3.0 is a floating-point value and is
  // refused.
  if (!value.is_number_integer()) throw CommandError(std::string("field \"") + key + "\" must be a whole number");
  // Parsed numbers without a minus sign are stored unsigned and may exceed long long.
  // 18446744073709551615 would read as -1 when converted, so such values are compared with max
  // while still unsigned.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<unsigned long long>() <= static_cast<unsigned long long>(max)
                           : value.get<long long>() >= min && value.get<long long>() <= max;
  // The unsigned branch above tests only max, so the lower bound is applied here: with min 1, a 0
  // passes that branch and fails this test. By now the conversion to long long cannot overflow.
  if (!inRange || value.get<long long>() < min)
    throw CommandError(std::string("field \"") + key + "\" must be between " + std::to_string(min) + " and " +
                       std::to_string(max));
  return value.get<long long>();
}

Json Driver::TimeFields() { return Json{{"time", engine_.Time()}, {"frame", engine_.FrameCount()}}; }

// Stops early when the game quits and records it in finished_, so a multi-step command such as
// Drag can stop as well. With 0 frames it still picks up an earlier quit.
void Driver::RunFrames(long long frames) {
  for (long long i = 0; i < frames && !engine_.HasQuit(); ++i) engine_.Frame();
  if (engine_.HasQuit()) finished_ = true;
}

// Lists the objects as they stand, without running a frame. Keys such as "text", "color",
// "interactable" and "rect" appear only where the object has the matching component or transform,
// so a missing key means "does not apply", not false or empty.
Json Driver::Tree() {
  Json objects = Json::array();
  ObjectPath::ForEach(engine_, [&](engine::Object& object, const std::string& path, bool persistent) {
    Json entry{{"path", path}, {"active", object.ActiveInHierarchy()}, {"tag", object.Tag()}};
    if (persistent) entry["persistent"] = true;
    auto* text = object.GetComponent<engine::Text>();
    auto* image = object.GetComponent<engine::Image>();
    if (text) entry["text"] = text->text;
    // A text being typed out: what reads on screen so far.
    if (text && text->visibleCharacters >= 0) entry["shown"] = text->VisibleText();
    // An object with both an image and a text reports the image's color.
    if (image) {
      entry["color"] = image->color.ToHtml();
    } else if (text) {
      entry["color"] = text->color.ToHtml();
    }
    if (auto* button = object.GetComponent<engine::Button>()) entry["interactable"] = button->IsInteractable();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object.GetTransform()))
      entry["rect"] = RectJson(rect->ScreenRect());
    objects.push_back(std::move(entry));
  });
  return Json{{"scene", engine_.ActiveScene().Name()}, {"objects", std::move(objects)}};
}

// Throws unless the path names an active object with a UI transform, so callers can queue input
// without further checks. Being covered by something else is not an error here; Tap reports that
// through "hit". Both callers use only the centre.
engine::Object& Driver::ActiveElement(const Json& command, engine::Vec2& centre) {
  const std::string path = RequireString(command, "path");
  engine::Object* object = ObjectPath::Find(engine_, path);
  if (!object) throw CommandError("no object at \"" + path + "\"");
  if (!object->ActiveInHierarchy()) throw CommandError("\"" + path + "\" is inactive");
  auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform());
  if (!rect) throw CommandError("\"" + path + "\" is not a UI element");
  centre = rect->ScreenRect().Center();
  return *object;
}

Json Driver::Tap(const Json& command) {
  engine::Vec2 centre;
  ActiveElement(command, centre);
  // What the player's finger would touch there: a popup on top gets the
  // tap, not the element asked for.
  engine::Object* hit = engine::EventSystem::Current().Raycast(centre);
  // Press and release are queued together and handled by the one frame run below.
  engine::Input::QueuePointerDown(centre);
  engine::Input::QueuePointerUp(centre);
  // Built before the frame runs, because the tap may move or destroy the object that "hit" points
  // to.
  Json answer{{"x", centre.x}, {"y", centre.y}, {"hit", hit ? Json(ObjectPath::Of(engine_, hit)) : Json(nullptr)}};
  RunFrames(1);
  return answer;
}

// Presses at the element's centre, moves in equal steps and releases, with a frame after each
// event. With the default 10 steps that is 1 + 10 + 1 = 12 frames. The distances are in the same
// screen units as the rectangles from "tree".
Json Driver::Drag(const Json& command) {
  engine::Vec2 start;
  ActiveElement(command, start);
  const double dx = RequireNumber(command, "dx");
  const double dy = RequireNumber(command, "dy");
  const long long steps = command.contains("frames") ? RequireInt(command, "frames", 1, kMaxDragFrames) : 10;
  engine::Input::QueuePointerDown(start);
  // The press gets a frame of its own, so the game sees the pointer down at the start point before
  // it moves.
  RunFrames(1);
  for (long long i = 1; i <= steps && !finished_; ++i) {
    // Each position is computed from the start, not from the previous one, so rounding does not
    // build up: dx 100 in 4 steps gives offsets of 25, 50, 75 and 100.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::Input::QueuePointerMove({start.x + static_cast<float>(dx) * t, start.y + static_cast<float>(dy) * t});
    RunFrames(1);
  }
  const engine::Vec2 end{start.x + static_cast<float>(dx), start.y + static_cast<float>(dy)};
  // After a quit midway no release is queued, since no frame would handle it. The answer's "to" is
  // still the end that was asked for.
  if (!finished_) {
    engine::Input::QueuePointerUp(end);
    RunFrames(1);
  }
  return Json{{"from", {start.x, start.y}}, {"to", {end.x, end.y}}};
}

Json Driver::Key(const Json& command) {
  const std::string key = RequireString(command, "key");
  if (key.empty()) throw CommandError("field \"key\" must not be empty");
  // Only these three names are sent as keys; other strings are typed as text, so "Enter" types
  // five letters.
  if (key == "Escape" || key == "Backspace" || key == "Return") {
    engine::Input::QueueKeyDown(key);
  } else {
    // Bytes that are not valid text do not survive decoding and encoding unchanged, so comparing
    // the result with the input finds them before anything is queued.
    if (engine::Utf8::Encode(engine::Utf8::Decode(key)) != key) throw CommandError("field \"key\" must be UTF-8 text");
    engine::Input::QueueTextInput(key);
  }
  RunFrames(1);
  return Json::object();
}

// The end time is lowered by a billionth of a second so that rounding in the summed frame times
// does not cost an extra frame. Zero seconds therefore runs no frame and just reports the time.
Json Driver::Wait(const Json& command) {
  const double seconds = RequireNumber(command, "seconds");
  if (seconds < 0 || seconds > kMaxWaitSeconds)
    throw CommandError("field \"seconds\" must be between 0 and " + std::to_string(static_cast<int>(kMaxWaitSeconds)));
  // Headless this is an exact number of fixed steps; on a window it is the
  // real time the frames take.
  const double end = engine_.Time() + seconds - 1e-9;
  while (engine_.Time() < end && !engine_.HasQuit()) engine_.Frame();
  // The loop above calls the engine directly instead of RunFrames, so the quit has to be recorded
  // here.
  if (engine_.HasQuit()) finished_ = true;
  return TimeFields();
}

Json Driver::Frames(const Json& command) {
  // Zero is allowed and reads the time and frame number without advancing the game.
  RunFrames(RequireInt(command, "n", 0, kMaxFrames));
  return TimeFields();
}

Json Driver::Log(const Json& command) {
  if (!host_.logLines) throw CommandError("the log is not collected in this run");
  Json lines = Json::array();
  const std::vector<engine::LogLine> all = host_.logLines();
  size_t from = 0;
  // The upper bound only keeps the conversion to size_t harmless. A start past the last line is no
  // error and gives an empty list.
  if (command.contains("from")) from = static_cast<size_t>(RequireInt(command, "from", 0, 1LL << 40));
  for (size_t i = from; i < all.size(); ++i)
    lines.push_back(Json{{"level", engine::Log::LevelName(all[i].level)}, {"text", all[i].text}});
  // "count" is the total, not the number returned, so a caller can pass it as the next "from":
  // after a count of 12, "from" 12 gives only lines added since.
  return Json{{"lines", std::move(lines)}, {"count", all.size()}};
}

Json Driver::Prefs() {
  engine::PreferenceStore& store = engine::PreferenceStore::Current();
  // The file is the only complete view of the store: flush, then read it.
  if (store.FilePath().empty()) throw CommandError("the preferences are not kept in a file in this run");
  if (!store.Save()) throw CommandError("the preferences could not be saved");
  // Both groups are present from the start, so the answer has the same shape when the file does
  // not exist or lacks one of them.
  Json prefs{{"ints", Json::object()}, {"strings", Json::object()}};
  if (engine::FileSystem::Exists(store.FilePath())) {
    std::optional<std::string> text = engine::FileSystem::ReadAllText(store.FilePath());
    std::optional<nlohmann::ordered_json> stored = text ? engine::Json::Parse(*text) : std::nullopt;
    if (!stored || !stored->is_object()) throw CommandError("the preferences file cannot be read");
    for (const char* kind : {"ints", "strings"})
      if (stored->contains(kind) && (*stored)[kind].is_object()) prefs[kind] = (*stored)[kind];
  }
  return Json{{"prefs", std::move(prefs)}};
}

Json Driver::Read(const Json& command) {
  const std::string name = RequireString(command, "file");
  // The name is resolved and confined before the file system is asked about the file, so a name
  // leading outside is refused whether or not its target exists.
  const std::filesystem::path path = DataFile(name);
  std::error_code ec;
  // Folders are refused here, and so are pipes and devices, on which a read might never end.
  if (!std::filesystem::is_regular_file(path, ec)) throw CommandError("no such file: " + name);
  // When the size cannot be read, file_size returns the largest possible value, so that failure is
  // also refused here.
  if (std::filesystem::file_size(path, ec) > kMaxReadBytes) throw CommandError("file is too large: " + name);
  std::optional<std::string> text = engine::FileSystem::ReadAllText(path.string());
  if (!text) throw CommandError("file cannot be read: " + name);
  return Json{{"file", name}, {"text", std::move(*text)}};
}

Json Driver::Files() {
  return Json{{"files", engine::FileSystem::ListFiles(engine::FileSystem::PersistentDataPath())}};
}

Json Driver::Clock(const Json& command) {
  const double seconds = RequireNumber(command, "advance_seconds");
  // The wall clock counts nanoseconds, about 292 years either side of 1970;
  // a clock moved past that would wrap, so it stays within 200 years.
  constexpr double kLimit = 200 * 365.25 * 86400;
  // Called twice, before the change for the range check and after it for the answer, which
  // therefore shows the clock as it really stands.
  const auto sinceEpoch = [this] {
    return std::chrono::duration_cast<std::chrono::seconds>(engine_.WallClock().time_since_epoch()).count();
  };
  // Must come before the rounding below, because llround has no defined result for a number too
  // large for long long.
  if (!(std::fabs(static_cast<double>(sinceEpoch()) + seconds) <= kLimit))
    throw CommandError("field \"advance_seconds\" is out of range: the wall clock stays within 200 years of 1970");
  // Moves by whole seconds, with halves rounded away from zero: 1.5 becomes 2 and 0.4 becomes 0. A
  // negative value turns the clock back.
  engine_.AdvanceWallClock(std::chrono::seconds(std::llround(seconds)));
  return Json{{"wall_clock", sinceEpoch()}};
}

// Without "load" it only reports the active scene. With it, the answer names the scene that is
// active after the extra frame.
Json Driver::Scene(const Json& command) {
  if (command.contains("load")) {
    const std::string name = RequireString(command, "load");
    if (!engine_.LoadScene(name)) throw CommandError("no scene \"" + name + "\"");
    // Scene loads happen at the end of a frame.
    engine_.Frame();
  }
  return Json{{"scene", engine_.ActiveScene().Name()}};
}

// "reachable" has three meanings: null removes the override, false simulates no network, and true
// simulates a local network unless "via" says carrier. "via" is not looked at when "reachable" is
// false.
Json Driver::Network(const Json& command) {
  const Json& reachable = Field(command, "reachable");
  if (reachable.is_null()) {
    engine::Reachability::SetOverride(std::nullopt);
    networkOverridden_ = false;
  } else {
    engine::NetworkReachability value = engine::NetworkReachability::NotReachable;
    if (RequireBool(command, "reachable")) {
      value = engine::NetworkReachability::ViaLocalAreaNetwork;
      if (command.contains("via")) {
        const std::string via = RequireString(command, "via");
        if (via == "carrier") {
          value = engine::NetworkReachability::ViaCarrierData;
        } else if (via != "lan") {
          // Thrown before the override is touched, so a bad "via" leaves the network state as it
          // was.
          throw CommandError("field \"via\" must be \"lan\" or \"carrier\"");
        }
      }
    }
    engine::Reachability::SetOverride(value);
    networkOverridden_ = true;
  }
  // Read back instead of echoed, so after null the answer shows the state without an override.
  return Json{{"reachability", ReachabilityName(engine::Reachability::Current())}};
}

Json Driver::Screenshot(const Json& command) {
  const std::string file = RequireString(command, "file");
  if (file.empty()) throw CommandError("empty file name");
  if (!host_.screenshot) throw CommandError("screenshots are not available in this run");
  std::string error;
  // The host's own reason is passed on; the general text stands in when it gave none.
  if (!host_.screenshot(file, error)) throw CommandError(error.empty() ? "the screenshot failed" : error);
  return Json{{"file", file}};
}

// Sets finished_ itself instead of waiting for a frame to notice the quit. The answer to "quit" is
// still sent, because Serve looks at finished_ only after writing it.
Json Driver::Quit() {
  engine_.Quit();
  finished_ = true;
  return Json::object();
}

}  // namespace app
