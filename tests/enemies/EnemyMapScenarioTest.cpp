// The enemies' test map played headless from its first frame by a recorded input script, through
// the same path as `quillmoor --headless --scene`: the character meets each enemy in turn, is hit
// once by each projectile kind, and shoots or stomps every enemy that can die. The dumps along
// the way show the health, score and enemy count those meetings give.
#include "support/TestSupport.hpp"

#include "CommandLine.hpp"
#include "Headless.hpp"

#include <fstream>
#include <map>
#include <string>

namespace {

using rt::Json;

struct Checkpoint {
    int frame;
    const char* after; ///< what has happened by then
    int health;
    int score;
    int enemies; ///< objects tagged "Enemy" or "EnemyDangers"
};

class EnemyMapScenario : public ::testing::Test {
protected:
    void SetUp() override { test::freshScene(); }
};

int enemyCount(const Json& state) {
    int count = 0;
    for (const Json& o : state["objects"]) {
        const std::string tag = o.value("tag", "");
        if (tag == "Enemy" || tag == "EnemyDangers") ++count;
    }
    return count;
}

bool has(const Json& state, const std::string& path) {
    for (const Json& o : state["objects"]) {
        if (o.value("path", "") == path) return true;
    }
    return false;
}

TEST_F(EnemyMapScenario, TheCharacterMeetsEveryEnemyAndTakesWhatTheRulesGive) {
    // Full health 10; each projectile kind hits once and takes 1, nothing else touches the
    // character. The turret is worth 200, the archer 200, the thrower 200, the wasp 100, the bat
    // 150, the swarm 250, the fish 100.
    const Checkpoint checkpoints[] = {
        {1, "the start", 10, 0, 8},
        {150, "the turret's bullet; the turret shot", 9, 200, 7},
        {300, "the archer's arrow; the archer shot", 8, 400, 6},
        {520, "the thrower's nut", 7, 400, 6},
        {770, "the thrower shot from the top of the steps", 7, 600, 5},
        {870, "the wasp shot before it saw the character", 7, 700, 4},
        {930, "the spawner's wasp on its dive", 7, 700, 5},
        {1030, "the bat shot while it was looked at; the spawned wasp on the ground", 7, 850, 3},
        {1090, "the rock wasp fallen on the ground behind", 7, 850, 2},
        {1270, "the swarm stomped", 7, 1100, 1},
        {1350, "the fish shot in its pool", 7, 1200, 0},
        {1520, "the walk to the exit", 7, 1200, 0},
    };
    std::string at;
    for (const Checkpoint& c : checkpoints) at += (at.empty() ? "" : ",") + std::to_string(c.frame);

    const std::string dump = test::tempDir() + "/enemies-run.jsonl";
    std::string error;
    auto options = app::parseCommandLine({"--headless", "--scene", QUILLMOOR_TEST_DATA "/content-enemies/enemies.tmj",
                                          "--frames", "1520", "--input",
                                          QUILLMOOR_TEST_DATA "/content-enemies/walk.input", "--dump-at", at,
                                          "--dump", dump},
                                         error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(app::runHeadless(*options), 0);

    std::map<int, Json> byFrame;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        Json state = Json::parse(line);
        const int frame = state["frame"].get<int>();
        byFrame[frame] = std::move(state);
    }
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(std::string("frame ") + std::to_string(c.frame) + ", after " + c.after);
        ASSERT_TRUE(byFrame.count(c.frame));
        const Json& state = byFrame[c.frame];
        EXPECT_EQ(state["scene"]["name"], "EnemiesTest");
        EXPECT_EQ(state["statics"]["HealthManager_Mobile.currentHealth"], c.health);
        EXPECT_EQ(state["statics"]["LevelControlScript.ScopeAmount"], c.score);
        EXPECT_EQ(enemyCount(state), c.enemies);
        for (const auto& line : state["log"]) {
            EXPECT_EQ(line.get<std::string>().find(" stopped: "), std::string::npos) << line;
        }
    }

    // The spawner woke once, sent its wasp and went; the wasp dived into the ground.
    EXPECT_TRUE(has(byFrame[870], "Spawner1"));
    EXPECT_FALSE(has(byFrame[930], "Spawner1"));
    EXPECT_TRUE(has(byFrame[930], "Wasp"));
    EXPECT_FALSE(has(byFrame[1030], "Wasp"));
    // The rock stays where its wasp hung; the character has walked past every enemy.
    const Json& end = byFrame[1520];
    EXPECT_TRUE(has(end, "RockWasp1/Rock"));
    for (const Json& o : end["objects"]) {
        if (o.value("path", "") == "Player") EXPECT_GT(o["position"][0].get<float>(), 90.0f);
    }
}

} // namespace
