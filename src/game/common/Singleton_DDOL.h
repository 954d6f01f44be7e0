// Base of a behaviour that lives across scene loads as the only one of its
// kind: the first object registers itself and survives; copies created by
// later loads of its scene destroy themselves. Derived classes that
// override Awake call Singleton_DDOL<T>::Awake() first and stop unless
// IsLiveInstance(). Don't reach Instance before the object's own Awake ran:
// the lookup would register it and its Awake would then destroy it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class Singleton_DDOL : public engine::Behaviour {
 public:
  static T* Instance() {
    if (!instance) instance = engine::Object::FindObjectOfType<T>();
    return instance.Get();
  }

  bool IsLiveInstance() const { return instance.Get() == static_cast<const T*>(this); }

 protected:
  void Awake() override {
    if (!instance) {
      instance = static_cast<T*>(this);
      engine::Object::DontDestroyOnLoad(Owner());
    } else if (!IsLiveInstance()) {
      engine::Object::Destroy(Owner());
      engine::Log::Info("destroyed");
    }
  }

  inline static engine::Ref<T> instance;
};

}  // namespace game
