// One physics step (sync, Box2D step, write-back, callbacks) with 500 dynamic boxes on tile-style
// chain ground and 200 trigger zones, some of which the boxes stand in.
//   Settled: the boxes have come to rest and sleep, as most of a level does most of the time.
//   Awake:   gravity leans left and right in turn so every box keeps sliding.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

#include <benchmark/benchmark.h>

namespace {

/// Counts zone stays, so delivering callbacks is part of the cost.
class ZoneCounter : public rt::Component {
public:
    int stays = 0;
    void onZoneStay(rt::Collider&) override { ++stays; }
};

std::shared_ptr<rt::Service> buildWorld() {
    rt::setLogEcho(false);
    rt::Engine& engine = rt::Engine::instance();
    engine.reset();
    auto physics = rt::makePhysicsService();
    engine.addService(physics);
    auto scene = std::make_unique<rt::Scene>("bench", -1);
    scene->setSettings({{"gravity", {0.0f, -30.0f}}});

    // A solid strip 250 m long with a vertex every metre along its top, as merged tiles give.
    std::vector<rt::Vec2> outline{{-125, -2}, {125, -2}};
    for (int x = 125; x >= -125; --x) outline.emplace_back(static_cast<float>(x), 0.0f);
    auto* ground = scene->createObject("Ground")->addComponent<rt::EdgeCollider>();
    ground->setPoints(outline);
    ground->setLoop(true);
    // Walls keep the sliding boxes on the strip.
    for (float x : {-120.0f, 120.0f}) {
        rt::GameObject* wall = scene->createObject("Wall");
        wall->setPosition(rt::Vec3(x, 10, 0));
        wall->addComponent<rt::BoxCollider>()->setSize(rt::Vec2(1, 20));
    }
    for (int i = 0; i < 500; ++i) {
        rt::GameObject* box = scene->createObject("Box" + std::to_string(i));
        box->setPosition(rt::Vec3(-100.0f + (i % 100) * 2.0f, 0.6f + (i / 100) * 1.2f, 0));
        box->addComponent<rt::Body>();
        box->addComponent<rt::BoxCollider>()->setSize(rt::Vec2(0.8f, 0.8f));
    }
    for (int i = 0; i < 200; ++i) {
        rt::GameObject* zone = scene->createObject("Zone" + std::to_string(i));
        zone->setPosition(rt::Vec3(-110.0f + i * 1.1f, 1.5f, 0));
        zone->addComponent<rt::BoxCollider>()->setTrigger(true);
        zone->addComponent<ZoneCounter>();
    }
    engine.setScene(std::move(scene));
    for (int i = 0; i < 300; ++i) physics->physicsStep(0.02f); // settle
    return physics;
}

void BM_PhysicsStepSettled(benchmark::State& state) {
    auto physics = buildWorld();
    for (auto _ : state) physics->physicsStep(0.02f);
    rt::Engine::instance().reset();
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PhysicsStepAwake(benchmark::State& state) {
    auto physics = buildWorld();
    int step = 0;
    for (auto _ : state) {
        if (step++ % 25 == 0) rt::Physics::setGravity(rt::Vec2((step / 25) % 2 ? 12.0f : -12.0f, -30.0f));
        physics->physicsStep(0.02f);
    }
    rt::Engine::instance().reset();
}
BENCHMARK(BM_PhysicsStepAwake)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
