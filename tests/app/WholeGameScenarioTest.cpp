// The whole game from launch, played headless by one input script (tests/data/flow/whole-game.input)
// through the same path as `quillmoor --headless`: every menu screen, level 1 by its replay, the
// map after the win, the shop, and level 2 with what was bought.
#include "support/HeadlessDumps.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using rt::Json;

/// The dumps of a run by frame.
std::map<int, Json> runWholeGame(const std::string& dumpAt) {
    return test::headlessDumps({"--headless", "--frames", "4300", "--input", QUILLMOOR_TEST_DATA "/flow/whole-game.input",
                                "--dump-at", dumpAt},
                               "whole-game.jsonl");
}

const Json* findObject(const Json& objects, const std::string& path) {
    for (const Json& o : objects) {
        if (o.value("path", "") == path) return &o;
    }
    return nullptr;
}

/// A field of the first component of this type on the object at path (null when absent).
Json field(const Json& state, const std::string& path, const std::string& type, const std::string& name) {
    const Json* object = findObject(state["objects"], path);
    if (!object) return nullptr;
    for (const Json& c : (*object)["components"]) {
        if (c["type"] == type) return c["fields"].value(name, Json());
    }
    return nullptr;
}

TEST(WholeGame, FromLaunchThroughTheMenusLevelOneTheShopAndIntoLevelTwo) {
    const auto run = runWholeGame("30,150,280,360,520,3260,3320,3500,4100,4300");
    ASSERT_EQ(run.size(), 10u);
    const std::pair<int, const char*> screens[] = {
        {30, "Intro"}, {150, "MainMenu_Mobile"}, {280, "LevelSelect"}, {360, "LevelSelection_Mobile"},
        {520, "Level1"}, {3260, "LevelSelection_Mobile"}, {3320, "ShopScene"}, {3500, "MainMenu_Mobile"},
        {4100, "LevelSelection_Mobile"}, {4300, "Level2"}};
    for (const auto& [frame, scene] : screens) {
        EXPECT_EQ(run.at(frame)["scene"]["name"], scene) << "frame " << frame;
        for (const auto& line : run.at(frame)["log"]) {
            EXPECT_EQ(line.get<std::string>().find(" stopped: "), std::string::npos) << frame << ": " << line;
        }
    }

    // Back on the map after the win: level 1's three stars, level 2 open, level 3 still shut.
    const Json& map = run.at(3260);
    EXPECT_EQ(map["settings"].value("Level_1", -1), 3);
    const std::string page = "LevelMap/Pages/Book/World1/";
    const Json tint = field(map, "LevelMap", "LevelSelectManager", "Color");
    for (int star = 0; star < 3; ++star) {
        EXPECT_EQ(field(map, page + "Level_1/Star" + std::to_string(star), "rt::Image", "color"), tint) << star;
    }
    EXPECT_EQ(field(map, page + "Level_2", "rt::Button", "interactable"), true);
    EXPECT_EQ(field(map, page + "Level_3", "rt::Button", "interactable"), false);

    // Level 2 starts with what the shop sold: weapon 1's pack and the second skin.
    const Json& level = run.at(4300);
    EXPECT_EQ(level["settings"].value("skinsSelektor", -1), 2);
    EXPECT_EQ(level["settings"].value("wp1Ammo", -1), 20);
    EXPECT_EQ(field(level, "Player/PlayerGraphics/Weapons/Weapon1", "Quillmoor::Weapon1_Mobile", "weapon1AmmoAmount"), 20);
    EXPECT_EQ(field(level, "Player", "Quillmoor::PlayerController_Mobile", "SkinsSelektor"), 2);
    const Json sprite = field(level, "Player/PlayerGraphics", "rt::SpriteRenderer", "sprite");
    if (sprite.is_null()) {
        // A build without the generated art has no sprites for the animation to show.
        EXPECT_FALSE(std::filesystem::exists(rt::Engine::assetDir() + "/sprites.json"));
    } else {
        EXPECT_EQ(sprite.get<std::string>().rfind("player/skin1/", 0), 0u) << "the character wears the second skin: " << sprite;
    }
}

} // namespace
