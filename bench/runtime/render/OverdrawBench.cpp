// Fill work of a level frame: how many times each pixel of a 1280x720 frame is written, by
// layer, for levels 1-3 two seconds in (the fader has cleared), with the renderer's savings on
// and off. The figures are counts, not times: counters give writes per pixel for each layer and
// in all, the share of writes that change nothing (blank) and that blend, and the deepest pixel,
// of the list as the game's GL renderer draws it. The table on standard output lists the same by layer.
#include "app/GameBoot.hpp"
#include "Headless.hpp"

#include "rt/core/Engine.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/Overdraw.hpp"
#include "rt/ui/UI.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kFrames = 120;

void LevelOverdraw(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool savings = state.range(1) != 0;
    rt::DrawSavings::setEnabled(savings);
    rt::Engine& engine = rt::Engine::instance();
    // The list cut as the game's GL renderer cuts it.
    rt::OffscreenRenderer renderer(rt::kDesignWidth, rt::kDesignHeight, true);
    if (!renderer.ready() || !bench::startLevelAfresh(level)) {
        state.SkipWithError("no software renderer, or the level did not load");
        return;
    }
    engine.addService(renderer.service());
    engine.addService(rt::UI::makeService());
    for (int i = 0; i < kFrames; ++i) engine.frame(1.0f / 60.0f);
    rt::OverdrawReport report;
    for (auto _ : state) {
        report = rt::countOverdraw(rt::DrawList::frame(), rt::Camera::main(), rt::kDesignWidth, rt::kDesignHeight);
    }
    const double pixels = static_cast<double>(report.width) * report.height;
    std::printf("level %d, savings %s: %.2f writes per pixel, %.0f%% blank, %.0f%% blended, deepest %d\n", level,
                savings ? "on" : "off", report.perPixel(), 100.0 * report.blank() / report.written(),
                100.0 * report.blended() / report.written(), report.deepest);
    for (const auto& layer : report.layers) {
        std::printf("  %-16s %4d items %6.3f writes/px %6.3f blank/px %6.3f blended/px\n", layer.name.c_str(), layer.items,
                    layer.written / pixels, layer.blank / pixels, layer.blended / pixels);
        state.counters[layer.name] = layer.written / pixels;
    }
    state.counters["all"] = report.perPixel();
    state.counters["blank"] = report.blank() / pixels;
    state.counters["blended"] = report.blended() / pixels;
    state.counters["deepest"] = report.deepest;
    engine.reset();
    rt::DrawSavings::setEnabled(true);
}
BENCHMARK(LevelOverdraw)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"level", "savings"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
