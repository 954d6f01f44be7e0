// Runs the layout controllers (layout groups, scroll views) once a frame in
// the layout phase, parents before children, so a scroll view sizes its
// content before the content's grid places the cells and a grid sizes its
// cells before a row inside a cell places its letters. An engine module;
// controllers register themselves when made.
#pragma once

#include <vector>

#include "engine/core/FrameHook.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

// Something the layout pass updates. `deltaTime` is the frame's simulated
// time step (0 when the pass is forced between frames).
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void UpdateLayout(float deltaTime) = 0;
};

class LayoutSystem {
 public:
  explicit LayoutSystem(Engine& engine);
  LayoutSystem(const LayoutSystem&) = delete;
  LayoutSystem& operator=(const LayoutSystem&) = delete;

  static LayoutSystem& Current();
  // Called by a controller's constructor (its owner is set later).
  static void Register(const Trackable* controller);

  // The pass, now, without advancing any motion: for builders that need
  // the positions before the frame's layout phase.
  void Rebuild() { Pass(0); }

 private:
  void Pass(float deltaTime);

  Engine& engine_;
  FrameHook hook_;
  std::vector<TrackedId> controllers_;
};

}  // namespace engine
