// Multicast event. Handlers may subscribe or unsubscribe while the event is
// being raised; a handler tied to an owner is skipped (and dropped) once that
// owner is gone, so a destroyed behaviour is never called back.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler handler) { return Add(std::move(handler), TrackedId{}, false); }

  // The subscription ends by itself when `owner` is destroyed.
  EventToken Subscribe(const Trackable* owner, Handler handler) {
    return Add(std::move(handler), owner ? owner->Id() : TrackedId{}, owner != nullptr);
  }

  void Unsubscribe(EventToken token) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->token == token; });
    if (it == entries_.end()) return;
    (*it)->removed = true;
    entries_.erase(it);
  }

  void Clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  size_t Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); }));
  }

  void Raise(Args... args) {
    if (entries_.empty()) return;
    // Snapshot: handlers added during the raise wait for the next one.
    auto snapshot = entries_;
    bool sawDead = false;
    for (auto& entry : snapshot) {
      if (entry->removed) continue;
      if (!entry->Live()) {
        sawDead = true;
        continue;
      }
      entry->handler(args...);
    }
    if (sawDead) std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
  }

  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
    TrackedId owner;
    bool hasOwner;
    bool removed = false;
    bool Live() const { return !removed && (!hasOwner || Trackable::Alive(owner)); }
  };

  EventToken Add(Handler handler, TrackedId owner, bool hasOwner) {
    EventToken token = ++lastToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), owner, hasOwner}));
    return token;
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  EventToken lastToken_ = 0;
};

}  // namespace engine
