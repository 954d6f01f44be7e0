// Opening a preferences file grown by extra keys: reading must stay linear
// in the file's size, so the time per key is the same for 5,000 keys and
// for 80,000 (80,000 keys, about 1.9 MB, is beyond the 1 MB cap and only
// measures the parse itself through ReadText). The time per key of each
// size is printed at the end against the smallest's (goal: within 1.5x).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/io/PreferenceStore.h"

namespace {

std::string PrefsText(int keys) {
  std::string text = R"({"ints": {"Music": 1, "Sounds": 1)";
  for (int i = 0; i < keys; ++i) text += fmt::format(R"(, "extra key {}": {})", i, i);
  text += R"(}, "strings": {"language": "english"}})";
  return text;
}

void BM_PrefsRead(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string text = PrefsText(keys);
  for (auto _ : state) {
    engine::PreferenceStore store;
    benchmark::DoNotOptimize(store.ReadText(text));
  }
  state.SetItemsProcessed(state.iterations() * keys);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PrefsRead)->Arg(5'000)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

// The time per key of each size.
class PerKeyReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        perKey[std::stoi(run.run_name.args)] = run.GetAdjustedRealTime() * 1e6 / std::stoi(run.run_name.args);
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<int, double> perKey;  // nanoseconds
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PerKeyReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.perKey.empty()) return 0;
  const double first = reporter.perKey.begin()->second;
  for (const auto& [keys, ns] : reporter.perKey)
    std::printf("prefs read %d keys: %.1f ns a key, %.2fx the %d-key file's (goal <= 1.5x)\n", keys, ns, ns / first,
                reporter.perKey.begin()->first);
  return 0;
}
