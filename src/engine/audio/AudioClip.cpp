/*
 * Makes a clip once the path proves to be a regular file, without reading any samples.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path);
}

}  // namespace engine
