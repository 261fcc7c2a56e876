// The thorn block: the thorn pokes up, right, down and left in turn, each poke in two half steps
// of 0.1 s, with a stay out and a stay in of blinkTime, turning a quarter clockwise after each.
#include "traps/TrapFixture.hpp"

#include "traps/Block_M_Thorn.hpp"

#include <cmath>

namespace {

using namespace traptest;

struct ThornState {
    rt::Vec2 offset;
    float turns; ///< quarter turns clockwise, from the thorn's facing
};

bool sameState(const ThornState& a, const ThornState& b) {
    return std::abs(a.offset.x - b.offset.x) < 1e-4f && std::abs(a.offset.y - b.offset.y) < 1e-4f &&
           std::abs(a.turns - b.turns) < 1e-3f;
}

struct ThornCase {
    const char* name;
    float blinkTime;
    bool delay;
    float temerDelay;
    float timeScale;
};

void PrintTo(const ThornCase& c, std::ostream* out) { *out << c.name; }

class ThornBlock : public TrapFixture, public ::testing::WithParamInterface<ThornCase> {};

/// The runs of one cycle (values and lengths): per side the two half steps out, the stay out,
/// the two half steps back (the second ends with the turn) and the stay in. A stay of 0 s still
/// lasts one frame, as every wait does.
std::vector<Stretch<ThornState>> oneCycle(float blink, float frame) {
    const float stay = std::max(blink, frame);
    const rt::Vec2 sides[4] = {{0.0f, 0.315f}, {0.36f, 0.0f}, {0.0f, -0.36f}, {-0.36f, 0.0f}};
    std::vector<Stretch<ThornState>> runs;
    float turns = 0.0f;
    for (const rt::Vec2 step : sides) {
        runs.push_back({{step, turns}, 0.0f, 0.1f});
        runs.push_back({{step * 2.0f, turns}, 0.0f, stay});
        runs.push_back({{step, turns}, 0.0f, 0.1f});
        turns += 1.0f;
        runs.push_back({{rt::Vec2(0.0f), turns < 4.0f ? turns : 0.0f}, 0.0f, stay});
    }
    return runs;
}

TEST_P(ThornBlock, PokesEachSideInTurnWithItsTimings) {
    const ThornCase& c = GetParam();
    emptyScene();
    rt::GameObject& block = *scene().createObject("ThornBlock");
    block.setPosition({20.0f, 3.0f, 0.0f});
    rt::GameObject& thorn = *scene().createObject("Thorn", &block);
    auto* trap = block.addComponent<Block_M_Thorn>();
    trap->Thorn = &thorn;
    trap->blinkTime = c.blinkTime;
    trap->Delay = c.delay;
    trap->TemerDelay = c.temerDelay;
    play();
    rt::Time::setTimeScale(c.timeScale);
    // One frame of game time; every wait ends on a frame.
    const float frame = kFrame * c.timeScale;

    auto state = [&] {
        const rt::Vec3 at = thorn.localPosition();
        // Quarter turns clockwise from the thorn's local right axis.
        const rt::Vec3 right = thorn.localRotation() * rt::Vec3(1.0f, 0.0f, 0.0f);
        float turns = -std::atan2(right.y, right.x) / (std::acos(-1.0f) / 2.0f);
        if (turns < -0.01f) turns += 4.0f;
        EXPECT_EQ(at.z, 0.0f);
        return ThornState{{at.x, at.y}, turns};
    };
    const float firstStay = (c.delay ? c.temerDelay : 0.0f) + std::max(c.blinkTime, frame);
    const float cycle = 8 * 0.1f + 8 * std::max(c.blinkTime, frame);
    const auto runs = stretchesFor<ThornState>(firstStay + 2 * cycle + 1.0f, state, sameState);

    // Four quarter turns bring the thorn back round, so cycle two repeats cycle one.
    std::vector<Stretch<ThornState>> expected{{{rt::Vec2(0.0f), 0.0f}, 0.0f, firstStay}};
    for (int n = 0; n < 2; ++n) {
        const auto cycleRuns = oneCycle(c.blinkTime, frame);
        expected.insert(expected.end(), cycleRuns.begin(), cycleRuns.end());
    }

    ASSERT_GE(runs.size(), expected.size());
    // Every wait ends on a frame, so each run may be up to a frame longer or shorter.
    const float tolerance = 1.5f * frame;
    EXPECT_NEAR(runs[0].length, firstStay, 2.0f * tolerance) << "the first stay";
    for (size_t i = 1; i < expected.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_NEAR(runs[i].value.offset.x, expected[i].value.offset.x, 1e-4f);
        EXPECT_NEAR(runs[i].value.offset.y, expected[i].value.offset.y, 1e-4f);
        EXPECT_NEAR(runs[i].value.turns, expected[i].value.turns, 1e-3f);
        EXPECT_NEAR(runs[i].length, expected[i].length, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Timings, ThornBlock,
                         ::testing::Values(ThornCase{"HalfSecondStays", 0.5f, false, 0.0f, 1.0f},
                                           ThornCase{"NoStaysStillTakeHalfSteps", 0.0f, false, 0.0f, 1.0f},
                                           ThornCase{"DelayedStart", 0.3f, true, 1.2f, 1.0f},
                                           ThornCase{"InGameTimeAtTwiceTheSpeed", 0.5f, true, 0.4f, 2.0f},
                                           ThornCase{"InGameTimeAtAQuarterSpeed", 0.2f, false, 0.0f, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
