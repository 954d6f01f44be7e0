// Generational weak handles. Everything the scene tree owns (objects and
// their components) is Trackable; everyone else holds a Ref<T>, which reads
// as absent as soon as the tracked thing is gone, so nobody keeps a dangling
// pointer across frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Trackable;

// An untyped handle: slot index plus the generation the slot had.
struct TrackedId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live slot

  bool operator==(const TrackedId&) const = default;
};

class Trackable {
 public:
  Trackable();
  virtual ~Trackable();
  Trackable(const Trackable&) = delete;
  Trackable& operator=(const Trackable&) = delete;

  TrackedId Id() const { return id_; }

  // The live object behind an id, or null.
  static Trackable* Lookup(TrackedId id);
  static bool Alive(TrackedId id) { return Lookup(id) != nullptr; }
  // What the id named when it was destroyed ("object 'Popup'"), or a
  // description of the id when that is no longer known.
  static std::string NameOfGone(TrackedId id);
  // A handle used as if its target were alive: a bug, reported by name.
  static void ReportGone(TrackedId id);
  // Called as it is destroyed, while its object's name is still known, so
  // a later use of a stale handle can say what it was. Kept as given: the
  // words around it are made only when a stale handle is used.
  void RememberName(std::string objectName, bool isComponent);

  // Eras tell which engine's run a trackable was made in: an engine opens
  // one as it starts and, as it goes, asks what of its era still lives.
  static uint32_t OpenEra();
  static void ResumeEra(uint32_t era);
  static std::vector<Trackable*> LiveOfEra(uint32_t era);

 private:
  TrackedId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Trackable*>(target)->Id() : TrackedId{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const {
    Trackable* p = Trackable::Lookup(id_);
    return p ? static_cast<T*>(p) : nullptr;
  }
  // Dereferences need a live target; a gone one is reported by name.
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  TrackedId Id() const { return id_; }

  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* Checked() const {
    T* p = Get();
    if (!p) Trackable::ReportGone(id_);
    return p;
  }

  TrackedId id_;
};

}  // namespace engine
