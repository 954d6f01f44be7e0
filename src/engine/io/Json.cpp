/*
 * Turns text into ordered JSON values and back, checking bracket depth in a flat scan before the
 * recursive work starts.
 */
#include "engine/io/Json.h"

#include <fmt/format.h>

namespace engine {

bool Json::DepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character too, so an escaped quote does not end the string and brackets
      // after it stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, "[[1]]" passes and "[[[" fails at the third bracket.
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<nlohmann::ordered_json> Json::Parse(std::string_view text, std::string* error) {
  if (!DepthWithin(text)) {
    if (error != nullptr) *error = fmt::format("it nests deeper than {} levels", kMaxDepth);
    return std::nullopt;
  }
  try {
    return nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

std::string Json::Dump(const nlohmann::ordered_json& value, bool pretty) {
  return value.dump(pretty ? 4 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
