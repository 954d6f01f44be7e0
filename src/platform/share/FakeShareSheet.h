// Records every share the game asks for, with the frame it was asked in
// and whether the frame had been drawn by then (the end-of-frame pass).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/share/ShareSheet.h"

namespace platform {

class FakeShareSheet : public ShareSheet {
 public:
  struct Share {
    std::string fileName;
    std::string message;
    std::string subject;
    uint64_t frame = 0;
    double time = 0;
    bool frameDrawn = false;  // asked for in the end-of-frame pass
  };

  std::vector<Share> shares;

  void ShareScreenshotWithText(const std::string& fileName, const std::string& message,
                               const std::string& subject) override {
    Share share{fileName, message, subject};
    if (engine::Engine::HasCurrent()) {
      engine::Engine& engine = engine::Engine::Current();
      share.frame = engine.FrameCount();
      share.time = engine.Time();
      // A frame's end-of-frame pass is the one counted with it.
      share.frameDrawn = engine.InFrame() && engine.Sequences().EndOfFramePasses() == share.frame;
    }
    shares.push_back(share);
  }
};

}  // namespace platform
