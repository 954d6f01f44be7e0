// A player's wish for less motion, which the engine's own movers honour:
// animation clips keep their fades but no longer scale, popups only fade,
// and a shake becomes a brief dim that says the same. Whatever else moves
// asks here and chooses its own still form.
#pragma once

namespace engine {

struct Motion {
  inline static bool reduced = false;
};

}  // namespace engine
