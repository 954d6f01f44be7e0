// A behaviour that writes every hook it receives to a shared journal as
// "<label>.<Hook>", so a test can assert the exact order across objects.
// Actions hung on a hook make an object do something at that moment
// (destroy itself, load a scene, quit).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace testsupport {

using Journal = std::vector<std::string>;

class HookRecorder : public engine::Behaviour {
 public:
  using Action = std::function<void(HookRecorder&)>;

  HookRecorder(Journal* journal, std::string name) : label(std::move(name)), journal_(journal) {}

  std::string label;
  int value = 0;                     // a field a scene builder sets
  int updates = 0;                   // state that must survive scene loads
  std::map<std::string, Action> on;  // hook name -> what to do after noting it

  void Note(const std::string& what) { journal_->push_back(label + "." + what); }

 protected:
  void Awake() override { Hook("Awake"); }
  void OnEnable() override { Hook("OnEnable"); }
  void Start() override { Hook("Start"); }
  void Update() override {
    ++updates;
    Hook("Update");
  }
  void OnDisable() override { Hook("OnDisable"); }
  void OnDestroy() override { Hook("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Hook(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Hook("OnApplicationQuit"); }

 private:
  void Hook(const std::string& name) {
    Note(name);
    auto it = on.find(name);
    if (it == on.end()) return;
    Action action = it->second;  // a copy: the action may replace itself
    action(*this);
  }

  Journal* journal_;
};

// Creates an object named `name` carrying a recorder labelled the same.
inline HookRecorder* AddRecorder(Journal& journal, const std::string& name, engine::Object* parent = nullptr) {
  return engine::Object::Create(name, parent)->AddComponent<HookRecorder>(&journal, name);
}

// Writes "frame N" when frame N begins (before any Start or Update).
[[nodiscard]] inline engine::FrameHook MarkFrames(engine::Engine& engine, Journal& journal) {
  return engine.AddFrameHook(engine::FramePhase::Input, [&engine, &journal] {
    journal.push_back("frame " + std::to_string(engine.FrameCount()));
  });
}

// Writes "render" in the render phase of every frame.
[[nodiscard]] inline engine::FrameHook MarkRender(engine::Engine& engine, Journal& journal) {
  return engine.AddFrameHook(engine::FramePhase::Render, [&journal] { journal.push_back("render"); });
}

inline Journal Take(Journal& journal) { return std::exchange(journal, {}); }

}  // namespace testsupport
