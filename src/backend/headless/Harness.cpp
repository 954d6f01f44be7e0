/*
 * Builds one engine run on top of process-wide settings (folders, random state, text scale,
 * reduced motion, current preference store), steps it and looks objects up by path. The
 * constructor puts the settings in place before it creates the engine, and the destructor takes
 * the engine down before it undoes them. Two harnesses alive at once would overwrite each other's
 * settings. Stepping comes down to Engine::Frame, and lookup recurses through FindAmong one path
 * segment at a time.
 */
#include "backend/headless/Harness.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/anim/Motion.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Text.h"

namespace headless {
namespace {

// The process id keeps processes apart and the counter keeps runs within one apart.
// create_directory is false for a folder that already exists, so a leftover is passed over for the
// next number.
std::string MakeTempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto dir = base / ("quillmere-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir.string();
  }
}

// One path segment: a name and an optional "[n]".
std::pair<std::string_view, size_t> SplitSegment(std::string_view segment) {
  size_t open = segment.rfind('[');
  // An empty segment has no '[' either, so back() is never reached on one.
  if (open == std::string_view::npos || segment.back() != ']') return {segment, 0};
  std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  if (digits.empty()) return {segment, 0};
  size_t n = 0;
  for (char c : digits) {
    // Brackets without a plain number belong to the name: "Button[2]" gives "Button" and 2,
    // "Button[a]" stays whole with index 0.
    if (c < '0' || c > '9') return {segment, 0};
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  return {segment.substr(0, open), n};
}

engine::Object* FindAmong(const std::vector<engine::Object*>& candidates, std::string_view path) {
  size_t slash = path.find('/');
  auto [name, nth] = SplitSegment(path.substr(0, slash));
  size_t seen = 0;
  for (engine::Object* candidate : candidates) {
    if (candidate->Name() != name) continue;
    if (seen++ != nth) continue;
    if (slash == std::string_view::npos) return candidate;
    std::vector<engine::Object*> children;
    for (size_t i = 0; i < candidate->ChildCount(); ++i) children.push_back(candidate->Child(i));
    // There is no way back from here: if the chosen sibling lacks the rest of the path, the result
    // is null even when a later one of the same name has it.
    return FindAmong(children, path.substr(slash + 1));
  }
  return nullptr;
}

}  // namespace

Harness::Harness(HarnessOptions options) : backend_(options.step) {
  if (options.dataDir.empty()) {
    dataDir_ = MakeTempDir();
    ownsDataDir_ = true;
  } else {
    dataDir_ = options.dataDir;
  }
  if (options.captureLog) log_ = std::make_unique<engine::LogCapture>();
  engine::FileSystem::SetPersistentDataPath(dataDir_);
  if (!options.assetsDir.empty()) {
    engine::FileSystem::SetAssetsPath(options.assetsDir);
    setAssetsPath_ = true;
  }
  engine::Random::InitState(options.seed);
  // Each run starts plain; a game applies its player's choices.
  engine::Text::readerScale = 1;
  engine::Motion::reduced = false;
  prefs_.Open(engine::FileSystem::Combine(dataDir_, "prefs.json"));
  previousPrefs_ = &engine::PreferenceStore::Current();
  engine::PreferenceStore::SetCurrent(&prefs_);
  engine_ = std::make_unique<engine::Engine>(backend_);
  if (options.registerScenes) options.registerScenes(*engine_);
}

Harness::~Harness() {
  // The engine goes while prefs_ is still current and the folder still exists, so preferences set
  // during its teardown are part of the save below.
  engine_.reset();
  prefs_.Save();
  engine::PreferenceStore::SetCurrent(previousPrefs_);
  // Nothing after this run may write into its (removed) folder.
  engine::FileSystem::SetPersistentDataPath("");
  if (setAssetsPath_) engine::FileSystem::SetAssetsPath("");
  if (ownsDataDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

bool Harness::LoadScene(const std::string& name) { return engine_->LoadScene(name); }

void Harness::Step(int frames) {
  for (int i = 0; i < frames && !engine_->HasQuit(); ++i) engine_->Frame();
}

void Harness::RunFor(double seconds) { Step(static_cast<int>(std::ceil(seconds / backend_.Step() - 1e-9))); }

bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = engine_->Time() + maxSeconds;
  // Asked before the first frame and again after the last, so a condition that comes true on the
  // final frame still counts.
  while (!done()) {
    if (engine_->Time() >= end || engine_->HasQuit()) return false;
    engine_->Frame();
  }
  return true;
}

engine::Object* Harness::Find(const std::string& path) const {
  if (engine::Object* found = FindAmong(engine_->ActiveScene().RootObjects(), path)) return found;
  return FindAmong(engine_->PersistentScene().RootObjects(), path);
}

}  // namespace headless
