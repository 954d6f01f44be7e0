// Keeps track of the live components of one rare kind (canvas groups,
// scroll views, layout elements), so the walks that run every frame over
// thousands of objects look them up instead of asking every component of
// every object what it is.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Registry {
 public:
  static void Add(const T* item) { Ids().push_back(item->Id()); }
  // Forgets the ones that are gone; true when none is left.
  static bool Empty() {
    Prune();
    return Ids().empty();
  }
  template <class F>
  static void ForEach(F&& f) {
    Prune();
    for (TrackedId id : Ids())
      if (Trackable* item = Trackable::Lookup(id)) f(*static_cast<T*>(item));  // ids are never reused
  }

 private:
  static std::vector<TrackedId>& Ids() {
    static std::vector<TrackedId> ids;
    return ids;
  }
  static void Prune() {
    std::erase_if(Ids(), [](TrackedId id) { return !Trackable::Alive(id); });
  }
};

}  // namespace engine
