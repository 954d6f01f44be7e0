// References a scene always wires (a screen's buttons, the panel a behaviour
// drives) are checked once, as their behaviour starts, instead of being
// skipped quietly at each use. A missing one is a wiring fault, not a state
// the game handles: test and debug builds stop there, naming the object and
// the field; a player's build logs that one line and carries on.
//
//   void Start() override {
//     ENGINE_CHECK_WIRED(hintButton);
//     ENGINE_CHECK_WIRED(board);
//   }
//
// References a screen may legitimately lack keep their guards and log lines
// where they are used.
#pragma once

#include <concepts>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Where a check is made, as std::source_location would give it (clang 14,
// which the browser and fuzz builds use, has none): the default argument
// fills it in at the caller.
struct CheckSite {
  const char* file = "";
  unsigned line = 0;

  static constexpr CheckSite Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return {file, line};
  }
};

// Writes (or, where assertions are fatal, stops with) the one line that
// names the component, its object's path and the field.
void ReportUnwired(const Component& self, std::string_view field, const CheckSite& where);

// True when the reference names a live object; otherwise reports it.
template <class T>
bool CheckWired(const Component& self, const Ref<T>& ref, std::string_view field,
                const CheckSite& where = CheckSite::Here()) {
  if (Trackable::Alive(ref.Id())) return true;
  ReportUnwired(self, field, where);
  return false;
}

// The same for anything else that is either set or not: a pointer, a
// callback, an owned collaborator.
template <class T>
requires std::constructible_from<bool, const T&>
bool CheckWired(const Component& self, const T& value, std::string_view field,
                const CheckSite& where = CheckSite::Here()) {
  if (static_cast<bool>(value)) return true;
  ReportUnwired(self, field, where);
  return false;
}

}  // namespace engine

// Checks a member of the component it is used in, under the member's own name.
#define ENGINE_CHECK_WIRED(field) ::engine::CheckWired(*this, (field), #field)
