// One frame of a scene with 5,000 active components (no physics, no rendering), and whether a
// steady-state frame allocates on the heap.
#include "AllocationCount.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"

#include <benchmark/benchmark.h>

namespace {

using bench::allocations;

/// A component doing a little arithmetic on its own state every step, like most game components.
class Ticker : public rt::Component {
public:
    float phase = 0.0f;
    int ticks = 0;
    void update() override {
        phase += 0.01f;
        if (phase > 1.0f) phase -= 1.0f;
        ++ticks;
    }
    void lateUpdate() override {
        if (ticks % 100 == 0) phase *= 0.5f;
    }
};

/// Also stepped in physics steps, so fixed updates are part of the cost.
class Mover : public rt::Component {
public:
    void fixedUpdate() override { gameObject().setLocalPosition(gameObject().localPosition() + rt::Vec3(0.001f, 0, 0)); }
};

void buildScene(int components) {
    rt::setLogEcho(false);
    rt::Engine::instance().reset();
    auto scene = std::make_unique<rt::Scene>("bench", -1);
    for (int i = 0; i < components / 5; ++i) {
        rt::GameObject* o = scene->createObject("Object" + std::to_string(i));
        for (int k = 0; k < 4; ++k) o->addComponent<Ticker>();
        o->addComponent<Mover>();
    }
    rt::Engine::instance().setScene(std::move(scene));
    for (int i = 0; i < 10; ++i) rt::Engine::instance().frame(1.0f / 60.0f); // warm-up
}

void BM_Frame5000Components(benchmark::State& state) {
    buildScene(5000);
    uint64_t frames = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        rt::Engine::instance().frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["heapAllocationsPerFrame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    rt::Engine::instance().reset();
}
BENCHMARK(BM_Frame5000Components)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
