/*
 * Drives a command driver end to end against a small test board: JSON lines go in, and the checks
 * look both at the JSON answers and at what really happened in a headless engine. The board's
 * buttons and watchers write into one shared record of counters, so a tap, drag or key is judged
 * by its effect on the scene as well as by its answer. The fixture builds the record, then the
 * engine, then the driver, and loads the board before a test body starts. Further on, a table of
 * bad commands checks the error texts, and a last test runs the built program as a child process
 * and reads its answers through a pipe.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "backend/headless/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "support/HostOnly.h"
#include "support/TempDir.h"

namespace app {
namespace {

using Json = nlohmann::json;
using engine::Object;
using engine::Vec2;

// What the board's behaviours saw.
struct Seen {
  // The counters belong to the fixture and not to the scene, so they keep their values when a
  // command loads the board again.
  int playTaps = 0;
  int shopTaps = 0;
  int lockedTaps = 0;
  int escapes = 0;
  std::string typed;
  Vec2 dragged;
  int drags = 0;
  int pauses = 0;
  int resumes = 0;
};

// Reports keys and pauses from inside the scene. The pointer starts as null and is followed
// without a check, so it has to be set before the first frame runs.
class KeyWatcher : public engine::Behaviour {
 public:
  Seen* seen = nullptr;

 protected:
  void Update() override {
    if (engine::Input::GetKeyDown("Escape")) ++seen->escapes;
    // Typed text is appended frame by frame, so the final string shows the order in which
    // characters arrived over several commands.
    seen->typed += engine::Input::TextTyped();
  }
  // The conditional yields the counter itself and not a copy, so the increment lands in whichever
  // field was chosen.
  void OnApplicationPause(bool paused) override { ++(paused ? seen->pauses : seen->resumes); }
};

// Records a drag as the engine delivers it: the number of times one began, and the sum of its
// movements.
class DragWatcher : public engine::Component,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  Seen* seen = nullptr;
  void OnBeginDrag(const engine::PointerEvent&) override { ++seen->drags; }
  // Adding up the deltas makes the total independent of how many frames the drag is split into:
  // eight moves that make up 120 by -40 still end at (120, -40).
  void OnDrag(const engine::PointerEvent& event) override { seen->dragged = seen->dragged + event.delta; }
  void OnEndDrag(const engine::PointerEvent&) override {}
};

// Anchors the element at the middle of its parent, so the centre is an offset from there with y
// pointing up. A button at (0, 300) therefore sits above the middle of the panel.
Object* Box(const std::string& name, Object* parent, Vec2 centre, Vec2 size) {
  Object* object = engine::UI::CreateElement(name, parent);
  // The cast is unchecked and relies on UI elements being created with a RectTransform; a plain
  // object must not be sent through here.
  static_cast<engine::RectTransform*>(object->GetTransform())->Place({0.5f, 0.5f}, centre, size);
  return object;
}

// Builds a blue button with a white label and returns the button's object, so that a caller can
// still switch it off or lock it. The listener keeps the raw counter pointer, which therefore has
// to outlive the button.
Object* MakeButton(const std::string& name, Object* parent, Vec2 centre, const char* label, int* counter) {
  Object* object = Box(name, parent, centre, {400, 200});
  object->AddComponent<engine::Image>()->color = {0, 0, 1, 1};
  object->AddComponent<engine::Button>()->onClick.AddPersistentListener([counter] { ++*counter; });
  // The label is as large as the button and lies over it, so a tap at the button's centre also
  // falls on the label. The tap test relies on this when it expects the button to be reported as
  // hit.
  auto* text = Box("Label", object, {0, 0}, {400, 200})->AddComponent<engine::Text>();
  text->text = label;
  text->color = {1, 1, 1, 1};
  return object;
}

// Canvas/Panel holds two buttons named alike, an inactive one and a
// locked one; a drag area below; a persistent root that keeps a child.
void BuildBoard(Seen& seen) {
  Object* canvas = engine::UI::CreateCanvas("Canvas");
  Object* panel = Box("Panel", canvas, {0, 0}, {1080, 1920});
  panel->SetTag("panel");
  panel->AddComponent<engine::Image>()->color = {0.2f, 0.4f, 0.6f, 1};
  // The two equal names are deliberate. Creation order decides the paths: this one becomes
  // Canvas/Panel/Button and the next one Canvas/Panel/Button[1].
  MakeButton("Button", panel, {0, 300}, "Play", &seen.playTaps);
  MakeButton("Button", panel, {0, 0}, "Shop", &seen.shopTaps);
  // The hidden and the locked button share one counter and one position. Neither may react to a
  // tap, so any value but zero is a failure.
  MakeButton("Hidden", panel, {0, -300}, "Hidden", &seen.lockedTaps)->SetActive(false);
  MakeButton("Locked", panel, {0, -300}, "Locked", &seen.lockedTaps)
      ->GetComponent<engine::Button>()
      ->SetInteractable(false);
  Object* area = Box("DragArea", panel, {0, -700}, {800, 300});
  area->AddComponent<engine::Image>();
  area->AddComponent<DragWatcher>()->seen = &seen;
  // The watcher sits on the canvas, which stays active, so it goes on receiving updates whatever a
  // test does to a single button.
  canvas->AddComponent<KeyWatcher>()->seen = &seen;

  // Created without a UI parent, so it has no rect. That makes it the example both for the
  // persistent flag in the tree and for refusing a tap on something that is not a UI element.
  Object* keeper = Object::Create("Keeper");
  Object::Create("Child", keeper);
  Object::DontDestroyOnLoad(keeper);
}

// GoogleTest constructs a new fixture for each test, so counters, engine and driver start afresh.
// No frame is stepped here, which is why tests can compare absolute frame counts.
class DriverTest : public ::testing::Test {
 protected:
  // Connects the driver to the harness: one callback takes a picture and turns a failed one into
  // an error text, the other hands over the log lines. Both reach the harness through this
  // fixture, so they are valid as long as it lives.
  DriverTest()
      : harness_(Options(seen_)),
        driver_(harness_.Engine(), DriverHost{[this](const std::string& file, std::string& error) {
                                                if (harness_.Backend().Screenshot(file)) return true;
                                                error = "no picture";
                                                return false;
                                              },
                                              [this] { return harness_.Log().Lines(); },
                                              {}}) {
    harness_.LoadScene("Board");
  }

  // Static because it runs while the harness is still being initialised, so it must not touch
  // other members. The scene builder keeps a reference to the record and uses it again on a later
  // load of the board.
  static headless::HarnessOptions Options(Seen& seen) {
    headless::HarnessOptions options;
    options.registerScenes = [&seen](engine::Engine& engine) {
      engine.RegisterScene("Board", [&seen] { BuildBoard(seen); });
    };
    return options;
  }

  // Parsing the answer is a check in itself: if the driver returned something that is not one JSON
  // value, the parser would throw and the test would fail.
  Json Send(const std::string& line) { return Json::parse(driver_.Handle(line)); }

  // Returns a copy, because callers may pass a tree that is a temporary. An unknown path gives
  // JSON null, so comparing one of its fields with an expected value fails.
  static Json Entry(const Json& tree, const std::string& path) {
    for (const Json& entry : tree["objects"])
      if (entry["path"] == path) return entry;
    return nullptr;
  }

  // The declaration order matters. Members are constructed from top to bottom and destroyed in
  // reverse, so the record outlives the scene that points at it, and the harness outlives the
  // driver that uses its engine.
  Seen seen_;
  headless::Harness harness_;
  Driver driver_;
};

// Echoing a deep id back would recurse through it: such a line is refused
// before it is parsed, and the driver answers the next line as ever.
TEST_F(DriverTest, ALineNestedTooDeeplyIsRefusedAndTheDriverCarriesOn) {
  const Json answer = Send(R"({"cmd":"scene","id":)" + std::string(90000, '[') + std::string(90000, ']') + "}");
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "bad JSON: nested deeper than 64 levels");
  EXPECT_FALSE(answer.contains("id"));
  // An id of modest depth is still echoed in full, which shows that the limit concerns depth and
  // not arrays as such.
  EXPECT_EQ(Send(R"({"cmd":"scene","id":[[1]]})"), Json::parse(R"({"ok":true,"scene":"Board","id":[[1]]})"));
}

TEST_F(DriverTest, SceneNamesTheActiveSceneAndLoadsOneByName) {
  EXPECT_EQ(Send(R"({"cmd":"scene"})"), Json::parse(R"({"ok":true,"scene":"Board"})"));
  // Marks the current copy of the board, so that an active button after the load proves that the
  // scene was really rebuilt.
  harness_.Find("Canvas/Panel/Button")->SetActive(false);
  EXPECT_EQ(Send(R"({"cmd":"scene","load":"Board"})"), Json::parse(R"({"ok":true,"scene":"Board"})"));
  // A fresh copy of the scene.
  EXPECT_TRUE(harness_.Find("Canvas/Panel/Button")->ActiveSelf());
  EXPECT_EQ(Send(R"({"cmd":"scene","load":"Nowhere"})"), Json::parse(R"({"ok":false,"error":"no scene \"Nowhere\""})"));
}

TEST_F(DriverTest, TreeShowsWhatATextBeingTypedOutReadsSoFar) {
  // Two of four characters are visible, so the tree should give the full "Shop" as the text and
  // "Sh" as what is shown. The extra field is absent once the whole text is visible, as the next
  // test checks.
  harness_.Find("Canvas/Panel/Button[1]/Label")->GetComponent<engine::Text>()->visibleCharacters = 2;
  const Json label = Entry(Send(R"({"cmd":"tree"})"), "Canvas/Panel/Button[1]/Label");
  EXPECT_EQ(label["text"], "Shop");
  EXPECT_EQ(label["shown"], "Sh");
}

TEST_F(DriverTest, TreeNumbersEqualNamesAndDescribesEachObject) {
  const Json tree = Send(R"({"cmd":"tree"})");
  ASSERT_EQ(tree["ok"], true);
  std::vector<std::string> paths;
  for (const Json& entry : tree["objects"]) paths.push_back(entry["path"]);
  // The order is part of the expectation: a parent comes before its children, and siblings follow
  // in creation order. Only the second of two equal names gets a number, which is [1].
  const std::vector<std::string> expected{"Canvas",
                                          "Canvas/Panel",
                                          "Canvas/Panel/Button",
                                          "Canvas/Panel/Button/Label",
                                          "Canvas/Panel/Button[1]",
                                          "Canvas/Panel/Button[1]/Label",
                                          "Canvas/Panel/Hidden",
                                          "Canvas/Panel/Hidden/Label",
                                          "Canvas/Panel/Locked",
                                          "Canvas/Panel/Locked/Label",
                                          "Canvas/Panel/DragArea",
                                          "Keeper",
                                          "Keeper/Child"};
  EXPECT_EQ(paths, expected);

  // 540 x 960 pixels show the 1080 x 1920 canvas at half size.
  EXPECT_EQ(Entry(tree, "Canvas/Panel/Button"),
            Json::parse(R"({"path":"Canvas/Panel/Button","active":true,"tag":"Untagged","color":"#0000FFFF",
                            "interactable":true,"rect":[170.0,280.0,200.0,100.0]})"));
  EXPECT_EQ(Entry(tree, "Canvas/Panel/Button[1]/Label")["text"], "Shop");
  EXPECT_FALSE(Entry(tree, "Canvas/Panel/Button[1]/Label").contains("shown"));
  EXPECT_EQ(Entry(tree, "Canvas/Panel/Button[1]/Label")["color"], "#FFFFFFFF");
  EXPECT_EQ(Entry(tree, "Canvas/Panel")["tag"], "panel");
  // The label itself was not switched off, only its parent, so the field reports whether an object
  // is active in the hierarchy.
  EXPECT_EQ(Entry(tree, "Canvas/Panel/Hidden/Label")["active"], false);
  EXPECT_EQ(Entry(tree, "Canvas/Panel/Locked")["interactable"], false);
  EXPECT_EQ(Entry(tree, "Keeper")["persistent"], true);
  EXPECT_FALSE(Entry(tree, "Keeper").contains("rect"));
}

TEST_F(DriverTest, TapPressesTheButtonAtThatPathThroughTheInputPath) {
  const Json answer = Send(R"({"cmd":"tap","path":"Canvas/Panel/Button[1]"})");
  EXPECT_EQ(answer["ok"], true) << answer;
  EXPECT_EQ(answer["hit"], "Canvas/Panel/Button[1]");  // labels let taps through
  EXPECT_EQ(seen_.shopTaps, 1);
  EXPECT_EQ(seen_.playTaps, 0);
  // The whole tap, press and release together, costs a single frame.
  EXPECT_EQ(harness_.Engine().FrameCount(), 1u);

  EXPECT_EQ(Send(R"({"cmd":"tap","path":"Canvas/Panel/Button"})")["ok"], true);
  // A tap on a locked button still counts as a successful command. The lock shows only in the
  // counter, which stays at zero below.
  EXPECT_EQ(Send(R"({"cmd":"tap","path":"Canvas/Panel/Locked"})")["ok"], true);
  EXPECT_EQ(seen_.playTaps, 1);
  EXPECT_EQ(seen_.lockedTaps, 0);
}

TEST_F(DriverTest, DragMovesThePointerOverSeveralFrames) {
  // The frames field counts the moves alone. Press and release each take one more frame, so 8
  // moves make 10 frames.
  const Json answer = Send(R"({"cmd":"drag","path":"Canvas/Panel/DragArea","dx":120,"dy":-40,"frames":8})");
  ASSERT_EQ(answer["ok"], true) << answer;
  EXPECT_EQ(seen_.drags, 1);
  EXPECT_FLOAT_EQ(seen_.dragged.x, 120);
  EXPECT_FLOAT_EQ(seen_.dragged.y, -40);
  EXPECT_EQ(harness_.Engine().FrameCount(), 10u);  // down, 8 moves, up
}

TEST_F(DriverTest, KeysArriveAsNamedKeysOrTypedText) {
  EXPECT_EQ(Send(R"({"cmd":"key","key":"Escape"})")["ok"], true);
  EXPECT_EQ(Send(R"({"cmd":"key","key":"é"})")["ok"], true);
  EXPECT_EQ(Send(R"({"cmd":"key","key":"ab"})")["ok"], true);
  EXPECT_EQ(seen_.escapes, 1);
  // Escape leaves no trace in the text because it is a named key. The other two commands arrive as
  // text, and the accented letter shows that a character of several bytes survives intact.
  EXPECT_EQ(seen_.typed, "éab");
}

TEST_F(DriverTest, WaitAndFramesRunTheSimulatedClock) {
  Json answer = Send(R"({"cmd":"frames","n":3})");
  EXPECT_EQ(answer["frame"], 3);
  answer = Send(R"({"cmd":"wait","seconds":0.5})");
  // Half a second at 60 frames per second is 30 frames, on top of the 3 already run.
  EXPECT_EQ(answer["frame"], 33);
  // The time lags the frame count by one because the first frame runs at time zero: 33 frames make
  // 32 steps of 1/60 second.
  EXPECT_NEAR(answer["time"].get<double>(), 32.0 / 60.0, 1e-9);
}

struct ErrorCase {
  std::string line;
  std::string error;  // the start of the error text
};

// GoogleTest finds this overload through the type's namespace and prints the command line in its
// messages instead of the raw bytes of the struct.
void PrintTo(const ErrorCase& row, std::ostream* out) { *out << row.line; }

// Combines the board fixture with a table row, so each bad line meets a freshly built driver.
class DriverErrorTest : public DriverTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DriverErrorTest, AnswersWithAnErrorAndKeepsGoing) {
  const Json answer = Send(GetParam().line);
  EXPECT_EQ(answer["ok"], false);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. Rows may therefore leave out the tail of a message, such as the allowed range or the
  // parser's own details.
  EXPECT_EQ(answer["error"].get<std::string>().rfind(GetParam().error, 0), 0u) << answer;
  // An ordinary command afterwards shows that the error did not stop the driver.
  EXPECT_EQ(Send(R"({"cmd":"scene"})")["ok"], true);
}

// Several rows depend on the board: Button[2] is one past the two equal names, Hidden exists but
// is inactive, and Keeper has no rect. The others cover malformed JSON, missing fields, wrong
// types, numbers out of range and file names that lead outside the data folder.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverErrorTest,
    ::testing::Values(ErrorCase{R"({"cmd":"fly"})", "unknown command \"fly\""}, ErrorCase{"{cmd:", "bad JSON"},
                      ErrorCase{"[1,2]", "a command is a JSON object"},
                      ErrorCase{R"({"path":"x"})", "missing field \"cmd\""},
                      ErrorCase{R"({"cmd":7})", "field \"cmd\" must be a string"},
                      ErrorCase{R"({"cmd":"tap"})", "missing field \"path\""},
                      ErrorCase{R"({"cmd":"tap","path":"Canvas/Nope"})", "no object at \"Canvas/Nope\""},
                      ErrorCase{R"({"cmd":"tap","path":"Canvas/Panel/Button[2]"})", "no object at"},
                      ErrorCase{R"({"cmd":"tap","path":"Canvas/Panel/Hidden"})", "\"Canvas/Panel/Hidden\" is inactive"},
                      ErrorCase{R"({"cmd":"tap","path":"Keeper"})", "\"Keeper\" is not a UI element"},
                      ErrorCase{R"({"cmd":"drag","path":"Canvas","dx":"far","dy":0})", "field \"dx\" must be a number"},
                      ErrorCase{R"({"cmd":"frames","n":-1})", "field \"n\" must be between"},
                      ErrorCase{R"({"cmd":"frames","n":1.5})", "field \"n\" must be a whole number"},
                      ErrorCase{R"({"cmd":"wait","seconds":1e9})", "field \"seconds\" must be between"},
                      ErrorCase{R"({"cmd":"key","key":""})", "field \"key\" must not be empty"},
                      ErrorCase{R"({"cmd":"network","reachable":"yes"})", "field \"reachable\" must be true or false"},
                      ErrorCase{R"({"cmd":"read","file":"../x"})", "file must not contain \"..\""},
                      ErrorCase{R"({"cmd":"read","file":"a/../../x"})", "file must not contain \"..\""},
                      ErrorCase{R"({"cmd":"read","file":"/etc/hostname"})", "file must be a name inside"},
                      ErrorCase{R"({"cmd":"read","file":"missing.json"})", "no such file: missing.json"},
                      ErrorCase{R"({"cmd":"screenshot"})", "missing field \"file\""}));

TEST_F(DriverTest, ReadGivesTheTextOfADataFile) {
  // The file holds JSON itself, yet the answer has to carry it as an escaped string and not as a
  // nested object.
  ASSERT_TRUE(
      engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness_.DataDir(), "save.json"), "{\"coins\":5}"));
  EXPECT_EQ(Send(R"({"cmd":"read","file":"save.json"})"),
            Json::parse(R"({"ok":true,"file":"save.json","text":"{\"coins\":5}"})"));
}

TEST_F(DriverTest, ReadRefusesALinkOutOfTheDataFolder) {
  testsupport::TempDir outside;
  ASSERT_TRUE(engine::FileSystem::WriteAllText(outside.path() + "/secret.txt", "no"));
  // The requested name contains no ".." and is not absolute, so a check of its spelling would let
  // it pass. The refusal has to come from where the link really leads.
  std::filesystem::create_symlink(outside.path(), harness_.DataDir() + "/out");
  const Json answer = Send(R"({"cmd":"read","file":"out/secret.txt"})");
  EXPECT_EQ(answer["ok"], false);
  EXPECT_EQ(answer["error"], "file must stay inside the data folder");
}

TEST_F(DriverTest, ScreenshotWritesAPng) {
  testsupport::TempDir dir;
  const std::string file = dir.path() + "/board.png";
  // Building the command as a JSON value escapes the path properly, whatever characters the
  // temporary folder's name contains.
  const Json answer = Send(Json{{"cmd", "screenshot"}, {"file", file}}.dump());
  ASSERT_EQ(answer["ok"], true) << answer;
  std::ifstream in(file, std::ios::binary);
  std::string magic(8, '\0');
  in.read(magic.data(), 8);
  // A PNG file starts with this fixed signature of eight bytes. The file is opened in binary mode
  // so that the line-ending bytes in it are compared unchanged.
  EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(DriverTest, PrefsShowWhatTheGameStored) {
  // One value of each kind, because the answer keeps integers and strings in separate groups.
  engine::PreferenceStore::Current().SetInt("coins", 40);
  engine::PreferenceStore::Current().SetString("language", "english");
  EXPECT_EQ(Send(R"({"cmd":"prefs"})"),
            Json::parse(R"({"ok":true,"prefs":{"ints":{"coins":40},"strings":{"language":"english"}}})"));
}

TEST_F(DriverTest, LogGivesTheLinesSoFar) {
  // Drops whatever was logged while the board was loading, so that the positions below start at
  // zero.
  harness_.Log().Clear();
  engine::Log::Warning("first");
  engine::Log::Info("second");
  // The start position counts from zero, so 1 skips the first line. The count is still 2, the
  // total in the log and not the number of lines returned, so a caller can use it as the next
  // start position.
  EXPECT_EQ(Send(R"({"cmd":"log","from":1})"),
            Json::parse(R"({"ok":true,"lines":[{"level":"info","text":"second"}],"count":2})"));
}

TEST_F(DriverTest, ClockPauseResumeAndNetworkReachTheApplication) {
  const auto before = harness_.Engine().WallClock();
  EXPECT_EQ(Send(R"({"cmd":"clock","advance_seconds":86400})")["ok"], true);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(harness_.Engine().WallClock() - before).count(), 86400);

  harness_.Step();  // the watcher starts
  EXPECT_EQ(Send(R"({"cmd":"pause"})")["ok"], true);
  EXPECT_EQ(Send(R"({"cmd":"resume"})")["ok"], true);
  EXPECT_EQ(seen_.pauses, 1);
  EXPECT_EQ(seen_.resumes, 1);

  EXPECT_EQ(Send(R"({"cmd":"network","reachable":false})")["reachability"], "none");
  EXPECT_EQ(engine::Reachability::Current(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(Send(R"({"cmd":"network","reachable":true,"via":"carrier"})")["reachability"], "carrier");
  // Null is accepted here as a third value beside true and false, whereas a string is refused in
  // the error table.
  EXPECT_EQ(Send(R"({"cmd":"network","reachable":null})")["ok"], true);
}

// A wall clock moved past what its count holds would wrap: such a move is
// refused and leaves the clock where it was.
TEST_F(DriverTest, ClockRefusesAMoveFarPastTheYearsItCounts) {
  // 200 years are about 6.3e9 seconds. A move of 9e9 exceeds that on its own, while 4e9, about 127
  // years, fits once but not twice.
  const auto before = harness_.Engine().WallClock();
  for (const char* line : {R"({"cmd":"clock","advance_seconds":9e9})", R"({"cmd":"clock","advance_seconds":-9e9})",
                           R"({"cmd":"clock","advance_seconds":1e300})"}) {
    const Json answer = Send(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_EQ(answer["error"],
              "field \"advance_seconds\" is out of range: the wall clock stays within 200 years of 1970");
  }
  EXPECT_EQ(harness_.Engine().WallClock(), before);
  // Moves that add up past the limit are refused too.
  EXPECT_EQ(Send(R"({"cmd":"clock","advance_seconds":4e9})")["ok"], true);
  EXPECT_EQ(Send(R"({"cmd":"clock","advance_seconds":4e9})")["ok"], false);
  // The refused second move must have changed nothing, so undoing the first one brings back
  // exactly the starting time.
  EXPECT_EQ(Send(R"({"cmd":"clock","advance_seconds":-4e9})")["ok"], true);
  EXPECT_EQ(harness_.Engine().WallClock(), before);
}

TEST_F(DriverTest, QuitEndsTheDriver) {
  // Quitting is still answered, with the id echoed, before the driver counts as finished. Later
  // commands get an error instead of touching the ended application.
  EXPECT_EQ(Send(R"({"cmd":"quit","id":12})"), Json::parse(R"({"ok":true,"id":12})"));
  EXPECT_TRUE(driver_.Finished());
  EXPECT_TRUE(harness_.Engine().HasQuit());
  EXPECT_EQ(Send(R"({"cmd":"scene"})")["error"], "the application has quit");
}

TEST_F(DriverTest, RegisteredHandlersAddCommands) {
  // A handler returns just its own fields and the driver adds the ok flag. A thrown CommandError
  // becomes an answer with ok set to false and the exception's text as the error.
  driver_.Register("ads", [](const Driver::Json& command) {
    if (Driver::RequireBool(command, "ready")) return Driver::Json{{"shown", 1}};
    throw CommandError("not ready");
  });
  EXPECT_EQ(Send(R"({"cmd":"ads","ready":true})"), Json::parse(R"({"ok":true,"shown":1})"));
  EXPECT_EQ(Send(R"({"cmd":"ads","ready":false})"), Json::parse(R"({"ok":false,"error":"not ready"})"));
}

TEST_F(DriverTest, ServeAnswersEveryLineAndStopsAtQuit) {
  // Five lines go in and three answers come out: the empty line is skipped without an answer, and
  // the command after quit is not answered.
  std::istringstream in("{\"cmd\":\"scene\"}\n\n{\"cmd\":\"nope\"}\n{\"cmd\":\"quit\"}\n{\"cmd\":\"scene\"}\n");
  std::ostringstream out;
  driver_.Serve(in, out);
  EXPECT_EQ(
      out.str(),
      "{\"ok\":true,\"scene\":\"Board\"}\n{\"ok\":false,\"error\":\"unknown command \\\"nope\\\"\"}\n{\"ok\":true}\n");
}

// The real executable, fed through a pipe.
TEST(DriverExecutableTest, AnswersOneLinePerCommandOnStdout) {
  SKIP_WITHOUT_HOST("a child process");
  testsupport::TempDir data;
  testsupport::TempDir work;
  const std::string commands = work.path() + "/commands.txt";
  {
    // The inner block closes the stream, which flushes the commands to disk before the shell opens
    // the file as input.
    std::ofstream out(commands);
    out << R"({"cmd":"scene"})" << '\n'
        << R"({"cmd":"frames","n":2})" << '\n'
        << R"({"cmd":"nonsense"})" << '\n'
        << R"({"cmd":"read","file":"../x"})" << '\n'
        << R"({"cmd":"screenshot","file":")" << work.path() << R"(/shot.png"})" << '\n'
        << R"({"cmd":"quit"})" << '\n';
  }
  // The quotes keep paths with spaces in one piece for the shell. Error output is discarded, so
  // the pipe carries standard output alone.
  const std::string line = std::string("'") + QUILLMERE_EXE + "' --drive --headless --seed 3 --data-dir '" +
                           data.path() + "' < '" + commands + "' 2>/dev/null";
  FILE* pipe = ::popen(line.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<Json> answers;
  // The parse below needs a complete line per read, so an answer has to fit into these 64 KiB; a
  // longer one would be split and fail to parse.
  char buffer[1 << 16];
  while (std::fgets(buffer, sizeof buffer, pipe)) answers.push_back(Json::parse(buffer));
  // Zero means that the program ended normally with a success status after quit, even though two
  // of the commands before it failed.
  EXPECT_EQ(::pclose(pipe), 0);

  // Stops the test on a wrong count, since the checks below index the answers directly.
  ASSERT_EQ(answers.size(), 6u);
  EXPECT_EQ(answers[0], Json::parse(R"({"ok":true,"scene":"PrivacyPolicy"})"));
  // The second answer reports frame 2 after asking for two frames, so the scene command before it
  // ran none.
  EXPECT_EQ(answers[1]["frame"], 2);
  EXPECT_EQ(answers[2]["ok"], false);
  EXPECT_EQ(answers[3]["ok"], false);
  EXPECT_EQ(answers[4]["ok"], true) << answers[4];
  EXPECT_TRUE(std::filesystem::exists(work.path() + "/shot.png"));
  EXPECT_EQ(answers[5], Json::parse(R"({"ok":true})"));
}

}  // namespace
}  // namespace app
