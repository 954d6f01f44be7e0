/*
 * Checks who gets called when a signal is raised and how long a subscription lasts. Subscribing
 * returns a Connection that holds the link, so dropping, overwriting or disconnecting it removes
 * the handler. The table runs handlers that alter the links in the middle of a raise and compares
 * the calls of that raise with those of the next. The remaining tests follow links through scopes,
 * moves, the end of the signal itself, and behaviours that keep connections until they are
 * destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "support/HookRecorder.h"
#include "support/SignalTestAccess.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Three handlers a, b, c; one of them changes the links while the signal is
// being raised.
struct Bench {
  // Declared first and so destroyed last: the connections in links go while the signal still
  // exists. The handlers capture the Bench by address, so it must not be copied or moved once Add
  // has been called.
  Signal<Bench> signal;
  std::vector<std::string> calls;
  std::map<std::string, Connection> links;
  bool once = true;

  // Name and extra action are copied into the handler, since the arguments are gone by the time it
  // runs. The call is recorded before the action, so a handler that removes itself still appears
  // in that raise. Reusing a name overwrites its connection and thereby cuts the older link.
  void Add(const std::string& name, std::function<void(Bench&)> also = {}) {
    links[name] = signal.Subscribe([this, name, also] {
      calls.push_back(name);
      if (also) also(*this);
    });
  }
  void Raise() { signal.Raise(); }
  void Clear() { signal.Clear(); }
};

// A setup with the calls expected from two raises in a row. The first shows what a change does to
// the raise in progress, the second what remains of it.
struct RaiseCase {
  const char* name;
  std::function<void(Bench&)> subscribe;
  std::vector<std::string> first, second;
};

void PrintTo(const RaiseCase& row, std::ostream* out) { *out << row.name; }

class SignalRaiseTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(SignalRaiseTest, HandlersMayChangeLinksDuringARaise) {
  Bench bench;
  GetParam().subscribe(bench);
  bench.Raise();
  EXPECT_EQ(bench.calls, GetParam().first);
  // Emptied so that the second list holds the calls of the second raise alone.
  bench.calls.clear();
  bench.Raise();
  EXPECT_EQ(bench.calls, GetParam().second);
}

using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(Changes, SignalRaiseTest,
                         ::testing::Values(RaiseCase{"DisconnectsItself",
                                                     [](Bench& b) {
                                                       b.Add("a");
                                                       // "b" has already been called when it cuts its link,
                                                       // so it is missing only from the second raise, and
                                                       // "c" behind it must not be skipped.
                                                       b.Add("b", [](Bench& self) { self.links["b"].Disconnect(); });
                                                       b.Add("c");
                                                     },
                                                     Names{"a", "b", "c"}, Names{"a", "c"}},
                                           RaiseCase{"DropsItsOwnConnection",
                                                     [](Bench& b) {
                                                       b.Add("a");
                                                       // Erasing the map entry destroys the Connection
                                                       // while its own handler is still running, so the
                                                       // handler has to stay alive until it returns.
                                                       b.Add("b", [](Bench& self) { self.links.erase("b"); });
                                                       b.Add("c");
                                                     },
                                                     Names{"a", "b", "c"}, Names{"a", "c"}},
                                           RaiseCase{"DisconnectsALaterOne",
                                                     [](Bench& b) {
                                                       // "c" is cut before its turn comes, so it is left
                                                       // out of this very raise and not just of the next
                                                       // one. The second raise disconnects it again,
                                                       // without effect.
                                                       b.Add("a", [](Bench& self) { self.links["c"].Disconnect(); });
                                                       b.Add("b");
                                                       b.Add("c");
                                                     },
                                                     Names{"a", "b"}, Names{"a", "b"}},
                                           RaiseCase{"DisconnectsAnEarlierOne",
                                                     [](Bench& b) {
                                                       b.Add("a");
                                                       b.Add("b");
                                                       // "a" has had its call by now. Removing an entry in
                                                       // front of the current one must not disturb the
                                                       // raise.
                                                       b.Add("c", [](Bench& self) { self.links["a"].Disconnect(); });
                                                     },
                                                     Names{"a", "b", "c"}, Names{"b", "c"}},
                                           RaiseCase{"SubscribesANewOne",
                                                     [](Bench& b) {
                                                       b.Add("a", [](Bench& self) {
                                                         // A handler added during a raise waits for the next
                                                         // one, so "d" first appears in the second list. The
                                                         // flag lets this happen once; otherwise the second
                                                         // raise would subscribe "d" anew.
                                                         if (std::exchange(self.once, false)) self.Add("d");
                                                       });
                                                       b.Add("b");
                                                       b.Add("c");
                                                     },
                                                     Names{"a", "b", "c"}, Names{"a", "b", "c", "d"}},
                                           RaiseCase{"OwnerClears",
                                                     [](Bench& b) {
                                                       // Clearing drops "b" and "c" before their turn, so
                                                       // the first raise stops after "a" and the second
                                                       // calls nobody.
                                                       b.Add("a", [](Bench& self) { self.Clear(); });
                                                       b.Add("b");
                                                       b.Add("c");
                                                     },
                                                     Names{"a"}, Names{}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct Owner {};

TEST(SignalTest, AHandlerStaysLinkedExactlyAsLongAsItsConnection) {
  Signal<Owner, int> signal;
  std::vector<int> calls;
  SignalTestAccess::Raise(signal, 0);  // nobody listens: nothing happens

  // The handlers scale their argument by 1, 10 and 100, so a recorded number tells both the raise
  // and the handler: 10 is raise 1 through the scoped one, 400 is raise 4 through the last.
  Connection first = signal.Subscribe([&](int n) { calls.push_back(n); });
  EXPECT_TRUE(first.Connected());
  {
    Connection scoped = signal.Subscribe([&](int n) { calls.push_back(10 * n); });
    EXPECT_EQ(signal.Count(), 2u);
    SignalTestAccess::Raise(signal, 1);
  }
  // Leaving the block destroyed the scoped connection, so raise 2 records a plain 2 and no 20.
  EXPECT_EQ(signal.Count(), 1u);
  SignalTestAccess::Raise(signal, 2);

  // Moved, the link goes with the connection; the moved-from one is empty.
  Connection moved = std::move(first);
  EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move)
  SignalTestAccess::Raise(signal, 3);
  // Assigned over, the old link is cut.
  moved = signal.Subscribe([&](int n) { calls.push_back(100 * n); });
  // Records 400 but no 4, which shows that the assignment removed the handler held before.
  SignalTestAccess::Raise(signal, 4);
  moved.Disconnect();
  moved.Disconnect();  // twice is harmless
  SignalTestAccess::Raise(signal, 5);

  EXPECT_THAT(calls, ElementsAre(1, 10, 2, 3, 400));
  EXPECT_EQ(signal.Count(), 0u);
}

TEST(SignalTest, AConnectionThatOutlivesItsSignalIsHarmless) {
  Connection kept;
  {
    auto signal = std::make_unique<Signal<Owner>>();
    // Assigned to a variable outside the block, so the connection is still there when the signal
    // is destroyed.
    kept = signal->Subscribe([] {});
    EXPECT_TRUE(kept.Connected());
  }
  EXPECT_FALSE(kept.Connected());
  kept.Disconnect();
}

TEST(SignalTest, ABehaviourKeepsItsLinksUntilItGoes) {
  testsupport::Journal journal;
  headless::Harness harness;
  auto* listener = Object::Create("Listener")->AddComponent<testsupport::HookRecorder>(&journal, "Listener");
  Object* holder = Object::Create("Holder");
  auto* held = holder->AddComponent<testsupport::HookRecorder>(&journal, "Held");

  Signal<Owner, int> signal;
  std::vector<std::string> calls;
  // Keep ties the link to the behaviour's life. One behaviour is then destroyed directly and the
  // other through its object, and both ways have to cut the link.
  listener->Keep(signal.Subscribe([&](int n) { calls.push_back("listener " + std::to_string(n)); }));
  held->Keep(signal.Subscribe([&](int n) { calls.push_back("held " + std::to_string(n)); }));
  SignalTestAccess::Raise(signal, 1);

  Object::Destroy(listener);  // the behaviour alone
  Object::Destroy(holder);
  SignalTestAccess::Raise(signal, 2);  // not gone before the frame ends
  // The frame's end carries out both destructions. The pointers listener and held dangle from here
  // on and must not be used again.
  harness.Step(1);
  SignalTestAccess::Raise(signal, 3);
  EXPECT_THAT(calls, ElementsAre("listener 1", "held 1", "listener 2", "held 2"));
  EXPECT_EQ(signal.Count(), 0u);
}

}  // namespace
}  // namespace engine
