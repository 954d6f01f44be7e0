// The runtime that owns the scenes and runs the frame loop:
//   input -> Update -> sequences -> (tweens, layout, render systems)
//   -> end-of-frame sequences -> deferred destroys and scene loads.
// One engine is current at a time; the static facades (Time, SceneManager,
// Object::Find...) talk to it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace engine {

class Behaviour;
class Component;
class Object;

class Engine {
 public:
  using SceneBuilder = std::function<void()>;

  explicit Engine(Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Backend& GetBackend() { return backend_; }

  // One whole frame.
  void Frame();
  // Runs frames until a quit is requested. Frames run on demand: while
  // nothing moves the loop sleeps in the backend until input arrives or
  // the next deadline is due.
  void Run();
  // The same loop, ended once the game clock reaches `time`.
  void RunUntil(double time);

  // Frames on demand. Whatever animates asks for the next frame each frame
  // it runs; whatever is due later names its time. After the last frame
  // that asked, a few settling frames still run, so a behaviour that reacts
  // in Update to a change made late in a frame still sees it. Without any
  // request the loop still looks in once a second (wall-clock reminders).
  void RequestFrame() { frameRequested_ = true; }
  void WakeAt(double time);
  void WakeIn(double seconds) { WakeAt(time_ + seconds); }
  // After a frame: the game time the next one is needed at (now when
  // something moves).
  double NextFrameDue() const;
  // Whether the next frame is due by the backend's clock now.
  bool FrameDue() const { return backend_.Now() - startClock_ >= NextFrameDue(); }
  // Frames that follow the last one that asked for more.
  static constexpr int kSettlingFrames = 2;
  // The longest sleep between frames, in seconds.
  static constexpr double kLongestSleep = 1.0;

  // Application notifications, as a phone sends them. A quit asked for
  // inside a frame happens when that frame ends.
  void Pause(bool paused);
  void Quit();
  bool HasQuit() const { return quit_; }

  // Scenes are registered by name; their index is the registration order.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Deferred to the end of the frame when called inside one (or while a
  // scene load is under way).
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  std::vector<std::string> SceneNames() const;
  bool InFrame() const { return inFrame_; }

  // Hooks of the engine's own modules (tweens, layout, rendering, input) and
  // of the services that look in once a frame. Within a phase they run in the
  // order added; the hook stays as long as its handle.
  [[nodiscard]] FrameHook AddFrameHook(FramePhase phase, std::function<void()> hook);
  size_t FrameHookCount() const;

  // Time, sampled once per frame.
  double Time() const { return time_; }
  double DeltaTime() const { return deltaTime_; }
  uint64_t FrameCount() const { return frame_; }
  std::chrono::system_clock::time_point WallClock() const;
  void AdvanceWallClock(std::chrono::seconds by) { wallOffset_ += by; }

  Scheduler& Sequences() { return scheduler_; }

  // A per-engine instance of an engine module (input, tweens, layout...),
  // made on first use; its constructor takes the engine and registers its
  // frame hooks. Modules die with the engine, after its scenes, newest first.
  template <class T>
  T& Module() {
    auto it = modules_.find(std::type_index(typeid(T)));
    if (it == modules_.end()) {
      auto made = std::make_shared<T>(*this);
      it = modules_.emplace(std::type_index(typeid(T)), made).first;
      moduleOrder_.push_back(made);
    }
    return *static_cast<T*>(it->second.get());
  }

  // Objects created while one is open get Awake only when the outermost closes.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Engine& engine);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Engine& engine_;
  };

 private:
  friend class Object;
  friend class Behaviour;

  void OnComponentAdded(Component* component);
  void OnActivated(Object* object);
  void OnDeactivated(Object* object);
  void OnBehaviourEnabledChanged(Behaviour* behaviour);
  void Activate(Behaviour* behaviour);
  void ActivateOrDefer(Behaviour* behaviour);
  void Deactivate(Behaviour* behaviour);
  void QueueDestroy(TrackedId id);
  void DestroyNow(Object* object);
  void DestroyNow(Component* component);
  void ProcessDestroys();
  void PerformSceneLoad(int index);
  void DestroyScene(Scene& scene);
  void RunStarts();
  void RunUpdates();
  void RunHooks(FramePhase phase);
  bool OwnerRuns(TrackedId owner) const;
  void ForEachBehaviour(const std::function<void(Behaviour*)>& call);
  void SyncSequenceClock();
  // Where assertions stop the run (tests, sanitizer and debug builds), stops on
  // scene things that outlive the engine.
  void ReportSurvivors() const;

  Backend& backend_;
  Scheduler scheduler_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  int pendingLoad_ = -1;
  std::vector<TrackedId> behaviours_;  // creation order
  // Those that may still update, in the same order: one that has shown it
  // has no Update of its own (or is gone) leaves it, so a frame costs what
  // the updating behaviours cost, not what every behaviour in the scene does.
  std::vector<TrackedId> updaters_;
  bool destroyedSince_ = false;  // an object or component died since the lists were last swept
  std::vector<TrackedId> pendingStart_;
  std::vector<TrackedId> pendingAwake_;  // inside a construction scope
  std::vector<TrackedId> pendingDestroy_;
  int constructionDepth_ = 0;
  std::shared_ptr<FrameHooks> hooks_;
  bool inFrame_ = false;
  bool loadingScene_ = false;
  bool quit_ = false;
  bool quitPending_ = false;
  bool tearingDown_ = false;
  double startClock_ = 0;
  double time_ = 0;
  double deltaTime_ = 0;
  uint64_t frame_ = 0;
  bool frameRequested_ = false;
  int settlingFrames_ = 0;
  double wakeAt_ = 0;
  std::chrono::seconds wallOffset_{0};
  Engine* previous_ = nullptr;
  uint32_t era_ = 0;  // of the trackables made while this engine runs
  std::map<std::type_index, std::shared_ptr<void>> modules_;
  std::vector<std::shared_ptr<void>> moduleOrder_;
};

// Game-facing facade over the current engine's scenes.
class SceneManager {
 public:
  static bool LoadScene(const std::string& name) { return Engine::Current().LoadScene(name); }
  static bool LoadScene(int buildIndex) { return Engine::Current().LoadScene(buildIndex); }
  static Scene& GetActiveScene() { return Engine::Current().ActiveScene(); }
};

// Game-facing facade over frames on demand: what changes the screen with
// time asks for frames, or names when it is next due.
class Frames {
 public:
  static void Request() { Engine::Current().RequestFrame(); }
  static void WakeIn(double seconds) { Engine::Current().WakeIn(seconds); }
};

// Game-facing facade over the current engine's clock.
class Time {
 public:
  static double time() { return Engine::Current().Time(); }
  static double deltaTime() { return Engine::Current().DeltaTime(); }
  static uint64_t frameCount() { return Engine::Current().FrameCount(); }
  static std::chrono::system_clock::time_point Now() { return Engine::Current().WallClock(); }
};

}  // namespace engine
