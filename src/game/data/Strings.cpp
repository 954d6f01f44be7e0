/*
 * Finds the text for a key and fills in its placeholders. Say and Count both go through Resolve,
 * which tries the chosen language's table and then the English one, and returns the key itself if
 * neither gives a usable text. Tables are loaded on first use and shared by all calls until Forget
 * drops them or the chosen language changes.
 */
#include "game/data/Strings.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/io/Resources.h"
#include "game/data/ContentFiles.h"
#include "game/data/ShippedFiles.h"

namespace game::strings {
namespace {

struct Table {
  std::string language;
  nlohmann::json texts = nlohmann::json::object();
};

// The English table and the chosen language's, read on first use.
struct Loaded {
  std::optional<Table> english;
  std::optional<Table> chosen;
};

// A function-local static is built on the first call, so it is ready even for code that runs
// during static initialisation.
Loaded& Tables() {
  static Loaded loaded;
  return loaded;
}

// The value itself is not used; initialising it is what registers Forget.
const bool forgottenEachRun = engine::RunState::OnNewRun([] { Forget(); });

// On failure the table still carries its language name with no texts. Chosen therefore sees it as
// loaded and does not read the file or log again at each lookup.
Table Read(const std::string& language) {
  Table table{language};
  const std::optional<std::string> text = engine::Resources::LoadText("Strings/" + language);
  if (!text) {
    if (language != content::kFallbackLanguage)
      engine::Log::Warning("No screen texts for '" + language + "'; they read in English");
    else
      engine::Log::Error("The English screen texts are missing");
    return table;
  }
  // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
  // check below covers both broken and wrongly shaped files.
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!parsed.is_object()) {
    engine::Log::Error("The screen texts for '" + language + "' are not a JSON object; they read in English");
    return table;
  }
  table.texts = std::move(parsed);
  return table;
}

const Table& English() {
  Loaded& loaded = Tables();
  if (!loaded.english) {
    loaded.english = Read(content::kFallbackLanguage);
    // What the installed table lacks (all of it, when it is missing or
    // broken) reads as the game was built with.
    const nlohmann::json built = nlohmann::json::parse(shipped::kEnglishTexts, nullptr, false);
    if (built.is_object())
      for (const auto& [key, text] : built.items())
        if (!loaded.english->texts.contains(key)) loaded.english->texts[key] = text;
  }
  return *loaded.english;
}

const Table& Chosen() {
  Loaded& loaded = Tables();
  const std::string language = content::ChosenLanguage();
  if (language == content::kFallbackLanguage) return English();
  // A change of language is noticed here even without a call to Forget.
  if (!loaded.chosen || loaded.chosen->language != language) loaded.chosen = Read(language);
  return *loaded.chosen;
}

// The text of a key in one table: the string, or the plural form asked for
// (else "other"); null when the table has nothing usable.
const nlohmann::json* Find(const Table& table, std::string_view key, std::string_view form) {
  const auto it = table.texts.find(key);
  if (it == table.texts.end()) return nullptr;
  if (it->is_string()) return &*it;
  if (!it->is_object()) return nullptr;
  // Falling back to "other" lets a table with only that form serve n = 1 as well.
  for (std::string_view wanted : {form, std::string_view("other")}) {
    const auto found = it->find(wanted);
    if (found != it->end() && found->is_string()) return &*found;
  }
  return nullptr;
}

// A text naming a placeholder that `values` lacks, such as {n} through plain Say, makes fmt throw;
// the empty result sends Resolve on to the next table.
std::optional<std::string> Format(const std::string& text, const Values& values) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const auto& [name, value] : values) store.push_back(fmt::arg(name.c_str(), value));
  try {
    return fmt::vformat(text, store);
  } catch (const fmt::format_error&) {
    return std::nullopt;
  }
}

// The chosen table first, then the English one, each with its own plural rule.
std::string Resolve(std::string_view key, std::optional<long long> n, const Values& values) {
  const Table& chosen = Chosen();
  for (const Table* table : {&chosen, &English()}) {
    // The form is picked per table: for n = 0 a "francais" table is asked for "one", the English
    // one for "other".
    const std::string_view form = n ? PluralCategory(table->language, *n) : std::string_view("other");
    if (const nlohmann::json* text = Find(*table, key, form))
      if (std::optional<std::string> said = Format(text->get<std::string>(), values)) return *said;
  }
  engine::Log::Warning("No screen text for '" + std::string(key) + "'");
  return std::string(key);
}

}  // namespace

std::string_view PluralCategory(std::string_view language, long long n) {
  if (language == "francais") return n == 0 || n == 1 ? "one" : "other";
  return n == 1 ? "one" : "other";
}

std::string Say(std::string_view key, const Values& values) { return Resolve(key, std::nullopt, values); }

// `values` is a copy, so adding "n" leaves the caller's list alone.
std::string Count(std::string_view key, long long n, Values values) {
  values.emplace_back("n", std::to_string(n));
  return Resolve(key, n, values);
}

void Forget() { Tables() = Loaded{}; }

}  // namespace game::strings
