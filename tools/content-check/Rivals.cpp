/*
 * Looks up synonyms in MyThes thesaurus files and estimates by random draws how often a board can
 * spell a rival word. Lookups go through Meanings, which lower-cases the term, converts it to the
 * thesaurus's encoding and brings the results back as UTF-8; Synonyms and Related filter that
 * list, and Mutual builds on Synonyms. Without a loaded thesaurus they come back empty or false.
 * BoardShare stands apart and works on decoded letters, advancing the caller's random generator.
 */
#include "content-check/Rivals.h"

#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mythes.hxx>
#include <optional>

#include "engine/core/Utf8.h"
#include "game/data/ContentRules.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kThesauri = {
    {"english", "th_en_US_v2"}, {"deutsch", "th_de_DE_v2"}, {"francais", "th_fr_FR_v2"}, {"espanol", "th_es_ES_v2"}};

}  // namespace

// Equal names return the text as it is, with no check that it is valid.
std::optional<std::string> ConvertEncoding(const std::string& text, const std::string& from, const std::string& to) {
  if (from == to) return text;
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Four output bytes per input byte plus four: 5 bytes in give room for 24.
  std::string in = text, out(text.size() * 4 + 4, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t left = in.size(), room = out.size();
  const size_t done = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) return std::nullopt;
  // iconv lowers `room` by what it writes: with 24 bytes of room and 6 written, 18 remain and the
  // text is cut to 6.
  out.resize(out.size() - room);
  return out;
}

Thesaurus::Thesaurus(const std::string& language, const std::string& folder) {
  const auto name = kThesauri.find(language);
  if (name == kThesauri.end()) return;
  const fs::path base = fs::path(folder) / name->second;
  const std::string idx = base.string() + ".idx", dat = base.string() + ".dat";
  // Both files must exist; otherwise thesaurus_ stays null and Ready() is false.
  if (!fs::exists(idx) || !fs::exists(dat)) return;
  thesaurus_ = std::make_unique<MyThes>(idx.c_str(), dat.c_str());
  const char* encoding = thesaurus_->get_th_encoding();
  encoding_ = encoding ? encoding : "UTF-8";
  // ConvertEncoding compares names exactly, so one spelling lets UTF-8 text skip iconv.
  if (encoding_ == "utf-8") encoding_ = "UTF-8";
}

// Defined here, where MyThes is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
Thesaurus::~Thesaurus() = default;

std::vector<Thesaurus::Meaning> Thesaurus::Meanings(const std::string& term) const {
  std::vector<Meaning> found;
  if (!thesaurus_) return found;
  const std::optional<std::string> key = ConvertEncoding(engine::Utf8::ToLower(term), "UTF-8", encoding_);
  if (!key) return found;
  mentry* meanings = nullptr;
  const int count = thesaurus_->Lookup(key->c_str(), static_cast<int>(key->size()), &meanings);
  for (int m = 0; m < count; ++m) {
    Meaning& meaning = found.emplace_back();
    meaning.kind = meanings[m].defn ? meanings[m].defn : "";
    for (int s = 0; s < meanings[m].count; ++s)
      if (std::optional<std::string> word = ConvertEncoding(meanings[m].psyns[s], encoding_, "UTF-8"))
        meaning.synonyms.push_back(std::move(*word));
  }
  // The lookup's entries belong to MyThes and are released here, so everything kept was copied
  // into `found` first.
  thesaurus_->CleanUpAfterLookup(&meanings, count);
  return found;
}

std::vector<std::string> Thesaurus::Synonyms(const std::string& term) const {
  std::vector<std::string> synonyms;
  const std::vector<Meaning> meanings = Meanings(term);
  // Only the senses of the word's first part of speech ("(noun)"), and only
  // plain synonyms: a remark marks a broader term, slang or jargon.
  for (const Meaning& meaning : meanings) {
    // With senses noun, verb, noun, the first and third are kept. No senses means no loop, so
    // front() is not reached on an empty list.
    if (meaning.kind != meanings.front().kind) continue;
    for (const std::string& word : meaning.synonyms) {
      if (word.find('(') != std::string::npos) continue;
      std::string plain = engine::Utf8::ToLower(word);
      if (plain == engine::Utf8::ToLower(term)) continue;
      if (std::find(synonyms.begin(), synonyms.end(), plain) == synonyms.end()) synonyms.push_back(std::move(plain));
    }
  }
  return synonyms;
}

std::set<std::u32string> Thesaurus::Related(const std::string& term) const {
  std::set<std::u32string> words;
  for (const Meaning& meaning : Meanings(term))
    for (const std::string& synonym : meaning.synonyms)
      for (std::u32string& word : game::content::Words(engine::Utf8::Decode(synonym)))
        if (word.size() >= 4) words.insert(std::move(word));
  return words;
}

bool Thesaurus::Mutual(const std::string& a, const std::string& b) const {
  const std::string lowerA = engine::Utf8::ToLower(a);
  const std::vector<std::string> back = Synonyms(b);
  return std::find(back.begin(), back.end(), lowerA) != back.end();
}

double BoardShare(const std::u32string& answerLetters, const std::u32string& rivalLetters,
                  const std::vector<char32_t>& pool, int tiles, int draws, std::mt19937& random) {
  if (draws <= 0) return 0;
  // 12 tiles and a 5-letter answer leave 7 decoys; an answer longer than the board leaves none.
  const int decoys = std::max(0, tiles - static_cast<int>(answerLetters.size()));
  std::map<char32_t, int> need;
  for (char32_t c : rivalLetters) ++need[engine::Utf8::ToLower(c)];
  std::map<char32_t, int> base;
  for (char32_t c : answerLetters) ++base[engine::Utf8::ToLower(c)];
  int spelled = 0;
  std::vector<char32_t> bag;
  for (int d = 0; d < draws; ++d) {
    std::map<char32_t, int> board = base;
    bag = pool;
    // The game's draw: each decoy a uniform pick of what is left.
    for (int k = 0; k < decoys && !bag.empty(); ++k) {
      std::uniform_int_distribution<size_t> pick(0, bag.size() - 1);
      const size_t at = pick(random);
      ++board[engine::Utf8::ToLower(bag[at])];
      // Filling the gap with the last tile removes the pick without shifting the rest; order does
      // not matter to a uniform pick.
      bag[at] = bag.back();
      bag.pop_back();
    }
    // Repeated letters count: a rival with two "e" needs two "e" tiles on the board.
    const bool spells = std::all_of(need.begin(), need.end(), [&](const auto& letter) {
      const auto have = board.find(letter.first);
      return have != board.end() && have->second >= letter.second;
    });
    if (spells) ++spelled;
  }
  return static_cast<double>(spelled) / draws;
}

}  // namespace contentcheck
