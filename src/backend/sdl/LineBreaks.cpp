#include "backend/sdl/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/udata.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace sdl {
namespace {

#ifdef BACKEND_ICU_DATA
// The browser build links ICU without its data; a file cut down to the line
// breaking rules comes with the page (or, for the tests, from the build).
bool LoadIcuData() {
  const std::string shipped =
      engine::FileSystem::Combine(engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "Icu"), "icudt72l.dat");
  std::optional<std::string> bytes = engine::FileSystem::ReadAllText(shipped);
  if (!bytes) bytes = engine::FileSystem::ReadAllText(BACKEND_ICU_DATA);
  if (!bytes) {
    engine::Log::Warning("The line breaking rules can't be read; lines break at spaces only");
    return false;
  }
  // ICU keeps the pointer for good and wants it aligned.
  auto* data = new (std::align_val_t(16)) char[bytes->size()];
  std::copy(bytes->begin(), bytes->end(), data);
  UErrorCode status = U_ZERO_ERROR;
  udata_setCommonData(data, &status);
  return U_SUCCESS(status);
}
#endif

std::unique_ptr<icu::BreakIterator> CreateIterator() {
#ifdef BACKEND_ICU_DATA
  if (!LoadIcuData()) return nullptr;
#endif
  UErrorCode status = U_ZERO_ERROR;
  // The root rules: German, French and Spanish break as they do.
  std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) {
    engine::Log::Warning(std::string("The line breaking rules are unusable (") + u_errorName(status) +
                         "); lines break at spaces only");
    return nullptr;
  }
  return iterator;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

std::vector<LineBreak> BreakAfterSpaces(std::u32string_view text) {
  std::vector<LineBreak> breaks(text.size(), LineBreak::None);
  for (size_t i = 1; i < text.size(); ++i)
    if (IsSpace(text[i - 1]) && !IsSpace(text[i])) breaks[i] = LineBreak::Allowed;
  return breaks;
}

}  // namespace

std::vector<LineBreak> FindLineBreaks(std::u32string_view text) {
  // Layout runs on the main thread only; one iterator serves every call.
  static const std::unique_ptr<icu::BreakIterator> iterator = CreateIterator();
  if (!iterator) return BreakAfterSpaces(text);

  const icu::UnicodeString utf16 =
      icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()));
  iterator->setText(utf16);
  std::vector<LineBreak> breaks(text.size(), LineBreak::None);
  // ICU counts UTF-16 units; walk both texts side by side to find code points.
  int32_t unit = 0;
  size_t codePoint = 0;
  for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE; at = iterator->next()) {
    while (unit < at) {
      unit = utf16.moveIndex32(unit, 1);
      ++codePoint;
    }
    if (codePoint >= text.size()) break;
    const int32_t status = iterator->getRuleStatus();
    breaks[codePoint] =
        status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT ? LineBreak::Required : LineBreak::Allowed;
  }
  return breaks;
}

}  // namespace sdl
