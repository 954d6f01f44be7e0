#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "backend/headless/Harness.h"
#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Wiring.h"

namespace engine {
namespace {

// A panel as a scene builds it: a button it always gets, a callback and a
// plain pointer, each checked as it starts.
class Panel : public Behaviour {
 public:
  Ref<Object> button;
  std::function<void()> onClose;
  const Object* frame = nullptr;
  int wired = -1;

 protected:
  void Start() override {
    wired = 0;
    wired += ENGINE_CHECK_WIRED(button) ? 1 : 0;
    wired += ENGINE_CHECK_WIRED(onClose) ? 1 : 0;
    wired += ENGINE_CHECK_WIRED(frame) ? 1 : 0;
  }
};

struct WiringCase {
  const char* name;
  // Leaves the panel with exactly one field missing, or none (field empty);
  // `gone` names a button destroyed a frame before.
  std::function<void(Panel&, Object& screen, Ref<Object> gone)> wire;
  const char* missing;
};

void WireAll(Panel& panel, Object& screen, Ref<Object> = {}) {
  panel.button = Object::Create("CloseButton", &screen);
  panel.onClose = [] {};
  panel.frame = &screen;
}

const WiringCase kCases[] = {
    {"AllWired", WireAll, ""},
    {"ButtonNeverSet",
     [](Panel& p, Object& s, Ref<Object>) {
       WireAll(p, s);
       p.button.Reset();
     },
     "button"},
    {"ButtonAlreadyDestroyed",
     [](Panel& p, Object& s, Ref<Object> gone) {
       WireAll(p, s);
       p.button = gone;
     },
     "button"},
    {"CallbackEmpty",
     [](Panel& p, Object& s, Ref<Object>) {
       WireAll(p, s);
       p.onClose = nullptr;
     },
     "onClose"},
    {"PointerNull",
     [](Panel& p, Object& s, Ref<Object>) {
       WireAll(p, s);
       p.frame = nullptr;
     },
     "frame"},
};

class WiringTest : public ::testing::TestWithParam<WiringCase> {
 protected:
  ~WiringTest() override { SetAssertionsFatal(true); }

  // Builds Canvas/Settings, then gives it a panel wired by `wire`, and starts it.
  Panel& Start(const std::function<void(Panel&, Object&, Ref<Object>)>& wire) {
    Ref<Object> gone;
    harness.Engine().RegisterScene("Main", [&] {
      Object::Create("Settings", Object::Create("Canvas"));
      gone = Object::Create("OldButton");
      Object::Destroy(gone.Get());
    });
    EXPECT_TRUE(harness.LoadScene("Main"));
    harness.Step();
    Object* screen = harness.Find("Canvas/Settings");
    panel = screen->AddComponent<Panel>();
    wire(*panel, *screen, gone);
    harness.Log().Clear();
    harness.Step();
    return *panel;
  }

  headless::Harness harness;
  Panel* panel = nullptr;
};

// A player's build: one error line naming the component, the object's path
// and the field, and the game runs on.
TEST_P(WiringTest, APlayersBuildLogsOneLineNamingTheFieldAndCarriesOn) {
  SetAssertionsFatal(false);
  const WiringCase& c = GetParam();
  Panel& started = Start(c.wire);
  const bool allWired = std::string(c.missing).empty();
  EXPECT_EQ(started.wired, allWired ? 3 : 2);
  if (allWired) {
    EXPECT_TRUE(harness.Log().Lines().empty());
  } else {
    ASSERT_EQ(harness.Log().Lines().size(), 1u);
    const LogLine& line = harness.Log().Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_NE(line.text.find("engine::(anonymous namespace)::Panel of object 'Canvas/Settings'"), std::string::npos)
        << line.text;
    EXPECT_NE(line.text.find(std::string("has no '") + c.missing + "'"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("WiringTest.cpp:"), std::string::npos) << line.text;
  }
  harness.Step(3);
  EXPECT_LE(harness.Log().Lines().size(), 1u) << "checked once, as the panel starts";
}

// Test and debug builds stop at the fault, with the same line.
TEST_P(WiringTest, TheTestsStopAtTheFaultNamingTheField) {
  const WiringCase& c = GetParam();
  if (std::string(c.missing).empty()) {
    EXPECT_EQ(Start(c.wire).wired, 3);
    return;
  }
  EXPECT_DEATH_IF_SUPPORTED(Start(c.wire), std::string("Canvas/Settings' has no '") + c.missing + "'");
}

INSTANTIATE_TEST_SUITE_P(Fields, WiringTest, ::testing::ValuesIn(kCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace engine
