/*
 * Saves the current frame as a picture and the message as a text file in one folder, copies the
 * message to the clipboard and records how much of that worked. A refused name ends the call
 * before anything is written or recorded. After that check a failed step does not end the call:
 * the share is still appended, with the fields of the failed steps left empty or false. The
 * browser build also hands the picture's path, the name and the message to the page.
 */
#include "platform/share/DesktopShareSheet.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

// The page's share (web/quillmere-page.js): the browser's share sheet with
// the picture as a file, else a download of the picture and a copy of the
// message.
// clang-format off
EM_JS(void, ShareInBrowser, (const char* picture, const char* name, const char* message), {
  if (Module.quillmereShare) Module.quillmereShare(UTF8ToString(picture), UTF8ToString(name), UTF8ToString(message));
});
// clang-format on

}  // namespace
#endif

DesktopShareSheet::DesktopShareSheet(std::string folder) : folder_(std::move(folder)) {}

// The name becomes part of a path, so the check admits no separator and no leading dot. Characters
// outside ASCII are refused too, since their bytes fall outside the ranges tested.
bool DesktopShareSheet::IsPlainName(const std::string& fileName) {
  if (fileName.empty() || fileName.size() > 100 || fileName.front() == '.' || fileName.back() == '.') return false;
  for (const char c : fileName) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  // Single dots inside the name pass, so "day.1" is accepted while "day..1" is refused here.
  return fileName.find("..") == std::string::npos;
}

void DesktopShareSheet::ShareScreenshotWithText(const std::string& fileName, const std::string& message,
                                                const std::string& subject) {
  if (!IsPlainName(fileName)) {
    engine::Log::Error("Share refused: '" + fileName + "' is not a plain picture name");
    return;
  }
  Share share{fileName, message, subject, {}, {}, false};
  // The root is worked out at each share. The names below are kept relative to it and joined with
  // it only when a file is touched, because the record stores the relative form.
  const std::string root = folder_.empty() ? engine::FileSystem::PersistentDataPath() : folder_;
  const std::string folder = engine::FileSystem::Combine(root, kFolder);
  const std::string picture = std::string(kFolder) + "/" + fileName + ".png";
  const std::string text = std::string(kFolder) + "/" + fileName + ".txt";

  if (!engine::FileSystem::CreateDirectories(folder)) {
    engine::Log::Error("Share: the folder " + folder + " cannot be made");
  } else if (!engine::Engine::HasCurrent()) {
    engine::Log::Error("Share: no frame to take without a running game");
  } else {
    engine::Backend& backend = engine::Engine::Current().GetBackend();
    // Saved beside, then moved over the old picture, so a failed capture
    // never leaves half a picture behind.
    const std::string target = engine::FileSystem::Combine(root, picture);
    // The temporary file lies in the same folder as the target, so the rename stays within one
    // directory.
    const std::string temp = target + ".part";
    std::error_code ec;
    if (backend.CaptureFrame(temp)) {
      std::filesystem::rename(temp, target, ec);
      if (ec)
        engine::Log::Error("Share: the picture cannot be stored: " + ec.message());
      else
        share.picture = picture;
    }
    // Clears what a failed capture or rename may have left. After a successful rename nothing is
    // there to remove, which is not an error, and the code in ec is not read again.
    std::filesystem::remove(temp, ec);

    std::string error;
    // The message is stored and copied whether or not the picture was, so a failed capture still
    // leaves the player the text.
    if (engine::FileSystem::WriteAllText(engine::FileSystem::Combine(root, text), message, &error))
      share.text = text;
    else
      engine::Log::Error("Share: the message cannot be stored: " + error);
    share.copied = backend.SetClipboardText(message);
  }
#ifdef __EMSCRIPTEN__
  // An empty path tells the page that no picture was stored.
  const std::string picturePath = share.picture.empty() ? std::string() : engine::FileSystem::Combine(root, picture);
  ShareInBrowser(picturePath.c_str(), fileName.c_str(), message.c_str());
#endif
  engine::Log::Info("Shared " + fileName + (share.picture.empty() ? " without a picture" : ""));
  shares_.push_back(std::move(share));
}

}  // namespace platform
