// Any text as the preferences file: the store reads it or refuses it,
// never crashes, and every value it kept reads back as its own type.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PreferenceStore store;
  int dropped = -1;
  if (!store.ReadText(text, &dropped)) return 0;
  if (dropped < 0 || store.IsDirty()) std::abort();
  for (const char* key : {"Music", "Sounds", "PRIVACYPPSKEY", "language", "Daily_Reward_Time", "DailyReward_Key"}) {
    if (!store.HasKey(key)) continue;
    // One key, one type: the other read gives the default.
    const bool isInt = store.GetInt(key, 7) != 7 || store.GetInt(key, 8) != 8;
    const bool isString = store.GetString(key, "\x01") != "\x01";
    if (isInt == isString) std::abort();
  }
  return 0;
}
