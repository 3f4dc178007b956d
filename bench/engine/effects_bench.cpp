// How long each effect takes to build its action list, and how much memory the list holds,
// for texts of 9 to 10,000 characters (and "Explode" at 100,000: five million actions).

#include "engine/effects.h"
#include "engine/random.h"

#include <benchmark/benchmark.h>

namespace vq::engine {
namespace {

// Each effect as the build runs it: from frame 0, over 50 frames.
void Explode(const EffectContext& c, ActionSink& l) { EffectExplode(c, 0, 50, l, true); }
void Assemble(const EffectContext& c, ActionSink& l) { EffectAssemble(c, 0, 50, l, true); }
void Roller(const EffectContext& c, ActionSink& l) { EffectRoller(c, 0, 50, l); }
void Typewriter(const EffectContext& c, ActionSink& l) { EffectTypewriter(c, 0, 50, l, false); }
void Randomizer(const EffectContext& c, ActionSink& l) { EffectRandomizer(c, 0, 50, l, false); }
void Wave(const EffectContext& c, ActionSink& l) { EffectWave(c, 0, 50, l); }
void WaveTwo(const EffectContext& c, ActionSink& l) { EffectWaveTwo(c, 0, 50, l); }
void WaveThree(const EffectContext& c, ActionSink& l) { EffectWaveThree(c, 0, 50, l); }

using Generator = void (*)(const EffectContext&, ActionSink&);

void BuildActionList(benchmark::State& state, Generator generate) {
  Random random{20240601};
  EffectContext context;
  context.charCount = static_cast<int32_t>(state.range(0));
  context.originX = 100;
  context.originY = 40;
  context.random = &random;
  size_t actions = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    ActionList list;  // a fresh list each time, as each build starts with an empty one
    generate(context, list);
    benchmark::DoNotOptimize(list.data());
    actions = list.size();
    bytes = list.capacity() * sizeof(CharAction);
  }
  state.counters["actions"] = static_cast<double>(actions);
  state.counters["listMiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * actions));
}

struct EffectBench {
  const char* name;
  Generator generate;
  bool hugeText;  // also 100,000 characters: five million actions
};

const bool registered = [] {
  const EffectBench benches[] = {
      {"Explode", Explode, true},        {"Assemble", Assemble, true},
      {"Roller", Roller, false},         {"Typewriter", Typewriter, false},
      {"Randomizer", Randomizer, false}, {"Wave", Wave, false},
      {"WaveTwo", WaveTwo, false},       {"WaveThree", WaveThree, false},
  };
  for (const EffectBench& bench : benches) {
    auto* registration = benchmark::RegisterBenchmark(bench.name, BuildActionList, bench.generate)
                             ->Unit(benchmark::kMillisecond);
    for (int64_t charCount : {9, 100, 1000, 10000}) registration->Arg(charCount);
    if (bench.hugeText) registration->Arg(100000);
  }
  return true;
}();

}  // namespace
}  // namespace vq::engine
