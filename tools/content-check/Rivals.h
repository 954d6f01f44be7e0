// Rival answers: a word the riddle fits as well as its answer (a synonym
// from the language's thesaurus, each word listing the other, that the
// thesaurus also ties to one of the riddle's own words), with the same letters per word, that the
// level's board can spell. The board holds the answer's letters and decoys
// drawn from the file's letters, so a rival is a real doubt only on the
// boards that spell it: the check draws boards as the game does and counts.
#pragma once

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

class MyThes;

namespace contentcheck {

class Thesaurus {
 public:
  // The thesaurus of a language ("english", "deutsch"...) in `folder`; not
  // Ready() when there is none.
  explicit Thesaurus(const std::string& language, const std::string& folder = "/usr/share/mythes");
  ~Thesaurus();
  Thesaurus(const Thesaurus&) = delete;
  Thesaurus& operator=(const Thesaurus&) = delete;

  bool Ready() const { return thesaurus_ != nullptr; }
  // The plain synonyms the thesaurus lists for `term`'s first part of
  // speech, lower-cased, in UTF-8.
  std::vector<std::string> Synonyms(const std::string& term) const;
  // Every word (of four letters or more) of every synonym of every sense of
  // `term`, remarks included: what the word is spoken of with.
  std::set<std::u32string> Related(const std::string& term) const;
  // Each lists the other: a true synonym, not a loose association.
  bool Mutual(const std::string& a, const std::string& b) const;

 private:
  struct Meaning {
    std::string kind;  // the part of speech, as the thesaurus writes it: "(noun)"
    std::vector<std::string> synonyms;
  };
  std::vector<Meaning> Meanings(const std::string& term) const;

  std::unique_ptr<MyThes> thesaurus_;
  std::string encoding_;
};

// Text from one character encoding to another (iconv's names); nullopt
// when it cannot be converted.
std::optional<std::string> ConvertEncoding(const std::string& text, const std::string& from, const std::string& to);

// The share of boards (answer letters plus `tiles` - letters decoys, drawn
// without replacement from `pool`) whose tiles spell every letter of
// `rival`. Letters are compared lower-cased.
double BoardShare(const std::u32string& answerLetters, const std::u32string& rivalLetters,
                  const std::vector<char32_t>& pool, int tiles, int draws, std::mt19937& random);

}  // namespace contentcheck
