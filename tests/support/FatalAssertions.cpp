// In the tests a broken invariant stops the run at once, with its message,
// instead of the one logged line a player's build writes.
#include "engine/core/Assert.h"

namespace testsupport {
namespace {

const bool kFatal = [] {
  engine::SetAssertionsFatal(true);
  return true;
}();

}  // namespace
}  // namespace testsupport
