// Any text as the content file: the reader answers data or an error, never
// a crash, and data it accepts holds only what the game can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Utf8.h"
#include "game/data/ContentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::ContentReader::Result result = game::ContentReader::Read(text);
  if (result.data.has_value() == !result.error.empty()) std::abort();
  if (!result.data) return 0;
  for (const game::TasksDictionary& category : result.data->tasksData)
    for (const game::TaskExample& level : category.Levels) {
      if (level.cost < 0) std::abort();
      if (level.openRange)
        for (int position : *level.openRange)
          if (position < 0) std::abort();
      // The board works on code points; decoding must cope with whatever was read.
      (void)engine::Utf8::Decode(level.rightAnswer);
    }
  return 0;
}
