// A component with lifecycle hooks. Only the engine calls the hooks:
// Awake when created (or first activated), OnEnable/OnDisable as it becomes
// active or inactive, Start once before its first Update, OnDestroy when it
// goes, and the application's pause and quit notifications.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {

class Engine;

class Behaviour : public Component {
 public:
  ~Behaviour() override = default;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs the sequence to its first wait now; it then belongs to this behaviour,
  // which may stop it, and ends with it. If that step left the object
  // inactive, the sequence ends there. A name is how the logs speak of it.
  SequenceId StartSequence(Sequence sequence, std::string name = {});
  void StopSequence(SequenceId id);
  void StopAllSequences();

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
};

}  // namespace engine
