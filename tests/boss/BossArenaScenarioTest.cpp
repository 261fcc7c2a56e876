// The boss's arena map played headless by input scripts through the same path as
// `quillmoor --headless`: one script wins the fight from the arena's entry and walks out through
// the exit; one stands in the boss's way until the character dies and comes back at the
// arena's checkpoint, to the fight reset as it began, and starts it again at the start wall.
#include "support/GameFixture.hpp"
#include "support/HeadlessDumps.hpp"

#include <cmath>
#include <map>
#include <string>

namespace {

using rt::Json;

constexpr const char* kArena = QUILLMOOR_TEST_DATA "/boss/arena.tmj";
/// The length of the winning script's run.
constexpr int kWinFrames = 9100;

class BossArenaScenario : public ::testing::Test {
protected:
    // Each run starts as a fresh program would: class-wide values outlive a headless run.
    void SetUp() override {
        test::freshScene();
        test::resetClassWide();
    }

    /// The dumps of a run of the arena with a script, by frame.
    std::map<int, Json> run(const std::string& script, int frames, const std::string& dumpAt) {
        return test::headlessDumps({"--headless", "--scene", kArena, "--frames", std::to_string(frames), "--input",
                                    std::string(QUILLMOOR_TEST_DATA "/boss/") + script, "--dump-at", dumpAt},
                                   "boss-arena.jsonl");
    }

    static const Json* object(const Json& state, const std::string& path) {
        for (const Json& o : state["objects"]) {
            if (o.value("path", "") == path) return &o;
        }
        return nullptr;
    }

    static Json component(const Json& state, const std::string& path, const std::string& type) {
        const Json* o = object(state, path);
        if (!o) return nullptr;
        for (const Json& c : (*o)["components"]) {
            if (c["type"] == type) return c;
        }
        return nullptr;
    }

    static float x(const Json& state, const std::string& path) { return (*object(state, path))["position"][0].get<float>(); }
    static float y(const Json& state, const std::string& path) { return (*object(state, path))["position"][1].get<float>(); }

    static int linesWith(const Json& state, const std::string& text) {
        int n = 0;
        for (const auto& line : state["log"]) {
            const std::string s = line.get<std::string>();
            EXPECT_EQ(s.find(" stopped: "), std::string::npos) << s;
            n += s.find(text) != std::string::npos;
        }
        return n;
    }
};

TEST_F(BossArenaScenario, TheScriptWinsTheFightFromTheArenasEntryAndWalksOutThroughTheExitGate) {
    const auto states = run("arena-win.input", kWinFrames, std::to_string(kWinFrames));
    ASSERT_EQ(states.size(), 1u);
    const Json& end = states.begin()->second;
    EXPECT_EQ(linesWith(end, "Player Respawn"), 0) << "won without dying";
    EXPECT_EQ(object(end, "BossArena/Boss"), nullptr) << "the boss is gone";
    const Json controller = component(end, "BossArena/FightStart", "Quillmoor::Boss_1Cntrol");
    ASSERT_TRUE(controller.is_object());
    EXPECT_EQ(controller["fields"]["Die"], true);
    EXPECT_FALSE((*object(end, "BossArena/BossHud/BossHealth"))["active"].get<bool>()) << "the health bar is put away";
    for (const char* band : {"Boss_1Cntrol.OkThornAttack_1", "Boss_1Cntrol.OkThornAttack_2", "Boss_1Cntrol.OkThornAttack_3"}) {
        EXPECT_EQ(end["statics"][band], true) << band << ": the fight went through every band";
    }
    EXPECT_GT(y(end, "BossArena/ExitGate/Door"), 4.0f) << "the boss's death opened the exit gate";
    EXPECT_GT(x(end, "Player"), x(end, "BossArena/ExitGate")) << "and the character walked out through it";
}

TEST_F(BossArenaScenario, DyingInTheFightComesBackAtTheArenasCheckpointToTheFightAsItBegan) {
    std::string dumpAt = "10";
    for (int f = 300; f <= 1400; f += 10) dumpAt += "," + std::to_string(f);
    const auto states = run("arena-death.input", 1400, dumpAt);
    ASSERT_FALSE(states.empty());
    const float post = x(states.at(10), "BossArena/Boss");

    int died = 0;
    for (const auto& [frame, state] : states) {
        if (linesWith(state, "Player Respawn") > 0) {
            died = frame;
            break;
        }
    }
    ASSERT_GT(died, 0) << "the character never died";
    ASSERT_LT(died, 1150) << "the script walks back into the start wall at frame 1200";
    const Json& before = states.at(died - 10);
    EXPECT_GT(std::abs(x(before, "BossArena/Boss") - post), 3.0f) << "the boss had come after the character";
    int backAt = 0;
    for (const auto& [frame, state] : states) {
        if (frame > died && (*object(state, "Player"))["active"].get<bool>()) {
            backAt = frame;
            break;
        }
    }
    ASSERT_GT(backAt, 0) << "the character never came back";
    const Json& back = states.at(backAt);
    EXPECT_NEAR(x(back, "Player"), x(back, "ArenaCheckpoint"), 1.2f) << "back at the arena's checkpoint";
    EXPECT_EQ(back["statics"]["HealthManager_Mobile.currentHealth"], 5);

    // The fight as it began: the boss waits at its post with its gun's range not yet open, the
    // start wall is back and the health bar put away; the boss keeps its health, the doors stay
    // closing doors and no health band has been used.
    EXPECT_NEAR(x(back, "BossArena/Boss"), post, 0.1f) << "the boss waits at its post, not at the checkpoint";
    const Json boss = component(back, "BossArena/Boss", "Quillmoor::Boss_1");
    EXPECT_EQ(boss["fields"]["ShotRange"], 0.0f);
    EXPECT_EQ(boss["fields"]["Walk"], false);
    const Json health = component(back, "BossArena/Boss", "Quillmoor::EnemyHealthManager_Mobile");
    ASSERT_TRUE(health.is_object());
    EXPECT_EQ(health["fields"]["enemyHealth"], 100);
    EXPECT_EQ(component(back, "BossArena/FightStart", "rt::BoxCollider")["enabled"], true);
    EXPECT_FALSE((*object(back, "BossArena/BossHud/BossHealth"))["active"].get<bool>());
    EXPECT_EQ(back["statics"]["Doorway.PrClose"], true);
    for (const char* band : {"Boss_1Cntrol.OkThornAttack_1", "Boss_1Cntrol.OkThornAttack_2", "Boss_1Cntrol.OkThornAttack_3"}) {
        EXPECT_EQ(back["statics"][band], false) << band;
    }
    EXPECT_NEAR(y(before, "BossArena/EntryGate/Door"), 2.0f, 0.05f) << "the way back out was closed behind the character";
    EXPECT_NEAR(y(back, "BossArena/EntryGate/Door"), 2.0f, 0.05f);
    EXPECT_NEAR(y(back, "BossArena/ExitGate/Door"), 2.0f, 0.05f);

    // Walking into the start wall again starts the fight anew.
    const Json& again = states.at(1300);
    EXPECT_EQ(component(again, "BossArena/FightStart", "rt::BoxCollider")["enabled"], false);
    EXPECT_TRUE((*object(again, "BossArena/BossHud/BossHealth"))["active"].get<bool>());
    EXPECT_EQ(component(again, "BossArena/Boss", "Quillmoor::Boss_1")["fields"]["Walk"], true);
    EXPECT_LT(x(again, "BossArena/Boss"), post) << "the boss comes on from its post";
}

} // namespace
