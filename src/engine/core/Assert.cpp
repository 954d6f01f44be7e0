#include "engine/core/Assert.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Debug builds stop as sanitizer builds do; only an optimised build carries on.
#if defined(ENGINE_ASSERTS_FATAL) || !defined(NDEBUG)
std::atomic<bool> fatal{true};
#else
std::atomic<bool> fatal{false};
#endif

}  // namespace

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  const std::string text = fmt::format("Broken invariant at {}:{} ({}): {}", file, line, condition, message);
  if (fatal.load()) {
    std::fprintf(stderr, "%s\n", text.c_str());
    // std::abort need not flush open streams, so the message goes out first.
    std::fflush(stderr);
    std::abort();
  }
  Log::Error(text);
}

void SetAssertionsFatal(bool value) { fatal.store(value); }

bool AssertionsFatal() { return fatal.load(); }

}  // namespace engine
