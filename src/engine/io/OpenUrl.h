// Opens a web page or a mail draft with the system's browser or mail
// program, the way a phone hands an address to its browser. Only http,
// https and mailto addresses are opened; anything else (file:, javascript:,
// a bare path...) is refused with one log line. The game's own pages are
// opened by their path under the assets instead (OpenShippedPage). The opener is installed by
// the program (the desktop's is the SDL backend's, which hands the address
// to the system's opener without a shell); a page opens a new tab; tests
// install a recording opener.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Returns whether the address was handed over.
using UrlOpener = std::function<bool(const std::string& url)>;

// True when the address was accepted and the opener took it.
bool OpenUrl(std::string_view url);

// An empty opener restores the default (a new tab in a page, none on a desktop).
void SetUrlOpener(UrlOpener opener);

// Scheme http, https or mailto (any case), something after it, and no
// control characters.
bool IsOpenableUrl(std::string_view url);

// A page shipped with the game, by its path under the assets
// ("Privacy/english.html"): a desktop opens the installed file, a browser
// build the page's own copy at the same path beside its index.html. Empty
// when the path leaves the assets or the file is not there.
std::string ShippedPageAddress(std::string_view relativePath);
// Opens that address with the opener; false (and one log line) without one.
bool OpenShippedPage(std::string_view relativePath);

}  // namespace engine
