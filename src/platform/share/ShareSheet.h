// The device's share sheet: hands a picture of the screen, a message and a
// subject to whatever app the player picks. The outcome (sent, cancelled)
// is never reported back.
#pragma once

#include <string>

namespace platform {

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Takes the picture now: call it once the frame is drawn (at the end of
  // the frame). `fileName` names the picture, without an extension.
  virtual void ShareScreenshotWithText(const std::string& fileName, const std::string& message,
                                       const std::string& subject) = 0;
};

}  // namespace platform
