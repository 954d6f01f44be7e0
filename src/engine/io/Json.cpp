/*
 * Turns nlohmann's parse exceptions into an empty optional and fixes the options used for writing.
 */
#include "engine/io/Json.h"

namespace engine {

std::optional<nlohmann::ordered_json> Json::Parse(std::string_view text, std::string* error) {
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

std::string Json::Dump(const nlohmann::ordered_json& value, bool pretty) {
  // An indent of -1 puts everything on one line.
  return value.dump(pretty ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
