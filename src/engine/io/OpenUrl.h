// Opens a web page or a mail draft with the system's browser or mail
// program, the way a phone hands an address to its browser. Only http,
// https and mailto addresses are opened; anything else (file:, javascript:,
// a bare path...) is refused with one log line. The opener is settable:
// the desktop default runs xdg-open with the address as its one argument,
// never through a shell, and tests install a recording opener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Returns whether the address was handed over.
using UrlOpener = std::function<bool(const std::string& url)>;

// True when the address was accepted and the opener took it.
bool OpenUrl(std::string_view url);

// An empty opener restores the desktop default.
void SetUrlOpener(UrlOpener opener);

// Scheme http, https or mailto (any case), something after it, and no
// control characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace engine
