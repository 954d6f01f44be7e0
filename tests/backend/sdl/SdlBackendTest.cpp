/*
 * Drives an SDL backend by queueing hand-built SDL events, running engine frames and then reading
 * the result from Input, the window or the backend. The fixture creates the backend first and the
 * engine on top of it, and the Push helpers only put events in SDL's queue. A test therefore
 * pushes everything that should land in one frame, calls Frame, and only then checks. Events
 * pushed before the same frame are expected to come out in the order they went in.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "support/HostOnly.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace sdl {
namespace {

using engine::Input;
using engine::PointerPhase;

// The window lives on SDL's off-screen video driver: nothing is shown.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 means "do not overwrite", so a video driver already chosen in the environment
    // wins over the off-screen one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlBackendOptions options;
    options.software = true;
    backend_ = SdlBackend::Create(options);
    // A fatal check, because the next statement dereferences the pointer.
    ASSERT_TRUE(backend_);
    engine_ = std::make_unique<engine::Engine>(*backend_);
  }
  void TearDown() override {
    // The engine was built on a reference to the backend, so it has to go first. Swapping these
    // two lines would leave it with a dangling reference while it shuts down.
    engine_.reset();
    backend_.reset();
  }

  Uint32 WindowId() const { return SDL_GetWindowID(backend_->Window()); }

  // SDL copies the event into its queue, so a local one may be passed. SDL_PushEvent returns 1
  // when the event was queued, 0 when a filter dropped it and a negative value on failure. The
  // assertion leaves only this helper, and the calling test runs on.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  // SDL_Event is a union, so motion and button events must fill different members. Both press and
  // release take the else branch, told apart by the type alone.
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = WindowId();
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.windowID = WindowId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    Push(event);
  }

  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The touch
  // device is the same for each event, so fingers differ only by their finger id.
  void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    Push(event);
  }

  // The modifier field stays zero, so a key pushed this way counts as pressed without Alt, Ctrl or
  // Shift.
  void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = WindowId();
    event.key.keysym.sym = key;
    Push(event);
  }

  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SdlBackendTest, OpensAPortraitWindowTheRendererFills) {
  const int w = backend_->ScreenWidth(), h = backend_->ScreenHeight();
  EXPECT_LE(w, 540);
  // The width may be below 540 but the shape must hold: 540 x 960 gives 1.778, which is 16 / 9.
  EXPECT_NEAR(static_cast<double>(h) / w, 16.0 / 9.0, 0.01);
  EXPECT_TRUE(backend_->IsSoftware());
  EXPECT_STREQ(SDL_GetWindowTitle(backend_->Window()), "Quillmere");
  EXPECT_TRUE(SDL_GetWindowFlags(backend_->Window()) & SDL_WINDOW_RESIZABLE);
  EXPECT_FALSE(backend_->HasVsync());
  const double before = backend_->Now();
  engine_->Frame();
#ifndef __EMSCRIPTEN__
  // Software frames are paced, so a frame takes time.
  EXPECT_GT(backend_->Now(), before + 0.01);
#else
  // A page's animation frames pace it: a frame holds the browser's thread no longer than its work.
  EXPECT_LT(backend_->Now(), before + 0.01);
#endif
}

TEST_F(SdlBackendTest, MouseButtonsAndDragsBecomePointerZero) {
  PushMouse(SDL_MOUSEMOTION, 5, 5);  // hovering is not input
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  PushMouse(SDL_MOUSEMOTION, 110, 230);
  PushMouse(SDL_MOUSEBUTTONUP, 120, 240);
  engine_->Frame();
  const std::vector<engine::PointerInput>& events = Input::PointerEvents();
  // Four events went in and three come out, since the motion before the button went down is
  // dropped.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  EXPECT_EQ(events[0].position, (engine::Vec2{100, 200}));
  EXPECT_EQ(events[2].position, (engine::Vec2{120, 240}));
  for (const auto& event : events) EXPECT_EQ(event.pointerId, 0);
}

TEST_F(SdlBackendTest, FingersBecomePointersNumberedFromZeroInScreenPixels) {
  PushFinger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f);
  PushFinger(SDL_FINGERDOWN, 1002, 0.1f, 0.1f);
  PushFinger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
  PushFinger(SDL_FINGERDOWN, 1003, 0.2f, 0.2f);  // takes the freed id
  engine_->Frame();
  const std::vector<engine::PointerInput>& events = Input::PointerEvents();
  // Ids are the lowest free numbers: 1001 takes 0 and 1002 takes 1, lifting 1001 frees 0, and 1003
  // then gets 0 while 1002 still holds 1.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[2].pointerId, 0);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  EXPECT_EQ(events[3].pointerId, 0);
  const float w = static_cast<float>(backend_->ScreenWidth()), h = static_cast<float>(backend_->ScreenHeight());
  EXPECT_FLOAT_EQ(events[0].position.x, 0.5f * w);
  EXPECT_FLOAT_EQ(events[0].position.y, 0.25f * h);
}

TEST_F(SdlBackendTest, BackKeyBackspaceAndTypedText) {
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_a);  // letters come as text, not keys
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = WindowId();
  // The event holds its text in a fixed array of 32 bytes. This letter needs two bytes and a
  // terminator.
  std::strcpy(text.text.text, "é");
  Push(text);
  engine_->Frame();
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  EXPECT_TRUE(Input::GetKeyDown("Backspace"));
  EXPECT_FALSE(Input::GetKeyDown("a"));
  EXPECT_EQ(Input::TextTyped(), "é");
  // A key press counts as down for one frame only, so a second frame without new events must clear
  // it.
  engine_->Frame();
  EXPECT_FALSE(Input::GetKeyDown("Escape"));
}

TEST_F(SdlBackendTest, F11AndAltEnterSwitchFullScreenAndNeverReachTheGame) {
  SKIP_WITHOUT_HOST("a desktop window (a page goes full screen through the browser)");
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and includes the plain full-screen
  // bit, so this test against zero is true for either kind of full screen.
  auto full = [this] { return (SDL_GetWindowFlags(backend_->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  ASSERT_FALSE(full());
  PushKey(SDLK_F11);
  engine_->Frame();
  EXPECT_TRUE(full());
  // Built by hand because PushKey leaves the modifiers empty, and Alt is what separates this
  // shortcut from a plain Enter.
  SDL_Event altEnter{};
  altEnter.type = SDL_KEYDOWN;
  altEnter.key.windowID = WindowId();
  altEnter.key.keysym.sym = SDLK_RETURN;
  altEnter.key.keysym.mod = KMOD_LALT;
  Push(altEnter);
  engine_->Frame();
  EXPECT_FALSE(full());
  EXPECT_FALSE(Input::GetKeyDown("Return"));
  PushKey(SDLK_RETURN);  // Enter alone is the game's
  engine_->Frame();
  EXPECT_TRUE(Input::GetKeyDown("Return"));
  EXPECT_FALSE(full());
}

TEST_F(SdlBackendTest, BackgroundAndForegroundReachOnPauseAndClosingQuits) {
  std::vector<bool> pauses;
  backend_->onPause = [&](bool paused) { pauses.push_back(paused); };
  SDL_Event event{};
  event.type = SDL_APP_WILLENTERBACKGROUND;
  Push(event);
  // The same event can be reused with a new type, as the queue already holds a copy of the first.
  event.type = SDL_APP_DIDENTERFOREGROUND;
  Push(event);
  engine_->Frame();
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  EXPECT_FALSE(backend_->QuitRequested());
  event.type = SDL_QUIT;
  Push(event);
  engine_->Frame();
  EXPECT_TRUE(backend_->QuitRequested());
  EXPECT_TRUE(engine_->HasQuit());
}

TEST_F(SdlBackendTest, ResizingKeepsThePortraitShape) {
  SKIP_WITHOUT_HOST("a desktop window (a page sizes its canvas itself)");
  SDL_SetWindowSize(backend_->Window(), 400, 500);
  engine_->Frame();
  engine_->Frame();
  int w = 0, h = 0;
  SDL_GetWindowSize(backend_->Window(), &w, &h);
  const double aspect = static_cast<double>(h) / w;
  // 400 x 500 has a ratio of 1.25, flatter than the 16 / 9 (1.78) lower limit, so the backend has
  // to correct it. Anything up to 19.5 / 9 (2.17) is accepted.
  EXPECT_GE(aspect, 16.0 / 9.0 - 0.01);
  EXPECT_LE(aspect, 19.5 / 9.0 + 0.01);
  EXPECT_EQ(backend_->ScreenWidth(), w);
  EXPECT_EQ(backend_->ScreenHeight(), h);
}

TEST_F(SdlBackendTest, ScreenshotSavesTheLastFrame) {
  engine_->RegisterScene("Shot", [] {
    engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
    engine::Object* panel = engine::UI::CreateElement("Panel", canvas);
    static_cast<engine::RectTransform*>(panel->GetTransform())->Stretch();
    panel->AddComponent<engine::Image>()->color = {0, 0.6f, 0.4f, 1};
  });
  engine_->LoadScene("Shot");
  engine_->Frame();
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/frame.png";
  ASSERT_TRUE(backend_->Screenshot(path));
  const sdltest::Picture shot(path);
  ASSERT_EQ(shot.Width(), backend_->ScreenWidth());
  ASSERT_EQ(shot.Height(), backend_->ScreenHeight());
  // The stretched panel covers the middle of the screen, and its colour in bytes is 0.6 * 255 =
  // 153 and 0.4 * 255 = 102.
  EXPECT_TRUE(shot.At(shot.Width() / 2, shot.Height() / 2).Near({0, 153, 102, 255}));
}

}  // namespace
}  // namespace sdl
