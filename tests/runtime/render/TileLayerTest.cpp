// Tile layers and parallax: which cells reach the draw list and where, what the offscreen renderer
// shows between neighbouring tiles, and how parallax layers are drawn against a moving camera.
#include "rt/core/Dump.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Template.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Offscreen.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using rt::Vec2;
using rt::Vec3;
using Rgba = std::array<uint8_t, 4>;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

rt::Sprite atlasSprite(const std::string& atlas, int x, int y, int w, int h) {
    auto data = std::make_shared<rt::SpriteData>();
    data->name = atlas + "/" + std::to_string(x) + "," + std::to_string(y);
    data->atlas = atlas;
    data->x = x;
    data->y = y;
    data->w = w;
    data->h = h;
    return rt::Sprite(data);
}

void addSolidImage(const std::string& name, int w, int h, const Rgba& colour) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), colour.begin(), colour.end());
    rt::Textures::addImage(name, w, h, std::move(rgba));
}

/// One submitted tile: its world corners, its bottom-left vertex's UV and its item's texture.
struct Quad {
    Vec2 min;
    Vec2 max;
    Vec2 bottomLeftUv;
    std::string texture;
    const rt::DrawItem* item;
};

std::vector<Quad> quadsIn(const rt::DrawList& list) {
    std::vector<Quad> quads;
    for (const rt::DrawItem& item : list.items()) {
        for (uint32_t first = item.firstVertex; first + 6 <= item.firstVertex + item.vertexCount; first += 6) {
            Quad q{Vec2(1e9f), Vec2(-1e9f), Vec2(0.0f), std::string(item.texture), &item};
            for (uint32_t i = first; i < first + 6; ++i) {
                q.min = glm::min(q.min, list.vertices()[i].position);
                q.max = glm::max(q.max, list.vertices()[i].position);
            }
            for (uint32_t i = first; i < first + 6; ++i) {
                if (list.vertices()[i].position == q.min) q.bottomLeftUv = list.vertices()[i].uv;
            }
            quads.push_back(q);
        }
    }
    return quads;
}

/// Moves its object by `step` in every lateUpdate, as a camera follower does.
class LateMover : public rt::Component {
public:
    Vec3 step{0.0f};
    void lateUpdate() override { gameObject().translate(step); }
};

class TileLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setLogEcho(false);
        rt::takeLogLines();
        rt::registerTileLayers(rt::Registry::global());
        rt::Engine::instance().reset();
        auto owned = std::make_unique<rt::Scene>("tiles", -1);
        scene = owned.get();
        cameraObject = scene->createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        camera = cameraObject->addComponent<rt::Camera>();
        camera->backgroundColor = rt::Color(0, 0, 1, 1);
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

    /// Draws frames through an offscreen renderer from now on.
    void useRenderer(int width, int height) {
        renderer = std::make_unique<rt::OffscreenRenderer>(width, height);
        ASSERT_TRUE(renderer->ready());
        rt::Engine::instance().addService(renderer->service());
    }

    /// A layer whose every cell shows palette sprite 0.
    rt::TileLayer* addFullLayer(const std::string& name, const Vec3& position, int width, int height, float cellSize,
                                rt::GameObject* parent = nullptr) {
        rt::GameObject* object = scene->createObject(name, parent);
        object->setPosition(position);
        auto* layer = object->addComponent<rt::TileLayer>();
        layer->setGrid(width, height, cellSize, {atlasSprite("tiles", 0, 0, 16, 16)},
                       std::vector<rt::TileLayer::Cell>(static_cast<size_t>(width) * height, {0}));
        return layer;
    }

    std::vector<Quad> submit(const rt::TileLayer& layer) {
        rt::DrawList& list = rt::DrawList::frame();
        list.clear();
        layer.submit(list, *camera);
        return quadsIn(list);
    }

    /// The quads of the frame just drawn whose item uses this texture.
    static std::vector<Quad> drawn(const std::string& texture) {
        std::vector<Quad> quads = quadsIn(rt::DrawList::frame());
        std::erase_if(quads, [&](const Quad& q) { return q.texture != texture; });
        return quads;
    }

    std::unique_ptr<rt::OffscreenRenderer> renderer;
    rt::Scene* scene = nullptr;
    rt::GameObject* cameraObject = nullptr;
    rt::Camera* camera = nullptr;
};

TEST_F(TileLayerTest, SubmitsExactlyTheCellsOverlappingTheView) {
    struct Case {
        const char* name;
        Vec2 cameraAt;
        float cellSize;
        int firstColumn, lastColumn, firstRow, lastRow; ///< inclusive; lastColumn < firstColumn: none
    };
    // The map covers x -20..20, y -6..6; the camera shows 3.56 units either side and 2 above and
    // below its centre.
    const Case cases[] = {
        {"cells cut by the view's edges are in", {0.5f, 0.5f}, 1.0f, 16, 24, 4, 8},
        {"cells only touching the view are out", {0.0f, 0.0f}, 1.0f, 16, 23, 4, 7},
        {"a view over the map's left end stops at column 0", {-21.0f, 0.0f}, 1.0f, 0, 2, 4, 7},
        {"a view past the map's top stops at the last row", {0.0f, 6.5f}, 1.0f, 16, 23, 10, 11},
        {"cells smaller than a unit", {0.5f, 0.5f}, 0.75f, 22, 32, 6, 11},
        {"a view away from the map submits nothing", {100.0f, 0.0f}, 1.0f, 0, -1, 0, -1},
    };
    camera->orthographicSize = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cameraObject->setPosition(Vec3(c.cameraAt, 0.0f));
        const int width = static_cast<int>(40 / c.cellSize), height = static_cast<int>(12 / c.cellSize);
        rt::TileLayer* layer = addFullLayer(c.name, {-20, -6, 0}, width, height, c.cellSize);

        std::set<std::pair<int, int>> seen;
        for (const Quad& q : submit(*layer)) {
            const Vec2 cell = (q.min - Vec2(-20, -6)) / c.cellSize;
            seen.emplace(static_cast<int>(std::lround(cell.x)), static_cast<int>(std::lround(cell.y)));
        }
        std::set<std::pair<int, int>> expected;
        for (int x = c.firstColumn; x <= c.lastColumn; ++x) {
            for (int y = c.firstRow; y <= c.lastRow; ++y) expected.emplace(x, y);
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(TileLayerTest, CoversEachCellFromTheBottomLeftWithItsFlips) {
    rt::applySortingLayers(rt::Json{{"sortingLayers", {"Background", "Default", "Foreground"}}});
    cameraObject->setPosition({4, 3, 0});
    rt::GameObject* object = scene->createObject("Ground");
    object->setPosition({3, 2, 0.5f});
    auto* layer = object->addComponent<rt::TileLayer>();
    layer->color = rt::Color(1, 0.5f, 0.25f, 1);
    layer->sortingLayer = "Foreground";
    layer->order = 3;
    // The sprite is 0.5 x 0.25 units with a centred pivot: neither matters on a tile layer.
    using Cell = rt::TileLayer::Cell;
    layer->setGrid(2, 2, 1.5f, {atlasSprite("tiles", 10, 20, 32, 16)},
                   {Cell{0, false, false}, Cell{0, true, false}, Cell{0, false, true}, Cell{0, true, true}});

    struct Expected {
        Vec2 min;
        Vec2 bottomLeftUv; ///< atlas pixels, y down: the rectangle spans x 10..42, y 20..36
    };
    const Expected expected[] = {
        {{3.0f, 2.0f}, {10, 36}}, // as drawn
        {{4.5f, 2.0f}, {42, 36}}, // flipped in x
        {{3.0f, 3.5f}, {10, 20}}, // flipped in y
        {{4.5f, 3.5f}, {42, 20}}, // both
    };
    const std::vector<Quad> quads = submit(*layer);
    ASSERT_EQ(quads.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].min, expected[i].min);
        EXPECT_EQ(quads[i].max, expected[i].min + Vec2(1.5f));
        EXPECT_EQ(quads[i].bottomLeftUv, expected[i].bottomLeftUv);
    }
    const rt::DrawItem& item = *quads.front().item;
    EXPECT_EQ(rt::SortingLayers::name(item.sortingLayer), "Foreground");
    EXPECT_EQ(item.order, 3);
    EXPECT_EQ(item.depth, 0.5f);
    EXPECT_EQ(rt::DrawList::frame().vertices()[item.firstVertex].color, layer->color);
}

TEST_F(TileLayerTest, GroupsCellsByAtlasPageInDrawingOrder) {
    cameraObject->setPosition({2, 0, 0});
    rt::GameObject* object = scene->createObject("Mixed");
    auto* layer = object->addComponent<rt::TileLayer>();
    using Cell = rt::TileLayer::Cell;
    // Cells 0, 1 and 3 from one page, cell 2 from another, cell 4 empty.
    layer->setGrid(5, 1, 1.0f, {atlasSprite("page-a", 0, 0, 8, 8), atlasSprite("page-b", 0, 0, 8, 8)},
                   {Cell{0}, Cell{0}, Cell{1}, Cell{0}, Cell{-1}});
    const std::vector<Quad> quads = submit(*layer);
    ASSERT_EQ(quads.size(), 4u);
    const char* pages[] = {"page-a", "page-a", "page-b", "page-a"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[i].texture, pages[i]) << "cell " << i;
        EXPECT_EQ(quads[i].min.x, static_cast<float>(i));
    }
    EXPECT_EQ(rt::DrawList::frame().items().size(), 3u) << "neighbours on one page share an item";
}

TEST_F(TileLayerTest, RefusesAGridThatDoesNotFitItsCells) {
    rt::TileLayer* layer = addFullLayer("Layer", {0, 0, 0}, 3, 2, 1.0f);
    rt::takeLogLines();
    layer->setGrid(3, 2, 1.0f, {atlasSprite("tiles", 0, 0, 16, 16)}, std::vector<rt::TileLayer::Cell>(5, {0}));
    EXPECT_EQ(layer->width(), 0);
    EXPECT_TRUE(submit(*layer).empty());

    layer->setGrid(2, 1, 1.0f, {atlasSprite("tiles", 0, 0, 16, 16)}, {{0}, {7}});
    EXPECT_EQ(layer->cell(1, 0).sprite, -1) << "a sprite outside the palette is left empty";
    EXPECT_EQ(submit(*layer).size(), 1u);
    EXPECT_EQ(rt::takeLogLines().size(), 2u);
}

TEST_F(TileLayerTest, NeighbouringTilesLeaveNoSeamAtAnyPlaceOrZoom) {
    // An atlas page with two 16-pixel tiles whose edge pixels repeat into a 2-pixel padding.
    std::vector<uint8_t> page;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) page.insert(page.end(), x < 20 ? kRed.begin() : kYellow.begin(), x < 20 ? kRed.end() : kYellow.end());
    }
    rt::Textures::addImage("tiles/page", 40, 20, std::move(page));
    using Cell = rt::TileLayer::Cell;
    std::vector<Cell> checkerboard;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) checkerboard.push_back({static_cast<int16_t>((x + y) % 2), x == 1, y == 2});
    }

    struct Case {
        int outputWidth, outputHeight;
        float orthographicSize;
    };
    const Case cases[] = {{1280, 720, 5.0f}, {1280, 720, 3.3f}, {1280, 720, 7.7f}, {1000, 701, 4.4f}};
    for (const Case& c : cases) {
        useRenderer(c.outputWidth, c.outputHeight);
        camera->orthographicSize = c.orthographicSize;
        rt::GameObject* object = scene->createObject("Ground");
        object->setPosition({-1.7f, -1.3f, 0});
        object->addComponent<rt::TileLayer>()->setGrid(
            4, 3, 0.93f, {atlasSprite("tiles/page", 2, 2, 16, 16), atlasSprite("tiles/page", 22, 2, 16, 16)},
            checkerboard);
        for (float shift = 0.0f; shift < 1.0f; shift += 0.137f) {
            SCOPED_TRACE(testing::Message() << c.outputWidth << "x" << c.outputHeight << " size "
                                            << c.orthographicSize << " camera x " << shift);
            cameraObject->setPosition({shift * 0.31f, shift * 0.17f, 0});
            rt::Engine::instance().frame(1 / 60.0f);
            const rt::PixelImage image = renderer->pixels();
            // The tiles' extent is where red shows; no background may show inside it.
            int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    if (image.at(x, y)[0] < 128) continue;
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
            }
            ASSERT_GT(maxX - minX, 100);
            int seamPixels = 0;
            for (int y = minY; y <= maxY; ++y) {
                for (int x = minX; x <= maxX; ++x) seamPixels += image.at(x, y)[2] > 64;
            }
            EXPECT_EQ(seamPixels, 0);
        }
        rt::Engine::instance().removeServices();
        object->setActive(false);
    }
}

class ParallaxTest : public TileLayerTest {
protected:
    void SetUp() override {
        TileLayerTest::SetUp();
        addSolidImage("sprite-page", 16, 16, kRed);
        addSolidImage("tiles", 16, 16, kYellow);
        camera->orthographicSize = 5.0f;
    }

    /// A parallax layer holding a one-cell tile layer at its origin and a one-unit sprite
    /// centred half a unit to its right.
    rt::Parallax* addLayer(const Vec3& position, Vec2 factor, Vec2 origin) {
        layerObject = scene->createObject("Far");
        layerObject->setPosition(position);
        auto* parallax = layerObject->addComponent<rt::Parallax>();
        parallax->factor = factor;
        parallax->origin = origin;
        addFullLayer("Tiles", position, 1, 1, 1.0f, layerObject);
        rt::GameObject* spriteObject = scene->createObject("Sprite", layerObject);
        spriteObject->setPosition(position + Vec3(0.5f, 0, 0));
        sprite = spriteObject->addComponent<rt::SpriteRenderer>();
        auto data = std::make_shared<rt::SpriteData>();
        data->name = "sprite";
        data->atlas = "sprite-page";
        data->w = data->h = 64;
        sprite->sprite = rt::Sprite(data);
        return parallax;
    }

    /// Where the sprite's centre and the tile's bottom-left corner were drawn this frame, or
    /// nothing when they were culled.
    std::optional<Vec2> drawnSpriteCentre() const {
        const auto quads = drawn("sprite-page");
        if (quads.size() != 1) return std::nullopt;
        return (quads[0].min + quads[0].max) * 0.5f;
    }
    std::optional<Vec2> drawnTileCorner() const {
        const auto quads = drawn("tiles");
        if (quads.size() != 1) return std::nullopt;
        return quads[0].min;
    }

    rt::GameObject* layerObject = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
};

TEST_F(ParallaxTest, DrawsItsLayerShiftedByTheCameraPerAxisAndNeverMovesIt) {
    struct Case {
        const char* name;
        Vec2 factor;
        Vec2 shift; ///< for the camera at (10, 4) and origin (2, 1)
    };
    const Case cases[] = {
        {"factor 1 moves with the world", {1.0f, 1.0f}, {0.0f, 0.0f}},
        {"factor 0 stays on the screen", {0.0f, 0.0f}, {8.0f, 3.0f}},
        {"factor 0.5 scrolls at half speed", {0.5f, 0.5f}, {4.0f, 1.5f}},
        {"each axis has its own factor", {0.25f, 1.0f}, {6.0f, 0.0f}},
    };
    useRenderer(320, 180);
    cameraObject->setPosition({10, 4, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addLayer({1, 1, 0}, c.factor, {2, 1});
        rt::Engine::instance().frame(1 / 60.0f);

        EXPECT_EQ(drawnSpriteCentre(), Vec2(1.5f, 1.0f) + c.shift);
        EXPECT_EQ(drawnTileCorner(), Vec2(1.0f, 1.0f) + c.shift);
        EXPECT_EQ(layerObject->position(), Vec3(1, 1, 0));
        EXPECT_EQ(rt::RenderPlacement::offset(sprite->gameObject()), Vec3(0.0f)) << "the shift lasts only while drawing";
        layerObject->setActive(false);
    }
}

TEST_F(ParallaxTest, CullsAndSeesItsLayerWhereItIsDrawn) {
    struct Case {
        const char* name;
        Vec3 position;
        bool drawn;
    };
    // A layer fixed on the screen (factor 0) with the camera at x = 100: it is drawn 100 units
    // to the right of where it stands.
    const Case cases[] = {
        {"standing far behind the camera, drawn in its view", {0, 0, 0}, true},
        {"standing in the camera's view, drawn far ahead of it", {100, 0, 0}, false},
    };
    useRenderer(320, 180);
    cameraObject->setPosition({100, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addLayer(c.position, {0, 0}, {0, 0});
        rt::Engine::instance().frame(1 / 60.0f);
        EXPECT_EQ(drawnSpriteCentre().has_value(), c.drawn);
        EXPECT_EQ(drawnTileCorner().has_value(), c.drawn);
        EXPECT_EQ(sprite->isVisible(), c.drawn);
        layerObject->setActive(false);
    }
}

TEST_F(ParallaxTest, FollowsACameraMovedInLateUpdateInTheSameFrame) {
    useRenderer(320, 180);
    cameraObject->addComponent<LateMover>()->step = Vec3(0.75f, 0.25f, 0);
    addLayer({0, 0, 0}, {0, 0}, {0, 0});
    for (int frame = 0; frame < 3; ++frame) {
        rt::Engine::instance().frame(1 / 60.0f);
        const auto centre = drawnSpriteCentre();
        ASSERT_TRUE(centre);
        // Drawn where the camera stands after this frame's lateUpdate, not the frame before.
        EXPECT_NEAR(centre->x - cameraObject->position().x, 0.5f, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(centre->y - cameraObject->position().y, 0.0f, 1e-5f) << "frame " << frame;
    }
}

TEST_F(ParallaxTest, AddsToTheInterpolationOffsetAndGivesItBack) {
    useRenderer(320, 180);
    cameraObject->setPosition({4, 0, 0});
    addLayer({0, 0, 0}, {0.5f, 1.0f}, {0, 0});
    rt::RenderPlacement::setOffset(layerObject, {0.25f, 0, 0});
    rt::Engine::instance().frame(1 / 60.0f);
    EXPECT_EQ(drawnTileCorner(), Vec2(0.25f + 2.0f, 0.0f));
    EXPECT_EQ(rt::RenderPlacement::offset(*layerObject), Vec3(0.25f, 0, 0));
}

TEST_F(TileLayerTest, DumpsTheGridSizeWithoutCellsAndCopiesShareIt) {
    rt::TileLayer* layer = addFullLayer("Ground", {0, 0, 0}, 400, 30, 0.5f);
    const rt::Json dumped = rt::Dump::object(layer->gameObject());
    const rt::Json& fields = dumped["components"][0]["fields"];
    EXPECT_EQ(fields["grid"], (rt::Json{{"width", 400}, {"height", 30}, {"cellSize", 0.5}}));
    EXPECT_TRUE(fields.contains("color") && fields.contains("sortingLayer") && fields.contains("order"));

    rt::GameObject* copy = rt::instantiate(rt::Template(&layer->gameObject()));
    ASSERT_TRUE(copy);
    const auto* copied = copy->getComponent<rt::TileLayer>();
    EXPECT_EQ(copied->width(), 400);
    EXPECT_EQ(copied->cell(399, 29).sprite, 0);

    rt::LoadReport report;
    rt::SceneLoader::loadDocument(
        rt::Json::parse(R"({"name": "d", "objects": [{"name": "Layer", "components": [
            {"type": "TileLayer", "fields": {"order": 2, "grid": {"width": 9, "height": 9}}},
            {"type": "Parallax", "fields": {"factor": [0.5, 0.25]}}]}]})"),
        "d.json", -1, report);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_NE(report.faults[0].line.find("TileLayer.grid"), std::string::npos) << report.faults[0];
}

} // namespace
