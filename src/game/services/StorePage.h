// The game's page in the app store, which every share message ends with:
// the store's address for application pages with the package identifier
// as "id", both read from the "store" settings.
#pragma once

#include <string>

namespace game {

class StorePage {
 public:
  static constexpr const char* kDefaultWebAddress = "https://play.google.com";
  static constexpr const char* kDefaultPackageIdentifier = "com.quillmere.game";

  static std::string Address();
  // The identifier is percent-encoded, so no setting can bend the address.
  static std::string Address(const std::string& webAddress, const std::string& packageIdentifier);
};

}  // namespace game
