// Forms of the game's words and names, kept whole letter by letter.
#pragma once

#include <string>
#include <vector>

namespace game::text {

// Capitalises words: a letter after a plain space (or at the start) goes
// upper case, every other letter lower case ("x-ray" -> "X-ray").
std::string FirstCharToUpper(const std::string& value);

// Each path cut to its bare name: after the last backslash, before the
// first dot ("C:\\data\\english.json" -> "english", "a.b.c" -> "a").
std::vector<std::string> CutNames(const std::vector<std::string>& array);

}  // namespace game::text
