// The whole game from launch, played headless by input scripts through the same path as
// `quillmoor --headless`: every menu screen, level 1 by its replay, the map after the win, the shop,
// and level 2 with what was bought (tests/data/flow/whole-game.input); and every stage in turn from
// a fresh store, each chosen by its button on the map or the world menu (every-level.input, written
// by tools/levels/whole_game.py).
#include "support/HeadlessDumps.hpp"

#include "rt/core/SceneLoader.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

/// A stage of the every-level script: the level chosen, and the frame its result panel is left.
struct Stage {
    int level;
    int leftAt = 0;
};

struct EveryLevelScript {
    std::vector<Stage> stages;
    std::optional<int> endingLeftAt;
    /// The stage the tool found no winning run of, where the run ends.
    std::optional<int> stopsBefore;
    int lastFrame = 0;
};

/// Reads the stages off the script's clicks: a level's button on the map or an extra stage's on a
/// world board starts one, the result panel's map or next button ends it.
EveryLevelScript readEveryLevelScript(const std::string& file) {
    EveryLevelScript script;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# stops before level ", 0) == 0) script.stopsBefore = std::stoi(line.substr(21));
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int frame = 0;
        std::string action, path;
        words >> frame >> action >> path;
        script.lastFrame = std::max(script.lastFrame, frame);
        if (action != "click") continue;
        for (const char* button : {"/Level_", "/Board/Extra"}) {
            if (const auto at = path.rfind(button); at != std::string::npos) {
                script.stages.push_back({std::stoi(path.substr(at + std::string(button).size()))});
            }
        }
        if (path.rfind("LevelResult/ResultPanel/", 0) == 0 && !script.stages.empty()) script.stages.back().leftAt = frame;
        if (path == "Ending/Continue") script.endingLeftAt = frame;
    }
    return script;
}

/// The stage a player meets after this one: a world's extra stage follows its fifteenth level,
/// and the next world's first level follows the extra stage.
int stageAfter(int level) {
    if (level > 60) return 15 * (level - 60) + 1;
    return level % 15 == 0 ? 60 + level / 15 : level + 1;
}

std::set<std::string> sceneNamesOfTheBuildList() {
    rt::LoadReport report;
    const Json list = rt::SceneLoader::readJson(rt::SceneLoader::contentFolder() + "/build.json", "build.json", report);
    std::set<std::string> names;
    for (const Json& scene : list.at("scenes")) names.insert(scene.at("name").get<std::string>());
    return names;
}

TEST(WholeGame, EveryStageInTurnFromAFreshStoreThroughTheMenus) {
    const std::string file = QUILLMOOR_TEST_DATA "/flow/every-level.input";
    const EveryLevelScript script = readEveryLevelScript(file);
    ASSERT_FALSE(script.stages.empty());
    ASSERT_EQ(script.stages.front().level, 1);
    std::set<int> played;
    for (size_t i = 0; i < script.stages.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(script.stages[i].level, stageAfter(script.stages[i - 1].level)) << "stage " << i;
        }
        played.insert(script.stages[i].level);
    }
    // The script goes as far as the levels do: a stage added since it was written must be in it,
    // unless the tool found that stage's replay losing this far into the game and says so.
    const int next = stageAfter(script.stages.back().level);
    if (script.stopsBefore != next) {
        EXPECT_EQ(sceneNamesOfTheBuildList().count("Level" + std::to_string(next)), 0u)
            << "Level" << next << " is in the build list: run tools/levels/whole_game.py to play it too";
    }

    std::string dumpAt;
    for (const Stage& stage : script.stages) dumpAt += std::to_string(stage.leftAt - 1) + ",";
    if (script.endingLeftAt) dumpAt += std::to_string(*script.endingLeftAt - 1) + ",";
    const int end = script.lastFrame + 60;
    dumpAt += std::to_string(end);
    const auto run = test::headlessDumps({"--headless", "--frames", std::to_string(end), "--input", file, "--dump-at", dumpAt},
                                         "every-level.jsonl");
    ASSERT_FALSE(run.empty());
    for (const auto& [frame, state] : run) {
        for (const auto& line : state["log"]) {
            const std::string text = line.get<std::string>();
            EXPECT_EQ(text.find(" stopped: "), std::string::npos) << frame << ": " << text;
            EXPECT_EQ(text.find("Player Respawn"), std::string::npos) << "the run dies by frame " << frame;
            EXPECT_NE(text.rfind("click '", 0), 0u) << frame << ": " << text << " (a stale script: run tools/levels/whole_game.py)";
        }
    }

    // Each stage is won with three stars on the way, whatever the stages before it left behind.
    for (const Stage& stage : script.stages) {
        const std::string n = std::to_string(stage.level);
        ASSERT_TRUE(run.count(stage.leftAt - 1)) << "level " << n;
        const Json& state = run.at(stage.leftAt - 1);
        EXPECT_EQ(state["scene"]["name"], "Level" + n);
        EXPECT_EQ(state["settings"].value("Level_" + n, -1), 3) << "level " << n << "'s star record";
    }
    if (played.count(60)) {
        ASSERT_TRUE(script.endingLeftAt);
        EXPECT_EQ(run.at(*script.endingLeftAt - 1)["scene"]["name"], "Ending");
    }

    // The store at the end, on the world menu: every board of a world played whole has all its
    // marks, every extra stage played its passed mark, and the world marker the last of levels
    // 20, 40 and 60 wrote.
    const Json& last = run.at(end);
    EXPECT_EQ(last["scene"]["name"], "LevelSelect");
    const Json& settings = last["settings"];
    const char* marks[] = {"CStar", "C2Star", "C3Star", "C4Star"};
    for (int world = 1; world <= 4; ++world) {
        int levelsPlayed = 0;
        for (int k = 1; k <= 15; ++k) levelsPlayed += static_cast<int>(played.count(15 * (world - 1) + k));
        for (int star = 1; star <= 3 * levelsPlayed; ++star) {
            EXPECT_EQ(settings.value(marks[world - 1] + std::to_string(star), -1), 1) << "world " << world << " mark " << star;
        }
        if (played.count(60 + world)) {
            EXPECT_EQ(settings.value("CBOk" + std::to_string(world), -1), 1) << "world " << world;
        }
    }
    std::optional<int> marker;
    for (const auto& [level, value] : {std::pair{20, 2}, {40, 3}, {60, 1}}) {
        if (played.count(level)) marker = value;
    }
    if (marker) {
        EXPECT_EQ(settings.value("Mir", -1), *marker);
    }
}

} // namespace
