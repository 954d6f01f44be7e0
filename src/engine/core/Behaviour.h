// A component with lifecycle hooks. Only the engine calls the hooks:
// Awake when created (or first activated), OnEnable/OnDisable as it becomes
// active or inactive, Start once before its first Update, OnDestroy when it
// goes, and the application's pause and quit notifications.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"

namespace engine {

class Engine;

class Behaviour : public Component {
 public:
  ~Behaviour() override = default;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the sequence to its first wait now; it then belongs to this behaviour
  // and ends with it, or earlier when the handle returned goes. If that step
  // left the object inactive, the sequence ends there. The logs speak of it
  // by the function that started it, unless a name is given.
  [[nodiscard]] SequenceHandle StartSequence(Sequence sequence, SequenceSite where = SequenceSite::Here());
  // The same, under the name given (empty: no name at all).
  [[nodiscard]] SequenceHandle StartSequence(Sequence sequence, std::string name);
  void StopAllSequences();

  // Kept until this behaviour goes: a subscription, or a sequence that
  // should simply run its course (finished ones are let go as more come).
  void Keep(Connection connection);
  void Keep(SequenceHandle sequence);

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour that does not override Update is not asked again, so a
  // screen of many plain behaviours costs nothing per frame.
  virtual void Update() { updates_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;
  bool started_ = false;
  bool updates_ = true;
  std::vector<Connection> connections_;
  std::vector<SequenceHandle> sequences_;
};

}  // namespace engine
