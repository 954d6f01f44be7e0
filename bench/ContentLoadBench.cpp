// How long start-up takes over the content file, next to a bare simdjson
// parse of the same bytes: the loader's check of the cached file
// (content::EnsureUsable) and the hub's load of it, as a launch does them,
// on a file the process has not seen (its identity is new each time). The
// content is the shipped English riddles as they are (about 1,000 levels)
// and the same categories repeated to 100,000 levels. The hub's load alone
// and a reload after a language change are measured too. The goal is a
// start-up within 2x of the bare parse with a parser kept warm; the ratios,
// and the memory a start-up needs at its peak against what stays, are
// printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <simdjson.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "game/data/ContentFiles.h"
#include "game/data/ContentReader.h"
#include "game/data/DataManager.h"

namespace {

// The shipped riddles, or their categories repeated (each copy under a
// name of its own, listed after the others) until there are `levels`.
std::string MakeContent(const std::string& shipped, int levels) {
  const nlohmann::ordered_json original = nlohmann::ordered_json::parse(shipped);
  nlohmann::ordered_json root = original;
  root["tasksData"] = nlohmann::ordered_json::array();
  int made = 0, order = 0;
  for (int copy = 0; made < levels; ++copy)
    for (const auto& category : original["tasksData"]) {
      if (made >= levels) break;
      nlohmann::ordered_json repeated = category;
      if (copy > 0) repeated["name"] = category["name"].get<std::string>() + "-" + std::to_string(copy);
      repeated["orderNumber"] = ++order;
      auto& list = repeated["Levels"];
      if (static_cast<int>(list.size()) > levels - made) list.erase(list.begin() + (levels - made), list.end());
      made += static_cast<int>(list.size());
      root["tasksData"].push_back(std::move(repeated));
    }
  return root.dump(2);
}

struct Content {
  int puzzles;
  std::string name;  // "shipped" or the level count
  std::string dir;
  std::string text;
};

std::map<int, Content>& Contents() {
  static std::map<int, Content> contents;
  return contents;
}

size_t PuzzlesIn(const game::DataManager& hub) {
  size_t loaded = 0;
  if (hub.levelsData)
    for (const auto& category : *hub.levelsData) loaded += category.Levels.size();
  return loaded;
}

// Gives the file a modification time of its own: to the reader it is a file
// it has not judged, as at a launch.
void Renew(const Content& content) {
  static long stamp = 0;
  ++stamp;
  const std::string file = engine::FileSystem::Combine(content.dir, "Riddles.json");
  const struct timespec times[2] = {{1700000000, 0}, {1700000000 + stamp / 1000000000, stamp % 1000000000}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
  game::ContentReader::ForgetChecked();
}

// Start-up's path: the loader's check of the cached file, then the hub's load.
void StartUp(benchmark::State& state, const Content* content) {
  engine::FileSystem::SetPersistentDataPath(content->dir);
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Renew(*content);
    auto hub = std::make_unique<game::DataManager>();
    state.ResumeTiming();
    if (!game::content::EnsureUsable("english")) state.SkipWithError("the check failed");
    hub->LoadLocalizedText("english");
    state.PauseTiming();
    loaded = PuzzlesIn(*hub);
    hub.reset();
    state.ResumeTiming();
  }
  if (loaded != static_cast<size_t>(content->puzzles)) state.SkipWithError("the content did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content->text.size()));
}

// The start-up load: a new hub with nothing loaded yet.
void LoadLocalizedText(benchmark::State& state, const Content* content) {
  engine::FileSystem::SetPersistentDataPath(content->dir);
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Renew(*content);
    auto hub = std::make_unique<game::DataManager>();
    state.ResumeTiming();
    hub->LoadLocalizedText("english");
    state.PauseTiming();
    loaded = PuzzlesIn(*hub);
    hub.reset();
    state.ResumeTiming();
  }
  if (loaded != static_cast<size_t>(content->puzzles)) state.SkipWithError("the content did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content->text.size()));
}

// A load after a language change: the previous catalogue is dropped as part of it.
void ReloadLocalizedText(benchmark::State& state, const Content* content) {
  engine::FileSystem::SetPersistentDataPath(content->dir);
  game::DataManager hub;
  hub.LoadLocalizedText("english");
  for (auto _ : state) {
    hub.LoadLocalizedText("english");
    benchmark::DoNotOptimize(hub.levelsData);
  }
  if (PuzzlesIn(hub) != static_cast<size_t>(content->puzzles)) state.SkipWithError("the content did not load");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content->text.size()));
}

void BareParse(benchmark::State& state, const Content* content) {
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    auto error = parser.parse(content->text).get(root);
    benchmark::DoNotOptimize(root);
    if (error) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content->text.size()));
}

// A parser per parse, as a one-off load of the file would do.
void BareParseFreshParser(benchmark::State& state, const Content* content) {
  for (auto _ : state) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    auto error = parser.parse(content->text).get(root);
    benchmark::DoNotOptimize(root);
    if (error) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content->text.size()));
}

// "VmRSS" (resident now) or "VmHWM" (the peak since the last reset).
long StatusKb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with(field) && line[field.size()] == ':') return std::stol(line.substr(field.size() + 1));
  return 0;
}

// The memory a start-up (check and load) needs at its peak against what stays once it
// is done, in a child process of its own so nothing else counts.
std::pair<long, long> PeakAndSettledKb(const Content& content) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {0, 0};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    engine::FileSystem::SetPersistentDataPath(content.dir);
    game::DataManager hub;
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long before = StatusKb("VmRSS");
    game::content::EnsureUsable("english");
    hub.LoadLocalizedText("english");
    ::malloc_trim(0);  // settled: what the allocator still holds is given back
    const long figures[2] = {StatusKb("VmHWM") - before, StatusKb("VmRSS") - before};
    [[maybe_unused]] const ssize_t written = ::write(pipe[1], figures, sizeof figures);
    ::_exit(0);
  }
  ::close(pipe[1]);
  long figures[2] = {0, 0};
  [[maybe_unused]] const ssize_t got = ::read(pipe[0], figures, sizeof figures);
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  return {figures[0], figures[1]};
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Keeps the fastest repetition of each benchmark: on a shared machine the
// minimum is the figure least disturbed by other work.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // The fastest repetition; a single run (no repetitions asked) as it is.
      if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "min"
                                            : times.count(run.run_name.function_name) == 0)
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

// Repetitions, interleaved, unless the command line says otherwise.
std::vector<char*> WithDefaults(int argc, char** argv) {
  static char repetitions[] = "--benchmark_repetitions=7";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::string_view(argv[i]).starts_with("--benchmark_repetitions");
  if (!given) args.insert(args.end(), {repetitions, interleave, aggregates});
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  char pattern[] = "/tmp/quillmere-content-bench-XXXXXX";
  const char* root = ::mkdtemp(pattern);
  if (root == nullptr) return 1;
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});  // the load logs its letters every time

  const std::optional<std::string> shipped = engine::Resources::LoadText("Riddles");
  if (!shipped) {
    std::fprintf(stderr, "The shipped riddles are missing\n");
    return 1;
  }
  int shippedLevels = 0;
  const nlohmann::json parsed = nlohmann::json::parse(*shipped);
  for (const auto& category : parsed["tasksData"]) shippedLevels += static_cast<int>(category["Levels"].size());
  for (int puzzles : {shippedLevels, 100000}) {
    Content& content = Contents()[puzzles];
    content.puzzles = puzzles;
    content.name = puzzles == shippedLevels ? "shipped" : std::to_string(puzzles);
    content.dir = engine::FileSystem::Combine(root, content.name);
    const std::string file = engine::FileSystem::Combine(content.dir, "Riddles.json");
    engine::FileSystem::CreateDirectories(content.dir);
    engine::FileSystem::WriteAllText(file, puzzles == shippedLevels ? *shipped : MakeContent(*shipped, puzzles));
    // The bare parses get the bytes exactly as the hub gets them from the file.
    content.text = engine::FileSystem::ReadAllText(file).value_or("");
    const std::string suffix = "/" + content.name;
    benchmark::RegisterBenchmark(("StartUp" + suffix).c_str(), StartUp, &content)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark(("LoadLocalizedText" + suffix).c_str(), LoadLocalizedText, &content)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark(("ReloadLocalizedText" + suffix).c_str(), ReloadLocalizedText, &content)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark(("BareParse" + suffix).c_str(), BareParse, &content)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Fastest);
    benchmark::RegisterBenchmark(("BareParseFreshParser" + suffix).c_str(), BareParseFreshParser, &content)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Fastest);
  }

  // Before any benchmark has warmed the allocator: a fresh process's figures.
  std::map<int, std::pair<long, long>> memory;
  for (const auto& [puzzles, content] : Contents()) memory[puzzles] = PeakAndSettledKb(content);

  std::vector<char*> args = WithDefaults(argc, argv);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const auto time = [&](const std::string& name) {
    const auto found = reporter.times.find(name);
    return found == reporter.times.end() ? 0.0 : found->second;
  };
  for (const auto& [puzzles, content] : Contents()) {
    const std::string n = "/" + content.name;
    const double startUp = time("StartUp" + n);
    const double load = time("LoadLocalizedText" + n);
    const double reload = time("ReloadLocalizedText" + n);
    const double bare = time("BareParse" + n);
    const double fresh = time("BareParseFreshParser" + n);
    if (startUp == 0 || bare == 0 || fresh == 0) continue;
    std::printf(
        "content start-up %s (%d levels, %.1f MB): %.3f ms, %.2f x a bare parse with a parser kept warm "
        "(goal <= 2), %.2f x a one-off parse with its own parser\n",
        content.name.c_str(), puzzles, static_cast<double>(content.text.size()) / 1e6, startUp, startUp / bare,
        startUp / fresh);
    std::printf(
        "  the hub's load alone: %.3f ms (%.2f x the warm parse); a reload with the old catalogue dropped: "
        "%.3f ms (%.2f x)\n",
        load, load / bare, reload, reload / bare);
  }
  for (const auto& [puzzles, kb] : memory)
    if (kb.second > 0)
      std::printf("memory of a start-up %s: peak %.1f MB, settled %.1f MB, ratio %.2f (goal <= 1.3)\n",
                  Contents()[puzzles].name.c_str(), static_cast<double>(kb.first) / 1024.0,
                  static_cast<double>(kb.second) / 1024.0,
                  static_cast<double>(kb.first) / static_cast<double>(kb.second));
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return 0;
}
