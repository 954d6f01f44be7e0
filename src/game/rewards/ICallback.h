// Called once when an advertisement show ends.
#pragma once

namespace game {

class ICallback {
 public:
  virtual ~ICallback() = default;
  virtual void Handle() = 0;
};

}  // namespace game
