/*
 * Runs the application frame by frame and owns the order in which behaviours wake, start, update
 * and die. A frame goes from input through starts, updates, sequences and layout to rendering,
 * then carries out the queued destroys and at most one scene load. Behaviours are kept as lists of
 * ids and looked up again just before use, because a hook may have destroyed them in the meantime.
 * Scene loads and quits asked for inside a frame only leave a mark, which the end of the frame
 * acts on.
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RunState.h"
#include "engine/io/PreferenceStore.h"

namespace engine {
namespace {

// Returned by reference, so the constructor and destructor can replace the current engine through
// it.
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}

// Visits an object before its children, so ids collected this way have parents ahead of their
// descendants.
template <class F>
void ForEachInSubtree(Object* object, F&& f) {
  f(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) ForEachInSubtree(object->Child(i), f);
}

// Walks the subtree that is active in the hierarchy (inactive children cut it).
template <class F>
void ForEachActiveInSubtree(Object* object, F&& f) {
  if (!object->ActiveSelf()) return;
  f(object);
  for (size_t i = 0; i < object->ChildCount(); ++i) ForEachActiveInSubtree(object->Child(i), f);
}

// Ids, not pointers: the hooks called on them may destroy any of them.
std::vector<TrackedId> BehavioursIn(Object* object, bool activeOnly) {
  std::vector<TrackedId> found;
  auto collect = [&](Object* o) {
    for (const auto& c : o->Components())
      if (dynamic_cast<Behaviour*>(c.get())) found.push_back(c->Id());
  };
  if (activeOnly)
    ForEachActiveInSubtree(object, collect);
  else
    ForEachInSubtree(object, collect);
  return found;
}

// "game::UIManager" for a UIManager, as the leak report names it.
std::string TypeName(const Trackable& thing) {
  const char* mangled = typeid(thing).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence free as the deleter. If it fails, the
  // mangled name is returned instead.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? readable.get() : mangled;
}

}  // namespace

Engine::Engine(Backend& backend)
    : backend_(backend),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      active_(std::make_unique<Scene>("", -1)),
      hooks_(std::make_shared<FrameHooks>()) {
  previous_ = CurrentEngine();
  CurrentEngine() = this;
  era_ = Trackable::OpenEra();
  // Engine time counts from here: if the backend's clock reads 100.0 now and 100.5 at the first
  // frame, that frame has time 0.5.
  startClock_ = backend_.Now();
  SyncSequenceClock();
  RunState::StartNewRun();
}

// The objects go first, while the scheduler, frame hooks and modules still exist for an OnDisable
// or OnDestroy that uses them. This engine also stays the current one until the end, so such code
// can still reach it.
Engine::~Engine() {
  tearingDown_ = true;
  DestroyScene(*active_);
  DestroyScene(*persistent_);
  ProcessDestroys();
  scheduler_.StopAll();
  hooks_.reset();
  modules_.clear();
  while (!moduleOrder_.empty()) moduleOrder_.pop_back();
  // The scenes' own roots go last; then nothing of this run should be left.
  active_.reset();
  persistent_.reset();
  ReportSurvivors();
  // The engine that was current before takes over again, with its own era and clock. Engines that
  // overlap must therefore end in the reverse of the order they began.
  Trackable::ResumeEra(previous_ ? previous_->era_ : 0);
  CurrentEngine() = previous_;
  if (previous_) previous_->SyncSequenceClock();
}

void Engine::ReportSurvivors() const {
  // Where breaches stop the run (tests, sanitizer builds): everything made
  // in this run belongs to its scenes, so whatever outlives them leaked.
  if (!AssertionsFatal()) return;
  const std::vector<Trackable*> live = Trackable::LiveOfEra(era_);
  if (live.empty()) return;
  std::string names;
  for (Trackable* survivor : live) {
    if (!names.empty()) names += ", ";
    if (auto* object = dynamic_cast<Object*>(survivor))
      names += "object '" + object->Name() + "'";
    else if (auto* component = dynamic_cast<Component*>(survivor); component && component->Owner())
      names += "a component of object '" + component->Owner()->Name() + "'";
    else
      names += "a detached " + TypeName(*survivor);
  }
  ENGINE_ASSERT(false, std::to_string(live.size()) + " scene things outlived their engine: " + names);
}

Engine& Engine::Current() {
  Engine* engine = CurrentEngine();
  if (!engine) throw std::logic_error("no engine is running");
  return *engine;
}

bool Engine::HasCurrent() { return CurrentEngine() != nullptr; }

// The waits read one shared clock; it must show this engine's counts, not
// those of an engine that ran before.
void Engine::SyncSequenceClock() { Scheduler::SetClock(frame_, scheduler_.EndOfFramePasses(), time_); }

void Engine::Frame() {
  if (quit_) return;
  inFrame_ = true;
  const double now = backend_.Now() - startClock_;
  // The first frame has a delta of 0 even if time has passed since construction. After that it is
  // the distance between samples: from 0.5 to 0.75 gives 0.25.
  deltaTime_ = frame_ == 0 ? 0 : now - time_;
  time_ = now;
  ++frame_;
  SyncSequenceClock();
  // Counts the frames still to settle after this one.
  settlingFrames_ = frameRequested_ ? kSettlingFrames - 1 : std::max(0, settlingFrames_ - 1);
  // Both wake requests are reset before any callback runs, so what is asked for during this frame
  // counts towards the next one. WakeAt only ever lowers wakeAt_, so without the reset an old time
  // would stay due forever, and code that wants a later wake must ask again.
  frameRequested_ = false;
  wakeAt_ = std::numeric_limits<double>::infinity();

  backend_.PollInput(*this);
  RunHooks(FramePhase::Input);
  RunStarts();
  RunUpdates();
  scheduler_.ResumeFrame(frame_, time_, [this](TrackedId owner) { return OwnerRuns(owner); });
  RunHooks(FramePhase::AfterSequences);
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Render);
  backend_.Render(*this);
  // Comes after Render, so sequences waiting for the end of the frame find it drawn. What they
  // queue for destruction still goes in the step below.
  scheduler_.ResumeEndOfFrame([this](TrackedId owner) { return OwnerRuns(owner); });
  ProcessDestroys();
  if (pendingLoad_ >= 0) {
    // The request is cleared before the load starts, so one made by the new scene's builder or an
    // Awake is kept and served at the end of the next frame.
    int index = std::exchange(pendingLoad_, -1);
    PerformSceneLoad(index);
  }
  PreferenceStore::Current().Save();
  // Must be cleared before the Quit below, which would otherwise only mark itself pending again.
  inFrame_ = false;
  backend_.EndFrame();
  if (quitPending_ || backend_.QuitRequested()) Quit();
}

void Engine::Run() { RunUntil(std::numeric_limits<double>::infinity()); }

void Engine::RunUntil(double time) {
  while (!quit_ && time_ < time) {
    Frame();
    if (quit_) break;
    const double now = backend_.Now() - startClock_;
    const double wait = std::min(NextFrameDue(), time) - now;
    if (wait > 0) backend_.WaitForInput(wait);
  }
}

void Engine::WakeAt(double time) { wakeAt_ = std::min(wakeAt_, time); }

// Returning time_ means "at once", since the clock has already reached it. Otherwise the earliest
// wake or sequence decides, but never later than kLongestSleep after the last frame, even when
// nothing is due.
double Engine::NextFrameDue() const {
  if (frameRequested_ || settlingFrames_ > 0 || pendingLoad_ >= 0 || quitPending_) return time_;
  const double due = std::min(wakeAt_, scheduler_.NextDue(time_));
  return std::min(due, time_ + kLongestSleep);
}

void Engine::Pause(bool paused) {
  ForEachBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
  // Saved after the hooks, so preferences they have just changed are included.
  PreferenceStore::Current().Save();
}

void Engine::Quit() {
  if (quit_) return;
  // Asked from inside the frame (a back button's Update): the caller and the
  // walk it is part of finish first.
  if (inFrame_) {
    quitPending_ = true;
    return;
  }
  ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
  // Set before the scenes go, so a Quit called from an OnDestroy returns at once. With
  // tearingDown_ set, a LoadScene from such a hook is merely noted and builds nothing in the
  // middle of the teardown.
  quit_ = true;
  tearingDown_ = true;
  DestroyScene(*active_);
  DestroyScene(*persistent_);
  ProcessDestroys();
  PreferenceStore::Current().Save();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  for (auto& entry : scenes_)
    if (entry.first == name) {
      // Replacing the builder in place keeps the scene's build index, so indices already handed
      // out stay valid and a name occurs only once.
      entry.second = std::move(builder);
      return;
    }
  scenes_.emplace_back(name, std::move(builder));
}

std::vector<std::string> Engine::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& entry : scenes_) names.push_back(entry.first);
  return names;
}

bool Engine::LoadScene(const std::string& name) {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].first == name) return LoadScene(static_cast<int>(i));
  Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
  return false;
}

// True means the request was accepted, not that the scene is there. There is one pending slot, so
// of several requests in a frame the last one wins: asking for 1 and then 2 loads only 2.
bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
    return false;
  }
  // A load asked for while a scene is being replaced (say from an Awake of
  // the new one) waits like one asked for in a frame.
  if (inFrame_ || loadingScene_ || tearingDown_)
    pendingLoad_ = buildIndex;
  else
    PerformSceneLoad(buildIndex);
  return true;
}

// The old scene is emptied while it is still the active one, and only then replaced, so its hooks
// never see the new scene.
void Engine::PerformSceneLoad(int index) {
  loadingScene_ = true;
  DestroyScene(*active_);
  ProcessDestroys();
  active_ = std::make_unique<Scene>(scenes_[static_cast<size_t>(index)].first, index);
  {
    // Holds back Awake until the builder has returned. The inner block matters: the scope closes,
    // and the Awakes run, while loadingScene_ is still true, so a LoadScene from one of them waits
    // instead of replacing the scene under them.
    ConstructionScope scope(*this);
    scenes_[static_cast<size_t>(index)].second();
  }
  loadingScene_ = false;
}

// Destroys the roots at once instead of queueing them. Anything their hooks queue is left for
// ProcessDestroys, which callers must run afterwards.
void Engine::DestroyScene(Scene& scene) {
  for (Object* root : scene.RootObjects()) {
    root->destroying_ = true;
    DestroyNow(root);
  }
}

FrameHook Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  return FrameHook(hooks_, hooks_->Add(phase, std::move(hook)));
}

size_t Engine::FrameHookCount() const { return hooks_->Count(); }

void Engine::RunHooks(FramePhase phase) { hooks_->Run(phase); }

std::chrono::system_clock::time_point Engine::WallClock() const { return backend_.WallClock() + wallOffset_; }

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }

Engine::ConstructionScope::~ConstructionScope() {
  // Only the outermost scope wakes anything: closing a nested one takes the depth from 2 to 1 and
  // leaves the queue alone.
  if (--engine_.constructionDepth_ > 0) return;
  // Awake in creation order. The queue is taken first: an Awake that builds a
  // template opens a scope of its own, which wakes that template when it closes.
  std::vector<TrackedId> waking = std::move(engine_.pendingAwake_);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
  // before new entries arrive.
  engine_.pendingAwake_.clear();
  // An Awake earlier in the list may have destroyed a later behaviour, whose lookup then gives
  // null. The unchecked cast holds because only behaviours are ever queued here.
  for (TrackedId id : waking)
    if (auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id))) engine_.Activate(behaviour);
}

void Engine::ActivateOrDefer(Behaviour* behaviour) {
  // Nothing wakes before the build it belongs to is complete. Queuing twice
  // is harmless: Activate does only what is still missing.
  if (constructionDepth_ > 0 && !behaviour->awoken_)
    pendingAwake_.push_back(behaviour->Id());
  else
    Activate(behaviour);
}

void Engine::OnComponentAdded(Component* component) {
  auto* behaviour = dynamic_cast<Behaviour*>(component);
  if (!behaviour) return;
  // A new behaviour joins the lists before it wakes, so that its Awake already finds it
  // registered. It leaves the start list once started, and the update list once it proves not to
  // update.
  behaviours_.push_back(behaviour->Id());
  updaters_.push_back(behaviour->Id());
  pendingStart_.push_back(behaviour->Id());
  ActivateOrDefer(behaviour);
}

// Does whatever is still missing: Awake once in a lifetime, then OnEnable if enabled and not yet
// told. Each flag is set before its hook is called, so an Awake that turns its behaviour off and
// on again gets one OnEnable from that, not a second one here.
void Engine::Activate(Behaviour* behaviour) {
  Object* owner = behaviour->Owner();
  if (!owner->ActiveInHierarchy() || owner->IsDestroying()) return;
  if (!behaviour->awoken_) {
    behaviour->awoken_ = true;
    behaviour->Awake();
    // Awake may have switched its own object off, in which case OnEnable has to wait for the next
    // activation.
    if (!Trackable::Lookup(behaviour->Id()) || !owner->ActiveInHierarchy() || owner->IsDestroying()) return;
  }
  if (behaviour->enabled_ && !behaviour->enableNotified_) {
    behaviour->enableNotified_ = true;
    behaviour->OnEnable();
  }
}

// OnDisable is called only to match an earlier OnEnable, but sequences are stopped either way,
// since a behaviour can start them while disabled.
void Engine::Deactivate(Behaviour* behaviour) {
  if (behaviour->enableNotified_) {
    behaviour->enableNotified_ = false;
    behaviour->OnDisable();
  }
  scheduler_.StopOwnedBy(behaviour->Id());
}

void Engine::OnActivated(Object* object) {
  // Children that are switched off themselves stay asleep, along with everything below them, until
  // their own activation.
  for (TrackedId id : BehavioursIn(object, true))
    if (auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id))) ActivateOrDefer(behaviour);
}

void Engine::OnDeactivated(Object* object) {
  // Takes the whole subtree, because a walk over active objects would stop at the one just
  // switched off. Behaviours that were already inactive get no second OnDisable.
  for (TrackedId id : BehavioursIn(object, false))
    if (auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id))) Deactivate(behaviour);
}

// Disabling a behaviour, unlike deactivating its object, leaves its sequences running.
void Engine::OnBehaviourEnabledChanged(Behaviour* behaviour) {
  if (behaviour->enabled_)
    ActivateOrDefer(behaviour);
  else if (behaviour->enableNotified_) {
    behaviour->enableNotified_ = false;
    behaviour->OnDisable();
  }
}

void Engine::QueueDestroy(TrackedId id) { pendingDestroy_.push_back(id); }

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    // Read by index each time, as a hook that queues more may reallocate the vector. An id queued
    // twice, or one that went with its parent, finds nothing and is skipped.
    Trackable* target = Trackable::Lookup(pendingDestroy_[i]);
    if (!target) continue;
    if (auto* object = dynamic_cast<Object*>(target))
      DestroyNow(object);
    else if (auto* component = dynamic_cast<Component*>(target))
      DestroyNow(component);
  }
  pendingDestroy_.clear();
  // Nothing died since the last sweep: the lists are as they were.
  if (!destroyedSince_) return;
  destroyedSince_ = false;
  std::erase_if(behaviours_, [](TrackedId id) { return !Trackable::Alive(id); });
  std::erase_if(updaters_, [](TrackedId id) { return !Trackable::Alive(id); });
  std::erase_if(pendingStart_, [](TrackedId id) { return !Trackable::Alive(id); });
}

// Works in passes over the subtree: each behaviour is disabled before the first OnDestroy is
// called, and memory is freed last. An OnDestroy can thus still reach its neighbours in the
// subtree. Behaviours that never woke get no OnDestroy.
void Engine::DestroyNow(Object* object) {
  destroyedSince_ = true;
  object->destroying_ = true;
  if (object->parent_) object->parent_->TouchChildren();
  const std::vector<TrackedId> found = BehavioursIn(object, false);
  for (TrackedId id : found)
    if (auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id))) Deactivate(behaviour);
  for (TrackedId id : found) {
    auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id));
    if (behaviour && behaviour->awoken_) behaviour->OnDestroy();
  }
  if (!Trackable::Lookup(object->Id())) return;
  Object* holder = object->parent_;
  auto& siblings = holder->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == object; });
  if (it == siblings.end()) return;
  // Taken out of the parent's list before it is freed, so code run by the destructors does not
  // meet a half-destroyed child there.
  std::unique_ptr<Object> doomed = std::move(*it);
  siblings.erase(it);
  holder->TouchChildren();
  doomed.reset();
}

void Engine::DestroyNow(Component* component) {
  destroyedSince_ = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
    Deactivate(behaviour);
    if (behaviour->awoken_) behaviour->OnDestroy();
  }
  if (!Trackable::Lookup(component->Id())) return;
  Object* owner = component->Owner();
  auto& components = owner->components_;
  auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == component; });
  if (it == components.end()) return;
  // Freed when this function returns, by which time the owner no longer lists it.
  std::unique_ptr<Component> doomed = std::move(*it);
  components.erase(it);
  if (owner->parent_) owner->parent_->TouchChildren();
}

// Looks at the object's active state only, not at the enabled flag, so sequences of a disabled
// behaviour go on. An owner that has died counts as not running.
bool Engine::OwnerRuns(TrackedId owner) const {
  if (owner.generation == 0) return true;  // started without an owner
  auto* behaviour = dynamic_cast<Behaviour*>(Trackable::Lookup(owner));
  return behaviour && behaviour->Owner()->ActiveInHierarchy();
}

void Engine::RunStarts() {
  // The list is taken first, so a behaviour created by a Start lands in the fresh list and starts
  // next frame. Those not ready yet, such as disabled ones, are put back and tried again each
  // frame.
  std::vector<TrackedId> waiting = std::move(pendingStart_);
  pendingStart_.clear();
  for (TrackedId id : waiting) {
    auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id));
    if (!behaviour || behaviour->started_) continue;
    Object* owner = behaviour->Owner();
    if (behaviour->awoken_ && behaviour->enabled_ && owner->ActiveInHierarchy() && !owner->IsDestroying()) {
      behaviour->started_ = true;
      behaviour->Start();
    } else {
      pendingStart_.push_back(id);
    }
  }
}

void Engine::RunUpdates() {
  // Walks a copy, since an Update may add behaviours and so change the list.
  const std::vector<TrackedId> snapshot = updaters_;
  bool settled = false;  // some behaviour turned out not to update
  for (TrackedId id : snapshot) {
    auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id));
    if (!behaviour || !behaviour->updates_) {
      settled = true;
      continue;
    }
    // Skipped without leaving the list, because it may start or be enabled later.
    if (!behaviour->started_ || !behaviour->enabled_) continue;
    Object* owner = behaviour->Owner();
    if (owner->ActiveInHierarchy() && !owner->IsDestroying()) behaviour->Update();
    // Looked up again, since Update may have destroyed the behaviour. The base class's Update
    // clears updates_, so a plain behaviour is called once and then dropped below.
    if (auto* after = static_cast<Behaviour*>(Trackable::Lookup(id)); !after || !after->updates_) settled = true;
  }
  if (!settled) return;
  // Behaviours added meanwhile stay: only the dead and the plain ones leave.
  std::erase_if(updaters_, [](TrackedId id) {
    auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id));
    return !behaviour || !behaviour->updates_;
  });
}

// Reaches disabled and inactive behaviours too, as long as they have woken and their object is not
// being destroyed. The copy and the fresh lookups let `call` create or destroy behaviours.
void Engine::ForEachBehaviour(const std::function<void(Behaviour*)>& call) {
  const std::vector<TrackedId> snapshot = behaviours_;
  for (TrackedId id : snapshot) {
    auto* behaviour = static_cast<Behaviour*>(Trackable::Lookup(id));
    if (behaviour && behaviour->awoken_ && !behaviour->Owner()->IsDestroying()) call(behaviour);
  }
}

}  // namespace engine
