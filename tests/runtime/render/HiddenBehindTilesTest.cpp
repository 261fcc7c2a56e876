// What opaque tiles hide is not drawn: a backdrop and a hill behind a tile floor are cut to what
// stays in view above the floor's opaque cells, and nothing else is taken from them.
#include "support/TestSupport.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using rt::Vec2;
using rt::Vec3;

rt::Sprite sprite(int w, int h, bool opaque) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = data->atlas = opaque ? "hidden/solid" : "hidden/clear";
    data->w = w;
    data->h = h;
    data->pivot = Vec2(0.0f);
    data->pixelsPerUnit = 16.0f;
    data->opaque = opaque;
    return rt::Sprite(data);
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    auto side = [&p](Vec2 from, Vec2 to) { return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x); };
    const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

bool drawnAt(const rt::DrawList& list, const rt::DrawItem& item, Vec2 p) {
    const auto& v = list.vertices();
    for (uint32_t t = 0; t + 3 <= item.vertexCount; t += 3) {
        const uint32_t i = item.firstVertex + t;
        if (insideTriangle(p, v[i].position, v[i + 1].position, v[i + 2].position)) return true;
    }
    return false;
}

class HiddenBehindTiles : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        freshScene();
    }
    void freshScene() {
        scene = &test::freshScene("hidden");
        rt::applySortingLayers(rt::Json{{"sortingLayers", {"Background", "Default", "Foreground"}}});
        camera = scene->createObject("Main Camera")->addComponent<rt::Camera>();
        camera->orthographicSize = 5.0f; // the view spans x -8.9..8.9, y -5..5
    }
    void TearDown() override {
        rt::DrawSavings::setEnabled(true);
        rt::Engine::instance().reset();
        rt::DrawList::frame().clear();
        rt::SortingLayers::setNames({});
        rt::setLogEcho(true);
    }

    rt::SpriteRenderer* addSprite(const Vec3& at, int w, int h, const std::string& layer) {
        rt::GameObject* object = scene->createObject("Sprite");
        object->setPosition(at);
        auto* r = object->addComponent<rt::SpriteRenderer>();
        r->sprite = sprite(w, h, false);
        r->sortingLayer = layer;
        return r;
    }

    /// A floor of 20 columns and 3 rows of unit cells from (-10, bottom): the columns left of
    /// x = 0 are opaque two rows up, those right of it one row up (the second row see-through),
    /// the column from x = 4 has no cells.
    rt::TileLayer* addFloor(float bottom) {
        auto* floor = scene->createObject("Floor")->addComponent<rt::TileLayer>();
        floor->gameObject().setPosition(Vec3(-10.0f, bottom, 0.0f));
        std::vector<rt::TileLayer::Cell> cells(20 * 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 20; ++x) {
                const int rowsOpaque = x < 10 ? 2 : 1;
                cells[y * 20 + x].sprite = x == 14 ? -1 : static_cast<int16_t>(y < rowsOpaque ? 0 : 1);
            }
        }
        floor->setGrid(20, 3, 1.0f, {sprite(16, 16, true), sprite(16, 16, false)}, std::move(cells));
        return floor;
    }

    /// The frame's list as a GL renderer draws it, or with quad cuts off as the software one does.
    const rt::DrawList& drawList(bool quadCuts = true) {
        rt::DrawList& list = rt::DrawList::frame();
        list.clear();
        list.setQuadCuts(quadCuts);
        rt::TileLayer::submitVisible(list, *camera);
        rt::SpriteRenderer::submitVisible(list, *camera);
        list.sort();
        list.cutCovered();
        return list;
    }

    rt::Scene* scene = nullptr;
    rt::Camera* camera = nullptr;
};

TEST_F(HiddenBehindTiles, OnlyWhatOpaqueCellsInFrontHideIsLeftOut) {
    // The view shows the floor from its second row up (y = -5): left of x = 0 that row is opaque,
    // right of it see-through, so in view only x < 0, y < -4 is hidden.
    const auto hiddenByFloor = [](Vec2 p) { return p.x < 0.0f && p.y < -4.0f; };
    const auto nothing = [](Vec2) { return false; };
    struct Case {
        const char* name;
        std::string layer;
        float floorBottom;
        float floorAlpha;
        bool savings;
        bool quadCuts;
        std::function<bool(Vec2)> hidden;
    };
    const Case cases[] = {
        {"behind the floor", "Background", -6.0f, 1.0f, true, true, hiddenByFloor},
        {"in front of the floor", "Foreground", -6.0f, 1.0f, true, true, nothing},
        {"behind a see-through floor", "Background", -6.0f, 0.5f, true, true, nothing},
        // Its bottom row starts above the view's bottom edge: below it the backdrop shows.
        {"behind a floor that does not reach the view's bottom", "Background", -4.5f, 1.0f, true, true, nothing},
        {"with the savings off", "Background", -6.0f, 1.0f, false, true, nothing},
        {"with quad cuts off", "Background", -6.0f, 1.0f, true, false, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshScene();
        rt::DrawSavings::setEnabled(c.savings);
        // A backdrop wider and taller than the view (x -12..12, y -7..7) and a hill across x = 0.
        addSprite(Vec3(-12.0f, -7.0f, 0.0f), 24 * 16, 14 * 16, c.layer);
        addSprite(Vec3(-3.0f, -5.5f, 0.0f), 6 * 16, 3 * 16, c.layer);
        addFloor(c.floorBottom)->color.a = c.floorAlpha;
        const rt::DrawList& list = drawList(c.quadCuts);
        std::vector<const rt::DrawItem*> sprites;
        for (const rt::DrawItem& item : list.items()) {
            if (item.texture == "hidden/clear" && item.sortingLayer != 1) sprites.push_back(&item);
        }
        ASSERT_EQ(sprites.size(), 2u);
        struct Picture {
            Vec2 min, max;
        };
        const Picture pictures[] = {{{-12.0f, -7.0f}, {12.0f, 7.0f}}, {{-3.0f, -5.5f}, {3.0f, -2.5f}}};
        for (int k = 0; k < 2; ++k) {
            int wrong = 0;
            // Sample points off every edge: 0.05 past a multiple of 0.1.
            for (int j = 0; j < 50; ++j) {
                for (int i = 0; i < 88; ++i) {
                    const Vec2 p(-8.75f + 0.2f * i, -4.95f + 0.2f * j);
                    const bool inPicture = p.x > pictures[k].min.x && p.x < pictures[k].max.x && p.y > pictures[k].min.y &&
                                           p.y < pictures[k].max.y;
                    wrong += drawnAt(list, *sprites[k], p) != (inPicture && !c.hidden(p));
                }
            }
            EXPECT_EQ(wrong, 0) << "sample points drawn where they should not be or missing, picture " << k;
        }
        rt::Engine::instance().reset();
    }
}

TEST_F(HiddenBehindTiles, StripsKeepTheTexelsTheWholeQuadShowedThere) {
    // The hill's texture rectangle runs 0..96 across and 48 (bottom) to 0 (top); the floor cuts it
    // at y = -4 left of x = 0, at y = -5 right of it.
    addSprite(Vec3(-3.0f, -5.5f, 0.0f), 6 * 16, 3 * 16, "Background");
    addFloor(-6.0f);
    const rt::DrawList& list = drawList();
    const auto& v = list.vertices();
    int checked = 0;
    for (const rt::DrawItem& item : list.items()) {
        if (item.texture != "hidden/clear" || item.sortingLayer != 0) continue;
        for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
            const Vec2 expected((v[i].position.x + 3.0f) * 16.0f, 48.0f - (v[i].position.y + 5.5f) * 16.0f);
            EXPECT_NEAR(v[i].uv.x, expected.x, 1e-3f) << "at " << v[i].position.x << ", " << v[i].position.y;
            EXPECT_NEAR(v[i].uv.y, expected.y, 1e-3f) << "at " << v[i].position.x << ", " << v[i].position.y;
            ++checked;
        }
    }
    EXPECT_GT(checked, 6) << "the hill was cut into strips";
}

} // namespace
