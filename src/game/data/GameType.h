// The kind of a category. Content stores it as its integer value; only the
// ordinary kind exists so far, further kinds would get their own values.
#pragma once

#include <cstdint>

namespace game {

enum class GameType : int32_t { Default = 0 };

}  // namespace game
