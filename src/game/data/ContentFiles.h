// Which content file a language plays. "english" keeps "Riddles.json" (data
// folders and the bucket know that name); every other language reads
// "Riddles.<language>.json" ("Riddles.deutsch.json"), shipped beside it in
// the resources, placed in the data folder on first use and refreshed from
// the bucket under the same name. Progress needs nothing per language: each
// language names its categories apart ("de-kueche"), so the one save file
// keeps every language's records side by side.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game::content {

inline constexpr const char* kFallbackLanguage = "english";

// The language whose file is read: `language` when it is a plain name
// (lower-case letters), else the fallback, so a stored value never becomes
// a path.
std::string Usable(std::string_view language);
// The language chosen in the preferences, as Usable makes it.
std::string ChosenLanguage();

std::string FileName(std::string_view language);
// The other way round: "english" for "Riddles.json", "deutsch" for
// "Riddles.deutsch.json"; the fallback for any other name.
std::string LanguageOfFile(std::string_view fileName);
std::string Path(std::string_view language);  // in the persistent data folder
std::string ShippedName(std::string_view language);

// Makes the language's file in the data folder usable: the shipped copy
// when there is none, or in place of one that is not valid content or
// holds nothing to play (blank, or no category), which is kept aside under
// a dated name. The game never writes such a file itself, so it is damage;
// only a shipped copy that holds nothing stays as it is. A cached copy that
// is an earlier shipped edition gives way to the edition shipped now; the
// old one is kept as "<file>.edition-YYYYMMDD-HHMMSS". A downloaded copy is
// left to the refresh. False, with the reason logged, when no usable file could be
// placed.
bool EnsureUsable(std::string_view language);

// A content text's edition: a 64-bit FNV-1a of its bytes, in hex.
std::string EditionOf(std::string_view text);
// Every edition of every language's file the game has shipped, the current
// ones included: a cached copy holding one of them was placed from the
// game's own assets (a download never needs to match), so an update may
// replace it. A riddle file's change adds its new edition here.
inline constexpr std::array<std::string_view, 10> kShippedEditions = {
    "152911f13658d8b9", "773eccd813be2f3e", "8c3110f03cfbe0dc", "470f879242d2a656",  // Riddles.json
    "a1824d8a723dbc23", "424d8f46dced89f7",                                          // Riddles.deutsch.json
    "2f2849168c81c7c1", "cc17683a79885391",                                          // Riddles.francais.json
    "07aa950c3bb4894d", "8d8a87d151a53bb2",                                          // Riddles.espanol.json
};
bool IsShippedEdition(std::string_view edition);

// Puts a checked download in place of the language's cached file, once the
// cached one is kept as "<file>.previous-YYYYMMDD-HHMMSS" (only the last
// such copy is kept). False, with the reason logged, when the cached file
// could not be kept or the new one not written: the cached file stays.
bool ReplaceWithDownload(std::string_view language, std::string_view text);

}  // namespace game::content
