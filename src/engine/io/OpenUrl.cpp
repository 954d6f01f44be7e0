#include "engine/io/OpenUrl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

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
