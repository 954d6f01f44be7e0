// Any text as the save file: reading gives a save or nothing, never a crash,
// and a save that was read writes out and reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/Json.h"
#include "game/data/DataToSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<game::DataToSave> read = engine::Json::FromJson<game::DataToSave>(text);
  if (!read) return 0;
  const std::string written = engine::Json::ToJson(*read);
  std::string error;
  const std::optional<game::DataToSave> again = engine::Json::FromJson<game::DataToSave>(written, &error);
  if (!again || !(*again == *read)) std::abort();
  return 0;
}
