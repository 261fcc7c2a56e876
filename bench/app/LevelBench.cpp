// The shipped levels: loading each map into a scene (the cost of a scene change), and one
// headless frame of logic and physics in the busiest of them while it is played.
#include "Headless.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/input/Script.hpp"

#include <benchmark/benchmark.h>

namespace {

void bootOnce() {
    static bool booted = false;
    if (booted) return;
    rt::setLogEcho(false);
    app::Options options;
    app::bootGame(options, true);
    booted = true;
}

void LevelLoad(benchmark::State& state) {
    bootOnce();
    const std::string file = "levels/level" + std::to_string(state.range(0)) + ".tmj";
    for (auto _ : state) {
        rt::LoadReport report;
        auto scene = rt::SceneLoader::loadFile(file, static_cast<int>(state.range(0)), report);
        if (!scene || !report.ok()) state.SkipWithError("the level did not load cleanly");
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(LevelLoad)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Frames of level 3 with the character running right through its drones and walkers.
void LevelFrame(benchmark::State& state) {
    bootOnce();
    rt::Engine& engine = rt::Engine::instance();
    if (!engine.startScene(3)) {
        state.SkipWithError("level 3 did not load");
        return;
    }
    rt::InputScript script;
    std::string error;
    script.parse("30 press Right\n", "bench", error);
    engine.addService(app::makeScriptedInput(std::move(script)));
    for (int i = 0; i < 600; ++i) engine.frame(1.0f / 60.0f); // into the drone's sight
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
