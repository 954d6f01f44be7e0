// JSON for records, save files and settings, on nlohmann::ordered_json so
// keys are written in the order a record declares them and files diff
// cleanly. Nothing here lets an exception out: a bad text or a record of
// the wrong shape gives nullopt and, if asked, the reason.
//
// A record opts in with ENGINE_JSON_RECORD(Type, field...) next to its
// declaration (every field required) or ENGINE_JSON_RECORD_WITH_DEFAULT
// (missing fields keep the value a default-constructed Type has), or with
// its own to_json/from_json found by argument-dependent lookup.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename J>
concept JsonValueType = std::is_same_v<J, nlohmann::json> || std::is_same_v<J, nlohmann::ordered_json>;

class Json {
 public:
  // Our files nest a few levels; far deeper text is refused before any
  // reader or writer recurses through it (the stack would not survive).
  static constexpr int kMaxDepth = 64;
  // False when arrays and objects nest past maxDepth anywhere in the text.
  static bool DepthWithin(std::string_view text, int maxDepth = kMaxDepth);

  // Refuses text nested past kMaxDepth, as any other bad text.
  static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string* error = nullptr);

  // Pretty output is indented by 4 spaces; non-ASCII text stays UTF-8 and
  // ill-formed UTF-8 in strings is replaced by U+FFFD rather than thrown on.
  static std::string Dump(const nlohmann::ordered_json& value, bool pretty = true);

  template <typename T>
  static std::string ToJson(const T& record, bool pretty = true) {
    return Dump(nlohmann::ordered_json(record), pretty);
  }

  template <typename T>
  static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    std::optional<nlohmann::ordered_json> value = Parse(text, error);
    if (!value) return std::nullopt;
    try {
      return value->get<T>();
    } catch (const nlohmann::json::exception& e) {
      if (error != nullptr) *error = e.what();
      return std::nullopt;
    }
  }
};

}  // namespace engine

#define ENGINE_JSON_RECORD(Type, ...)                                          \
  template <::engine::JsonValueType J>                                         \
  void to_json(J& nlohmann_json_j, const Type& nlohmann_json_t) {              \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))   \
  }                                                                            \
  template <::engine::JsonValueType J>                                         \
  void from_json(const J& nlohmann_json_j, Type& nlohmann_json_t) {            \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM, __VA_ARGS__)) \
  }

#define ENGINE_JSON_RECORD_WITH_DEFAULT(Type, ...)                                          \
  template <::engine::JsonValueType J>                                                      \
  void to_json(J& nlohmann_json_j, const Type& nlohmann_json_t) {                           \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
  }                                                                                         \
  template <::engine::JsonValueType J>                                                      \
  void from_json(const J& nlohmann_json_j, Type& nlohmann_json_t) {                         \
    const Type nlohmann_json_default_obj{};                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
  }
