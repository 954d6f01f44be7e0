/*
 * Builds the store link from the "store" settings, starting from the built-in defaults, and
 * escapes the package identifier so that it stays one query value.
 */
#include "game/services/StorePage.h"

#include <cstdio>

#include "game/data/GameSettings.h"

namespace game {
namespace {

std::string PercentEncoded(const std::string& value) {
  std::string out;
  for (const unsigned char c : value) {
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminator. The unsigned byte keeps
      // "%02X" at two digits, so a space gives "%20" and byte 0xE9 gives "%E9".
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace

std::string StorePage::Address(const std::string& webAddress, const std::string& packageIdentifier) {
  // Trailing slashes go first, because the path appended below starts with its own.
  std::string base = webAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/store/apps/details?id=" + PercentEncoded(packageIdentifier);
}

std::string StorePage::Address() {
  std::string webAddress = kDefaultWebAddress;
  std::string packageIdentifier = kDefaultPackageIdentifier;
  const auto& settings = GameSettings::Section("store");
  GameSettings::Read(settings, "webAddress", webAddress);
  GameSettings::Read(settings, "packageIdentifier", packageIdentifier);
  return Address(webAddress, packageIdentifier);
}

}  // namespace game
