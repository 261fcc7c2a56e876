// Sprites drawn over their visible box only, and opaque sprites and tiles drawn without blending:
// what the manifest says of a sprite, and the quads the draw list gets from it.
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using rt::Vec2;
using rt::Vec3;

/// A 40 x 20 sprite cut from (100, 50) of its page whose texels other than those of the box
/// (110, 54) 20 x 12 are fully transparent, 10 pixels a unit.
rt::SpriteData trimmedData() {
    rt::SpriteData data;
    data.name = data.atlas = "cuts/page";
    data.x = 100;
    data.y = 50;
    data.w = 40;
    data.h = 20;
    data.pixelsPerUnit = 10.0f;
    data.visibleX = 110;
    data.visibleY = 54;
    data.visibleW = 20;
    data.visibleH = 12;
    return data;
}

/// The texel the whole quad of s, placed by position, rotation-free scale and pivot, shows at a
/// world point: the mapping a trimmed quad must keep.
Vec2 texelAt(const rt::SpriteData& s, Vec2 position, Vec2 scale, Vec2 at) {
    const Vec2 local = (at - position) / scale / s.size() + s.pivot; // 0..1 from the bottom left
    return Vec2(s.x + local.x * s.w, s.y + s.h - local.y * s.h);
}

class SpriteCuts : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        rt::DrawList::frame().clear();
    }
    void TearDown() override {
        rt::DrawSavings::setEnabled(true);
        rt::DrawList& list = rt::DrawList::frame();
        list.clear();
        list.setQuadCuts(true);
        rt::Engine::instance().reset();
        rt::SpriteCatalog::clear();
        rt::takeLogLines();
        rt::setLogEcho(true);
    }
};

TEST_F(SpriteCuts, ASpriteIsDrawnOverItsVisibleBoxWithTheWholeQuadsTexels) {
    struct Case {
        const char* name;
        Vec2 pivot;
        Vec2 scale;
        bool savings;
        bool quadCuts;
        bool trimmed;
    };
    const Case cases[] = {
        {"bottom-left pivot", {0.0f, 0.0f}, {1.0f, 1.0f}, true, true, true},
        {"centred, mirrored and stretched", {0.5f, 0.5f}, {-2.0f, 1.5f}, true, true, true},
        {"upside down", {0.5f, 0.0f}, {1.0f, -1.0f}, true, true, true},
        {"savings off", {0.5f, 0.5f}, {1.0f, 1.0f}, false, true, false},
        {"quad cuts off", {0.5f, 0.5f}, {1.0f, 1.0f}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::SpriteData data = trimmedData();
        data.pivot = c.pivot;
        const rt::Sprite sprite(std::make_shared<rt::SpriteData>(data));
        rt::DrawSavings::setEnabled(c.savings);
        rt::DrawList list;
        list.setQuadCuts(c.quadCuts);
        const Vec3 position(3.0f, -1.0f, 0.0f);
        list.addSprite(sprite, rt::DrawSpace::World, position, rt::Quat(1, 0, 0, 0), c.scale, rt::Color(1.0f), 0, 0);
        ASSERT_EQ(list.items().size(), 1u);
        const rt::DrawItem& item = list.items().front();
        ASSERT_EQ(item.vertexCount, 6u);
        Vec2 uvMin(1e9f), uvMax(-1e9f);
        for (uint32_t i = 0; i < 6; ++i) {
            const rt::Vertex& v = list.vertices()[item.firstVertex + i];
            const Vec2 expected = texelAt(data, Vec2(position), c.scale, v.position);
            EXPECT_NEAR(v.uv.x, expected.x, 1e-3f);
            EXPECT_NEAR(v.uv.y, expected.y, 1e-3f);
            uvMin = glm::min(uvMin, v.uv);
            uvMax = glm::max(uvMax, v.uv);
        }
        const Vec2 boxMin = c.trimmed ? Vec2(110, 54) : Vec2(100, 50);
        const Vec2 boxMax = c.trimmed ? Vec2(130, 66) : Vec2(140, 70);
        EXPECT_EQ(uvMin, boxMin) << "whole texels at the box's corners";
        EXPECT_EQ(uvMax, boxMax);
    }
}

TEST_F(SpriteCuts, OpaqueSpritesAndTilesOfFullAlphaAreDrawnWithoutBlending) {
    struct Case {
        const char* name;
        bool opaqueSprite;
        float alpha;
        bool savings;
        bool unblended;
    };
    const Case cases[] = {
        {"opaque sprite", true, 1.0f, true, true},
        {"opaque sprite, faded", true, 0.9f, true, false},
        {"sprite with see-through texels", false, 1.0f, true, false},
        {"opaque sprite, savings off", true, 1.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::DrawSavings::setEnabled(c.savings);
        auto data = std::make_shared<rt::SpriteData>();
        data->name = data->atlas = "cuts/solid";
        data->w = data->h = 16;
        data->opaque = c.opaqueSprite;
        auto clear = std::make_shared<rt::SpriteData>(*data);
        clear->atlas = "cuts/clear";
        clear->opaque = false;

        rt::DrawList list;
        list.addSprite(rt::Sprite(data), rt::DrawSpace::World, Vec3(0.0f), rt::Quat(1, 0, 0, 0), Vec2(1.0f),
                       rt::Color(1, 1, 1, c.alpha), 0, 0);
        ASSERT_EQ(list.items().size(), 1u);
        EXPECT_EQ(list.items().front().opaque, c.unblended) << "sprite";

        // A row of tiles, the sprite's and a see-through one's, from one page: the opaque run goes
        // out as an item of its own.
        rt::Engine::instance().reset();
        auto owned = std::make_unique<rt::Scene>("cuts", -1);
        rt::GameObject* cameraObject = owned->createObject("Main Camera");
        auto* camera = cameraObject->addComponent<rt::Camera>();
        camera->orthographicSize = 5.0f;
        auto* tiles = owned->createObject("Tiles")->addComponent<rt::TileLayer>();
        tiles->gameObject().setPosition(Vec3(-2.0f, 0.0f, 0.0f));
        tiles->color.a = c.alpha;
        clear->atlas = data->atlas;
        std::vector<rt::TileLayer::Cell> cells(4);
        for (int i = 0; i < 4; ++i) cells[i].sprite = static_cast<int16_t>(i == 3);
        tiles->setGrid(4, 1, 1.0f, {rt::Sprite(data), rt::Sprite(clear)}, std::move(cells));
        rt::Engine::instance().setScene(std::move(owned));
        rt::DrawList tileList;
        tiles->submit(tileList, *camera);
        std::vector<std::pair<bool, uint32_t>> items; // unblended, cells
        for (const rt::DrawItem& item : tileList.items()) items.emplace_back(item.opaque, item.vertexCount / 6);
        const std::vector<std::pair<bool, uint32_t>> expected =
            c.unblended ? std::vector<std::pair<bool, uint32_t>>{{true, 3}, {false, 1}}
                        : std::vector<std::pair<bool, uint32_t>>{{false, 4}};
        EXPECT_EQ(items, expected) << "tiles";
    }
}

TEST_F(SpriteCuts, TheCatalogueReadsOpaqueAndTrimAndRejectsATrimOutsideTheRect) {
    const fs::path dir = fs::temp_directory_path() / ("quillmoor-cuts-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "sprites.json") << R"({"pixelsPerUnit": 32, "sprites": {
        "solid": {"atlas": "page.png", "rect": [2, 2, 32, 32], "opaque": true},
        "hill": {"atlas": "page.png", "rect": [2, 40, 64, 32], "trim": [2, 51, 64, 21]},
        "plain": {"atlas": "page.png", "rect": [70, 2, 16, 16]},
        "spilling": {"atlas": "page.png", "rect": [70, 20, 16, 16], "trim": [70, 20, 17, 16]},
        "halves": {"atlas": "page.png", "rect": [90, 2, 16, 16], "trim": [90, 2, 8.5, 16]}}})";
    const auto faults = rt::SpriteCatalog::load((dir / "sprites.json").string());
    fs::remove_all(dir);

    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("'halves': trim needs"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("'spilling': trim needs"), std::string::npos) << faults[1];
    const rt::SpriteData* solid = rt::Sprite::find("solid").data();
    const rt::SpriteData* hill = rt::Sprite::find("hill").data();
    const rt::SpriteData* plain = rt::Sprite::find("plain").data();
    const rt::SpriteData* spilling = rt::Sprite::find("spilling").data();
    ASSERT_TRUE(solid && hill && plain && spilling);
    EXPECT_TRUE(solid->opaque);
    EXPECT_FALSE(hill->opaque);
    EXPECT_EQ((std::vector<int>{hill->visibleX, hill->visibleY, hill->visibleW, hill->visibleH}),
              (std::vector<int>{2, 51, 64, 21}));
    EXPECT_EQ(plain->visibleW, 0) << "no trim: drawn whole";
    EXPECT_EQ(spilling->visibleW, 0) << "a trim past the rect is not used";
}

} // namespace
