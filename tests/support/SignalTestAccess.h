// Lets a test raise an owner's signal, as the owner would.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {

struct SignalTestAccess {
  template <class Owner, class... Args>
  static void Raise(Signal<Owner, Args...>& signal, std::type_identity_t<Args>... args) {
    signal.Raise(std::move(args)...);
  }
};

}  // namespace engine

namespace testsupport {

// Holds a test's link the way an object of the active scene would: it goes
// when the scene does.
inline void KeepInScene(engine::Connection connection) {
  struct Listener : engine::Behaviour {};
  engine::Object::Create("Listener")->AddComponent<Listener>()->Keep(std::move(connection));
}

}  // namespace testsupport
