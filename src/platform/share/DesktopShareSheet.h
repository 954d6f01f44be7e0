// Sharing on a desktop: the frame just drawn is saved as
// "Shared/<file name>.png" in the persistent data folder with the message
// beside it ("Shared/<file name>.txt"), and the message goes to the
// clipboard, ready to paste wherever the player wants to send it. The
// picture and the clipboard come from the engine's backend. Every share of
// the run is remembered for automation.
#pragma once

#include <string>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace platform {

class DesktopShareSheet : public ShareSheet {
 public:
  static constexpr const char* kFolder = "Shared";

  struct Share {
    std::string fileName;
    std::string message;
    std::string subject;
    std::string picture;  // relative to the data folder; empty when it was not saved
    std::string text;     // the message's file, likewise
    bool copied = false;  // the message reached the clipboard
  };

  // An empty folder means the persistent data folder at the time of use.
  explicit DesktopShareSheet(std::string folder = {});

  void ShareScreenshotWithText(const std::string& fileName, const std::string& message,
                               const std::string& subject) override;

  const std::vector<Share>& Shares() const { return shares_; }

  // A picture name keeps to one plain file name: letters, digits, "-", "_"
  // and inner dots, at most 100 bytes.
  static bool IsPlainName(const std::string& fileName);

 private:
  std::string folder_;
  std::vector<Share> shares_;
};

}  // namespace platform
