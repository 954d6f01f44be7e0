#include "backend/sdl/SdlBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "backend/sdl/OffscreenRenderer.h"
#include "backend/sdl/UiPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sdl {
namespace {

// Portrait phones run from 9:16 to 9:19.5 (height over width).
constexpr float minAspect = 16.0f / 9.0f;
constexpr float maxAspect = 19.5f / 9.0f;
#ifndef __EMSCRIPTEN__
constexpr double pacedFrame = 1.0 / 60.0;
#endif

#ifdef __EMSCRIPTEN__
// The page measures env(safe-area-inset-*) in CSS pixels (top, right,
// bottom, left) and keeps them current as the phone turns.
// clang-format off
EM_JS(void, PageInsets, (float* out), {
  const insets = Module.quillmereInsets ? Module.quillmereInsets() : [0, 0, 0, 0];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = Number(insets[i]) || 0;
});

// The page lays its splash over the canvas until the first frame is shown.
EM_JS(void, PageFirstFrame, (), {
  if (Module.quillmereFirstFrame) Module.quillmereFirstFrame();
});
// clang-format on
#endif

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (!backend->Open(options)) return nullptr;
  return backend;
}

bool SdlBackend::Open(const SdlBackendOptions& options) {
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  // A phone's back button arrives as a key instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("No window: ") + SDL_GetError());
    return false;
  }
  videoReady_ = true;

  // A window taller than the desktop is shrunk, keeping its shape.
  int width = std::max(1, options.width), height = std::max(1, options.height);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 95 / 100) {
    const float shrink = static_cast<float>(usable.h) * 0.95f / static_cast<float>(height);
    width = std::max(1, static_cast<int>(static_cast<float>(width) * shrink));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * shrink));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A remembered place is used only while some display still shows the window's corner.
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (options.x && options.y) {
    const SDL_Point corner{*options.x, *options.y};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
      SDL_Rect bounds{};
      if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
        x = corner.x;
        y = corner.y;
        break;
      }
    }
  }
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (!window_) {
    engine::Log::Error(std::string("No window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 270, 480);
  if (!options.icon.empty()) {
    if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    } else {
      engine::Log::Warning("No window icon " + options.icon + ": " + IMG_GetError());
    }
  }

  if (!options.software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    // Software all the way: the window's pixels must not go through a GPU either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!renderer_) {
    engine::Log::Error(std::string("No renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer claims vsync but does not wait for it.
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software_;
  engine::Log::Info(std::string("Renderer: ") + info.name + (vsync_ ? ", vsync" : ""));

  painter_ = std::make_unique<UiPainter>(renderer_);
  SDL_StartTextInput();
  start_ = frameStart_ = SDL_GetPerformanceCounter();
  UpdateScreenSize();
  keptWidth_ = windowWidth_;
  keptHeight_ = windowHeight_;
  return true;
}

SdlBackend::~SdlBackend() {
  painter_.reset();
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double SdlBackend::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::UpdateScreenSize() {
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
    width_ = windowWidth_;
    height_ = windowHeight_;
  }
#ifdef __EMSCRIPTEN__
  float cssInsets[4] = {0, 0, 0, 0};
  PageInsets(cssInsets);
  const float scale = windowWidth_ > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth_) : 1.0f;
  for (int i = 0; i < 4; ++i) insets_[i] = std::max(0.0f, cssInsets[i] * scale);
#endif
}

bool SdlBackend::IsFullScreenToggle(const SDL_Keysym& key) {
#ifdef __EMSCRIPTEN__
  (void)key;
  return false;  // a page goes full screen through the browser
#else
  return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0);
#endif
}

void SdlBackend::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
  UpdateScreenSize();
}

bool SdlBackend::PrefersDarkColours() const {
#ifdef __EMSCRIPTEN__
  // The page asks the browser, which knows the system's choice.
  return EM_ASM_INT(
             { return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? 1 : 0; }) != 0;
#else
  return Appearance().dark.value_or(false);
#endif
}

bool SdlBackend::PrefersReducedMotion() const {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
           return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
         }) != 0;
#else
  return Appearance().lessMotion.value_or(false);
#endif
}

const DesktopAppearance& SdlBackend::Appearance() const {
  // Asked once, and again when the window comes back to the front (the
  // player may have changed it meanwhile); scenes read it as they are built.
  if (!appearance_) appearance_ = ReadDesktopAppearance();
  return *appearance_;
}

engine::Rect SdlBackend::SafeArea() const {
  const float width = static_cast<float>(width_), height = static_cast<float>(height_);
  const float top = insets_[0], right = insets_[1], bottom = insets_[2], left = insets_[3];
  // Insets that would leave nothing (a page mid-resize) are ignored.
  if (left + right >= width || top + bottom >= height) return {0, 0, width, height};
  return {left, bottom, width - left - right, height - top - bottom};
}

void SdlBackend::KeepAspect(int width, int height) {
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas; the canvas scaler letterboxes what does not fit.
  (void)width;
  (void)height;
  return;
#endif
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  if (width <= 0 || height <= 0) return;
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  if (aspect >= minAspect - 1e-4f && aspect <= maxAspect + 1e-4f) {
    keptWidth_ = width;
    keptHeight_ = height;
    return;
  }
  // Keep the side the user dragged the most and fit the other to it,
  // rounding towards the inside so no sliver of a bar appears.
  int newWidth = width, newHeight = height;
  if (std::abs(width - keptWidth_) >= std::abs(height - keptHeight_)) {
    const float w = static_cast<float>(width);
    newHeight = aspect < minAspect ? static_cast<int>(std::ceil(w * minAspect - 1e-3f))
                                   : static_cast<int>(std::floor(w * maxAspect + 1e-3f));
  } else {
    const float h = static_cast<float>(height);
    newWidth = aspect < minAspect ? static_cast<int>(std::floor(h / minAspect + 1e-3f))
                                  : static_cast<int>(std::ceil(h / maxAspect - 1e-3f));
  }
  keptWidth_ = newWidth;
  keptHeight_ = newHeight;
  SDL_SetWindowSize(window_, newWidth, newHeight);
}

SDL_FPoint SdlBackend::ToPixels(float windowX, float windowY) const {
  const float sx = windowWidth_ > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth_) : 1;
  const float sy = windowHeight_ > 0 ? static_cast<float>(height_) / static_cast<float>(windowHeight_) : 1;
  return {windowX * sx, windowY * sy};
}

// Fingers get the lowest free pointer id, so the first finger is pointer 0
// like the mouse.
int SdlBackend::FingerPointer(SDL_FingerID finger, bool create) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == finger) return static_cast<int>(i);
  if (!create) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (!fingers_[i]) {
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlBackend::ReleaseFinger(SDL_FingerID finger) {
  for (auto& slot : fingers_)
    if (slot == finger) slot.reset();
}

void SdlBackend::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  if (onPause) onPause(background);
}

void SdlBackend::PollInput(engine::Engine& engine) {
  UpdateScreenSize();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Anything the window says may change what it shows: paint again.
    if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
        event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_APP_DIDENTERFOREGROUND) {
      shownLook_.reset();
      painter_->Invalidate();
      engine.RequestFrame();
    }
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        quitRequested_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetBackground(false);
        break;
      case SDL_WINDOWEVENT:
        // A minimised window is a desktop's way of sending an app to the
        // background, and the moment before it may be closed from outside.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true);
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) SetBackground(false);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) appearance_.reset();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          KeepAspect(event.window.data1, event.window.data2);
          UpdateScreenSize();
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        break;
      case SDL_RENDER_DEVICE_RESET:
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        painter_->Forget();
        break;
      // Touches also arrive as mouse events and the other way round; each
      // is taken from its own source only.
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
          const SDL_FPoint p = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          mouseHeld_ = true;
          engine::Input::QueuePointerDown({p.x, p.y}, 0);
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseHeld_) {
          const SDL_FPoint p = ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
          engine::Input::QueuePointerMove({p.x, p.y}, 0);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
          const SDL_FPoint p = ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          mouseHeld_ = false;
          engine::Input::QueuePointerUp({p.x, p.y}, 0);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const int id = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (id < 0) break;
        const engine::Vec2 p{event.tfinger.x * static_cast<float>(width_),
                             event.tfinger.y * static_cast<float>(height_)};
        if (event.type == SDL_FINGERDOWN) {
          engine::Input::QueuePointerDown(p, id);
        } else if (event.type == SDL_FINGERMOTION) {
          engine::Input::QueuePointerMove(p, id);
        } else {
          engine::Input::QueuePointerUp(p, id);
          ReleaseFinger(event.tfinger.fingerId);
        }
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (IsFullScreenToggle(event.key.keysym)) {
          if (!event.key.repeat) ToggleFullScreen();
        } else if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat)
          engine::Input::QueueKeyDown("Escape");
        else if (key == SDLK_BACKSPACE)
          engine::Input::QueueKeyDown("Backspace");
        else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat)
          engine::Input::QueueKeyDown("Return");
        break;
      }
      case SDL_TEXTINPUT:
        engine::Input::QueueTextInput(event.text.text);
        break;
      default:
        break;
    }
  }
}

bool SdlBackend::EnsureFrameTexture() {
#ifdef __EMSCRIPTEN__
  // A page paints straight onto its canvas: a full-screen texture to copy
  // from costs a phone's fill rate every frame, and the rare screenshot
  // (a share) paints once more instead.
  return false;
#endif
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  int w = 0, h = 0;
  if (frame_ && SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h) == 0 && w == width_ && h == height_) return true;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
  painter_->Invalidate();  // a new texture holds no picture yet
  return frame_ != nullptr;
}

void SdlBackend::Render(engine::Engine& engine) {
  lastEngine_ = &engine;
  presented_ = false;
  if (EnsureFrameTexture()) {
    // The frame texture keeps the last picture: only what changed is painted.
    SDL_SetRenderTarget(renderer_, frame_);
    const bool changed = painter_->PaintChanges(engine);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!changed && shownLook_) return;
    shownLook_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  } else {
    // The same picture again is neither painted nor shown.
    const uint64_t look = painter_->Fingerprint(engine);
    if (shownLook_ == look) return;
    shownLook_ = look;
    painter_->Paint(engine);
  }
  presented_ = true;
  ++presentedFrames_;
  SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
  if (presentedFrames_ == 1) PageFirstFrame();
#endif
}

void SdlBackend::EndFrame() {
#ifndef __EMSCRIPTEN__
  // Without vsync (software rendering, a hidden window, a frame not shown)
  // the loop is paced. In a page the animation frames pace it: a delay
  // there would only hold the browser's one thread.
  const bool minimized = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  if (!vsync_ || minimized || !presented_) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency;
    if (elapsed < pacedFrame) SDL_Delay(static_cast<Uint32>((pacedFrame - elapsed) * 1000));
  }
#endif
  frameStart_ = SDL_GetPerformanceCounter();
}

bool SdlBackend::InputWaiting() const {
  SDL_PumpEvents();
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

void SdlBackend::WaitForInput(double seconds) {
  const double ms = std::ceil(seconds * 1000);
  // Peeks only: the next frame takes the event as usual.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 1e6)));
  frameStart_ = SDL_GetPerformanceCounter();
}

bool SdlBackend::Screenshot(const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    engine::Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  bool read = false;
  if (frame_) {
    SDL_SetRenderTarget(renderer_, frame_);
    read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
  } else if (lastEngine_) {
    // Without a frame texture the back buffer is painted again, not shown.
    painter_->Paint(*lastEngine_);
    read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
  }
  if (!read) {
    engine::Log::Error("Screenshot '" + path +
                       "' failed: " + (frame_ || lastEngine_ ? SDL_GetError() : "no frame yet"));
    SDL_FreeSurface(surface);
    return false;
  }
  const bool saved = OffscreenRenderer::SavePng(surface, path);
  SDL_FreeSurface(surface);
  return saved;
}

bool SdlBackend::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  engine::Log::Error(std::string("Clipboard failed: ") + SDL_GetError());
  return false;
}

std::string SdlBackend::ClipboardText() const {
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

}  // namespace sdl
