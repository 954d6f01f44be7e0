// The desktop (and later phone) backend: a resizable portrait window
// titled "Quillmere" that keeps between 9:16 and 9:19.5, a GPU renderer
// with vsync (software if there is none), the UI painted by UiPainter,
// mouse and touch turned into pointer input, the back key, typed text,
// window close as a quit, and the phone's background and foreground
// notifications (on a desktop: minimising and restoring the window)
// handed to onPause.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/sdl/DesktopAppearance.h"
#include "engine/core/Backend.h"

namespace sdl {

class UiPainter;

struct SdlBackendOptions {
  std::string title = "Quillmere";
  int width = 540;  // window size before the desktop's scaling
  int height = 960;
  std::optional<int> x, y;  // where the window opens; none (or off every display): centred
  std::string icon;         // a picture file for the window's icon; none: the system's
  bool software = false;    // skip the GPU renderer
  bool hidden = false;
};

class SdlBackend : public engine::Backend {
 public:
  // Null (with an error logged) when no window could be opened.
  static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options = {});
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // true: the application went to the background; false: it is back.
  std::function<void(bool paused)> onPause;

  double Now() override;
  void PollInput(engine::Engine& engine) override;
  void Render(engine::Engine& engine) override;
  void EndFrame() override;
  void WaitForInput(double seconds) override;
  // An event is queued for the next frame.
  bool InputWaiting() const;
  bool QuitRequested() const override { return quitRequested_; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  // The screen less the insets a page reports for a notch or a home bar.
  engine::Rect SafeArea() const override;
  bool PrefersDarkColours() const override;
  bool PrefersReducedMotion() const override;

  // Saves the last drawn frame as a PNG; false (with an error logged) on failure.
  bool Screenshot(const std::string& path);
  bool CaptureFrame(const std::string& pngPath) override { return Screenshot(pngPath); }
  bool SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;

  // F11 and Alt+Enter switch between the window and full screen (desktop only).
  static bool IsFullScreenToggle(const SDL_Keysym& key);
  void ToggleFullScreen();

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  bool IsSoftware() const { return software_; }
  bool HasVsync() const { return vsync_; }
  // Frames drawn and shown so far; a frame that would show the same
  // picture as the last one is skipped.
  uint64_t PresentedFrames() const { return presentedFrames_; }

 private:
  // Tells onPause of each change between foreground and background once.
  void SetBackground(bool background);
  SdlBackend() = default;
  bool Open(const SdlBackendOptions& options);
  void UpdateScreenSize();
  void KeepAspect(int width, int height);
  bool EnsureFrameTexture();
  SDL_FPoint ToPixels(float windowX, float windowY) const;
  int FingerPointer(SDL_FingerID finger, bool create);
  const DesktopAppearance& Appearance() const;
  void ReleaseFinger(SDL_FingerID finger);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // the frame is drawn here, then shown, so it can be saved
  std::unique_ptr<UiPainter> painter_;
  engine::Engine* lastEngine_ = nullptr;
  bool videoReady_ = false;
  bool software_ = false;
  bool vsync_ = false;
  bool quitRequested_ = false;
  bool background_ = false;
  bool mouseHeld_ = false;
  // Frames on demand: the window shows the last picture (with no frame
  // texture, that picture's fingerprint); empty when the window needs it
  // again (shown, uncovered, resized, its textures lost).
  std::optional<uint64_t> shownLook_;
  bool presented_ = false;
  uint64_t presentedFrames_ = 0;
  int width_ = 0, height_ = 0;              // renderer pixels
  int windowWidth_ = 0, windowHeight_ = 0;  // window coordinates
  int keptWidth_ = 0, keptHeight_ = 0;      // the last size of the right shape
  // Notch and home-bar insets in renderer pixels: top, right, bottom, left.
  float insets_[4] = {0, 0, 0, 0};
  uint64_t start_ = 0;
  uint64_t frameStart_ = 0;
  std::vector<std::optional<SDL_FingerID>> fingers_;  // index = pointer id
  mutable std::optional<DesktopAppearance> appearance_;
};

}  // namespace sdl
