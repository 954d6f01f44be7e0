// Base of everything attached to an Object: the transform, behaviours,
// UI widgets. A component lives exactly as long as its owner keeps it.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Object;
class Transform;

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override = default;

  Object* Owner() const { return owner_; }
  Transform* GetTransform() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class Object;
  Object* owner_ = nullptr;
};

}  // namespace engine
