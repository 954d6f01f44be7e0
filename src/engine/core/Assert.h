// Invariants the code relies on. A breach is a bug, never an expected
// failure (those are logged and handled where they happen): test, debug
// and sanitizer builds stop at once with the message, so the breach shows
// where it happened; a release build logs one error line and carries on.
#pragma once

#include <string_view>

#define ENGINE_ASSERT(condition, message)                                                \
  do {                                                                                   \
    if (!(condition)) ::engine::AssertFailed(#condition, (message), __FILE__, __LINE__); \
  } while (false)

namespace engine {

void AssertFailed(const char* condition, std::string_view message, const char* file, int line);
// Test binaries make breaches stop the run; sanitizer builds always do.
void SetAssertionsFatal(bool fatal);
bool AssertionsFatal();

}  // namespace engine
