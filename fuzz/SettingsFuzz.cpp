// Any text as the settings file: the check never crashes, brings every value
// to the shape and range the game reads, and finds nothing more in what it
// gave back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "game/data/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false, true);
  if (root.is_discarded()) root = nlohmann::json();
  game::GameSettings::Check(root);
  if (!root.is_object()) std::abort();
  for (const game::GameSettings::Range& range : game::GameSettings::Ranges()) {
    const nlohmann::json& section = root[range.section];
    if (!section.is_object() || !section.contains(range.key) || !section[range.key].is_number()) continue;
    const double value = section[range.key].get<double>();
    if (value < range.low || value > range.high) std::abort();
  }
  nlohmann::json again = root;
  if (!game::GameSettings::Check(again).empty() || again != root) std::abort();
  return 0;
}
