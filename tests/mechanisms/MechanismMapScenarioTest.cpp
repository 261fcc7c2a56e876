// The mechanisms' test map played with the character's own controls: it boards the loop
// platform over the pit and rides it a full turn of its path, stands on the floor button that
// opens the first gate and unlocks one lock of the second, shoots the target that opens the
// second lock, walks through both gates, and shoots the target that starts the lift.
#include "mechanisms/MechanismFixture.hpp"

#include "mechanisms/Doorway.hpp"
#include "mechanisms/MovingPlatform.hpp"
#include "rt/input/Input.hpp"

namespace {

class MechanismMap : public mechtest::MechanismFixture {
protected:
    rt::GameObject* player = nullptr;

    void SetUp() override {
        mechtest::MechanismFixture::SetUp();
        loadFile(QUILLMOOR_TEST_DATA "/mechanisms/mechanisms.tmj", 1);
        player = &object("Player");
        runFor(1.5f);
    }

    float x() const { return player->position().x; }

    bool walkRightUntil(const std::function<bool()>& done, int limit = 600) {
        rt::InputFeed::setKey(rt::Key::Right, true);
        const bool reached = framesUntil(done, limit);
        rt::InputFeed::setKey(rt::Key::Right, false);
        frames(2);
        return reached;
    }

    void shoot() {
        rt::InputFeed::setButton("Fire1", true);
        frames(2);
        rt::InputFeed::setButton("Fire1", false);
        runFor(0.6f);
    }
};

TEST_F(MechanismMap, RideThePitPressTheButtonShootTheTargetsAndWalkThroughBothGates) {
    auto& loop = *object("LoopPlatform").getComponent<MovingPlatform>();
    rt::GameObject& platform = *loop.platform;
    rt::GameObject* zone = platform.findChild("Zone");

    // Board at the pit's edge just as the platform comes back to its first point.
    ASSERT_TRUE(walkRightUntil([&] { return x() > 9.0f; }));
    ASSERT_TRUE(framesUntil([&] { return loop.pointSelection == 0; }, 1200));
    ASSERT_TRUE(framesUntil([&] { return loop.pointSelection == 1; }, 600));
    ASSERT_TRUE(walkRightUntil([&] { return player->parent() == zone && x() > platform.position().x - 0.8f; }, 120));
    runFor(0.3f);
    ASSERT_EQ(player->parent(), zone);

    // One full turn of the four-point path.
    const rt::Vec3 offset = player->position() - platform.position();
    float drift = 0.0f;
    int corners = 0;
    int last = loop.pointSelection;
    ASSERT_TRUE(framesUntil([&] {
        drift = std::max(drift, rt::length(player->position() - platform.position() - offset));
        if (loop.pointSelection != last) {
            last = loop.pointSelection;
            ++corners;
        }
        return corners == 4;
    }, 1200));
    RecordProperty("loopDrift", std::to_string(drift));
    EXPECT_LT(drift, 0.03f) << "the character's place on the platform through a full loop";
    EXPECT_EQ(player->parent(), zone);

    // Over the pit to its far side, and off onto the ground.
    ASSERT_TRUE(framesUntil([&] { return loop.pointSelection == 2; }, 600));
    ASSERT_TRUE(walkRightUntil([&] { return x() > 23.9f; }));
    EXPECT_EQ(player->parent(), nullptr);

    auto& first = *object("Gate1").getComponent<Doorway>();
    auto& second = *object("Gate2").getComponent<Doorway>();
    runFor(1.5f);
    EXPECT_TRUE(first.FinallyOpen) << "held long enough on the button for the gate to open for good";
    EXPECT_EQ(leveltest::fieldOf(second, "Open_1"), true);
    EXPECT_EQ(leveltest::fieldOf(second, "Open_2"), false);

    ASSERT_TRUE(walkRightUntil([&] { return x() > 30.0f; })) << "through the first gate";
    shoot();
    EXPECT_EQ(leveltest::fieldOf(second, "Open_2"), true) << "the shot pressed the target";
    runFor(1.5f);
    EXPECT_TRUE(second.FinallyOpen);

    ASSERT_TRUE(walkRightUntil([&] { return x() > 40.0f; })) << "through the second gate";
    rt::GameObject& lift = *object("Lift").getComponent<MovingPlatform>()->platform;
    const float liftAt = lift.position().y;
    const float trapdoorAt = object("Trapdoor1/Plank").position().y;
    shoot();
    runFor(1.0f);
    EXPECT_GT(lift.position().y, liftAt + 1.0f) << "the second target started the lift";
    EXPECT_LT(object("Trapdoor1/Plank").position().y, trapdoorAt - 0.5f) << "and dropped the trapdoor";
}

} // namespace
