// Checks the assets the game reads besides its riddles: settings.json (types,
// list lengths, ranges, as the game reads it), layouts.json (every table an
// object of readable entries, every shipped table there) and the screen
// text tables (JSON objects holding every English key). One line a finding.
#pragma once

#include <string>
#include <vector>

namespace assetscheck {

struct Finding {
  std::string file;
  std::string text;
};

std::vector<Finding> CheckSettings(const std::string& path);
std::vector<Finding> CheckLayouts(const std::string& path);
// `english` is the English table the others are held against.
std::vector<Finding> CheckStrings(const std::string& path, const std::string& english);
// All three under an assets folder: settings.json, layouts.json and every
// Resources/Strings/*.json.
std::vector<Finding> CheckAssets(const std::string& assets);

}  // namespace assetscheck
