// The test suite's watch on stopped call points: an expected fault is counted where it is
// declared, and an expectation that never sees its fault fails the test.
#include "support/FaultWatch.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest-spi.h>

namespace {

TEST(FaultWatch, AnExpectedStopIsCountedByTheExpectationThatMatchesIt) {
    rt::Scene& scene = test::freshScene();
    scene.createObject("Careless")->addComponent<test::Careless>();
    const test::ExpectStopped other("Test::Probe on");
    const test::ExpectStopped careless("Test::Careless on 'Careless': update stopped:");
    rt::Engine::instance().frame(1.0f / 60.0f);
    EXPECT_EQ(careless.seen(), 1);
    rt::log("Test::Probe on 'P': start stopped: boom");
    EXPECT_EQ(other.seen(), 1);
    EXPECT_EQ(careless.seen(), 1);
}

TEST(FaultWatch, AnExpectationThatSeesNothingFails) {
    EXPECT_NONFATAL_FAILURE({ const test::ExpectStopped never("update stopped: never logged"); },
                            "no call point stopped with \"update stopped: never logged\"");
}

} // namespace
