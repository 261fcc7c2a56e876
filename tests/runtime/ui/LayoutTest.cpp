// Canvas scaling, RectTransform anchoring at several screen shapes, and what canvases submit.
#include "support/TestSupport.hpp"

#include "rt/render/Draw.hpp"
#include "rt/ui/UI.hpp"

namespace {

using rt::Vec2;

// Checks how canvases scale and place rectangles on screens of different shapes, and what they
// submit for drawing. The fixture builds one canvas, place() hangs anchored rectangles under it,
// and the tests change the global screen size and compare the pixel rectangles that result. Layout
// values are in canvas units with y up, while screen rectangles are in pixels with y down. The
// last test goes on to the draw list, where positions are in the 1280x720 design frame.
struct Screen {
    const char* name;
    Vec2 size;
    float scale; ///< sqrt(width / 1280 * height / 720), worked out by hand
};

// For 1024x768 the ratios are 0.8 and 1.0667; their product is 0.8533 and its root 0.92376. For
// 1920x1080 both ratios are 1.5, so the scale is 1.5 as well.
const Screen kScreens[] = {
    {"16:9 1920x1080", {1920.0f, 1080.0f}, 1.5f},
    {"4:3 1024x768", {1024.0f, 768.0f}, 0.923760f},
    {"19.5:9 2340x1080", {2340.0f, 1080.0f}, 1.655955f},
};

class UILayout : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &test::freshScene();
        rt::registerUI(rt::Registry::global());
        canvasObject = scene->createObject("Canvas");
        canvas = canvasObject->addComponent<rt::Canvas>();
    }
    void TearDown() override {
        // The screen size is not part of the scene, and a test that sets none relies on 1280x720,
        // so it is put back here.
        rt::UI::setScreenSize(Vec2(1280.0f, 720.0f));
        rt::Engine::instance().reset();
    }

    rt::RectTransform* place(const char* name, rt::GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                             Vec2 position, Vec2 size) {
        // A null parent means the fixture's canvas.
        rt::GameObject* o = scene->createObject(name, parent ? parent : canvasObject);
        auto* rt = o->addComponent<rt::RectTransform>();
        rt->setAnchors(anchorMin, anchorMax);
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }

    rt::Scene* scene = nullptr;
    rt::GameObject* canvasObject = nullptr;
    rt::Canvas* canvas = nullptr;
};

void expectRect(const rt::Rect& actual, float x, float y, float w, float h, const char* what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, x, kTolerance) << what;
    EXPECT_NEAR(actual.y, y, kTolerance) << what;
    EXPECT_NEAR(actual.width, w, kTolerance) << what;
    EXPECT_NEAR(actual.height, h, kTolerance) << what;
}

TEST_F(UILayout, CanvasScaleBlendsWidthAndHeightEqually) {
    for (const Screen& s : kScreens) {
        rt::UI::setScreenSize(s.size);
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-4f) << s.name;
        // Canvas size is pixels divided by scale: 1024 / 0.92376 is about 1108.5 units.
        EXPECT_NEAR(canvas->size().x, s.size.x / s.scale, 0.01f) << s.name;
    }
    // Matching the width alone keeps 1280 units across any screen.
    canvas->matchWidthOrHeight = 0.0f;
    // With width alone the scale is 1024 / 1280 = 0.8, so the height is 768 / 0.8 = 960 units.
    rt::UI::setScreenSize(Vec2(1024.0f, 768.0f));
    EXPECT_NEAR(canvas->size().x, 1280.0f, 0.01f);
    EXPECT_NEAR(canvas->size().y, 960.0f, 0.01f);
}

TEST_F(UILayout, AnchorsKeepMarginsAndSizesScaleWithTheScreen) {
    // Anchor and pivot both sit in the top-right corner, so the left edge is 20 + 200 units in
    // from the right. At 1920x1080 that gives x = 1920 - 220 * 1.5 = 1590 and y = 30.
    auto* topRight = place("TopRight", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 80});
    // Its top edge is 40 + 50 units above the bottom, hence h - 90 * k once y runs down.
    auto* bottomLeft = place("BottomLeft", nullptr, {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50});
    auto* centre = place("Centre", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    // With anchors spread over the whole canvas, sizeDelta is added to the canvas size: -40 leaves
    // a margin of 20 on either side.
    auto* stretched = place("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    for (const Screen& s : kScreens) {
        // The rectangles were placed before this call, so screenRect() has to follow the current
        // size.
        rt::UI::setScreenSize(s.size);
        const float k = s.scale, w = s.size.x, h = s.size.y;
        SCOPED_TRACE(s.name);
        expectRect(topRight->screenRect(), w - 220 * k, 20 * k, 200 * k, 80 * k, "top-right");
        expectRect(bottomLeft->screenRect(), 30 * k, h - 90 * k, 100 * k, 50 * k, "bottom-left");
        expectRect(centre->screenRect(), w / 2 - 150 * k, h / 2 - 50 * k, 300 * k, 100 * k, "centre");
        expectRect(stretched->screenRect(), 20 * k, 20 * k, w - 40 * k, h - 40 * k, "stretched");
    }
}

TEST_F(UILayout, ChildrenFollowTheirParentsRectangleAndScale) {
    auto* parent = place("Parent", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // At scale 1 the 400x200 parent doubles to 800x400 around (640, 360), which puts its corner at
    // (240, 160). The child's offset of 10 and its size double too, giving (260, 180) and 100x40.
    parent->gameObject().setLocalScale(rt::Vec3(2.0f, 2.0f, 1.0f));
    auto* child = place("Child", &parent->gameObject(), {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 20});
    // Without a RectTransform an object fills its parent.
    rt::GameObject* plain = scene->createObject("Plain", &parent->gameObject());
    expectRect(parent->screenRect(), 240, 160, 800, 400, "parent");
    expectRect(child->screenRect(), 260, 180, 100, 40, "child");
    expectRect(rt::UI::screenRect(rt::uiFrame(*plain)), 240, 160, 800, 400, "plain child");
}

// Bounding box of a draw item's vertices.
rt::Rect boundsOf(const rt::DrawList& list, const rt::DrawItem& item) {
    // Starts inside out so that the first vertex sets both corners; an item without vertices would
    // give a negative size.
    Vec2 lo(1e9f), hi(-1e9f);
    for (uint32_t i = 0; i < item.vertexCount; ++i) {
        lo = glm::min(lo, list.vertices()[item.firstVertex + i].position);
        hi = glm::max(hi, list.vertices()[item.firstVertex + i].position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(UILayout, CanvasItemsAreInDesignPixelsInSortThenHierarchyOrder) {
    auto* back = place("Back", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* front = place("Front", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 80});
    back->gameObject().addComponent<rt::Image>();
    front->gameObject().addComponent<rt::Image>()->color = rt::Color(1, 0, 0, 1);
    rt::GameObject* overlayObject = scene->createObject("Overlay");
    rt::Canvas* overlay = overlayObject->addComponent<rt::Canvas>();
    overlay->sortOrder = 5;
    canvas->sortOrder = 10;
    rt::GameObject* hidden = scene->createObject("Hidden");
    // The disabled canvas keeps its child image out of the list, so four images make three items.
    hidden->addComponent<rt::Canvas>()->setEnabled(false);
    scene->createObject("Never", hidden)->addComponent<rt::Image>();
    place("OverlayImage", overlayObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10})
        ->gameObject()
        .addComponent<rt::Image>();

    // A 4:3 screen makes the two factors into the design frame differ, 1.25 across and 0.9375
    // down, so swapping them would show.
    rt::UI::setScreenSize(Vec2(1024.0f, 768.0f));
    rt::DrawList list;
    rt::UI::submitAll(list);
    list.sort();
    ASSERT_EQ(list.items().size(), 3u);
    for (const auto& item : list.items()) EXPECT_EQ(item.space, rt::DrawSpace::Canvas);
    EXPECT_EQ(list.items()[0].order, 5); // the overlay canvas sorts first despite coming later
    EXPECT_EQ(list.items()[1].order, 10);
    // The full-screen panel spans the design frame; the corner image lands where its screen rect
    // does, mapped into 1280x720.
    expectRect(boundsOf(list, list.items()[1]), 0, 0, 1280, 720, "panel");
    const rt::Rect screen = front->screenRect();
    const float sx = 1280.0f / 1024.0f, sy = 720.0f / 768.0f;
    // The corner image starts at 1024 - 220 * 0.92376 = 820.8 pixels, which is about 1026 in the
    // design frame.
    expectRect(boundsOf(list, list.items()[2]), screen.x * sx, screen.y * sy, screen.width * sx, screen.height * sy,
               "corner image");
    EXPECT_EQ(list.vertices()[list.items()[2].firstVertex].color, rt::Color(1, 0, 0, 1));
}

} // namespace
