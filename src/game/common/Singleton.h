// Base of a behaviour of which one object per scene serves everyone:
// Instance finds the live object by type when it has none yet.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The live object, or null. Never creates one.
  static T* Instance() {
    if (!instance) instance = engine::Object::FindObjectOfType<T>();
    return instance.Get();
  }

 protected:
  // A destroyed object reads as absent through the weak handle.
  inline static engine::Ref<T> instance;
};

}  // namespace game
