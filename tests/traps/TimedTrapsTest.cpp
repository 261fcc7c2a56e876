// Lightning on its timer and the bomb hatch on its own: both chain delayed calls from start for
// as long as their object lives.
#include "traps/TrapFixture.hpp"

#include "traps/BombRes.hpp"
#include "traps/Lightning_Danger.hpp"

namespace {

using namespace traptest;

bool sameBool(const bool& a, const bool& b) { return a == b; }

struct LightningCase {
    const char* name;
    bool delay;
    bool diffe;
    float time;
    float timeFalse;
    float timeScale;
};

void PrintTo(const LightningCase& c, std::ostream* out) { *out << c.name; }

class Lightning : public TrapFixture, public ::testing::WithParamInterface<LightningCase> {};

TEST_P(Lightning, FlashesOnItsTimer) {
    const LightningCase& c = GetParam();
    emptyScene();
    rt::GameObject& trap = *scene().createObject("Lightning");
    rt::GameObject& bolt = *scene().createObject("Bolt", &trap);
    bolt.setActive(false);
    auto* lightning = trap.addComponent<Lightning_Danger>();
    lightning->lightning = &bolt;
    lightning->Time = c.time;
    lightning->Time_False = c.timeFalse;
    lightning->Delay = c.delay;
    lightning->Diffe = c.diffe;
    play();
    rt::Time::setTimeScale(c.timeScale);
    const float frame = kFrame * c.timeScale;

    const float pause = c.diffe ? c.timeFalse : c.time;
    const float firstWait = c.delay ? frame : c.time;
    const auto runs = stretchesFor<bool>(firstWait + 3 * (c.time + pause), [&] { return bolt.activeSelf(); }, sameBool);

    ASSERT_GE(runs.size(), 6u);
    EXPECT_FALSE(runs[0].value);
    EXPECT_NEAR(runs[0].length, firstWait, 2.5f * frame) << "the first flash";
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(runs[i].value, i % 2 == 1);
        EXPECT_NEAR(runs[i].length, runs[i].value ? c.time : pause, 1.5f * frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Timers, Lightning,
                         ::testing::Values(LightningCase{"WaitsTimeFirst", false, false, 0.5f, 2.0f, 1.0f},
                                           LightningCase{"DelayFlashesAtOnce", true, false, 0.4f, 2.0f, 1.0f},
                                           LightningCase{"DiffePausesForTimeFalse", false, true, 0.3f, 0.8f, 1.0f},
                                           LightningCase{"InGameTimeAtHalfSpeed", false, true, 0.3f, 0.8f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HatchCase {
    const char* name;
    float bf;
};

void PrintTo(const HatchCase& c, std::ostream* out) { *out << c.name; }

class BombHatch : public TrapFixture, public ::testing::WithParamInterface<HatchCase> {};

TEST_P(BombHatch, DropsOneBombASecondAfterEachOpening) {
    const float bt = 1.5f;
    const float bf = GetParam().bf;
    emptyScene();
    rt::GameObject& hatch = *scene().createObject("Hatch");
    hatch.setPosition({30.0f, 6.0f, 0.0f});
    rt::GameObject& open = *scene().createObject("Open", &hatch);
    rt::GameObject& closed = *scene().createObject("Closed", &hatch);
    open.setActive(false);
    auto* res = hatch.addComponent<BombRes>();
    res->Door = &open;
    res->Door2 = &closed;
    res->BombPref = original("Bomb");
    res->Bf = bf;
    res->Bt = bt;
    play();

    struct Seen {
        bool open; ///< the open look shown and the closed one hidden
        int bombs;
    };
    const auto runs = stretchesFor<Seen>(
        3 * (bt + bf) + 1.2f, [&] { return Seen{open.activeSelf() && !closed.activeSelf(), copiesOf("Bomb")}; },
        [](const Seen& a, const Seen& b) { return a.open == b.open && a.bombs == b.bombs; });

    // Each opening, then one bomb a second later, whether the hatch is still open or not.
    std::vector<float> openings, bombs;
    for (size_t i = 1; i < runs.size(); ++i) {
        if (runs[i].value.open && !runs[i - 1].value.open) openings.push_back(runs[i].start);
        if (runs[i].value.bombs > runs[i - 1].value.bombs) {
            EXPECT_EQ(runs[i].value.bombs, runs[i - 1].value.bombs + 1) << "one bomb at a time";
            bombs.push_back(runs[i].start);
        }
    }
    ASSERT_EQ(openings.size(), 3u);
    ASSERT_EQ(bombs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(openings[i] - runs[0].start, bt + i * (bt + bf), (2 * i + 2) * kFrame);
        EXPECT_NEAR(bombs[i] - openings[i], 1.0f, 1.5f * kFrame);
    }
    const auto dropped = live("Bomb");
    for (size_t i = 1; i < dropped.size(); ++i) EXPECT_EQ(dropped[i]->position(), hatch.position());
}

INSTANTIATE_TEST_SUITE_P(OpenFor, BombHatch,
                         ::testing::Values(HatchCase{"LongerThanTheBombDelay", 2.0f},
                                           HatchCase{"ShorterThanTheBombDelay", 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
