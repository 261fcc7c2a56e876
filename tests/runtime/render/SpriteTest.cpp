#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// A sprite w x h pixels at 64 pixels per unit, centred pivot, cut from (x, y) of an atlas.
rt::Sprite makeSprite(int w, int h, int x = 0, int y = 0) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = "test/sprite";
    data->atlas = "test.png";
    data->x = x;
    data->y = y;
    data->w = w;
    data->h = h;
    return rt::Sprite(data);
}

class InvisibleProbe : public rt::Component {
public:
    void onBecameInvisible() override { ++calls; }
    int calls = 0;
};

class RenderSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        rt::Engine::instance().reset();
        rt::applySortingLayers(rt::Json{{"sortingLayers", {"Background", "Default", "Foreground"}}});
        auto owned = std::make_unique<rt::Scene>("sprites", -1);
        scene = owned.get();
        rt::GameObject* cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<rt::Camera>();
        camera->orthographicSize = 5.0f; // the view spans x -8.9..8.9, y -5..5
        rt::Engine::instance().setScene(std::move(owned));
        rt::DrawList::frame().clear();
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::DrawList::frame().clear();
        rt::SortingLayers::setNames({});
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    rt::SpriteRenderer* addSprite(const std::string& name, const rt::Vec3& position, rt::Sprite sprite = makeSprite(64, 64)) {
        rt::GameObject* object = scene->createObject(name);
        object->setPosition(position);
        auto* renderer = object->addComponent<rt::SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        return renderer;
    }

    /// Vertices of the one item in the frame's draw list.
    std::vector<rt::Vertex> submittedQuad() {
        const rt::DrawList& list = rt::DrawList::frame();
        EXPECT_EQ(list.items().size(), 1u);
        if (list.items().empty()) return {};
        const rt::DrawItem& item = list.items().front();
        return {list.vertices().begin() + item.firstVertex, list.vertices().begin() + item.firstVertex + item.vertexCount};
    }

    rt::Scene* scene = nullptr;
    rt::Camera* camera = nullptr;
};

TEST_F(RenderSpriteTest, SortsByLayerThenOrderThenDepthThenSubmission) {
    struct Case {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Submitted in this order; each gets its index as the red channel of its tint.
    const Case cases[] = {
        {"front", "Foreground", -100, 0.0f},
        {"back-high-order", "Background", 10, 0.0f},
        {"back-low-order", "Background", -1, 0.0f},
        {"default-near", "", 0, -5.0f},
        {"default-far", "", 0, 5.0f},
        {"default-near-named", "Default", 0, -5.0f},
        {"unknown-layer", "Nowhere", 50, 0.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        rt::SpriteRenderer* r = addSprite(cases[i].name, {0.0f, 0.0f, cases[i].z});
        r->sortingLayer = cases[i].layer;
        r->order = cases[i].order;
        r->color = rt::Color(static_cast<float>(i) / 10.0f, 1, 1, 1);
    }
    rt::DrawList& list = rt::DrawList::frame();
    rt::SpriteRenderer::submitVisible(list, *camera);
    list.sort();

    std::vector<std::string> drawn;
    for (const rt::DrawItem& item : list.items()) {
        const int index = static_cast<int>(list.vertices()[item.firstVertex].color.r * 10.0f + 0.5f);
        drawn.push_back(cases[index].name);
    }
    const std::vector<std::string> expected = {"back-low-order", "back-high-order", "unknown-layer", "default-far",
                                               "default-near",   "default-near-named", "front"};
    EXPECT_EQ(drawn, expected);
    const auto log = rt::takeLogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("'Nowhere'") != std::string::npos; }), 1)
        << "an unknown sorting layer is reported once";
}

TEST_F(RenderSpriteTest, HiddenWhenDisabledEmptyOrOutOfView) {
    addSprite("shown", {0, 0, 0});
    addSprite("disabled", {0, 0, 0})->setEnabled(false);
    addSprite("empty", {0, 0, 0}, rt::Sprite());
    addSprite("far away", {30, 0, 0});
    addSprite("inactive", {0, 0, 0})->gameObject().setActive(false);

    rt::SpriteRenderer::submitVisible(rt::DrawList::frame(), *camera);
    EXPECT_EQ(rt::DrawList::frame().items().size(), 1u);
}

TEST_F(RenderSpriteTest, NegativeScaleFlipsThePicture) {
    // 128 x 64 pixels is 2 x 1 units; the atlas rectangle starts at u = 32.
    rt::SpriteRenderer* r = addSprite("flipped", {3, 0, 0}, makeSprite(128, 64, 32, 0));
    rt::GameObject* parent = scene->createObject("mirror");
    r->gameObject().setParent(parent);
    parent->setLocalScale({-1, 1, 1}); // the child now sits at x = -3, mirrored

    r->submit(rt::DrawList::frame());
    const auto quad = submittedQuad();
    ASSERT_FALSE(quad.empty());
    for (const rt::Vertex& v : quad) {
        // The atlas's left edge lands on the right side of the object, and the other way round.
        EXPECT_FLOAT_EQ(v.position.x, v.uv.x == 32.0f ? -2.0f : -4.0f) << "u = " << v.uv.x;
    }
}

TEST_F(RenderSpriteTest, BoundsFollowRotationScaleAndInterpolationOffset) {
    rt::SpriteRenderer* r = addSprite("box", {1, 1, 0}, makeSprite(128, 64));
    rt::GameObject& object = r->gameObject();
    object.setEulerAngles({0, 0, 90});
    object.setLocalScale({2, 2, 1});
    rt::RenderPlacement::setOffset(&object, {0.5f, 0, 0});

    const rt::WorldBounds b = r->bounds();
    // 2 x 1 units scaled to 4 x 2 and turned upright, centred on (1.5, 1).
    EXPECT_NEAR(b.min.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.min.y, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);

    r->submit(rt::DrawList::frame());
    for (const rt::Vertex& v : submittedQuad()) {
        EXPECT_TRUE(b.contains(v.position)) << v.position.x << ", " << v.position.y;
    }
}

TEST_F(RenderSpriteTest, BecameInvisibleOnceEachTimeItLeavesEveryView) {
    rt::SpriteRenderer* r = addSprite("bullet", {0, 0, 0});
    rt::GameObject& bullet = r->gameObject();
    auto* probe = bullet.addComponent<InvisibleProbe>();
    auto* disabledProbe = bullet.addComponent<InvisibleProbe>();
    disabledProbe->setEnabled(false);
    rt::Engine& engine = rt::Engine::instance();
    engine.addService(rt::makeVisibilityService());

    engine.frame(1 / 60.0f);
    EXPECT_TRUE(r->isVisible());
    bullet.setPosition({9.3f, 0, 0}); // half a unit wide, still overlapping the right edge
    engine.frame(1 / 60.0f);
    EXPECT_EQ(probe->calls, 0);

    bullet.setPosition({12, 0, 0});
    engine.frame(1 / 60.0f);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->calls, 1);
    engine.frame(1 / 60.0f);
    EXPECT_EQ(probe->calls, 1) << "staying out of view is not a new exit";
    EXPECT_EQ(disabledProbe->calls, 0);

    bullet.setPosition({0, 0, 0});
    engine.frame(1 / 60.0f);
    bullet.setPosition({0, -8, 0});
    engine.frame(1 / 60.0f);
    EXPECT_EQ(probe->calls, 2);
}

TEST_F(RenderSpriteTest, BecameInvisibleNeedsAnEarlierSightingByAnyCamera) {
    rt::SpriteRenderer* neverSeen = addSprite("spawned outside", {20, 0, 0});
    auto* neverSeenProbe = neverSeen->gameObject().addComponent<InvisibleProbe>();
    // A second camera far to the right keeps this one seen after it leaves the main view.
    rt::GameObject* second = scene->createObject("Second Camera");
    second->setPosition({10, 0, 0});
    second->addComponent<rt::Camera>();
    rt::SpriteRenderer* watched = addSprite("watched", {0, 0, 0});
    auto* watchedProbe = watched->gameObject().addComponent<InvisibleProbe>();
    rt::Engine& engine = rt::Engine::instance();
    engine.addService(rt::makeVisibilityService());

    engine.frame(1 / 60.0f);
    watched->gameObject().setPosition({12, 0, 0});
    engine.frame(1 / 60.0f);
    EXPECT_EQ(watchedProbe->calls, 0) << "the second camera still sees it";
    watched->gameObject().setPosition({40, 0, 0});
    engine.frame(1 / 60.0f);
    EXPECT_EQ(watchedProbe->calls, 1);
    EXPECT_EQ(neverSeenProbe->calls, 0);
}

} // namespace
