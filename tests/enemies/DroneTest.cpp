// The drone: its waypoint loop and facing by index, stopping and moving on one step after the
// sight changes, aiming, the shot rhythm and the top limit, and how level data gives it a route.
#include "EnemyTestSupport.hpp"
#include "player/HurtPlayerOnContact_Mobile.hpp"

#include <vector>

namespace enemytest {
namespace {

using Quillmoor::Dron_Move;
using leveltest::fieldOf;

// A drone built from its template is given waypoints and then stepped frame by frame, with its
// position, sight flags, gun and arrows compared against the expected timing. The route and target
// index are set before the level starts; the character is moved only afterwards, which switches
// the drone between flying and holding. Tests of aiming and shooting use a single waypoint so that
// the drone's own travel cannot disturb them. The last two tests cover where the route comes from:
// one loads it from level data, the other leaves it out and expects the update to stop.
constexpr const char* kDrone = "templates/enemies/drone.json";

class DroneTest : public EnemyLevel {
protected:
    /// The drone template at the first of the waypoints, flying to the one at index target.
    Dron_Move& droneOn(const std::vector<rt::Vec2>& route, int target) {
        // The route needs at least one point, since the first one is also the starting position.
        rt::GameObject& drone = build(kDrone, route.front());
        // Touch damage is off, so contact with the character cannot add a hit to what is being
        // tested.
        component<Quillmoor::HurtPlayerOnContact_Mobile>(drone).setEnabled(false);
        Dron_Move& move = component<Dron_Move>(drone);
        for (size_t i = 0; i < route.size(); ++i) {
            rt::GameObject& point = *scene().createObject("WayPoint" + std::to_string(i));
            point.setPosition({route[i].x, route[i].y, 0.0f});
            // Points are added in route order, so an index into the route and an index into the
            // drone's points name the same waypoint.
            move.points.push_back(&point);
        }
        move.pointSelection = target;
        return move;
    }

    static bool sighted(const Dron_Move& drone) {
        // Both flags have to be set. Range alone is not enough, as the shooting test shows with a
        // character that is in range but too high.
        return drone.playerInRange && fieldOf(drone, "EnadleTop").get<bool>();
    }
    static float scaleX(const rt::GameObject& object) { return object.localScale().x; }
};

TEST_F(DroneTest, FliesItsLoopOfWaypointsFacingByTheIndexItFliesTo) {
    const std::vector<rt::Vec2> route{{0.0f, 6.0f}, {3.0f, 6.0f}, {3.0f, 9.0f}};
    Dron_Move& drone = droneOn(route, 1);
    rt::GameObject& self = drone.gameObject();
    play();

    // The list starts with the first target and grows at each change, so its last entry is the
    // waypoint the drone was flying to until now.
    std::vector<int> visited{drone.pointSelection};
    rt::Vec3 last = self.position();
    for (int i = 0; i < 60 * 4; ++i) {
        frames(1);
        const rt::Vec3 now = self.position();
        // At 3 units per second one frame covers at most 3 * kFrame. A jump to a waypoint or a
        // doubled step would exceed that.
        EXPECT_LE(rt::length(now - last), 3.0f * kFrame + 1e-4f) << "faster than SpeedPlatform";
        last = now;
        if (drone.pointSelection != visited.back()) {
            // The index moves on in the step that reaches the waypoint it was on.
            const rt::Vec2 reached = route[static_cast<size_t>(visited.back())];
            EXPECT_NEAR(now.x, reached.x, 1e-4f);
            EXPECT_NEAR(now.y, reached.y, 1e-4f);
            visited.push_back(drone.pointSelection);
        }
        ASSERT_EQ(drone.currentPoint.get(), drone.points[static_cast<size_t>(drone.pointSelection)].get());
        // Facing depends on the target index and not on the direction of travel: the drone keeps
        // -1 on the vertical leg to index 2 and turns to 1 only when heading for index 0.
        EXPECT_FLOAT_EQ(scaleX(self), drone.pointSelection != 0 ? -1.0f : 1.0f);
    }
    // Three legs of 3, 3 and about 4.24 units at 3 per second, then on to the second again.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_TRUE(component<rt::AnimationController>(self).isInState("Run"));
}

TEST_F(DroneTest, StopsOneStepAfterItSightsTheCharacterAndFliesOnOneStepAfterItLosesIt) {
    Dron_Move& drone = droneOn({{0.0f, 6.0f}, {10.0f, 6.0f}}, 1);
    rt::GameObject& self = drone.gameObject();
    play();
    // Half a second gets the drone well under way, so that standing still later is a real change.
    runFor(0.5f);

    placeCharacter({4.0f, 2.0f});
    // The frame that first sights the character still flies (its MoveStart came from the step
    // before); the next one does not.
    float x = self.position().x;
    int sightedFrame = -1, firstStill = -1;
    for (int i = 0; i < 10 && firstStill < 0; ++i) {
        frames(1);
        // An exact comparison works because a holding drone's position does not change at all,
        // while a flying one moves every frame.
        const bool moved = self.position().x != x;
        x = self.position().x;
        if (sightedFrame < 0 && sighted(drone)) {
            sightedFrame = i;
            // The else-if keeps the two events in separate frames, so the first still frame can
            // only be found after the sighting.
            EXPECT_TRUE(moved) << "the first sighted step still flies";
        } else if (sightedFrame >= 0 && !moved) {
            firstStill = i;
        }
    }
    ASSERT_GE(sightedFrame, 0);
    EXPECT_EQ(firstStill, sightedFrame + 1);
    EXPECT_FALSE(drone.MoveStart);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(self.position().x, x) << "holds while the character is in sight";

    // The character goes far out of range, and the same one-step delay is now measured in the
    // other direction.
    placeCharacter({100.0f, 50.0f});
    int lostFrame = -1, firstMove = -1;
    for (int i = 0; i < 10 && firstMove < 0; ++i) {
        frames(1);
        const bool moved = self.position().x != x;
        x = self.position().x;
        if (lostFrame < 0 && !sighted(drone)) {
            lostFrame = i;
            EXPECT_FALSE(moved) << "the first step without sight still holds";
        } else if (lostFrame >= 0 && moved) {
            firstMove = i;
        }
    }
    ASSERT_GE(lostFrame, 0);
    EXPECT_EQ(firstMove, lostFrame + 1);
}

TEST_F(DroneTest, AimsItsGunAndFacesTheCharacterItSights) {
    struct Case {
        float x;
        float droneScale;
        float gunScale;
    };
    // Drone and gun mirror in opposite senses: with the character on the left the drone has scale
    // 1 and the gun -1, and on the right both signs swap.
    const Case cases[] = {{-3.0f, 1.0f, -1.0f}, {3.0f, -1.0f, 1.0f}};
    Dron_Move& drone = droneOn({{0.0f, 6.0f}}, 0);
    rt::GameObject& gun = *drone.DronGun;
    play();
    frames(3);
    // The idle colour is kept from before any sighting, to prove later that only its alpha
    // changes, from 0.1 to 0.3.
    const rt::Color idle = drone.DronViev->color;
    EXPECT_FLOAT_EQ(idle.a, 0.1f) << "faint while nothing is in sight";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        placeCharacter({c.x, 2.0f});
        frames(3);
        ASSERT_TRUE(sighted(drone));
        const rt::Vec2 toCharacter = rt::normalize(rt::Vec2(characterAt() - gun.position()));
        const rt::Vec2 gunAxis = rt::normalize(rt::Vec2(gun.right()));
        // Both vectors have length 1, so a dot product of 1 means the gun's axis points straight
        // at the character. A gun pointing directly away would give -1.
        EXPECT_NEAR(glm::dot(gunAxis, toCharacter), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(scaleX(drone.gameObject()), c.droneScale);
        EXPECT_FLOAT_EQ(scaleX(gun), c.gunScale);
        const rt::Color seen = drone.DronViev->color;
        EXPECT_FLOAT_EQ(seen.a, 0.3f) << "stronger once the character is in sight";
        EXPECT_EQ(rt::Vec3(seen.r, seen.g, seen.b), rt::Vec3(idle.r, idle.g, idle.b)) << "only the opacity changes";
        EXPECT_TRUE(component<rt::AnimationController>(drone.gameObject()).isInState("Walk"));
    }
}

TEST_F(DroneTest, FiresOnTheFirstSightedStepThenEveryIntervalAndNeverAboveItsLimit) {
    struct Case {
        const char* name;
        float height; ///< of the character above the drone
        size_t shots; ///< in four seconds
    };
    // Three shots fit below the limit: one at the sighting, then 1.5 and 3 seconds later, with the
    // next due only after 4.5. A character exactly 0.5 above the drone already counts as too high.
    const Case cases[] = {
        {"below", -4.0f, 3},
        {"on the limit", 0.5f, 0},
        {"above", 1.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // A single waypoint where it hangs: the drone stays put whatever it sees.
        Dron_Move& drone = droneOn({{0.0f, 6.0f}}, 0);
        play();
        frames(3);
        placeCharacter({3.0f, 6.0f + c.height});

        float firstSighted = -1.0f;
        std::vector<float> shots;
        int arrows = 0;
        // The run ends when the clock reads four seconds, so the frames already spent settling are
        // part of that time.
        eachFrameFor(4.0f - rt::Time::time(), [&] {
            const float now = rt::Time::time();
            if (firstSighted < 0.0f && sighted(drone)) firstSighted = now;
            const int live = countLive("DroneArrow");
            // A shot shows as a rise in the number of live arrows. The count is stored again every
            // frame, so arrows that have vanished do not hide a later shot.
            if (live > arrows) shots.push_back(now - firstSighted);
            arrows = live;
        });
        // The character is in range in all three rows, so the missing shots come from the height
        // limit and not from distance.
        EXPECT_TRUE(drone.playerInRange);
        ASSERT_EQ(shots.size(), c.shots);
        // A shot is due once the interval has passed, so it comes in the first frame after that.
        for (size_t i = 0; i < shots.size(); ++i) {
            // The first value is measured from the sighting and should be about 0; later ones are
            // gaps between neighbouring shots.
            const float interval = i == 0 ? shots[0] : shots[i] - shots[i - 1];
            const float expected = i == 0 ? 0.0f : 1.5f;
            EXPECT_GE(interval, expected - 1e-4f) << "shot " << i;
            EXPECT_LT(interval, expected + kFrame) << "shot " << i;
        }
    }
}

TEST_F(DroneTest, ArrowsLeaveTheFirePointAlongTheGun) {
    Dron_Move& drone = droneOn({{0.0f, 6.0f}}, 0);
    play();
    frames(3);
    placeCharacter({-3.0f, 2.0f});
    rt::GameObject* arrow = nullptr;
    // The search stops in the frame the arrow appears. A few frames later it would have flown off
    // and no longer sit at the fire point.
    for (int i = 0; i < 10 && !arrow; ++i) {
        frames(1);
        arrow = scene().find("DroneArrow");
    }
    ASSERT_NE(arrow, nullptr);
    const rt::GameObject& firePoint = *drone.firePoint;
    EXPECT_NEAR(rt::length(arrow->position() - firePoint.position()), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so a dot product of either 1 or -1
    // counts as equal.
    EXPECT_NEAR(std::abs(glm::dot(arrow->rotation(), firePoint.rotation())), 1.0f, 1e-5f);
}

TEST_F(DroneTest, LevelDataGivesItsRouteByOverride) {
    // The override key joins component and field name, and each entry refers to another object by
    // name. The resolved points must be the very objects of the loaded level, in the order listed.
    const rt::Json document = {
        {"name", "DroneRoute"},
        {"objects", {{{"name", "Path0"}, {"position", {0, 6}}},
                     {{"name", "Path1"}, {"position", {4, 6}}},
                     {{"template", kDrone}, {"name", "Drone1"}, {"position", {2, 6}},
                      {"overrides", {{"Dron_Move.points", {{{"ref", "Path0"}}, {{"ref", "Path1"}}}}}}}}}};
    rt::LoadReport report;
    auto level = rt::SceneLoader::loadDocument(document, "drone_route.json", -1, report);
    ASSERT_TRUE(level);
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    const Dron_Move& drone = component<Dron_Move>(*level->find("Drone1"));
    ASSERT_EQ(drone.points.size(), 2u);
    EXPECT_EQ(drone.points[0].get(), level->find("Path0"));
    EXPECT_EQ(drone.points[1].get(), level->find("Path1"));
}

TEST_F(DroneTest, WithoutARouteOnlyTheDroneStops) {
    // The watch is set up before the level starts because the first report comes as soon as the
    // drone updates. In 1.5 seconds there is one report at the start and one a second later, hence
    // two.
    const test::ExpectStopped routeMissing("Quillmoor::Dron_Move on 'Drone': update stopped: reference 'currentPoint' is missing");
    rt::GameObject& drone = build(kDrone, {0.0f, 6.0f});
    play();
    runFor(1.5f);
    EXPECT_FLOAT_EQ(drone.position().x, 0.0f);
    EXPECT_EQ(routeMissing.seen(), 2) << "the call guard reports the missing waypoint once a second";
}

} // namespace
} // namespace enemytest
