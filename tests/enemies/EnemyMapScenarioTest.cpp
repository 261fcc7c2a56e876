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
    // Full health 10. Each hit takes 1; the turret is worth 200, the archer 200, the thrower 200,
    // the wasp 100, the bat 150, the swarm 250, the fish 100.
    const Checkpoint checkpoints[] = {
        {1, "the start", 10, 0, 8},
        {150, "the turret's bullet; the turret shot", 9, 200, 7},
        {300, "the archer's arrow; the archer shot", 8, 400, 6},
        {520, "the thrower's nut", 7, 400, 6},
        {760, "the thrower shot from the steps", 7, 600, 5},
        {800, "the wasp shot before it dived", 7, 700, 4},
        {980, "the bat shot while it was looked at", 7, 850, 3},
        {1060, "the rock wasp fallen on the ground behind", 7, 850, 2},
        {1210, "the swarm stomped, its touch taken", 6, 1100, 1},
        {1450, "the fish shot in its pool", 6, 1200, 0},
    };
    std::string at;
    for (const Checkpoint& c : checkpoints) {
        if (c.frame == 980) at += ",860";
        at += (at.empty() ? "" : ",") + std::to_string(c.frame);
    }

    const std::string dump = test::tempDir() + "/enemies-run.jsonl";
    std::string error;
    auto options = app::parseCommandLine({"--headless", "--scene", QUILLMOOR_TEST_DATA "/content-enemies/enemies.tmj",
                                          "--frames", "1450", "--input",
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
    const Json& spawned = byFrame[860];
    EXPECT_FALSE(has(spawned, "Spawner1"));
    EXPECT_TRUE(has(spawned, "Wasp"));
    EXPECT_FALSE(has(byFrame[980], "Wasp"));
    // The rock stays where its wasp hung; the character has walked past every enemy.
    const Json& end = byFrame[1450];
    EXPECT_TRUE(has(end, "RockWasp1/Rock"));
    for (const Json& o : end["objects"]) {
        if (o.value("path", "") == "Player") EXPECT_GT(o["position"][0].get<float>(), 90.0f);
    }
}

} // namespace
