// Tiled maps as levels, on the fixture content in tests/data/content-tiled: meadow.tmj (a finite
// map with every kind of object, external image and collection tilesets and a Tiled template)
// and endless.tmj (infinite, base64 chunks, embedded tileset, a shifted group layer).
#include "Registration.hpp"
#include "support/TestSupport.hpp"
#include "tiled/Format.hpp"
#include "level/Foreground_Parallax.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"
#include "rt/tiled/Map.hpp"
#include "rt/ui/Selectable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using rt::Json;
using rt::Vec2;

// Joined by the compiler from two adjacent literals, so QUILLMOOR_TEST_DATA has to be defined as a
// string literal.
const std::string kContent = QUILLMOOR_TEST_DATA "/content-tiled";
const std::string kMeadow = "levels/meadow.tmj";

// Parses the file afresh on each call, so a test can edit its copy without changing what the next
// case starts from.
Json readMap(const std::string& file) {
    std::ifstream in(kContent + "/" + file);
    return Json::parse(in);
}

// Returns a reference into the given map, so edits through it change that map. It looks at the
// objects of top-level layers and does not descend into groups.
Json& objectWithId(Json& map, int id) {
    for (Json& layer : map["layers"]) {
        if (!layer.contains("objects")) continue;
        for (Json& o : layer["objects"]) {
            if (o["id"] == id) return o;
        }
    }
    // Throwing makes a wrong id in a test fail loudly instead of leaving the map unedited.
    throw std::runtime_error("no object " + std::to_string(id));
}

Json& layerNamed(Json& map, const std::string& name) {
    for (Json& layer : map["layers"]) {
        if (layer["name"] == name) return layer;
    }
    throw std::runtime_error("no layer " + name);
}

// Builds one entry of a Tiled "properties" array, which is a list of name, type and value objects
// rather than a plain key-value object.
Json property(const std::string& name, const std::string& type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }

// Collects the points of each edge collider in component order. A collider that is not a closed
// loop is reported as a failure but still returned, so the caller's comparison goes on to show its
// points.
std::vector<std::vector<Vec2>> loopsOf(const rt::GameObject& object) {
    std::vector<std::vector<Vec2>> loops;
    for (auto* edge : object.getComponents<rt::EdgeCollider>()) {
        EXPECT_TRUE(edge->loop());
        loops.push_back(edge->points());
    }
    return loops;
}

class TiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is global and outlives the fixture, which is built anew for each test, so
        // the types are registered once per process.
        static bool registered = false;
        if (!registered) {
            app::registerAll(rt::Registry::global());
            registered = true;
        }
        rt::setLogEcho(false);
        // Has to be read before boot() replaces the engine's options; TearDown boots with them
        // again.
        saved_ = rt::Engine::instance().options();
        boot(kContent);
    }

    void TearDown() override {
        rt::Engine::instance().reset();
        // Later suites get back the content folder and sprite catalogue they had.
        rt::SpriteCatalog::clear();
        rt::Engine::instance().boot(saved_);
        rt::takeLogLines();
    }

    // Starts a headless engine on the given folder and turns each line that booting or loading the
    // catalogue returns into a test failure. The sprite catalogue comes from kContent even when
    // contentDir is a copy or another spelling of it.
    void boot(const std::string& contentDir) {
        rt::Engine::instance().reset();
        rt::EngineOptions options;
        options.headless = true;
        options.contentDir = contentDir;
        for (const auto& line : rt::Engine::instance().boot(options)) ADD_FAILURE() << line;
        for (const auto& line : rt::SpriteCatalog::load(kContent + "/art/sprites.json")) ADD_FAILURE() << line;
        // Empties the log, so what booting wrote does not mix with a test's own lines.
        rt::takeLogLines();
    }

    // Loads a level as build index 1 and expects a report without a single line. The scene may
    // still be null, so callers assert on it before use.
    std::unique_ptr<rt::Scene> loadClean(const std::string& file) {
        rt::LoadReport report;
        auto scene = rt::SceneLoader::loadFile(file, 1, report);
        EXPECT_EQ(report.lines(), std::vector<std::string>());
        return scene;
    }

private:
    rt::EngineOptions saved_;
};

TEST_F(TiledMapTest, LevelIsTheFrameThenTheMapInLayerOrder) {
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "meadow");
    EXPECT_EQ(scene->buildIndex(), 1);
    std::vector<std::string> names;
    // Other tests here pick objects by their index in roots(), because the coins and flowers share
    // names; a change in this order moves those indices too.
    for (const auto* root : scene->roots()) names.push_back(root->name());
    const std::vector<std::string> expected = {
        "Player", "Main Camera", "HUD",                                                       // the frame
        "StartPoint", "Exit", "Coin", "Gate1", "Switch", "Follower", "flower", "Coin", "flower", // Things
        "Clouds",                                                                             // parallax layer
        "Ground", "Decor", "Solid Ground", "Solid Wall", "Solid Water (Water)"};
    EXPECT_EQ(names, expected);
}

TEST_F(TiledMapTest, ObjectsSitWhereTheirShapeSays) {
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    struct Case {
        size_t root;
        std::string child;
        Vec2 position;
        float rotation;
    };
    // The first number is the index in roots(): 0 to 2 are the frame, 3 to 11 the objects of
    // Things and 12 the Clouds parent.
    const Case cases[] = {
        {3, "", {1.5f, 2.0f}, 0.0f},    // point
        {4, "", {8.5f, 3.0f}, 0.0f},    // rectangle: its centre
        {5, "", {3.5f, 3.0f}, 0.0f},    // tile object with a class: bottom centre
        {6, "", {4.0f, 2.5f}, -90.0f},  // rectangle turned 90° clockwise about its top-left corner
        {9, "", {0.5f, 0.0f}, 0.0f},    // decoration: its sprite's pivot (bottom centre) on the box
        {11, "", {7.5f, 0.0f}, 0.0f},   // decoration from a Tiled template
        {12, "Cloud", {3.0f, 5.5f}, 0.0f}, // under its layer's parallax parent
    };
    for (const Case& c : cases) {
        const rt::GameObject* object = scene->roots()[c.root];
        if (!c.child.empty()) object = object->findChild(c.child);
        ASSERT_TRUE(object) << c.root;
        EXPECT_TRUE(near(Vec2(object->position()), c.position)) << object->path() << " at " << object->position().x << ", "
                                                               << object->position().y;
        // remainder folds the difference into -180 to 180 degrees, so equal turns compare equal:
        // an angle of 270 against the expected -90 gives 360, which becomes 0.
        const float z = std::remainder(object->eulerAngles().z - c.rotation, 360.0f);
        EXPECT_NEAR(z, 0.0f, 1e-3f) << object->path();
    }
    // The template's tile counts from its own tileset entry: the flower, not the ground tile.
    EXPECT_EQ(scene->roots()[11]->getComponent<rt::SpriteRenderer>()->sprite.name(), "tiledtest/flower");
    EXPECT_EQ(scene->roots()[9]->getComponent<rt::SpriteRenderer>()->sortingLayer, "Items");
    EXPECT_EQ(scene->roots()[9]->getComponent<rt::SpriteRenderer>()->order, 3);
}

TEST_F(TiledMapTest, CustomPropertiesOverrideTemplateFields) {
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    // Index 5 is the first of the two coins; findPath("Coin") could not tell them apart.
    EXPECT_EQ(scene->roots()[5]->getComponent<rt::SpriteRenderer>()->order, 5);
    // The instance's own property beats the Tiled template's; the template's other one stays.
    rt::GameObject* templateCoin = scene->roots()[10];
    // The order 7 is set on the map's object, while the radius 0.4 comes from the Tiled template
    // it uses. Both have to arrive, so properties are merged one by one and not as a whole list.
    EXPECT_EQ(templateCoin->getComponent<rt::SpriteRenderer>()->order, 7);
    EXPECT_FLOAT_EQ(templateCoin->getComponent<rt::CircleCollider>()->radius(), 0.4f);

    auto* follower = scene->findPath("Follower")->getComponent<Corvane::Ledgeworks::Foreground_Parallax>();
    ASSERT_TRUE(follower);
    // The map stores the target as an object id; the loaded component holds the scene object
    // itself.
    EXPECT_EQ(follower->player.get(), scene->findPath("Gate1")); // object-typed property
    EXPECT_FLOAT_EQ(follower->parallaxSpeed, 0.25f);
    EXPECT_TRUE(follower->xParallax);

    // A designer event written as JSON text in a string property.
    auto* button = scene->findPath("Switch")->getComponent<rt::Button>();
    ASSERT_TRUE(button);
    ASSERT_EQ(button->onClick.bindings().size(), 1u);
    // The target is a child inside the gate's template, so the reference has to resolve by path
    // after the template has been built.
    EXPECT_EQ(button->onClick.bindings()[0].target.get(), scene->findPath("Gate1/Sparks"));
    EXPECT_EQ(button->onClick.bindings()[0].op->name, "play");
}

TEST_F(TiledMapTest, MapPropertiesSetFrameParametersAndAnchors) {
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    // One map property, heroTint, feeds both the HUD sprite and the player's graphics, so both are
    // compared with this colour.
    const rt::Color tint(0.2f, 0.4f, 0.6f, 1.0f);
    auto* lives = scene->findPath("HUD/Lives")->getComponent<rt::SpriteRenderer>();
    EXPECT_EQ(lives->order, 3);
    EXPECT_NEAR(glm::distance(lives->color, tint), 0.0f, 1e-5f);
    // A parameter into a template instance of the frame goes through its overrides.
    EXPECT_NEAR(glm::distance(scene->findPath("Player/Graphics")->getComponent<rt::SpriteRenderer>()->color, tint), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(scene->findPath("Main Camera")->getComponent<rt::Camera>()->orthographicSize, 6.5f);
    // Anchored on the start point, with the offset; the frame's own depth stays.
    EXPECT_EQ(scene->findPath("Player")->position(), rt::Vec3(1.5f, 2.5f, -1.0f));
    // The start point is at (1.5, 2). The camera lands on it without an offset, while the player
    // stands 0.5 higher.
    EXPECT_EQ(scene->findPath("Main Camera")->position(), rt::Vec3(1.5f, 2.0f, 0.0f));
}

TEST_F(TiledMapTest, TileLayersKeepTheirGridLookAndParallax) {
    rt::LoadReport report;
    // The scene's tile layers hold palette indices, and the sprite names behind them are read from
    // this separate conversion of the same map. Both have to number the palette alike.
    const auto conversion = rt::TiledMap::convert(kMeadow, report);
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    // Gives the sprite name of a cell, or "" for an empty one, which has a negative index. That
    // check must come before the cast to size_t, which would turn -1 into a huge index.
    auto spriteAt = [&](size_t layer, int x, int y) -> std::string {
        const auto* tiles = scene->findPath(conversion.tileLayers[layer].name)->getComponent<rt::TileLayer>();
        const int index = tiles->cell(x, y).sprite;
        return index < 0 ? "" : conversion.tileLayers[layer].palette[size_t(index)];
    };

    const rt::GameObject* ground = scene->findPath("Ground");
    const auto* groundTiles = ground->getComponent<rt::TileLayer>();
    ASSERT_TRUE(groundTiles);
    EXPECT_EQ(groundTiles->width(), 10);
    EXPECT_EQ(groundTiles->height(), 6);
    EXPECT_EQ(ground->position(), rt::Vec3(0.0f));
    EXPECT_EQ(spriteAt(0, 0, 0), "tiledtest/ground"); // row 0 is the bottom row
    EXPECT_EQ(spriteAt(0, 2, 1), "tiledtest/slope_up");
    EXPECT_EQ(spriteAt(0, 5, 0), "tiledtest/water");
    EXPECT_EQ(spriteAt(0, 0, 5), "");
    EXPECT_EQ(groundTiles->sortingLayer, "Default");
    EXPECT_FALSE(ground->getComponent<rt::Parallax>());

    const rt::GameObject* decor = scene->findPath("Decor");
    const auto* decorTiles = decor->getComponent<rt::TileLayer>();
    // A tile is 64 pixels and one world unit: 32 / 64 = 0.5 and 64 / 64 = 1. Tiled's y axis points
    // down, so moving up needs a negative offset in the file.
    EXPECT_TRUE(near(Vec2(decor->position()), {0.5f, 1.0f})); // offsetx 32 px right, offsety 64 px up
    // Colour bytes 128 and 64 give 128 / 255 = 0.502 and 64 / 255 = 0.251; the tolerance covers
    // that rounding. The layer's look is carried in one colour, with its transparency as alpha
    // 0.5.
    EXPECT_NEAR(glm::distance(decorTiles->color, rt::Color(1.0f, 0.502f, 0.251f, 0.5f)), 0.0f, 1e-3f);
    EXPECT_EQ(decorTiles->sortingLayer, "Far");
    EXPECT_EQ(decorTiles->order, 2);
    EXPECT_EQ(spriteAt(1, 1, 2), "tiledtest/flower");
    // Flip flags are kept per cell next to the sprite index, so a mirrored tile shares its palette
    // entry with the plain one.
    EXPECT_TRUE(decorTiles->cell(1, 2).flipX);
    EXPECT_FALSE(decorTiles->cell(1, 2).flipY);
    const auto* parallax = decor->getComponent<rt::Parallax>();
    ASSERT_TRUE(parallax);
    EXPECT_EQ(parallax->factor, Vec2(0.5f, 0.5f));
    EXPECT_EQ(parallax->origin, Vec2(5.0f, 3.0f)); // the map's parallax origin in world units

    const auto* clouds = scene->findPath("Clouds")->getComponent<rt::Parallax>();
    ASSERT_TRUE(clouds);
    // The two axes have their own factors: the clouds lag sideways only and follow the map fully
    // in height.
    EXPECT_EQ(clouds->factor, Vec2(0.5f, 1.0f));
}

TEST_F(TiledMapTest, SolidCellsBecomeStaticLoopsPerTagAndLayer) {
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    struct Case {
        std::string name, tag, layer;
        std::vector<std::vector<Vec2>> loops;
    };
    // Points run counter-clockwise with the solid on the left. Water from x = 5 to 7 has its own
    // tag and layer, so it splits the ground into two loops. The slope cell at (2, 1) gives the
    // diagonal between (3, 2) and (2, 1).
    const Case cases[] = {
        // The slope cell merges into the flat ground it stands on.
        {"Solid Ground", "Ground", "Ground", {{{0, 0}, {5, 0}, {5, 2}, {3, 2}, {2, 1}, {0, 1}}, {{7, 0}, {10, 0}, {10, 1}, {7, 1}}}},
        {"Solid Wall", "Wall", "Ground", {{{8, 2}, {10, 2}, {10, 4}, {8, 4}}}},
        {"Solid Water (Water)", "Water", "Water", {{{5, 0}, {7, 0}, {7, 1}, {5, 1}}}},
    };
    for (const Case& c : cases) {
        const rt::GameObject* object = scene->findPath(c.name);
        ASSERT_TRUE(object) << c.name;
        EXPECT_EQ(object->tag(), c.tag);
        EXPECT_EQ(object->layer(), rt::Layers::byName(c.layer));
        EXPECT_FALSE(object->getComponent<rt::Body>()) << "ground is static";
        // An exact comparison: the order of the loops, their first points and their direction all
        // count, not just the area covered.
        EXPECT_EQ(loopsOf(*object), c.loops) << c.name;
    }
}

TEST_F(TiledMapTest, ACrateComesToRestOnTheGround) {
    auto scene = loadClean(kMeadow);
    ASSERT_TRUE(scene);
    rt::GameObject* crate = scene->createObject("Crate");
    // The crate starts at y = 3 above the flat ground between x = 0 and 2, clear of the slope that
    // begins at x = 2.
    crate->setLocalPosition({0.5f, 3.0f, 0.0f});
    crate->addComponent<rt::Body>();
    crate->addComponent<rt::BoxCollider>()->setSize({0.5f, 0.5f});
    // The scene takes over ownership here; the crate pointer stays usable because the engine keeps
    // the scene alive until the reset in TearDown.
    rt::Engine::instance().setScene(std::move(scene));
    rt::Engine::instance().addService(rt::makePhysicsService());
    // 120 steps of 1/60 s are two seconds, enough to fall from 3 and settle. The crate is 0.5
    // high, so its centre rests 0.25 above the ground: 1 + 0.25 = 1.25.
    for (int i = 0; i < 120; ++i) rt::Engine::instance().frame(1.0f / 60.0f);
    EXPECT_NEAR(crate->position().y, 1.25f, 0.02f); // on top of the ground row, whose top is y = 1
}

TEST_F(TiledMapTest, EndlessMapLoadsChunksGroupOffsetsAndAnEmbeddedTileset) {
    auto scene = loadClean("levels/endless.tmj");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "Endless"); // the map's "name" property
    const rt::GameObject* floor = scene->findPath("Floor");
    ASSERT_TRUE(floor);
    // Only the used cells, x -4..1 of the bottom row, lifted two tiles by the group's offset.
    EXPECT_TRUE(near(Vec2(floor->position()), {-4.0f, 2.0f}));
    // x from -4 to 1 is six cells. An infinite map is stored in chunks, so without trimming the
    // layer would have the size of whole chunks.
    EXPECT_EQ(floor->getComponent<rt::TileLayer>()->width(), 6);
    EXPECT_EQ(floor->getComponent<rt::TileLayer>()->height(), 1);
    // The collider has to move with the layer it belongs to: the group's offset of two tiles puts
    // the row between y = 2 and 3, and six cells from x = -4 end at x = 2.
    const std::vector<std::vector<Vec2>> ground = {{{-4, 2}, {2, 2}, {2, 3}, {-4, 3}}};
    EXPECT_EQ(loopsOf(*scene->findPath("Solid Ground")), ground);
    EXPECT_TRUE(near(Vec2(scene->findPath("StartPoint")->position()), {-3.0f, 4.0f}));
    // The start point at (-3, 4) plus the player's offset of 0.5 upwards. The anchor works on the
    // position after the group's offset.
    EXPECT_TRUE(near(Vec2(scene->findPath("Player")->position()), {-3.0f, 4.5f}));
}

// One edit to a fresh copy of the meadow map and the checks on what it converts to. Unlike
// FaultCase, these edits have to convert without a fault line.
struct VariantCase {
    const char* name;
    std::function<void(Json&)> change;
    std::function<void(const rt::TiledMap::MapConversion&)> check;
};

TEST_F(TiledMapTest, MapVariantsConvert) {
    // Finds the scene entry made from a Tiled object by its id, since names may be missing or
    // shared. An unknown id gives a null value, on which the comparisons of fields below fail.
    auto entryOf = [](const rt::TiledMap::MapConversion& c, int id) -> Json {
        for (const auto& o : c.origins) {
            if (o.id == id) return o.entry;
        }
        return nullptr;
    };
    const VariantCase cases[] = {
        {"ClassKeyOfNewerTiled",
         [](Json& m) {
             // Newer Tiled files may write an object's class under "class" instead of "type". The
             // old key is erased, so only the new one can lead to the template.
             Json& o = objectWithId(m, 5);
             o.erase("type");
             o["class"] = "tiled/switch";
         },
         [&](const auto& c) { EXPECT_EQ(entryOf(c, 5)["template"], "templates/tiled/switch.json"); }},
        {"FlippedDecorationStillCoversItsBox",
         // The ground sprite's pivot is its bottom-left corner: mirrored, it stands at the right edge.
         [](Json& m) { objectWithId(m, 7)["gid"] = 0x80000000u | 1u; },
         [&](const auto& c) {
             // The top bit of a gid is Tiled's horizontal flip flag, and the rest is tile 1. A
             // scale of -1 mirrors about the pivot, so from x = 1 the sprite reaches back to 0 and
             // fills the same box as before.
             EXPECT_EQ(entryOf(c, 7)["position"], Json::array({1.0, 0.0}));
             EXPECT_EQ(entryOf(c, 7)["scale"], Json::array({-1.0, 2.0}));
         }},
        {"UnnamedClassObjectGetsNoName",
         [](Json&) {},
         [&](const auto& c) {
             // Without a name in the entry, the object takes the one its template gives, as with
             // the coins called "Coin" in the scene. A name written on the map is passed on.
             EXPECT_FALSE(entryOf(c, 3).contains("name"));
             EXPECT_EQ(entryOf(c, 4)["name"], "Gate1");
         }},
        {"SceneNameFromTheMapFile", [](Json&) {}, [](const auto& c) { EXPECT_EQ(c.document["name"], "meadow"); }},
    };
    for (const VariantCase& v : cases) {
        SCOPED_TRACE(v.name);
        Json map = readMap(kMeadow);
        v.change(map);
        rt::LoadReport report;
        const auto conversion = rt::TiledMap::convert(map, kMeadow, report);
        EXPECT_EQ(report.lines(), std::vector<std::string>());
        v.check(conversion);
    }
}

// One edit that breaks the meadow map and a line it must cause. The edit may cause other lines as
// well, so the list is searched rather than compared.
struct FaultCase {
    const char* name;
    std::function<void(Json&)> change;
    std::string line; ///< a fault line that must appear (whole line, or its start when it ends in "...")
    // Whether the conversion still counts as ok. A bad layer, object or property is reported and
    // the rest carries on; false is for faults of the map as a whole, such as its tile shape or
    // size.
    bool readable = true;
};

TEST_F(TiledMapTest, BadMapsGiveOneLineNamingFileAndPlace) {
    const Json bareTileset = {{"firstgid", 20},
                              {"name", "bare"},
                              {"tilecount", 1},
                              {"tiles", Json::array({{{"id", 0}, {"properties", Json::array({property("shape", "string", "round")})}}})}};
    const FaultCase cases[] = {
        {"TileWithoutTileset",
         [](Json& m) { layerNamed(m, "Ground")["data"][53] = layerNamed(m, "Ground")["data"][54] = 99; },
         "levels/meadow.tmj: layer Ground cell (3, 5): tile 99 has no tileset (and 1 more cells)"},
        {"DataOfTheWrongLength", [](Json& m) { layerNamed(m, "Ground")["data"].erase(0); },
         "levels/meadow.tmj: layer Ground: data has 59 cells, expected 10 x 6 = 60"},
        {"CompressedData",
         [](Json& m) {
             Json& l = layerNamed(m, "Ground");
             l["encoding"] = "base64";
             l["compression"] = "zlib";
             l["data"] = "eJwDAAAAAAE=";
         },
         "levels/meadow.tmj: layer Ground: tile data is compressed (zlib); save the layer uncompressed..."},
        {"RotatedTile", [](Json& m) { layerNamed(m, "Ground")["data"][50] = 0x20000001u; },
         "levels/meadow.tmj: layer Ground cell (0, 5): tile 1 is rotated (diagonal flip)..."},
        {"TilesNotSquare", [](Json& m) { m["tileheight"] = 32; },
         "levels/meadow.tmj: tiles must be square (one tile is one world unit), got 64 x 32 pixels", false},
        {"NegativeLayerSize", [](Json& m) { layerNamed(m, "Ground")["width"] = -3; },
         "levels/meadow.tmj: layer Ground: has a negative size -3 x 6"},
        {"HugeLayer",
         [](Json& m) {
             layerNamed(m, "Ground")["width"] = 100000;
             layerNamed(m, "Ground")["height"] = 100000;
         },
         "levels/meadow.tmj: layer Ground: is too large (100000 x 100000 cells; at most 4000000)"},
        {"HugeMap", [](Json& m) { m["width"] = 5000, m["height"] = 5000; },
         "levels/meadow.tmj: map size 5000 x 5000 is out of range (at most 4000000 cells)", false},
        {"MissingTileset", [](Json& m) { m["tilesets"][0]["source"] = "../tilesets/none.tsj"; },
         "levels/meadow.tmj: tileset: tilesets/none.tsj: cannot be read (missing file?)"},
        {"TilesetOutsideTheContent", [](Json& m) { m["tilesets"][0]["source"] = "../../../elsewhere.tsj"; },
         "levels/meadow.tmj: tileset ../../../elsewhere.tsj: expected a file inside the content folder, got '../../../elsewhere.tsj'"},
        {"TileWithoutSprite",
         [&](Json& m) {
             m["tilesets"].push_back(bareTileset);
             layerNamed(m, "Decor")["data"][0] = 20;
         },
         "levels/meadow.tmj: layer Decor cell (0, 0): tile 20 (tileset 'bare' id 0) has no 'sprite' property"},
        {"UnknownTileShape", [&](Json& m) { m["tilesets"].push_back(bareTileset); },
         "levels/meadow.tmj: tileset 'bare' tile 0: property 'shape': expected full, slopeUp or slopeDown, got 'round'"},
        {"ClassNamingNoTemplate", [](Json& m) { objectWithId(m, 3)["type"] = "tiled/nothing"; },
         "levels/meadow.tmj: object 3 (tiled/nothing): class 'tiled/nothing' names no template (templates/tiled/nothing.json is missing)"},
        {"ObjectOutsideTheMap", [](Json& m) { objectWithId(m, 2)["x"] = 5000; },
         "levels/meadow.tmj: object 2 \"Exit\": lies outside the map..."},
        {"ReferenceToAnUnnamedObject",
         [](Json& m) { objectWithId(m, 6)["properties"][1]["value"] = 3; },
         "levels/meadow.tmj: object 6 \"Follower\" (tiled/follower): property 'Foreground_Parallax.player': object property: "
         "object 3 (tiled/coin) has no name to be found by; give it one"},
        {"ReferenceToAMissingObject", [](Json& m) { objectWithId(m, 6)["properties"][1]["value"] = 77; },
         "levels/meadow.tmj: object 6 \"Follower\" (tiled/follower): property 'Foreground_Parallax.player': object property: "
         "no object 77 on this map"},
        {"MissingTiledTemplate", [](Json& m) { objectWithId(m, 8)["template"] = "../objects/none.tj"; },
         "levels/meadow.tmj: object 8: template objects/none.tj: cannot be read (missing file?)"},
        {"BadColourProperty", [](Json& m) { m["properties"][0]["value"] = "red"; },
         "levels/meadow.tmj: map property 'heroTint': color property: expected a colour \"#AARRGGBB\", got \"red\""},
        {"UnknownMapProperty", [](Json& m) { m["properties"].push_back(property("livez", "int", 2)); },
         "levels/meadow.tmj: map property 'livez': not frame, name or a parameter of levels/frame.json (heroTint, lives, zoom)"},
        {"RequiredObjectMissing", [](Json& m) { objectWithId(m, 2)["name"] = "Exut"; },
         "levels/meadow.tmj: no object named \"Exit\" (the exit portal)"},
        {"MissingFrame", [](Json& m) { m["properties"].push_back(property("frame", "string", "levels/noframe.json")); },
         "levels/meadow.tmj: frame: levels/noframe.json: cannot be read (missing file?)"},
        {"UnknownLayerProperty",
         [](Json& m) { layerNamed(m, "Ground")["properties"] = Json::array({property("sortingLayr", "string", "Far")}); },
         "levels/meadow.tmj: layer Ground: property 'sortingLayr' is not one of sortingLayer, order"},
        {"UnknownSortingLayer", [](Json& m) { layerNamed(m, "Decor")["properties"][1]["value"] = "Nowhere"; },
         "levels/meadow.tmj: layer Decor: property 'sortingLayer': 'Nowhere' is not a sorting layer of project.json"},
        // The ground would be laid out on the layer's rows, not the map's.
        {"LayerOfAnotherSizeThanTheMap",
         [](Json& m) {
             Json& ground = layerNamed(m, "Ground");
             ground["width"] = 9;
             ground["data"].erase(ground["data"].begin(), ground["data"].begin() + 6);
         },
         "levels/meadow.tmj: layer Ground: is 9 x 6 cells, the map 10 x 6"},
        // Finite as a double, infinite as a float.
        {"RotationPastOneTurn", [](Json& m) { objectWithId(m, 3)["rotation"] = 1e308; },
         "levels/meadow.tmj: object 3 (tiled/coin): \"rotation\" must be degrees from -360 to 360, got 1e+308"},
        {"LayerOffsetFarOut", [](Json& m) { layerNamed(m, "Ground")["offsetx"] = 1e300; },
         "levels/meadow.tmj: layer Ground: \"offsetx\" must be a number of pixels from -1000000 to 1000000"},
        {"ParallaxFarOut", [](Json& m) { layerNamed(m, "Clouds")["parallaxx"] = 1e39; },
         "levels/meadow.tmj: layer Clouds: \"parallaxx\" must be a number from -100 to 100"},
        {"ClassThatIsNotText", [](Json& m) { objectWithId(m, 3)["type"] = 7; },
         "levels/meadow.tmj: object 3: \"type\" must be a template name, got 7"},
        {"IdOfAnotherObject", [](Json& m) { objectWithId(m, 7)["id"] = 3; },
         "levels/meadow.tmj: object 3: \"id\" 3 is another object's too"},
        {"NegativeId", [](Json& m) { objectWithId(m, 7)["id"] = -4; },
         "levels/meadow.tmj: object -4: \"id\" must be a whole number from 1, got -4"},
        {"OrderPastAnInt",
         [](Json& m) { layerNamed(m, "Ground")["properties"] = Json::array({property("order", "int", 4294967297)}); },
         "levels/meadow.tmj: layer Ground: property 'order' must be a 32-bit whole number"},
        {"TwoStartPoints", [](Json& m) { objectWithId(m, 7)["name"] = "StartPoint"; },
         "levels/meadow.tmj: 2 objects named \"StartPoint\" (the start point); the level has one"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        Json map = readMap(kMeadow);
        c.change(map);
        rt::LoadReport report;
        const auto conversion = rt::TiledMap::convert(map, kMeadow, report);
        EXPECT_EQ(conversion.ok, c.readable);
        const bool prefix = c.line.size() > 3 && c.line.compare(c.line.size() - 3, 3, "...") == 0;
        const std::string wanted = prefix ? c.line.substr(0, c.line.size() - 3) : c.line;
        const auto lines = report.lines();
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return prefix ? line.rfind(wanted, 0) == 0 : line == wanted;
        });
        EXPECT_TRUE(found) << ::testing::PrintToString(report.faults);
        // The rest of a readable map still converts.
        if (c.readable) {
            EXPECT_FALSE(conversion.tileLayers.empty());
        }
    }
}

TEST_F(TiledMapTest, LoaderFaultsNameTheTiledObject) {
    Json map = readMap(kMeadow);
    // Added to the coin's own list, whereas the next line replaces the gate's whole list. Both
    // fields are misspelt, so the conversion passes them on and the scene loader finds them.
    objectWithId(map, 3)["properties"].push_back(property("SpriteRenderer.ordr", "int", 1));
    objectWithId(map, 4)["properties"] = Json::array({property("Sparks/ParticleEffect.durration", "float", 1.0)});
    // A name that reads like the end of a quoted path.
    objectWithId(map, 5)["name"] = "Keepers': Switch";
    objectWithId(map, 5)["properties"] = Json::array({property("Button.interactible", "bool", true)});
    rt::LoadReport report;
    // Covers both stages, converting the map and building the scene from the result. The faults of
    // the second stage refer to scene paths and have to be turned back into Tiled objects.
    auto scene = rt::TiledMap::load(map, kMeadow, -1, report);
    ASSERT_TRUE(scene);
    // Two coins share the path "Coin"; the line names the one that has the typo.
    const std::vector<std::string> expected = {
        "levels/meadow.tmj: object 3 (tiled/coin): field 'SpriteRenderer.ordr': expected a field of rt::SpriteRenderer",
        "levels/meadow.tmj: object 4 \"Gate1\" (tiled/gate) child 'Sparks': field 'ParticleEffect.durration': expected a "
        "field of rt::ParticleEffect",
        "levels/meadow.tmj: object 5 \"Keepers': Switch\" (tiled/switch): field 'Button.interactible': expected a field of "
        "rt::Button",
    };
    // The complete list is compared: three typos give three lines in map order, with no follow-up
    // faults.
    EXPECT_EQ(report.lines(), expected);
    // Besides the text, the fault carries the Tiled id, which tells two objects with the same path
    // apart.
    EXPECT_EQ(report.faults[0].originId, 3);
}

// Faults are renamed from their parts, whatever their message says.
TEST_F(TiledMapTest, FaultsAreNamedFromTheirPartsNotTheirText) {
    rt::LoadReport conversionReport;
    // inMapTerms looks ids and names up in this conversion, so it must be of the same map that the
    // faults below claim to come from.
    const auto conversion = rt::TiledMap::convert(kMeadow, conversionReport);
    ASSERT_TRUE(conversionReport.ok());
    struct Case {
        const char* name;
        rt::LoadFault fault;
        std::string line;
    };
    // Each fault lists its file, object path, field, Tiled id, message and finished line.
    // "reworded" stands in the finished line to prove that a new one is built from the other
    // parts. Id 8 picks the second coin, and id 0 with a path means an object of the frame. A
    // fault of another file, or one without a path, keeps its line, even where an id is given.
    const Case cases[] = {
        {"MapObjectChild",
         {kMeadow, "Gate1/Sparks", "ParticleEffect.rate", 4, "wants a rate of 0 or more", "reworded"},
         "levels/meadow.tmj: object 4 \"Gate1\" (tiled/gate) child 'Sparks': field 'ParticleEffect.rate': wants a rate of "
         "0 or more"},
        {"SecondOfTwoCoins",
         {kMeadow, "Coin", "", 8, "is upside down", "reworded"},
         "levels/meadow.tmj: object 8 (tiled/coin): is upside down"},
        {"UnderAParallaxParent",
         {kMeadow, "Clouds/Cloud", "SpriteRenderer.order", 9, "expected a whole number", "reworded"},
         "levels/meadow.tmj: object 9 \"Cloud\": field 'SpriteRenderer.order': expected a whole number"},
        {"FrameObject",
         {kMeadow, "HUD/Lives", "SpriteRenderer.order", 0, "expected a whole number", "reworded"},
         "levels/meadow.tmj: frame levels/frame.json object 'HUD/Lives' field 'SpriteRenderer.order': expected a whole "
         "number"},
        {"TemplateFileKeepsItsLine", {"templates/tiled/coin.json", "Coin", "x", 3, "m", "templates/tiled/coin.json: as is"},
         "templates/tiled/coin.json: as is"},
        {"WholeDocumentKeepsItsLine", {kMeadow, "", "settings", 0, "m", "levels/meadow.tmj: as is"},
         "levels/meadow.tmj: as is"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::tiled::inMapTerms(conversion, c.fault).line, c.line) << c.name;
    }
}

TEST_F(TiledMapTest, ChunksAtTheEndsOfTheWholeNumbersLieTooFarOut) {
    const std::pair<Json, std::string> cases[] = {
        {Json(INT64_MIN), "levels/endless.tmj: layer World/Floor chunk: lies too far out"},
        {Json(INT64_MAX), "levels/endless.tmj: layer World/Floor chunk: lies too far out"},
        {Json(uint64_t(UINT64_MAX)), "levels/endless.tmj: layer World/Floor chunk: needs whole-number \"x\" and \"y\""},
    };
    for (const auto& [x, line] : cases) {
        SCOPED_TRACE(x.dump());
        Json map = readMap("levels/endless.tmj");
        map["layers"][0]["layers"][0]["chunks"][0]["x"] = x;
        rt::LoadReport report;
        const auto conversion = rt::TiledMap::convert(map, "levels/endless.tmj", report);
        EXPECT_EQ(report.lines(), std::vector<std::string>{line});
        ASSERT_EQ(conversion.tileLayers.size(), 1u) << "the other chunk still loads";
    }
}

TEST_F(TiledMapTest, AFrameWhoseOverridesAreNoObjectFailsOnlyItsParameter) {
    const fs::path content = fs::path(test::tempDir()) / "content";
    fs::remove_all(content);
    fs::copy(kContent, content, fs::copy_options::recursive);
    Json frame = readMap("levels/frame.json");
    frame["objects"][0]["overrides"] = 5;
    std::ofstream(content / "levels/frame.json") << frame.dump();
    boot(content.string());
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadFile(kMeadow, 1, report);
    EXPECT_TRUE(scene) << "the level still loads";
    const auto lines = report.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "levels/meadow.tmj: frame levels/frame.json parameter 'heroTint': target "
                        "'Player/Graphics/SpriteRenderer.color': the frame object's \"overrides\" is not an object"),
              lines.end())
        << ::testing::PrintToString(lines);
}

TEST_F(TiledMapTest, UnreadableMapsAreOneFault) {
    // Ends in the middle of the layers array, so the parser runs out of text.
    const std::string broken = test::writeTempFile("broken.tmj", "{\"width\": 10, \"layers\": [");
    rt::LoadReport report;
    EXPECT_FALSE(rt::TiledMap::load(broken, -1, report));
    ASSERT_EQ(report.faults.size(), 1u);
    // Compared up to the word "byte" only; the position and the parser's own wording after it are
    // left open.
    EXPECT_EQ(report.faults[0].line.rfind(broken + ": not valid JSON at byte", 0), 0u) << report.faults[0];

    rt::LoadReport missing;
    // A missing file ends as a null scene with one line in the report, not as an exception.
    EXPECT_FALSE(rt::SceneLoader::loadFile("levels/none.tmj", -1, missing));
    EXPECT_EQ(missing.lines(), std::vector<std::string>{"levels/none.tmj: cannot be read (missing file?)"});
}

// The map, its tilesets and its Tiled templates are found whatever spelling names the content
// folder, and a tileset in a sibling folder stays outside it.
TEST_F(TiledMapTest, ContentFolderMayBeSpelledAnyWay) {
    // The absolute path without "." or ".." parts, from which the other spellings are derived.
    const fs::path content = fs::absolute(kContent).lexically_normal();
    const fs::path link = fs::path(test::tempDir()) / "linked-content";
    // Creating the link fails if one is left from an earlier run. remove deletes the link itself,
    // not the folder it points to.
    fs::remove(link);
    fs::create_directory_symlink(content, link);
    struct Case {
        std::string folder;
        std::string map; ///< as loadFile is given it
    };
    // The folder and the map are spelled independently: with and without a closing slash,
    // relative, absolute and through a link. In the last two cases one of them goes through the
    // link and the other does not, so comparing the texts alone would place the map outside the
    // folder.
    const Case cases[] = {
        {content.string() + "/", kMeadow},
        {fs::relative(content, fs::current_path()).string(), kMeadow},
        {fs::relative(content, fs::current_path()).string() + "/", (content / kMeadow).string()},
        {link.string(), kMeadow},
        {link.string() + "/", (content / kMeadow).string()}, // the map by its real path
        {content.string(), (link / kMeadow).string()},      // the map through the link
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " with " + c.map);
        // Each round restarts the engine, because the content folder is one of its boot options.
        boot(c.folder);
        rt::LoadReport report;
        auto scene = rt::SceneLoader::loadFile(c.map, 1, report);
        ASSERT_TRUE(scene);
        EXPECT_EQ(report.lines(), std::vector<std::string>());
        // The scene's file has to be the same short name in each case, since fault lines are built
        // from it.
        EXPECT_EQ(scene->file(), kMeadow) << "named relative to the folder";

        Json map = readMap(kMeadow);
        // Tileset paths start at the map's folder: the first ".." leaves levels, the second leaves
        // content-tiled, and the rest leads into the folder next to it.
        map["tilesets"][0]["source"] = "../../content/templates/coin.json";
        rt::LoadReport outside;
        rt::TiledMap::convert(map, c.map, outside);
        const std::string refused = "levels/meadow.tmj: tileset ../../content/templates/coin.json: expected a file inside "
                                    "the content folder, got '../../content/templates/coin.json'";
        // Only the first line is compared, because a map that has lost a tileset can go on to
        // report the tiles that needed it.
        EXPECT_EQ(outside.lines().front(), refused);
    }
}

// Every JSON value of the map, by pointer, so a mutation can reach any of them.
void collectPointers(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    // The value itself goes in before its children, so the list starts with the empty pointer,
    // which stands for the whole document.
    out.push_back(at);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) collectPointers(it.value(), at / it.key(), out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) collectPointers(j[i], at / i, out);
    }
}

TEST_F(TiledMapTest, BrokenMapsNeverCrashAndEveryLineNamesItsFile) {
    // Kept as text for the cuts below and parsed once for the edits after them.
    const std::string text = [] {
        std::ifstream in(kContent + "/" + kMeadow);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Cuts at steps of a fortieth of the text, starting with an empty file. The text must have at
    // least 40 bytes, or the step would be 0 and the loop would not advance.
    for (size_t cut = 0; cut < text.size(); cut += text.size() / 40) {
        const std::string file = test::writeTempFile("cut.tmj", text.substr(0, cut));
        rt::LoadReport report;
        EXPECT_FALSE(rt::TiledMap::load(file, -1, report)) << cut;
        // Broken text is one fault of the whole file; nothing after the parse may add to it.
        EXPECT_EQ(report.faults.size(), 1u) << cut;
    }

    const Json original = Json::parse(text);
    std::vector<Json::json_pointer> pointers;
    collectPointers(original, Json::json_pointer(), pointers);
    // Values of wrong types and awkward sizes: 1e12 and 4294967295 do not fit a signed 32-bit int,
    // "[1," looks like the start of JSON, and the empty array and object lack what a reader
    // expects inside.
    const Json replacements[] = {nullptr, -1, 0, 1e12, 4294967295u, "x", "[1,", Json::array(), Json::object(), true, 0.5,
                                 Json::array({-5, "y"})};
    // The fixed seed makes a failing round repeatable. The standard fixes the numbers of mt19937
    // but not those of its distributions, hence the plain remainders below.
    std::mt19937 random(77);
    for (int round = 0; round < 400; ++round) {
        Json map = original;
        for (int edit = 0; edit < 3; ++edit) {
            const auto& at = pointers[random() % pointers.size()];
            // The pointers come from the untouched map, so an earlier edit in the same round may
            // have removed this place or put a plain value above it.
            if (!map.contains(at)) continue;
            // About one edit in four deletes a key instead of replacing a value. The whole
            // document has no parent to be deleted from, so the empty pointer goes to the
            // replacement branch, where even the root can be overwritten.
            if (random() % 4 == 0 && !at.empty()) {
                Json& parent = map[at.parent_pointer()];
                // Only object keys are erased; when the parent is an array, the edit leaves the
                // map as it is.
                if (parent.is_object()) parent.erase(at.back());
            } else {
                map[at] = replacements[random() % std::size(replacements)];
            }
        }
        rt::LoadReport report;
        // Whether a scene comes back does not matter here. The load has to return without
        // crashing, and the lines it reports are checked for the file they name.
        rt::TiledMap::load(map, kMeadow, -1, report);
        for (const auto& line : report.lines()) {
            // A fault found inside a template names that template's file, so both beginnings are
            // accepted.
            const bool named = line.rfind(kMeadow + ": ", 0) == 0 || line.rfind("templates/", 0) == 0;
            EXPECT_TRUE(named) << "round " << round << ": " << line;
        }
    }
}

TEST_F(TiledMapTest, PropertyValuesBecomeDocumentValues) {
    // Each entry holds the object's name, the label used in messages and whether another object
    // shares the name. References are written by name, so a shared name makes the object
    // impossible to refer to.
    rt::tiled::ObjectIndex index;
    index.byId[4] = {"Gate1", "4 \"Gate1\" (tiled/gate)", false};
    index.byId[3] = {"", "3 (tiled/coin)", false};
    index.byId[9] = {"Twin", "9 \"Twin\"", true};
    struct Case {
        const char* type;
        Json value;
        Json expected; ///< null with error set: refused
        std::string error = {};
    };
    // Text that parses as a JSON array or object becomes that value, and "[not json" stays text.
    // Tiled writes alpha first: in #80ff0000 the 80 is alpha 128 / 255, which moves to the end,
    // and six digits mean alpha 1. Object id 0 is Tiled's "no object" and gives null without an
    // error.
    const Case cases[] = {
        {"int", 3, 3},
        {"float", 0.5, 0.5},
        {"bool", true, true},
        {"string", "hello", "hello"},
        {"string", "[1, 2]", Json::array({1, 2})},
        {"string", R"({"ref": "Player"})", Json{{"ref", "Player"}}},
        {"string", "[not json", "[not json"},
        {"color", "#80ff0000", Json::array({1.0f, 0.0f, 0.0f, 128.0f / 255.0f})},
        {"color", "#00ff00", Json::array({0.0f, 1.0f, 0.0f, 1.0f})},
        {"file", "music/meadow.ogg", "music/meadow.ogg"},
        {"class", Json{{"speed", 2}}, Json{{"speed", 2}}},
        {"object", 4, Json{{"ref", "Gate1"}}},
        {"object", 0, nullptr},
        {"int", 0.5, nullptr, "int property: expected a whole number, got 0.5"},
        {"color", "#12", nullptr, "color property: expected a colour \"#AARRGGBB\", got \"#12\""},
        {"object", 9, nullptr, "object property: object 9 \"Twin\" shares its name with another object; give it a name of its own"},
        {"vector", Json::array({1, 2}), nullptr, "unknown property type 'vector'"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto value = rt::tiled::propertyValue(property("p", c.type, c.value), index, error);
        // The error text decides, not the expected value: null is a proper result for object 0,
        // where a value must still be returned.
        if (c.error.empty()) {
            ASSERT_TRUE(value) << c.type << " " << c.value << ": " << error;
            EXPECT_EQ(*value, c.expected) << c.type << " " << c.value;
        } else {
            EXPECT_FALSE(value) << c.type << " " << c.value;
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST_F(TiledMapTest, CheckCoversEveryLevelMapAndListsMissingLevels) {
    // Works on a copy, because the test adds a level and the fixture content has to stay as it is.
    const fs::path copy = test::tempDir() + "/content";
    // Clears what an earlier run left, which the recursive copy would otherwise stumble over.
    fs::remove_all(copy);
    fs::copy(kContent, copy, fs::copy_options::recursive);
    fs::create_directories(copy / "levels/extra");
    // The unnamed stream closes at the end of this statement, so the file is fully written before
    // the engine boots on the folder. The map has a StartPoint but no Exit, which gives it exactly
    // one fault.
    std::ofstream(copy / "levels/extra/lonely.tmj") << R"({"width": 2, "height": 2, "tilewidth": 64, "tileheight": 64,
        "layers": [{"type": "objectgroup", "name": "Marks",
                    "objects": [{"id": 1, "name": "StartPoint", "point": true, "x": 0, "y": 64}]}]})";
    boot(copy.string());

    const std::vector<std::string> lonely = {"levels/extra/lonely.tmj: no object named \"Exit\" (the exit portal)"};
    // An empty list means every level map, including one in a subfolder; with names given, only
    // those are checked, so meadow alone comes back without a line.
    EXPECT_EQ(rt::SceneLoader::checkContent({}), lonely);
    EXPECT_EQ(rt::SceneLoader::checkContent({"levels/extra/lonely.tmj"}), lonely);
    EXPECT_EQ(rt::SceneLoader::checkContent({"levels/meadow.tmj"}), std::vector<std::string>());
    // Levels 1 and 3 are the ones that exist, and neighbouring missing numbers are drawn together
    // into a range.
    EXPECT_EQ(rt::SceneLoader::missingLevelsLine(), "build list: levels 2, 4-60 not made yet");
}

} // namespace
