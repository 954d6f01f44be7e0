#include "game/common/TextForms.h"

#include "engine/core/Utf8.h"

namespace game::text {

std::string FirstCharToUpper(const std::string& value) {
  std::u32string text = engine::Utf8::Decode(value);
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wordStart = i == 0 || text[i - 1] == U' ';
    if (wordStart && engine::Utf8::IsLower(text[i]))
      text[i] = engine::Utf8::ToUpper(text[i]);
    else if (!wordStart && engine::Utf8::IsUpper(text[i]))
      text[i] = engine::Utf8::ToLower(text[i]);
  }
  return engine::Utf8::Encode(text);
}

std::vector<std::string> CutNames(const std::vector<std::string>& array) {
  // Backslash and dot are single bytes that never occur inside a longer
  // UTF-8 sequence, so cutting the bytes keeps every letter whole.
  std::vector<std::string> names;
  names.reserve(array.size());
  for (const std::string& entry : array) {
    const size_t slash = entry.rfind('\\');
    std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace game::text
