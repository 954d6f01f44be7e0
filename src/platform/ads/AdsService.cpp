/*
 * Converts show results to their text names and back; parsing goes through the naming function, so
 * the two directions cannot drift apart.
 */
#include "platform/ads/AdsService.h"

namespace platform {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  // Reached only by a value outside the enumeration.
  return "failed";
}

bool ParseShowResult(const std::string& text, ShowResult& result) {
  for (ShowResult candidate : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished})
    if (text == ShowResultName(candidate)) {
      // Written only on a match; otherwise the caller's value stays untouched.
      result = candidate;
      return true;
    }
  return false;
}

}  // namespace platform
