// Start-up to the first frame of a level, without a window: the game booted (registry, project,
// sprite catalogue, input bindings, store), the level loaded and started, and its first frame
// stepped — headless, and drawn into an offscreen 1280x720 software renderer, which also loads
// every atlas the first frame draws from. Each iteration starts from an engine reset and a fresh
// renderer, as a launch would; the catalogue and registry stay, as the process's statics do.
// Resident memory after the first drawn frame is the "rss_mib" counter (the process's, so it
// includes what earlier iterations left behind in the allocator).
#include "app/GameBoot.hpp"
#include "Headless.hpp"

#include "rt/core/Engine.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/ui/UI.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool bootAndStart(int level) {
    rt::Engine& engine = rt::Engine::instance();
    engine.reset();
    app::Options options;
    options.level = level;
    if (!app::bootGame(options, true) || !app::startFirstScene(options)) return false;
    engine.addService(rt::UI::makeService());
    return true;
}

void FirstFrameHeadless(benchmark::State& state) {
    rt::setLogEcho(false);
    const int level = static_cast<int>(state.range(0));
    rt::Engine& engine = rt::Engine::instance();
    for (auto _ : state) {
        if (!bootAndStart(level)) {
            state.SkipWithError("the level did not start");
            break;
        }
        engine.addService(rt::makeVisibilityService());
        engine.frame(1.0f / 60.0f);
    }
    engine.reset();
}
BENCHMARK(FirstFrameHeadless)->ArgName("level")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void FirstFrameDrawn(benchmark::State& state) {
    rt::setLogEcho(false);
    const int level = static_cast<int>(state.range(0));
    rt::Engine& engine = rt::Engine::instance();
    for (auto _ : state) {
        rt::OffscreenRenderer renderer(rt::kDesignWidth, rt::kDesignHeight);
        if (!renderer.ready() || !bootAndStart(level)) {
            state.SkipWithError("no software renderer, or the level did not start");
            break;
        }
        engine.addService(renderer.service());
        engine.frame(1.0f / 60.0f);
        state.counters["rss_mib"] = residentMiB();
        engine.reset();
    }
}
BENCHMARK(FirstFrameDrawn)->ArgName("level")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
