/*
 * Checks a multicast event: call order, tokens, changes made while it is being raised, and
 * subscriptions tied to an owner's life. Handlers append to a list of strings, so one comparison
 * covers who was called, in what order and with which arguments. The parameterized test raises
 * twice per row, which separates the effect of a change on the raise in progress from its effect
 * on the next one. The owner test needs a running engine, because destruction takes effect at the
 * end of a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "support/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EventTest, MulticastsInSubscriptionOrderUntilUnsubscribedOrCleared) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  event.Raise(1, "nobody listens");

  auto handler = [&](const char* name) {
    // Logs name, number and text joined, so "a" raised with (1, "x") gives "a1x".
    return [&calls, name](int n, const std::string& text) { calls.push_back(name + std::to_string(n) + text); };
  };
  EventToken a = event.Subscribe(handler("a"));
  EventToken b = event.Subscribe(handler("b"));
  EventToken c = event.Subscribe(handler("c"));
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
  EXPECT_EQ(event.Count(), 3u);
  event.Raise(1, "x");
  EXPECT_THAT(calls, ElementsAre("a1x", "b1x", "c1x"));

  calls.clear();
  event.Unsubscribe(b);
  event.Unsubscribe(b);        // twice is harmless
  event.Unsubscribe(c + 100);  // so is a token it never gave
  // The call operator raises the event just as Raise does.
  event(2, "y");
  EXPECT_THAT(calls, ElementsAre("a2y", "c2y"));
  EXPECT_EQ(event.Count(), 2u);

  calls.clear();
  event.Clear();
  event.Raise(3, "z");
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(event.Count(), 0u);
  // The token sequence does not restart on Clear, so a stale token cannot remove a newer handler.
  EXPECT_GT(event.Subscribe(handler("d")), c);  // tokens are never handed out twice
}

// Three handlers a, b, c; one of them changes the subscriptions while the
// event is being raised.
struct Bench {
  // Handlers keep a pointer to their Bench, so it must stay in place once Add has been called.
  Event<> event;
  std::vector<std::string> calls;
  std::map<std::string, EventToken> tokens;
  bool once = true;

  void Add(const std::string& name, std::function<void(Bench&)> also = {}) {
    tokens[name] = event.Subscribe([this, name, also] {
      // Logged before the change is made, so a handler that removes itself still appears in that
      // raise.
      calls.push_back(name);
      if (also) also(*this);
    });
  }
};

// The names expected from the first and from the second raise, with the change happening in the
// first.
struct RaiseCase {
  const char* name;
  std::function<void(Bench&)> subscribe;
  std::vector<std::string> first, second;
};

void PrintTo(const RaiseCase& row, std::ostream* out) { *out << row.name; }

class EventRaiseTest : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(EventRaiseTest, HandlersMayChangeSubscriptionsDuringARaise) {
  Bench bench;
  GetParam().subscribe(bench);
  bench.event.Raise();
  EXPECT_EQ(bench.calls, GetParam().first);
  bench.calls.clear();
  bench.event.Raise();
  EXPECT_EQ(bench.calls, GetParam().second);
}

using Names = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Changes, EventRaiseTest,
    ::testing::Values(RaiseCase{"UnsubscribesItself",
                                [](Bench& b) {
                                  b.Add("a");
                                  // The token is looked up when the handler runs; it does not
                                  // exist yet while Subscribe is being called.
                                  b.Add("b", [](Bench& self) { self.event.Unsubscribe(self.tokens["b"]); });
                                  b.Add("c");
                                },
                                Names{"a", "b", "c"}, Names{"a", "c"}},
                      RaiseCase{"UnsubscribesALaterOne",
                                [](Bench& b) {
                                  // The third handler goes before its turn and is skipped in the
                                  // same raise.
                                  b.Add("a", [](Bench& self) { self.event.Unsubscribe(self.tokens["c"]); });
                                  b.Add("b");
                                  b.Add("c");
                                },
                                Names{"a", "b"}, Names{"a", "b"}},
                      RaiseCase{"UnsubscribesAnEarlierOne",
                                [](Bench& b) {
                                  b.Add("a");
                                  b.Add("b");
                                  // The first handler has already run, so its removal shows only
                                  // in the second raise.
                                  b.Add("c", [](Bench& self) { self.event.Unsubscribe(self.tokens["a"]); });
                                },
                                Names{"a", "b", "c"}, Names{"b", "c"}},
                      RaiseCase{"SubscribesANewOne",
                                [](Bench& b) {
                                  b.Add("a", [](Bench& self) {
                                    // The flag limits this to the first raise; otherwise every
                                    // raise would add another "d". The new handler is not called
                                    // until the next raise.
                                    if (std::exchange(self.once, false)) self.Add("d");
                                  });
                                  b.Add("b");
                                  b.Add("c");
                                },
                                Names{"a", "b", "c"}, Names{"a", "b", "c", "d"}},
                      RaiseCase{"Clears",
                                [](Bench& b) {
                                  // Clearing stops the raise in progress too: "b" and "c" are not
                                  // called.
                                  b.Add("a", [](Bench& self) { self.event.Clear(); });
                                  b.Add("b");
                                  b.Add("c");
                                },
                                Names{"a"}, Names{}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(EventTest, HandlerTiedToAnOwnerEndsWithIt) {
  // Declared before the harness and so destroyed after it, which keeps the address given to the
  // recorders valid while the engine shuts down.
  testsupport::Journal journal;
  headless::Harness harness;
  Object* listener = Object::Create("Listener");
  auto* owner = listener->AddComponent<testsupport::HookRecorder>(&journal, "Listener");
  auto* other = Object::Create("Other")->AddComponent<testsupport::HookRecorder>(&journal, "Other");

  Event<int> event;
  std::vector<std::string> calls;
  // Four kinds of owner follow: a component whose object is destroyed, an object itself, none at
  // all, and a component destroyed on its own.
  event.Subscribe(owner, [&](int n) { calls.push_back("owned " + std::to_string(n)); });
  event.Subscribe(Object::Create("Holder"), [&](int n) { calls.push_back("object " + std::to_string(n)); });
  event.Subscribe(nullptr, [&](int n) { calls.push_back("free " + std::to_string(n)); });
  event.Subscribe(other, [&](int n) { calls.push_back("other " + std::to_string(n)); });
  event.Raise(1);

  Object::Destroy(listener);
  Object::Destroy(other);  // the behaviour alone
  Object::Destroy(harness.Find("Holder"));
  event.Raise(2);  // not gone before the frame ends
  harness.Step(1);
  // Just the handler without an owner is left to answer.
  event.Raise(3);
  EXPECT_THAT(calls, ElementsAre("owned 1", "object 1", "free 1", "other 1", "owned 2", "object 2", "free 2", "other 2",
                                 "free 3"));
  // Handlers of dead owners no longer count either.
  EXPECT_EQ(event.Count(), 1u);
}

}  // namespace
}  // namespace engine
