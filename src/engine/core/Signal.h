// Multicast signals whose links are owned.
//
//   class Door : public Behaviour {
//    public:
//     inline static Signal<Door, int> Opened;   // anyone subscribes...
//     void Open() { Opened.Raise(3); }           // ...only a Door raises
//   };
//   Keep(Door::Opened.Subscribe([this](int n) { ... }));  // ends with this behaviour
//
// Subscribing returns a Connection; the handler stays linked exactly as long
// as the connection lives, so a subscriber's lifetime decides, never the
// publisher's. Handlers may subscribe or disconnect during a raise: those
// added wait for the next raise, those removed are not called again. A
// connection that outlives its signal is harmless.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotState {
  bool connected = true;
};
}  // namespace detail

// A link from a signal to one handler, cut when this is destroyed.
class Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept : slot_(std::exchange(other.slot_, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::exchange(other.slot_, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  bool Connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  template <class, class...>
  friend class Signal;
  explicit Connection(std::weak_ptr<detail::SlotState> slot) : slot_(std::move(slot)) {}

  std::weak_ptr<detail::SlotState> slot_;
};

// Tests raise an owner's signal through this, defined only beside them.
struct SignalTestAccess;

template <class Owner, class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Subscribe(Handler handler) {
    Prune();
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    slots_.push_back(slot);
    return Connection(std::weak_ptr<detail::SlotState>(std::static_pointer_cast<detail::SlotState>(slot)));
  }

  // Handlers linked now.
  size_t Count() const {
    return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->connected; }));
  }

 private:
  friend Owner;
  friend struct SignalTestAccess;

  struct Slot : detail::SlotState {
    Handler handler;
  };

  void Raise(Args... args) {
    if (slots_.empty()) return;
    // Snapshot: handlers added during the raise wait for the next one.
    auto snapshot = slots_;
    for (auto& slot : snapshot)
      if (slot->connected) slot->handler(args...);
    Prune();
  }

  // Cuts every link: for an owner whose signal must start afresh.
  void Clear() {
    for (auto& slot : slots_) slot->connected = false;
    slots_.clear();
  }

  void Prune() {
    std::erase_if(slots_, [](const auto& s) { return !s->connected; });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
