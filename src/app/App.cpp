#include "app/App.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <streambuf>

#include "app/DesktopServices.h"
#include "app/Driver.h"
#include "app/DriverAdsCommands.h"
#include "app/DriverRatingCommands.h"
#include "app/DriverScreenCommands.h"
#include "app/DriverServiceCommands.h"
#include "app/LogCollector.h"
#include "app/WindowPlacement.h"
#include "backend/headless/Harness.h"
#include "backend/sdl/SdlAudioOutput.h"
#include "backend/sdl/SdlBackend.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Reachability.h"
#include "engine/io/WebRequest.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutSystem.h"
#include "game/data/GameSettings.h"
#include "game/data/Strings.h"
#include "game/scenes/GameScenes.h"
#include "platform/Services.h"
#include "platform/notifications/ReminderBanner.h"
#include "platform/rating/FakeRatingPrompt.h"

namespace app {
namespace {

// Writes to a file descriptor; sync() fails once the reader is gone.
class FdBuffer : public std::streambuf {
 public:
  explicit FdBuffer(int fd) : fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    size_t written = 0;
    while (written < pending_.size()) {
      const ssize_t n = ::write(fd_, pending_.data() + written, pending_.size() - written);
      if (n <= 0) return -1;
      written += static_cast<size_t>(n);
    }
    pending_.clear();
    return 0;
  }

 private:
  int fd_;
  std::string pending_;
};

// The driver's answers own stdout: the real stdout is kept aside for them
// and file descriptor 1 points at stderr, so nothing a library prints can
// land between two answers.
class AnswerChannel {
 public:
  AnswerChannel() {
    std::fflush(stdout);
    std::cout.flush();
    fd_ = ::dup(STDOUT_FILENO);
    if (fd_ >= 0) ::dup2(STDERR_FILENO, STDOUT_FILENO);
    buffer_ = std::make_unique<FdBuffer>(fd_ >= 0 ? fd_ : STDOUT_FILENO);
    out_ = std::make_unique<std::ostream>(buffer_.get());
    // A reader that goes away must end the run, not kill it.
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~AnswerChannel() {
    out_->flush();
    if (fd_ >= 0) ::close(fd_);
  }
  AnswerChannel(const AnswerChannel&) = delete;
  AnswerChannel& operator=(const AnswerChannel&) = delete;

  std::ostream& Out() { return *out_; }

 private:
  int fd_ = -1;
  std::unique_ptr<FdBuffer> buffer_;
  std::unique_ptr<std::ostream> out_;
};

// A backend's screenshot as the driver wants it: the reason of a failure
// is the error line the backend logged.
template <class Backend>
std::function<bool(const std::string&, std::string&)> ScreenshotHook(Backend& backend, const LogCollector& log) {
  return [&backend, &log](const std::string& file, std::string& error) {
    const size_t before = log.Lines().size();
    if (backend.Screenshot(file)) return true;
    const std::vector<engine::LogLine> lines = log.Lines();
    if (lines.size() > before) error = lines.back().text;
    return false;
  };
}

// Binds the current preferences to the data folder's file for a run.
class PreferencesFile {
 public:
  PreferencesFile() {
    store_.Open(engine::FileSystem::Combine(engine::FileSystem::PersistentDataPath(), "prefs.json"));
    engine::PreferenceStore::SetCurrent(&store_);
  }
  ~PreferencesFile() {
    store_.Save();
    engine::PreferenceStore::SetCurrent(nullptr);
  }
  PreferencesFile(const PreferencesFile&) = delete;
  PreferencesFile& operator=(const PreferencesFile&) = delete;

 private:
  engine::PreferenceStore store_;
};

// A driven run plays against fakes of the outside services the driver can
// script; the rest stay the desktop ones.
class DrivenServices {
 public:
  explicit DrivenServices(Driver& driver) {
    platform::Services::SetRatingPrompt(&rating_);
    RegisterRatingCommands(driver, rating_);
    ads_.Register(driver);
  }
  ~DrivenServices() { platform::Services::SetRatingPrompt(nullptr); }
  DrivenServices(const DrivenServices&) = delete;
  DrivenServices& operator=(const DrivenServices&) = delete;

 private:
  platform::FakeRatingPrompt rating_;
  DriverAds ads_;
};

headless::HarnessOptions HeadlessOptions(uint32_t seed) {
  headless::HarnessOptions options;
  options.seed = seed;
  options.dataDir = engine::FileSystem::PersistentDataPath();
  options.captureLog = false;
  options.registerScenes = game::RegisterGameScenes;
  return options;
}

// Told to end while driven or without a window (SIGTERM, SIGINT, a hang-up):
// the run ends as when its input ends, writing what is unsaved, instead of
// dying or waiting on.
volatile std::sig_atomic_t g_endAsked = 0;

void AskToEnd(int) {
  g_endAsked = 1;
  ::close(STDIN_FILENO);  // a driven run waiting for its next line reads the end
}

[[nodiscard]] engine::FrameHook EndOnSignals(engine::Engine& engine) {
  struct sigaction action {};
  action.sa_handler = AskToEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read waiting for input returns
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  return engine.AddFrameHook(engine::FramePhase::AfterSequences, [&engine] {
    if (g_endAsked != 0) engine.Quit();
  });
}

// A window's SDL turns SIGTERM and SIGINT into a quit (which writes what is
// unsaved); a hang-up is passed on as SIGTERM to end the same way.
void HangUpAsTerminate(int) { ::kill(::getpid(), SIGTERM); }

// Xlib ends the process from inside a call when the display goes away: what
// is unsaved is written on the way out.
engine::Engine* g_windowEngine = nullptr;

void WriteUnsavedAtExit() {
  engine::Engine* engine = g_windowEngine;
  g_windowEngine = nullptr;
  if (engine != nullptr) engine->Pause(true);
}

// The run's data folder, taken by Prepare.
const DataFolder* g_dataFolder = nullptr;

bool StartFirstScene(engine::Engine& engine) {
  App::StartModules(engine);
  const std::string first = App::FirstScene(engine);
  if (first.empty() || !engine.LoadScene(first)) {
    std::fprintf(stderr, "quillmere: no scene to start on\n");
    return false;
  }
  if (g_dataFolder != nullptr && g_dataFolder->state() == DataFolder::State::Unkept)
    platform::ShowReminderBanner({"Quillmere", game::strings::Say("storage.unkept"), {}});
  return true;
}

}  // namespace

std::string App::FirstScene(const engine::Engine& engine) {
  const std::vector<std::string> names = engine.SceneNames();
  for (const char* wanted : {game::kPrivacyPolicyScene, game::kStartMenuScene})
    for (const std::string& name : names)
      if (name == wanted) return name;
  return names.empty() ? "" : names.front();
}

void App::StartModules(engine::Engine& engine) {
  engine.Module<engine::Input>();
  engine.Module<engine::EventSystem>();
  engine.Module<engine::LayoutSystem>();
  engine.Module<engine::TweenManager>();
  engine.Module<engine::AnimationSystem>();
}

int App::Run() {
#ifdef __EMSCRIPTEN__
  // The page drives through Module.drive, never stdin; --drive only asks
  // for the scriptable stand-ins.
  if (!options_.headless) return Prepare() ? RunWeb() : 1;
#endif
  if (options_.drive) {
    AnswerChannel answers;  // first: nothing may reach stdout before it
    LogCollector log;
    if (!Prepare()) return 1;
    return options_.headless ? RunDriveHeadless(answers.Out(), log) : RunDriveWindow(answers.Out(), log);
  }
  if (!Prepare()) return 1;
  return options_.headless ? RunHeadless() : RunWindow();
}

bool App::Prepare() {
  // The program's names to the outside: its data folder and its downloads' user agent.
  engine::FileSystem::SetDataFolderName("quillmere");
  // Assets elsewhere (a packager's layout, a content author's copy).
  if (const char* assets = std::getenv("QUILLMERE_ASSETS"); assets != nullptr && assets[0] != '\0')
    engine::FileSystem::SetAssetsPath(assets);
  engine::WebRequest::SetUserAgent("Quillmere/" QUILLMERE_VERSION);
  if (!options_.dataDir.empty()) {
    if (!engine::FileSystem::CreateDirectories(options_.dataDir)) {
      std::fprintf(stderr, "quillmere: cannot use the data folder %s\n", options_.dataDir.c_str());
      return false;
    }
    engine::FileSystem::SetPersistentDataPath(options_.dataDir);
  }
  g_dataFolder = &dataFolder_;
  if (dataFolder_.Open() == DataFolder::State::Taken) {
    const std::string message =
        "The data folder " + dataFolder_.Folder() + " is in use by another copy of Quillmere; close that one first.";
    std::fprintf(stderr, "quillmere: %s\n", message.c_str());
#ifndef __EMSCRIPTEN__
    if (!options_.headless && !options_.drive)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quillmere", message.c_str(), nullptr);
#endif
    return false;
  }
  if (!options_.settingsFile.empty() && !engine::FileSystem::Exists(options_.settingsFile)) {
    std::fprintf(stderr, "quillmere: no settings file %s\n", options_.settingsFile.c_str());
    return false;
  }
  game::GameSettings::Load(options_.settingsFile.empty() ? game::GameSettings::DefaultPath() : options_.settingsFile);
  seed_ = options_.seed ? *options_.seed : std::random_device{}();
  engine::Random::InitState(seed_);
  return true;
}

namespace {

// A window with sound for as long as `body` runs on the engine drawing into
// it; opened where it was left (or at the size asked for), remembered when
// it closes.
int WithWindow(const Options& options, const std::function<int(engine::Engine&, sdl::SdlBackend&)>& body) {
  const WindowPlacement placement = LoadWindowPlacement(engine::PreferenceStore::Current(), options.windowSize);
  sdl::SdlBackendOptions window;
  window.width = placement.width;
  window.height = placement.height;
  window.x = placement.x;
  window.y = placement.y;
  window.icon = engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "icon-256.png");
  std::unique_ptr<sdl::SdlBackend> backend = sdl::SdlBackend::Create(window);
  if (!backend) {
    std::fprintf(stderr, "quillmere: no window could be opened (try --headless)\n");
    return 1;
  }
  sdl::SdlAudioOutput audio;
  engine::AudioOutput::SetCurrent(&audio);
  std::signal(SIGHUP, HangUpAsTerminate);
  static const bool atExit = std::atexit(WriteUnsavedAtExit) == 0;
  static_cast<void>(atExit);
  int result = 0;
  {
    engine::Engine engine(*backend);
    backend->onPause = [&engine](bool paused) { engine.Pause(paused); };
    game::RegisterGameScenes(engine);
    g_windowEngine = &engine;
    result = body(engine, *backend);
    g_windowEngine = nullptr;
    backend->onPause = nullptr;
    // Full screen and maximised are not sizes of the window itself.
    SDL_Window* shown = backend->Window();
    if (!(SDL_GetWindowFlags(shown) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
      int width = 0, height = 0, x = 0, y = 0;
      SDL_GetWindowSize(shown, &width, &height);
      SDL_GetWindowPosition(shown, &x, &y);
      RememberWindowPlacement(engine::PreferenceStore::Current(), width, height, x, y);
    }
  }
  engine::AudioOutput::SetCurrent(nullptr);
  return result;
}

}  // namespace

int App::RunWindow() {
  PreferencesFile prefs;
  DesktopServices services;
  return WithWindow(options_, [&services](engine::Engine& engine, sdl::SdlBackend&) {
    services.Attach(engine);
    if (!StartFirstScene(engine)) return 1;
    engine.Run();
    return 0;
  });
}

int App::RunHeadless() {
  DesktopServices services;
  headless::Harness harness(HeadlessOptions(seed_));
  services.Attach(harness.Engine());
  const engine::FrameHook endOnSignals = EndOnSignals(harness.Engine());
  if (!StartFirstScene(harness.Engine())) return 1;
  harness.RunFor(kHeadlessSeconds);
  std::printf("Quillmere: data folder %s\n", harness.DataDir().c_str());
  std::printf("Quillmere: reached scene %s after %.2f s (%llu frames)\n", harness.Engine().ActiveScene().Name().c_str(),
              harness.Engine().Time(), static_cast<unsigned long long>(harness.Engine().FrameCount()));
  harness.Quit();
  return 0;
}

int App::RunDriveHeadless(std::ostream& answers, LogCollector& log) {
  DesktopServices services;
  headless::Harness harness(HeadlessOptions(seed_));
  DriverHost host;
  host.screenshot = ScreenshotHook(harness.Backend(), log);
  host.logLines = [&log] { return log.Lines(); };
  Driver driver(harness.Engine(), std::move(host));
  DrivenServices fakes(driver);
  RegisterServiceCommands(driver, services.Notifications(), services.ShareSheet());
  RegisterScreenCommands(driver, harness.Backend());
  services.Attach(harness.Engine());
  const engine::FrameHook endOnSignals = EndOnSignals(harness.Engine());
  if (!StartFirstScene(harness.Engine())) return 1;
  driver.Serve(std::cin, answers);
  return 0;
}

int App::RunDriveWindow(std::ostream& answers, LogCollector& log) {
  PreferencesFile prefs;
  DesktopServices services;
  return WithWindow(options_, [&](engine::Engine& engine, sdl::SdlBackend& backend) {
    DriverHost host;
    host.screenshot = ScreenshotHook(backend, log);
    host.logLines = [&log] { return log.Lines(); };
    // Frames run only when a command asks for them, plus one after each
    // answer so the window shows the state the answer describes.
    host.afterCommand = [&engine] { engine.Frame(); };
    Driver driver(engine, std::move(host));
    DrivenServices fakes(driver);
    RegisterServiceCommands(driver, services.Notifications(), services.ShareSheet());
    RegisterLiveCommand(driver, engine, backend);
    services.Attach(engine);
    // Over SDL's own handlers, which leave a driven run waiting for its next line.
    const engine::FrameHook endOnSignals = EndOnSignals(engine);
    if (!StartFirstScene(engine)) return 1;
    engine.Frame();
    driver.Serve(std::cin, answers);
    return 0;
  });
}

#ifdef __EMSCRIPTEN__
namespace {

// Everything a page's run keeps between frames: main() returns at once and
// the browser calls the frame loop from then on.
struct WebRun {
  LogCollector log;
  PreferencesFile prefs;
  DesktopServices services;
  std::unique_ptr<sdl::SdlBackend> backend;
  sdl::SdlAudioOutput audio;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<Driver> driver;
  std::unique_ptr<DrivenServices> fakes;
  std::string answer;
};

WebRun* web = nullptr;

void WebFrame(void*) {
  if (!web || !web->engine) return;
  // Frames on demand: the page's callback comes every display frame, but
  // with nothing moving, nothing due and no input waiting it does nothing.
  if (!web->engine->FrameDue() && !web->backend->InputWaiting()) return;
  web->engine->Frame();
  if (web->engine->HasQuit()) emscripten_cancel_main_loop();
}

}  // namespace

// clang-format off
EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });
// clang-format on

int App::RunWeb() {
  web = new WebRun();  // lives as long as the page
  engine::Reachability::SetProvider([] {
    return BrowserOnline() != 0 ? engine::NetworkReachability::ViaLocalAreaNetwork
                                : engine::NetworkReachability::NotReachable;
  });
  web->backend = sdl::SdlBackend::Create();
  if (!web->backend) {
    std::fprintf(stderr, "quillmere: the page's canvas could not be used\n");
    return 1;
  }
  engine::AudioOutput::SetCurrent(&web->audio);
  web->engine = std::make_unique<engine::Engine>(*web->backend);
  engine::Engine& engine = *web->engine;
  web->backend->onPause = [&engine](bool paused) { engine.Pause(paused); };
  game::RegisterGameScenes(engine);
  DriverHost host;
  host.screenshot = ScreenshotHook(*web->backend, web->log);
  host.logLines = [] { return web->log.Lines(); };
  web->driver = std::make_unique<Driver>(engine, std::move(host));
  // A page opened for automation plays against the scriptable stand-ins.
  if (options_.drive) web->fakes = std::make_unique<DrivenServices>(*web->driver);
  RegisterServiceCommands(*web->driver, web->services.Notifications(), web->services.ShareSheet());
  web->services.Attach(engine);
  if (!StartFirstScene(engine)) return 1;
  emscripten_set_main_loop_arg(WebFrame, nullptr, 0, false);
  return 0;
}

}  // namespace app

// What the page's script calls: the driver's line protocol, the browser's
// back button, a language pack's download, the page going out of sight and
// another tab taking the game over.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quillmere_drive(const char* line) {
  if (!app::web || !app::web->driver) return "{\"ok\":false,\"error\":\"the game has not started\"}";
  app::web->answer = app::web->driver->Handle(line);
  return app::web->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void quillmere_back() { engine::Input::QueueKeyDown("Escape"); }

EMSCRIPTEN_KEEPALIVE void quillmere_language_fetched(int request, int ready) {
  if (app::web) app::web->services.LanguageFiles().Answer(request, ready != 0);
}

EMSCRIPTEN_KEEPALIVE void quillmere_background(int hidden) {
  if (app::web && app::web->engine) app::web->engine->Pause(hidden != 0);
}

// Another tab takes the player's files over: what is unsaved is written
// now, and this page's game stops for good, so nothing stale is written later.
EMSCRIPTEN_KEEPALIVE void quillmere_release() {
  if (app::web && app::web->engine) app::web->engine->Pause(true);
  emscripten_pause_main_loop();
}
}
#else
}  // namespace app
#endif
