// A level that has settled (the character standing, the exit portal open and spinning, the HUD
// shown) runs its frames, drawing included, without a heap allocation.
#include "support/AllocationCount.hpp"
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "rt/core/Routine.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/ui/UI.hpp"

namespace {

class SteadyFrameAllocation : public test::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SteadyFrameAllocation, SettledLevelFramesAllocateNothing) {
    const int level = GetParam();
    rt::OffscreenRenderer renderer(rt::kDesignWidth, rt::kDesignHeight);
    ASSERT_TRUE(renderer.ready());
    loadFile("levels/level" + std::to_string(level) + ".tmj", level);
    rt::Engine& engine = rt::Engine::instance();
    engine.addService(renderer.service());
    engine.addService(rt::UI::makeService());
    // The fader clears and the portal opens within the first seconds.
    frames(240);

    test::AllocationCount count;
    frames(120);
    EXPECT_EQ(count.count(), 0u) << "level " << level;
    engine.reset();
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyFrameAllocation, ::testing::Values(1, 2, 3));

struct Ticker : rt::Component {
    int finished = 0;
    rt::Routine Tick() {
        co_await rt::waitSeconds(0.1f);
        ++finished;
    }
    void update() override { startRoutine(Tick(), "Tick"); }
};

TEST(RoutineFrames, ARoutineStartedEveryFrameReusesFinishedFrames) {
    rt::Scene& scene = test::freshScene();
    Ticker* ticker = scene.createObject("Ticker")->addComponent<Ticker>();
    rt::Engine& engine = rt::Engine::instance();
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    test::AllocationCount count;
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(count.count(), 0u);
    EXPECT_GT(ticker->finished, 60) << "the routines ran to their end";
    engine.reset();
}

} // namespace
