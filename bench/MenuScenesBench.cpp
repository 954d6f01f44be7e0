// How long the menu scenes take to build: "StartMenu" with 200 categories,
// its category list shown, and "PuzzlesScene" with a category of 2,000
// levels. Each figure is the scene load plus the first frame (behaviours
// woken, rows or cells made, layout), without painting. The goal is a
// scene built within two frames of a 60 Hz display: 33 ms.
//
// The level grid of 2,000 levels is also painted at 1080 x 1920 by the
// software painter: opened from the start menu (load, first frame, first
// paint, with the painter's caches holding only the menu; goal 33 ms), in
// steady state (one frame and its paint, which covers only what changed;
// goal 2 ms, which must not grow with the level count), and while a finger
// scrolls it (every cell in sight moves: the viewport is painted again).
//
// Growth: the category list built for 2,500 and for 25,000 categories must
// cost ten times as much, no more (linear; goal: the larger within 12x of
// the smaller), and a still frame of the level grid costs the same at 2,000
// and at 20,000 levels (only the cells on screen are visited; goal: within
// 1.5x).
#include <benchmark/benchmark.h>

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
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/ScrollView.h"
#include "game/data/DataManager.h"
#include "game/scenes/GameScenes.h"

namespace {

std::string Content(int categories, int levelsEach, int bigLevels) {
  nlohmann::json tasks = nlohmann::json::array();
  auto add = [&tasks](const std::string& name, int order, int levels) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 1; i <= levels; ++i)
      list.push_back(
          {{"number", i}, {"rightAnswer", "answer " + std::to_string(i)}, {"imageText", "A riddle"}, {"cost", 0}});
    tasks.push_back({{"name", name},
                     {"localizedName", "Category " + name},
                     {"gameType", 0},
                     {"orderNumber", order},
                     {"Levels", list}});
  };
  add("big", 0, bigLevels);
  for (int c = 1; c <= categories; ++c) add("c" + std::to_string(c), c, levelsEach);
  return nlohmann::json{{"randomLetters", {"a", "b"}}, {"tasksData", tasks}}.dump();
}

headless::HarnessOptions Options() {
  headless::HarnessOptions options;
  options.registerScenes = game::RegisterGameScenes;
  options.captureLog = false;
  return options;
}

struct Game {
  explicit Game(int categories, int levelsEach = 10, int bigLevels = 2000) : harness(Options()) {
    harness.Backend().SetScreenSize(1080, 1920);
    engine::FileSystem::WriteAllText(engine::FileSystem::Combine(harness.DataDir(), "Riddles.json"),
                                     Content(categories, levelsEach, bigLevels));
    harness.LoadScene("StartMenu");
    harness.Step();
    game::DataManager* hub = game::DataManager::Instance();
    hub->unlockDoodlesCount = {0, 0, 5, 10, 15, 20};
    // Half of the categories played a little.
    for (int c = 1; c <= categories; c += 2) {
      auto record = std::make_shared<game::LevelInfo>("c" + std::to_string(c));
      record->currentLevel = 1 + c % levelsEach;
      hub->SaveInstance()->SetDirectoryState(record);
    }
    auto big = std::make_shared<game::LevelInfo>("big");
    big->currentLevel = 700;
    hub->SaveInstance()->SetDirectoryState(big);
  }
  headless::Harness harness;
};

void BM_StartMenuWith200Categories(benchmark::State& state) {
  Game game(200);
  for (auto _ : state) {
    game.harness.LoadScene("StartMenu");
    game.harness.Find("Canvas/SafeArea/Directorys")->SetActive(true);
    game.harness.Step();
    benchmark::DoNotOptimize(game.harness.Find("Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories"));
  }
  state.counters["rows"] = static_cast<double>(
      game.harness.Find("Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories")->ChildCount());
}
BENCHMARK(BM_StartMenuWith200Categories)->Unit(benchmark::kMillisecond);

void BM_PuzzlesSceneWith2000Levels(benchmark::State& state) {
  Game game(6);
  for (auto _ : state) {
    game::DataManager::Instance()->currentDir = "big";
    game.harness.LoadScene("PuzzlesScene");
    game.harness.Step();
    benchmark::DoNotOptimize(game.harness.Find("Canvas/SafeArea/ScrollView/Viewport/Grid"));
  }
  state.counters["cells"] =
      static_cast<double>(game.harness.Find("Canvas/SafeArea/ScrollView/Viewport/Grid")->ChildCount());
}
BENCHMARK(BM_PuzzlesSceneWith2000Levels)->Unit(benchmark::kMillisecond);

void OpenGrid(Game& game) {
  game::DataManager::Instance()->currentDir = "big";
  game.harness.LoadScene("PuzzlesScene");
  game.harness.Step();
}

void BM_GridOpenedAndPainted2000Levels(benchmark::State& state) {
  Game game(6);
  for (auto _ : state) {
    // As a player gets there: the start menu painted first, by the same painter.
    state.PauseTiming();
    auto renderer = std::make_unique<sdl::OffscreenRenderer>();
    game.harness.LoadScene("StartMenu");
    game.harness.Step();
    renderer->Render(game.harness.Engine(), 1080, 1920);
    state.ResumeTiming();
    OpenGrid(game);
    if (!renderer->Render(game.harness.Engine(), 1080, 1920)) state.SkipWithError("painting failed");
    state.PauseTiming();
    renderer.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GridOpenedAndPainted2000Levels)->Unit(benchmark::kMillisecond);

void BM_GridFramePainted2000Levels(benchmark::State& state) {
  Game game(6);
  OpenGrid(game);
  sdl::OffscreenRenderer renderer;
  renderer.Render(game.harness.Engine(), 1080, 1920);
  for (auto _ : state) {
    game.harness.Step();
    if (!renderer.Render(game.harness.Engine(), 1080, 1920)) state.SkipWithError("painting failed");
  }
}
BENCHMARK(BM_GridFramePainted2000Levels)->Unit(benchmark::kMillisecond);

// A frame of a finger scrolling the grid: every cell in sight moves, so the
// whole viewport is painted again.
void BM_GridScrolledFramePainted2000Levels(benchmark::State& state) {
  Game game(6);
  OpenGrid(game);
  sdl::OffscreenRenderer renderer;
  renderer.Render(game.harness.Engine(), 1080, 1920);
  auto* scroll = game.harness.Find("Canvas/SafeArea/ScrollView")->GetComponent<engine::ScrollView>();
  scroll->SetVerticalNormalizedPosition(0.5f);
  const float step = 7 / scroll->ScrollableHeight();  // reference pixels, as a finger moves in a frame
  float at = 0.5f;
  for (auto _ : state) {
    at = at > 0.5f ? 0.5f : 0.5f + step;
    scroll->SetVerticalNormalizedPosition(at);
    game.harness.Step();
    if (!renderer.Render(game.harness.Engine(), 1080, 1920)) state.SkipWithError("painting failed");
  }
}
BENCHMARK(BM_GridScrolledFramePainted2000Levels)->Unit(benchmark::kMillisecond);

// Last: their large scenes leave the allocator in a state the rows above
// should not be measured in.
// The category list alone (its rows built and laid out) for many categories.
void BM_CategoryList(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)), 4);
  for (auto _ : state) {
    state.PauseTiming();
    game.harness.LoadScene("StartMenu");
    game.harness.Step();
    engine::Object* list = game.harness.Find("Canvas/SafeArea/Directorys");
    state.ResumeTiming();
    list->SetActive(true);
    game.harness.Step();
  }
  state.counters["rows"] = static_cast<double>(
      game.harness.Find("Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories")->ChildCount());
}
BENCHMARK(BM_CategoryList)->Arg(2500)->Arg(25000)->Unit(benchmark::kMillisecond);

// A still frame of the grid (nothing changes) with 2,000 and with 20,000
// levels: the frame's update, layout and survey, which must not grow with
// the cells scrolled out of sight.
void BM_StillGridFrame(benchmark::State& state) {
  Game game(6, 10, static_cast<int>(state.range(0)));
  OpenGrid(game);
  sdl::OffscreenRenderer renderer;
  renderer.Render(game.harness.Engine(), 1080, 1920);
  for (auto _ : state) {
    game.harness.Step();
    if (!renderer.Render(game.harness.Engine(), 1080, 1920)) state.SkipWithError("painting failed");
  }
}
BENCHMARK(BM_StillGridFrame)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred)
        ms[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
            run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ms;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // missing thumbnails log every row
  // Two seconds a row unless the command line says otherwise.
  static char minTime[] = "--benchmark_min_time=2";
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::string_view(argv[i]).starts_with("--benchmark_min_time");
  if (!given) args.push_back(minTime);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const std::pair<const char*, double> goals[] = {{"BM_StartMenuWith200Categories", 33},
                                                  {"BM_PuzzlesSceneWith2000Levels", 33},
                                                  {"BM_GridOpenedAndPainted2000Levels", 33},
                                                  {"BM_GridFramePainted2000Levels", 2},
                                                  {"BM_GridScrolledFramePainted2000Levels", 2}};
  for (const auto& [name, goal] : goals)
    if (auto it = reporter.ms.find(name); it != reporter.ms.end())
      std::printf("%s: %.2f ms (goal <= %.0f ms)\n", name, it->second, goal);
  auto growth = [&](const char* what, const std::string& small, const std::string& large, double most) {
    const auto a = reporter.ms.find(small), b = reporter.ms.find(large);
    if (a == reporter.ms.end() || b == reporter.ms.end() || a->second <= 0) return;
    std::printf("%s: %.3f ms and %.3f ms, %.2fx (goal <= %.1fx)\n", what, a->second, b->second, b->second / a->second,
                most);
  };
  growth("category list for 2,500 and 25,000 categories", "BM_CategoryList/2500", "BM_CategoryList/25000", 12);
  growth("still grid frame at 2,000 and 20,000 levels", "BM_StillGridFrame/2000", "BM_StillGridFrame/20000", 1.5);
  return 0;
}
