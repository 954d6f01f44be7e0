// A plain object's lifetime as the callbacks it hands out see it. Scene
// objects have Ref<T>; an object outside the scene tree (a platform
// stand-in, a service) keeps a Lifetime and binds its callbacks through it,
// so a callback that outlives the object does nothing instead of calling
// into freed memory.
//
//   button->onClick.AddListener(life_.Bind([this] { Answer(); }));
#pragma once

#include <memory>
#include <utility>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  // A copy would be another object's lifetime: each owner makes its own.
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // `call`, run only while the owner of this lifetime lives.
  template <class F>
  auto Bind(F call) const {
    return [alive = std::weak_ptr<const char>(token_), call = std::move(call)](auto&&... args) mutable {
      if (!alive.expired()) call(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

}  // namespace engine
