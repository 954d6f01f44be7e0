// A sound asset. Its name is the file name without its last extension
// ("blup.wav" -> "blup"); the samples are loaded by the audio backend.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

  // A clip for the file at `path`; null when no such file exists.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }

 private:
  std::string name_;
  std::string path_;
};

}  // namespace engine
