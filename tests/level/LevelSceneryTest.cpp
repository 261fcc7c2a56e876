// The shipped levels' scenery as the camera sees it: the foreground strip at the bottom of every
// view along the whole camera range, and water pools filling their pool.
#include "support/GameFixture.hpp"
#include "support/LevelTestSupport.hpp"

#include "level/CameraController_Mobile.hpp"
#include "level/Foreground_Parallax.hpp"
#include "player/Water_Mobile.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Corvane::Ledgeworks::Foreground_Parallax;
using Quillmoor::CameraController_Mobile;

// The shipped window's shape; the headless camera has no window to take it from.
constexpr float kAspect = 1280.0f / 720.0f;

// Bounds are measured on the generated art, so the catalogue is loaded for these cases.
class LevelScenery : public test::GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const std::string manifest = rt::Engine::assetDir() + "/sprites.json";
        if (!std::filesystem::is_regular_file(manifest)) GTEST_SKIP() << "a build without generated art";
        for (const auto& fault : rt::SpriteCatalog::load(manifest)) ADD_FAILURE() << fault;
        loadFile("levels/level" + std::to_string(GetParam()) + ".tmj");
    }
    void TearDown() override {
        rt::SpriteCatalog::clear();
        GameFixture::TearDown();
    }

    static std::vector<rt::WorldBounds> stripBounds() {
        std::vector<rt::WorldBounds> out;
        auto add = [&](const rt::GameObject& object) {
            if (auto* picture = object.getComponent<rt::SpriteRenderer>()) out.push_back(picture->bounds());
        };
        for (Foreground_Parallax* layer : rt::findObjectsOfType<Foreground_Parallax>()) {
            add(layer->gameObject());
            for (const rt::GameObject* strip : layer->gameObject().children()) add(*strip);
        }
        return out;
    }

    /// Whether the strips side by side leave no gap on [from, to] along x. Pieces of a strip meet at
    /// seams placed in float steps, so a gap narrower than a pixel (1/64 unit) is no gap.
    static bool covers(std::vector<rt::WorldBounds> strips, float from, float to) {
        constexpr float kUnseen = 1.0f / 128.0f;
        std::sort(strips.begin(), strips.end(), [](const auto& a, const auto& b) { return a.min.x < b.min.x; });
        float reached = from;
        for (const auto& s : strips) {
            if (s.min.x > reached + kUnseen) break;
            reached = std::max(reached, s.max.x);
        }
        return reached >= to;
    }
};

// The camera is driven along its whole range at its lowest height, at 30 frames a second: the
// strip slides against the camera by an amount that grows with the frame time, so a slow machine
// shows the most of its end. Each view's bottom edge must stay behind the strip from side to side.
TEST_P(LevelScenery, ForegroundStripFillsTheBottomEdgeOfEveryViewToTheLevelsEnd) {
    auto* follow = rt::findObjectOfType<CameraController_Mobile>();
    rt::Camera* camera = rt::Camera::main();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(stripBounds().empty());
    follow->setEnabled(false);
    const float halfHeight = camera->orthographicSize, halfWidth = halfHeight * kAspect;
    const rt::Vec3 low = follow->minCamPos, high = follow->maxCamPos;

    float highestBottom = -1e9f;
    int views = 0;
    for (float x = low.x; x <= high.x + 0.25f; x += 0.25f, ++views) {
        camera->gameObject().setPosition({std::min(x, high.x), low.y, low.z});
        frames(1, 1.0f / 30.0f);
        const std::vector<rt::WorldBounds> strips = stripBounds();
        const float viewLeft = camera->gameObject().position().x - halfWidth;
        const float viewRight = camera->gameObject().position().x + halfWidth;
        ASSERT_TRUE(covers(strips, viewLeft, viewRight)) << "a gap in the strip in the view from x " << viewLeft;
        for (const auto& s : strips) highestBottom = std::max(highestBottom, s.min.y);
    }
    EXPECT_GT(views, 100);
    EXPECT_LT(highestBottom, low.y - halfHeight) << "a strip's bottom edge shows above the lowest view's bottom";
}

/// Build indices of every level map in the shipped build list (read before the engine boots).
std::vector<int> shippedLevels() {
    std::ifstream in(QUILLMOOR_TEST_DATA "/../../content/build.json");
    const rt::Json list = rt::Json::parse(in);
    std::vector<int> levels;
    for (const rt::Json& scene : list.at("scenes")) {
        if (scene.at("file").get<std::string>().ends_with(".tmj")) levels.push_back(scene.at("index").get<int>());
    }
    return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenery, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

/// Whether ground passes within a few pixels of the point. Ground colliders are outlines, so
/// this finds a wall's face, not its inside.
bool groundNear(rt::Vec2 point) {
    for (rt::Collider* c : rt::Physics::overlapCircleAll(point, 0.1f))
        if (!c->isTrigger()) return true;
    return false;
}

// Level 3's pool: the water's picture is one block from the surface line down, wall to wall.
class WaterPool : public LevelScenery {};

TEST_P(WaterPool, WaterFillsItsPoolWithTheSurfaceOnTheBody) {
    const auto pools = rt::findObjectsOfType<Quillmoor::Water_Mobile>();
    ASSERT_FALSE(pools.empty());
    frames(1);
    for (Quillmoor::Water_Mobile* pool : pools) {
        rt::GameObject& water = pool->gameObject();
        const rt::WorldBounds surface = water.findChild("Surface")->getComponent<rt::SpriteRenderer>()->bounds();
        const rt::WorldBounds body = water.findChild("Depth")->getComponent<rt::SpriteRenderer>()->bounds();
        EXPECT_LE(surface.min.y, body.max.y) << "a gap between the surface line and the body";
        EXPECT_GT(surface.max.y, body.max.y);

        const float midDepth = (body.min.y + body.max.y) / 2;
        for (const rt::WorldBounds& part : {surface, body}) {
            // The picture's sides lie on the pool's walls, so no backdrop shows between.
            EXPECT_TRUE(groundNear({part.min.x, midDepth})) << "the water's left side is off the pool's wall";
            EXPECT_TRUE(groundNear({part.max.x, midDepth})) << "the water's right side is off the pool's wall";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, WaterPool, ::testing::Values(3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The level manager leaves the vortex at full size once the intro has played, so its look fades
// it out: shown while it opens and the character steps out, gone a moment later.
class StartVortex : public leveltest::LevelFixture {};

TEST_F(StartVortex, ShowsDuringTheIntroAndIsGoneAfterIt) {
    const leveltest::Frame f = buildFrame(1, {{"vortexIntro", true}});
    play();
    auto* picture = f.vortex->getComponent<rt::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    runFor(0.3f);
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f) << "shown while the character steps out";
    runFor(1.5f);
    ASSERT_FALSE(f.manager->openTheVortex || f.manager->closeTheVortex) << "the intro is over";
    EXPECT_EQ(f.vortex->localScale(), rt::Vec3(1.0f)) << "left at full size by the level manager";
    EXPECT_FLOAT_EQ(picture->color.a, 0.0f) << "still showing after the intro";
}

} // namespace
