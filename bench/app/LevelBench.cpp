// The shipped levels: loading each map into a scene (the cost of a scene change), and one
// headless frame of logic and physics in the busiest of them while it is played, as it is and
// with ten times its coins, pickups, hazards and enemies: copies spread along the level, or
// stacked in crowds on the originals. Compare the three in one run: the ratios are the figure.
#include "app/GameBoot.hpp"
#include "Headless.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Template.hpp"
#include "rt/input/Script.hpp"

#include <cmath>
#include <set>

#include <benchmark/benchmark.h>

namespace {

void LevelLoad(benchmark::State& state) {
    bench::bootGameOnce();
    const std::string file = "levels/level" + std::to_string(state.range(0)) + ".tmj";
    for (auto _ : state) {
        rt::LoadReport report;
        auto scene = rt::SceneLoader::loadFile(file, static_cast<int>(state.range(0)), report);
        if (!scene || !report.ok()) state.SkipWithError("the level did not load cleanly");
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(LevelLoad)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

enum class Copies { None, Spread, Crowded };

// The level's own pieces: its top-level coins, pickups, hazards and enemies, by their tags.
std::vector<rt::GameObject*> pieces() {
    static const std::set<std::string, std::less<>> tags = {"Token", "HealthItem", "Dangers", "EnemyDangers", "Enemy"};
    std::vector<rt::GameObject*> found;
    for (rt::GameObject* root : rt::Engine::instance().scene().roots()) {
        if (tags.count(root->tag()) && root->activeInHierarchy()) found.push_back(root);
    }
    return found;
}

// Nine more of each piece: spread, each copy a tenth of the level further on (round to the
// start) and a unit higher, to land on the ground there; crowded, stacked half a unit apart
// above the original.
int addCopies(Copies copies, float levelWidth) {
    if (copies == Copies::None) return 0;
    int added = 0;
    for (rt::GameObject* original : pieces()) {
        const rt::Vec3 at = original->position();
        for (int k = 1; k < 10; ++k) {
            const rt::Vec3 place = copies == Copies::Spread
                                       ? rt::Vec3(std::fmod(at.x + k * levelWidth / 10.0f, levelWidth), at.y + 1.0f, at.z)
                                       : at + rt::Vec3(0.0f, 0.5f * k, 0.0f);
            added += rt::instantiate(*original, place, original->rotation()) != nullptr;
        }
    }
    return added;
}

// Frames of level 3 with the character running right through its drones and walkers.
void LevelFrame(benchmark::State& state) {
    const auto copies = static_cast<Copies>(state.range(0));
    rt::Engine& engine = rt::Engine::instance();
    if (!bench::startLevelAfresh(3)) {
        state.SkipWithError("level 3 did not load");
        return;
    }
    rt::InputScript script;
    std::string error;
    script.parse("30 press Right\n", "bench", error);
    engine.addService(app::makeScriptedInput(std::move(script)));
    engine.frame(1.0f / 60.0f);
    state.counters["copies"] = addCopies(copies, 124.0f);
    for (int i = 0; i < 600; ++i) engine.frame(1.0f / 60.0f); // into the drone's sight
    for (auto _ : state) engine.frame(1.0f / 60.0f);
    // The level goes now, while the camera and renderer lists it leaves still exist.
    engine.reset();
}
BENCHMARK(LevelFrame)
    ->ArgName("copies")
    ->Arg(static_cast<int>(Copies::None))
    ->Arg(static_cast<int>(Copies::Spread))
    ->Arg(static_cast<int>(Copies::Crowded))
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
