/*
 * Checks which tile a typed character may take in a given language, and the reduction to base
 * letters. Folding works one way: a plain letter can take an accented tile, but not the reverse.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Utf8.h"
#include "game/puzzle/TypedLetters.h"

namespace game {
namespace {

struct Typed {
  std::string_view language;
  char32_t typed, tile;
  bool takes;
};

TEST(TypedLettersTest, EachLanguageFoldsOnlyTheMarksItDoesNotCountAsLetters) {
  const Typed cases[] = {
      {"english", U'e', U'É', true},  {"english", U'c', U'Ç', true},  {"english", U'n', U'Ñ', true},
      {"english", U'E', U'e', true},  {"english", U'é', U'E', false},  // an accent typed takes only itself
      {"francais", U'e', U'È', true}, {"francais", U'i', U'Ï', true}, {"francais", U'o', U'Ô', true},
      {"deutsch", U'a', U'Ä', false}, {"deutsch", U'u', U'Ü', false}, {"deutsch", U's', U'ß', false},
      {"deutsch", U'ä', U'Ä', true},  {"deutsch", U'e', U'É', true},  // the é of a borrowed word folds
      {"espanol", U'n', U'Ñ', false}, {"espanol", U'ñ', U'Ñ', true},  {"espanol", U'a', U'Á', true},
      {"espanol", U'u', U'Ü', true},  {"english", U'x', U'Y', false}, {"english", U'7', U'7', true},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + engine::Utf8::Encode(c.typed) + " -> " + engine::Utf8::Encode(c.tile));
    EXPECT_EQ(TypedLetterTakes(c.typed, c.tile, c.language, false), c.takes);
  }
  // The last argument selects the exact pass, in which the plain e loses the É that it takes in
  // the table above.
  EXPECT_FALSE(TypedLetterTakes(U'e', U'É', "english", true)) << "the exact pass comes first";
}

TEST(TypedLettersTest, BaseLettersComeFromTheCanonicalDecomposition) {
  EXPECT_EQ(engine::Utf8::BaseLetter(U'é'), U'e');
  EXPECT_EQ(engine::Utf8::BaseLetter(U'Å'), U'A');
  // A character without a canonical decomposition comes back unchanged.
  EXPECT_EQ(engine::Utf8::BaseLetter(U'ß'), U'ß');
  EXPECT_EQ(engine::Utf8::BaseLetter(U'ж'), U'ж');
  // Folding reaches beyond Latin: й decomposes into и and a breve.
  EXPECT_EQ(engine::Utf8::BaseLetter(U'й'), U'и');
}

}  // namespace
}  // namespace game
