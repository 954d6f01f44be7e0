// Opening a preferences file grown by extra keys: reading must stay linear
// in the file's size, so the time per key is the same for 5,000 keys and
// for 80,000 (80,000 keys, about 1.9 MB, is beyond the 1 MB cap and only
// measures the parse itself through ReadText).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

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

}  // namespace

BENCHMARK_MAIN();
