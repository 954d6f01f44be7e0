#include "engine/io/OpenUrl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// A page opens addresses in a new tab (mail addresses in the mail program).
// clang-format off
EM_JS(void, OpenInBrowser, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on
#endif

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return engine::Utf8::StartsWithAsciiNoCase(text, prefix);
}

// Keeps a refused address on one log line.
std::string Printable(std::string_view url) {
  std::string text(url);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

// Without an opener installed: a page opens the address itself; a desktop
// program must install one (the window backend's), so say so.
bool OpenWithDefault(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // window.open with noopener answers null either way: nothing to check.
  OpenInBrowser(url.c_str());
  return true;
#else
  Log::Error("Could not open " + url + ": no way to open addresses is installed");
  return false;
#endif
}

// A plain relative path: no empty, "." or ".." part, no backslash, no
// control character, not absolute.
bool IsPlainRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (const unsigned char c : path)
    if (c < 0x20 || c == 0x7F || c == '\\') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Percent-encodes all but the unreserved characters and the slashes.
std::string EncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

struct State {
  std::mutex mutex;
  UrlOpener opener;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  for (const unsigned char c : url)
    if (c < 0x20 || c == 0x7F) return false;
  for (std::string_view scheme :
       {std::string_view("http://"), std::string_view("https://"), std::string_view("mailto:")})
    if (StartsWithNoCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

std::string ShippedPageAddress(std::string_view relativePath) {
  if (!IsPlainRelativePath(relativePath)) return {};
  const std::string file = FileSystem::Combine(FileSystem::AssetsPath(), relativePath);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
#ifdef __EMSCRIPTEN__
  // The page folder holds its own copy of the assets' pages.
  return EncodePath(relativePath);
#else
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  return "file://" + EncodePath(ec ? file : absolute.lexically_normal().string());
#endif
}

bool OpenShippedPage(std::string_view relativePath) {
  const std::string address = ShippedPageAddress(relativePath);
  if (address.empty()) {
    Log::Error("Could not open the page \"" + Printable(relativePath) + "\": the game has no such page");
    return false;
  }
  UrlOpener opener;
  {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    opener = state.opener;
  }
  return opener ? opener(address) : OpenWithDefault(address);
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open \"" + Printable(url) + "\": only http, https and mailto addresses are opened");
    return false;
  }
  UrlOpener opener;
  {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    opener = state.opener;
  }
  return opener ? opener(std::string(url)) : OpenWithDefault(std::string(url));
}

void SetUrlOpener(UrlOpener opener) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.opener = std::move(opener);
}

}  // namespace engine
