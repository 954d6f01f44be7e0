// The shipped settings, layouts and English screen texts as they were when
// the game was built: what a missing or broken installed copy falls back to.
#pragma once

namespace game::shipped {

extern const char* const kSettings;
extern const char* const kLayouts;
extern const char* const kEnglishTexts;
// Language -> its name in its own table ("language.name"), as a JSON object.
extern const char* const kLanguageNames;

}  // namespace game::shipped
