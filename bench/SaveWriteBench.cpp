// Writing a save of 500 category records through SaveManager::Save (JSON
// text, temp file, fsync, rename, folder sync) next to the least any durable
// write of the same bytes costs: open, write, fsync, close of a file in the
// same folder, and to the atomic replace of the same bytes alone. The goal
// is a save within 1.15x of the atomic replace; the ratios are printed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/Json.h"
#include "game/data/SaveManager.h"

namespace {

std::string folder;

std::unique_ptr<game::SaveManager> MakeStore(const std::string& path) {
  auto store = std::make_unique<game::SaveManager>(path, 250);
  const char* names[] = {"animals", "Café", "straße", "кошки", "science", "music"};
  for (int i = 0; i < 500; ++i) {
    auto info = std::make_shared<game::LevelInfo>(std::string(names[i % 6]) + " " + std::to_string(i));
    info->currentLevel = 1 + i % 40;
    info->lettersOppened = i % 3;
    info->isLettersRemoved = i % 2 == 0;
    if (i % 4 == 0) info->revealedLettersIndex = std::vector<int>{0, 3, 5};
    store->SetDirectoryState(info);
  }
  store->SetCoinsData(12345);
  return store;
}

void SaveManagerSave(benchmark::State& state) {
  const std::string path = engine::FileSystem::Combine(folder, "saves.json");
  auto store = MakeStore(path);
  for (auto _ : state)
    if (!store->Save(path)) state.SkipWithError("the save failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * engine::Json::ToJson(store->saveData).size()));
}

// Turning the records into text alone.
void SaveText(benchmark::State& state) {
  auto store = MakeStore(engine::FileSystem::Combine(folder, "none.json"));
  std::string text;
  for (auto _ : state) {
    game::SaveManager::Serialize(store->saveData, store->saveData.coinsCount, text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The atomic replace alone, without turning the record into text.
void AtomicWriteOnly(benchmark::State& state) {
  const std::string path = engine::FileSystem::Combine(folder, "atomic.json");
  const std::string text = engine::Json::ToJson(MakeStore(engine::FileSystem::Combine(folder, "none.json"))->saveData);
  for (auto _ : state)
    if (!engine::FileSystem::WriteAllText(path, text)) state.SkipWithError("the write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BareWriteFsync(benchmark::State& state) {
  const std::string path = engine::FileSystem::Combine(folder, "bare.json");
  const std::string text = engine::Json::ToJson(MakeStore(engine::FileSystem::Combine(folder, "none.json"))->saveData);
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ok && ::fsync(fd) == 0;
    ok = fd >= 0 && ::close(fd) == 0 && ok;
    if (!ok) state.SkipWithError("the write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

// Keeps the fastest repetition: disks and shared machines are noisy.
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

}  // namespace

int main(int argc, char** argv) {
  // Under $TMPDIR (default /tmp): point it at the disk that holds the data
  // folder if /tmp is a memory file system, or fsync costs nothing.
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-save-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  folder = pattern;

  benchmark::RegisterBenchmark("SaveManagerSave/500", SaveManagerSave)
      ->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", Fastest);
  benchmark::RegisterBenchmark("AtomicWriteOnly/500", AtomicWriteOnly)
      ->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", Fastest);
  benchmark::RegisterBenchmark("SaveText/500", SaveText)
      ->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", Fastest);
  benchmark::RegisterBenchmark("BareWriteFsync/500", BareWriteFsync)
      ->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", Fastest);

  static char repetitions[] = "--benchmark_repetitions=7";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_display_aggregates_only=true";
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i) given |= std::string_view(argv[i]).starts_with("--benchmark_repetitions");
  if (!given) args.insert(args.end(), {repetitions, interleave, aggregates});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  const double save = reporter.times["SaveManagerSave/500"];
  const double bare = reporter.times["BareWriteFsync/500"];
  const double atomic = reporter.times["AtomicWriteOnly/500"];
  const double text = reporter.times["SaveText/500"];
  if (save > 0 && bare > 0 && atomic > 0) {
    std::printf("save write 500 against the atomic replace of its bytes: %.2f (goal <= 1.15)\n", save / atomic);
    std::printf("  against a bare write and fsync: %.2f; the atomic replace alone: %.2f; the text alone: %.0f us\n",
                save / bare, atomic / bare, text);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
