// Loads files shipped in the assets' Resources folder by name, the way
// content asks for a text or a picture without knowing the extension. Names come from content, so a name can never
// reach outside that folder: absolute names, ".." segments, backslashes, NUL bytes and symlinks that lead out are
// refused, and a refused name finds nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // Tries "<name>.json", "<name>.txt", then "<name>" as is.
  static std::optional<std::string> LoadText(std::string_view name);

  // Path of the first regular file "<name><extension>" inside the
  // resources folder; an empty extension means the name as is.
  static std::optional<std::string> ResolvePath(std::string_view name, const std::vector<std::string>& extensions);

  // True when the name has a form that may be looked up at all.
  static bool IsSafeName(std::string_view name);
};

}  // namespace engine
