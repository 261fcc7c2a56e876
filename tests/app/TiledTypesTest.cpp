// The Tiled project the game writes for level designers: every template becomes an object type,
// and a property set in Tiled under an offered name and type lands in the component's field.
#include "TiledTypes.hpp"
#include "support/CopiedContent.hpp"

#include "level/Foreground_Parallax.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Particles.hpp"
#include "rt/render/Sprite.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using rt::Json;

const std::string kFixture = QUILLMOOR_TEST_DATA "/content-tiled";

class TiledTypes : public test::CopiedContentTest {
protected:
    void SetUp() override {
        copyContent(kFixture, "tiled-types-content");
        for (const auto& line : bootCopy()) ADD_FAILURE() << line;
        for (const auto& line : rt::SpriteCatalog::load(kFixture + "/art/sprites.json")) ADD_FAILURE() << line;
        project_ = content_.parent_path() / "tiled-types-project" / "quillmoor.tiled-project";
        EXPECT_EQ(app::exportTiledTypes(project_.string()), std::vector<std::string>());
        std::ifstream in(project_.parent_path() / app::kTiledObjectTypesFile);
        types_ = Json::parse(in);
    }
    void TearDown() override {
        rt::Engine::instance().reset();
        rt::SpriteCatalog::clear();
        CopiedContentTest::TearDown();
    }

    /// The offered property of a class, as Tiled would write it into a map with a new value.
    Json offered(const std::string& className, const std::string& name, Json value) const {
        for (const Json& type : types_) {
            if (type["name"] != className) continue;
            for (const Json& p : type["properties"]) {
                if (p["name"] == name) return {{"name", name}, {"type", p["type"]}, {"value", std::move(value)}};
            }
            ADD_FAILURE() << className << " offers no " << name;
            return nullptr;
        }
        ADD_FAILURE() << "no class " << className;
        return nullptr;
    }

    fs::path project_;
    Json types_;
};

TEST_F(TiledTypes, EveryTemplateIsAClassWithTypedFieldsAndItsOwnValues) {
    std::vector<std::string> names;
    for (const Json& type : types_) names.push_back(type["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"tiled/coin", "tiled/follower", "tiled/gate", "tiled/player",
                                               "tiled/switch"}));
    auto find = [&](const std::string& cls, const std::string& name) {
        for (const Json& type : types_) {
            if (type["name"] != cls) continue;
            for (const Json& p : type["properties"]) {
                if (p["name"] == name) return p;
            }
        }
        return Json();
    };
    EXPECT_EQ(find("tiled/gate", "BoxCollider.size"), (Json{{"name", "BoxCollider.size"}, {"type", "string"},
                                                            {"value", "[1.0,2.0]"}}));
    EXPECT_EQ(find("tiled/gate", "Sparks/ParticleEffect.playOnAwake")["value"], false) << "a child's field, as set";
    EXPECT_EQ(find("tiled/follower", "Foreground_Parallax.player")["type"], "object") << "links are objects";

    std::ifstream in(project_);
    const Json project = Json::parse(in);
    EXPECT_EQ(project["objectTypesFile"], app::kTiledObjectTypesFile);
    ASSERT_EQ(project["folders"].size(), 1u);
    EXPECT_TRUE(fs::equivalent(project_.parent_path() / project["folders"][0].get<std::string>(), content_ / "levels"));
}

TEST_F(TiledTypes, WhatTiledWritesUnderAnOfferedNameReachesTheField) {
    const Json gate = {{"id", 3}, {"type", "tiled/gate"}, {"x", 256}, {"y", 320}, {"width", 0}, {"height", 0},
                       {"properties", Json::array({offered("tiled/gate", "BoxCollider.size", "[2, 3]"),
                                                   offered("tiled/gate", "Sparks/ParticleEffect.playOnAwake", true)})}};
    const Json follower = {{"id", 4}, {"type", "tiled/follower"}, {"x", 320}, {"y", 320}, {"width", 0}, {"height", 0},
                           {"properties", Json::array({offered("tiled/follower", "Foreground_Parallax.player", 5)})}};
    Json objects = Json::array({{{"id", 1}, {"name", "StartPoint"}, {"point", true}, {"x", 64}, {"y", 320}},
                                {{"id", 2}, {"name", "Exit"}, {"point", true}, {"x", 576}, {"y", 320}},
                                gate, follower,
                                {{"id", 5}, {"name", "Target"}, {"point", true}, {"x", 400}, {"y", 300}}});
    const Json map = {{"width", 10}, {"height", 6}, {"tilewidth", 64}, {"tileheight", 64},
                      {"layers", Json::array({{{"type", "objectgroup"}, {"name", "Things"}, {"objects", objects}}})}};
    std::ofstream(content_ / "levels/designed.tmj") << map.dump();

    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadFile("levels/designed.tmj", 1, report);
    ASSERT_TRUE(scene);
    EXPECT_EQ(report.lines(), std::vector<std::string>());
    rt::GameObject* gateObject = scene->find("Gate");
    ASSERT_TRUE(gateObject);
    EXPECT_EQ(gateObject->getComponent<rt::BoxCollider>()->size(), rt::Vec2(2.0f, 3.0f));
    EXPECT_TRUE(gateObject->findChild("Sparks")->getComponent<rt::ParticleEffect>()->playOnAwake);
    rt::GameObject* followerObject = scene->find("Follower");
    ASSERT_TRUE(followerObject);
    EXPECT_EQ(followerObject->getComponent<Corvane::Ledgeworks::Foreground_Parallax>()->player.get(), scene->find("Target"));
}

} // namespace
