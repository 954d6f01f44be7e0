// How long the hub takes to load the content file, next to a bare simdjson
// parse of the same bytes, for 1,000 and 100,000 puzzles. The goal is a load
// within 3x of the bare parse; the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <stdlib.h>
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
#include "game/data/DataManager.h"

namespace {

constexpr std::array kCategories = {"animals", "food", "cities", "science", "music", "history", "sports", "wörter"};
constexpr std::array kWords = {"cat",      "garden", "river",  "Café",   "straße", "кошка",  "naïve",
                               "jalapeño", "window", "candle", "shadow", "mirror", "piano",  "Sprache",
                               "océan",    "zebra",  "clock",  "bridge", "ёлка",   "thunder"};
constexpr std::array kClues = {
    "What has keys but can't open locks?",           "I speak without a mouth and hear without ears.",
    "The more you take, the more you leave behind.", "Je suis toujours devant toi mais tu ne peux me voir.",
    "Что можно увидеть с закрытыми глазами?",        "Was hat einen Hals, aber keinen Kopf?"};

// A realistic content file: a few categories, answers of one to three words,
// clues on most levels, some opened cells, decoys with accents.
std::string MakeContent(int puzzles) {
  std::mt19937 random(12345);
  nlohmann::ordered_json root;
  root["tasksData"] = nlohmann::ordered_json::array();
  const int perCategory = (puzzles + static_cast<int>(kCategories.size()) - 1) / static_cast<int>(kCategories.size());
  int made = 0;
  for (size_t c = 0; c < kCategories.size() && made < puzzles; ++c) {
    nlohmann::ordered_json category;
    category["name"] = kCategories[c];
    category["localizedName"] = std::string(kCategories[c]) + " & more";
    category["gameType"] = 0;
    category["orderNumber"] = static_cast<int>(c) + 1;
    category["Levels"] = nlohmann::ordered_json::array();
    for (int i = 0; i < perCategory && made < puzzles; ++i, ++made) {
      nlohmann::ordered_json level;
      level["number"] = i + 1;
      std::string answer = kWords[random() % kWords.size()];
      for (unsigned extra = random() % 3; extra > 0; --extra)
        answer += std::string(" ") + kWords[random() % kWords.size()];
      level["rightAnswer"] = answer;
      if (random() % 10 < 7) level["imageText"] = kClues[random() % kClues.size()];
      level["cost"] = random() % 3 == 0 ? 0 : static_cast<int>(random() % 20) + 1;
      if (random() % 5 == 0) level["openRange"] = {0, 2};
      category["Levels"].push_back(std::move(level));
    }
    root["tasksData"].push_back(std::move(category));
  }
  root["randomLetters"] = {"a", "b", "c", "d", "e", "é", "ß", "ж", "ö", "x", "y", "z"};
  return root.dump(2);
}

struct Content {
  int puzzles;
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

// The start-up load: a new hub with nothing loaded yet.
void LoadLocalizedText(benchmark::State& state, const Content* content) {
  engine::FileSystem::SetPersistentDataPath(content->dir);
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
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

// The memory a start-up load needs at its peak against what stays once it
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
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min" && !run.error_occurred)
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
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

  for (int puzzles : {1000, 100000}) {
    Content& content = Contents()[puzzles];
    content.puzzles = puzzles;
    content.dir = engine::FileSystem::Combine(root, std::to_string(puzzles));
    const std::string file = engine::FileSystem::Combine(content.dir, "Riddles.json");
    engine::FileSystem::CreateDirectories(content.dir);
    engine::FileSystem::WriteAllText(file, MakeContent(puzzles));
    // The bare parses get the bytes exactly as the hub gets them from the file.
    content.text = engine::FileSystem::ReadAllText(file).value_or("");
    const std::string suffix = "/" + std::to_string(puzzles);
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
    const std::string n = "/" + std::to_string(puzzles);
    const double load = time("LoadLocalizedText" + n);
    const double reload = time("ReloadLocalizedText" + n);
    const double bare = time("BareParse" + n);
    const double fresh = time("BareParseFreshParser" + n);
    if (load == 0 || bare == 0 || fresh == 0) continue;
    std::printf("content load ratio %d: %.2f (%.1f MB; start-up load against a one-off parse with its own parser)\n",
                puzzles, load / fresh, static_cast<double>(content.text.size()) / 1e6);
    std::printf("  against a parser kept warm: %.2f (goal <= 2); reload with the old catalogue dropped: %.2f / %.2f\n",
                load / bare, reload / fresh, reload / bare);
  }
  for (const auto& [puzzles, kb] : memory)
    if (kb.second > 0)
      std::printf("memory of a start-up load %d: peak %.1f MB, settled %.1f MB, ratio %.2f (goal <= 1.3)\n", puzzles,
                  static_cast<double>(kb.first) / 1024.0, static_cast<double>(kb.second) / 1024.0,
                  static_cast<double>(kb.first) / static_cast<double>(kb.second));
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return 0;
}
