// Any text as the layouts file: the tables are read or refused and applied
// to a scene's objects without a crash, whatever they name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "backend/headless/Harness.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/UI.h"
#include "game/scenes/Layouts.h"

namespace {

struct Scene {
  Scene() {
    headless::HarnessOptions options;
    options.captureLog = false;
    harness = std::make_unique<headless::Harness>(options);
    canvas = engine::UI::CreateCanvas("Canvas");
    engine::Object* area = engine::UI::CreateElement("SafeArea", canvas);
    engine::UI::CreateElement("Logo", area);
    engine::UI::CreateElement("Play", engine::UI::CreateElement("Panel", area));
    // The process id in the name keeps fuzzers running side by side from overwriting each other's
    // file.
    path = (std::filesystem::temp_directory_path() / ("quillmere-layouts-fuzz-" + std::to_string(::getpid()))).string();
  }
  std::unique_ptr<headless::Harness> harness;
  engine::Object* canvas = nullptr;
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the process, so changes one input makes to the objects
  // are still there for the next.
  static Scene scene;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // After a failed write the file could still hold an earlier input, so this one is skipped.
  if (!engine::FileSystem::WriteAllText(scene.path, text)) return 0;
  game::layouts::UseFile(scene.path);
  // Runs even when the text is not JSON, a case the loop below never reaches.
  game::layouts::Apply("PrivacyPolicy", scene.canvas);
  // Without exceptions, bad text gives a discarded value, which is not an object; comments are
  // accepted.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false, true);
  if (root.is_object())
    for (const auto& [part, table] : root.items()) game::layouts::Apply(part, scene.canvas);
  return 0;
}
