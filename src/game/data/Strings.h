// The screen's own words, per language: assets Resources/Strings/<language>.json,
// a table of key -> text (or, for a text with a count, its plural forms by
// CLDR category: {"one": ..., "other": ...}). Texts hold named placeholders
// ("Solve {n} Puzzles") that fmt fills. The English table holds the game's
// texts as they always were; a key another table lacks, or a text it cannot
// format, reads in English. Log lines, file names, scene and preference
// names never come from here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::strings {

using Values = std::vector<std::pair<std::string, std::string>>;

// The text of `key` in the chosen language, its placeholders filled.
std::string Say(std::string_view key, const Values& values = {});
// The same for a text with a count: the plural form for `n` in the chosen
// language, with {n} filled too.
std::string Count(std::string_view key, long long n, Values values = {});

// CLDR's plural category of a whole number: "one" or "other" (French
// counts 0 as one too).
std::string_view PluralCategory(std::string_view language, long long n);

// Drops the loaded tables, so the next text reads the files again (after a
// language change the scenes are built anew anyway).
void Forget();

}  // namespace game::strings
