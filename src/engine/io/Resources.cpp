/*
 * Turns a name from content into a file path in stages: the name is checked as text, the joined
 * path is checked against the root, and the path with symlinks resolved is checked against the
 * real root. LoadText() is the same lookup with a fixed extension list.
 */
#include "engine/io/Resources.h"

#include <filesystem>
#include <system_error>

#include "engine/io/FileSystem.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A trailing slash would leave an empty last component, which would match no file's component in
// IsStrictlyInside().
fs::path Tidy(const fs::path& path) {
  fs::path tidy = path.lexically_normal();
  if (tidy.has_parent_path() && tidy.filename().empty()) tidy = tidy.parent_path();  // "dir/" -> "dir"
  return tidy;
}

// Component-wise, so "/res2" is not taken to be inside "/res".
bool IsStrictlyInside(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (p == path.end() || *p != *r) return false;
  }
  // The root itself is not inside: something must remain after its components.
  return p != path.end();
}

}  // namespace

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::ResolvePath(std::string_view name, const std::vector<std::string>& extensions) {
  if (!IsSafeName(name)) return std::nullopt;
  std::error_code ec;
  const fs::path root = Tidy(fs::absolute(FileSystem::ResourcesPath(), ec));
  if (ec) return std::nullopt;
  const fs::path realRoot = Tidy(fs::weakly_canonical(root, ec));
  if (ec) return std::nullopt;

  for (const std::string& extension : extensions) {
    const std::string relative = std::string(name) + extension;
    // Checked again because the extension can complete a bad segment: "a/." with "." gives "a/..".
    if (!IsSafeName(relative)) continue;
    const fs::path candidate = Tidy(root / relative);
    if (!IsStrictlyInside(candidate, root)) continue;
    // Symlinks inside the folder may not lead out of it.
    const fs::path real = fs::weakly_canonical(candidate, ec);
    if (ec || !IsStrictlyInside(real, realRoot)) continue;
    if (fs::is_regular_file(real, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  static const std::vector<std::string> extensions = {".json", ".txt", ""};
  const std::optional<std::string> path = ResolvePath(name, extensions);
  if (!path) return std::nullopt;
  return FileSystem::ReadAllText(*path);
}

}  // namespace engine
