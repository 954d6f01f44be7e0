// One frame of the puzzle screen beside the 8.3 ms a 120 Hz phone allows:
// the game's update with layout (what runs every frame), software-painted
// frames at 1080 x 1920, and building "GameScene" for a long three-word
// answer. Painted frames are frames in which something changes: a tile
// pressed and let go (only where the picture changed is painted), the
// riddle gaining a letter, and a whole repaint (everything painted again,
// as after a scene change, a popup or a resize; texts, panels and pictures
// come from the painter's caches). A frame that paints nothing fails its
// row. The goal is a painted frame within 15% of the budget, the rest
// within a quarter; the shares are printed after the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "backend/sdl/OffscreenRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/puzzle/UIManager.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 120.0;
// The longest answer the shipped board takes: three words whose twelve
// letters fill every tile (three rows of cells, no decoys).
constexpr const char* kLongestAnswer = "hot cross buns";

headless::HarnessOptions Options() {
  headless::HarnessOptions options;
  options.seed = 11;
  options.registerScenes = game::RegisterGameScenes;
  return options;
}

// The puzzle screen of a level with the long answer, every tile shown.
class PuzzleScreen {
 public:
  PuzzleScreen() : harness(Options()) {
    harness.Backend().SetScreenSize(1080, 1920);
    nlohmann::json content = {
        {"randomLetters", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o", "p", "r", "s", "t"}},
        {"tasksData",
         {{{"name", "bench"},
           {"localizedName", "Bench"},
           {"Levels",
            {{{"number", 1},
              {"rightAnswer", kLongestAnswer},
              {"imageText", "Sweet spiced rolls marked with a cross, sold warm at Easter."}}}}}}}};
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness.DataDir(), "Riddles.json"), content.dump());
    harness.LoadScene("StartMenu");
    game::DataManager* hub = game::DataManager::Instance();
    hub->howMuchLettersOnBoard = 12;  // as shipped
    hub->hintsCost = {100, 40, 20};
    hub->currentDir = "bench";
    harness.Step();
    harness.LoadScene("GameScene");
    harness.RunFor(8);  // the riddle typed out, every tile shown
  }
  headless::Harness harness;
};

void Paint(benchmark::State& state, sdl::OffscreenRenderer& renderer, PuzzleScreen& screen) {
  if (!renderer.Render(screen.harness.Engine(), 1080, 1920))
    state.SkipWithError("painting failed");
  else if (!renderer.Painted())
    state.SkipWithError("the frame changed nothing");
}

void UpdateAndLayout(benchmark::State& state) {
  PuzzleScreen screen;
  for (auto _ : state) screen.harness.Step();
}

// A finger on the first tile, then lifted off beside it (no tap): every
// frame the tile shows pressed or not, and only the tile is painted again.
void TilePressedFrame(benchmark::State& state) {
  PuzzleScreen screen;
  sdl::OffscreenRenderer renderer;
  renderer.Render(screen.harness.Engine(), 1080, 1920);
  engine::Object* tile = screen.harness.Find("Canvas/SafeArea/LettersBoard/Letter");
  auto* rect = tile ? dynamic_cast<engine::RectTransform*>(tile->GetTransform()) : nullptr;
  if (!rect) {
    state.SkipWithError("no tile");
    return;
  }
  const engine::Vec2 on = rect->ScreenRect().Center();
  const engine::Vec2 off{on.x, 20};  // the top bar's empty middle
  bool down = false;
  for (auto _ : state) {
    down = !down;
    if (down) {
      engine::Input::QueuePointerDown(on);
    } else {
      engine::Input::QueuePointerMove(off);
      engine::Input::QueuePointerUp(off);
    }
    screen.harness.Step();
    Paint(state, renderer, screen);
  }
}

// A frame painted whole, as after a scene change, a popup or a resize.
void WholeRepaint(benchmark::State& state) {
  PuzzleScreen screen;
  sdl::OffscreenRenderer renderer;
  renderer.Render(screen.harness.Engine(), 1080, 1920);
  for (auto _ : state) {
    renderer.Invalidate();
    Paint(state, renderer, screen);
  }
}

// A frame in which the riddle gains a letter, as while it is typed: the
// card is painted again, the rest of the screen is not.
void TypedFrame(benchmark::State& state) {
  PuzzleScreen screen;
  sdl::OffscreenRenderer renderer;
  renderer.Render(screen.harness.Engine(), 1080, 1920);
  engine::Text* riddle = game::UIManager::Instance()->taskText.Get();
  const std::string full = riddle->text;
  size_t shown = full.size() / 2;
  for (auto _ : state) {
    shown = shown < full.size() ? shown + 1 : full.size() / 2;
    riddle->text = full.substr(0, shown);
    screen.harness.Step();
    Paint(state, renderer, screen);
  }
}

void BuildGameScene(benchmark::State& state) {
  PuzzleScreen screen;
  for (auto _ : state) {
    screen.harness.LoadScene("GameScene");
    screen.harness.Step();  // the level starts: rows, cells and tiles are made
  }
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

class ShareReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The fastest repetition; a single run (no repetitions asked) as it is.
      if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "min" : ms.count(run.run_name.function_name) == 0)
        ms[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  using Body = void (*)(benchmark::State&);
  const std::pair<const char*, Body> bodies[] = {{"PuzzleFrame/UpdateAndLayout", UpdateAndLayout},
                                                 {"PuzzleFrame/TilePressedPainted1080x1920", TilePressedFrame},
                                                 {"PuzzleFrame/RiddleTypedPainted1080x1920", TypedFrame},
                                                 {"PuzzleFrame/WholeRepaintPainted1080x1920", WholeRepaint},
                                                 {"GameSceneBuild/LongestAnswer", BuildGameScene}};
  for (const auto& [name, body] : bodies)
    benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregates[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::string_view(argv[i]).starts_with("--benchmark_repetitions");
  if (!given) args.insert(args.end(), {repetitions, aggregates});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  ShareReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  for (const auto& [name, ms] : reporter.ms)
    std::printf("%s: %.3f ms = %.1f%% of the 8.3 ms frame budget (goal <= %d%%)\n", name.c_str(), ms,
                100 * ms / kBudgetMs, name.find("Painted") != std::string::npos ? 15 : 25);
  return 0;
}
