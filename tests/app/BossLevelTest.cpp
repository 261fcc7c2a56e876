// Level 60, the boss level, won by its replay from a store that has played the game before: the
// win writes the world marker and keeps the records it does not beat, and the result panel's
// next button leads on to the ending screen.
#include "support/GameFixture.hpp"
#include "support/HeadlessDumps.hpp"

#include "rt/platform/SettingsStore.hpp"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using rt::Json;

constexpr const char* kReplay = QUILLMOOR_TEST_DATA "/levels/level60.input";
/// A frame after the replay has gone through the exit and the result panel has lit its stars.
constexpr int kPanelShown = 7800;

class BossLevelWin : public ::testing::Test {
protected:
    void SetUp() override {
        test::freshScene();
        test::resetClassWide();
    }
    void TearDown() override {
        rt::settings().close();
        rt::settings().deleteAll();
        test::resetClassWide();
    }

    /// The level's replay with a press of the panel's next button once the panel is shown.
    static std::string replayThenNext() {
        const std::string script = test::tempDir() + "/level60-then-next.input";
        std::ifstream in(kReplay);
        std::ofstream out(script);
        out << in.rdbuf() << "\n" << kPanelShown << " click LevelResult/ResultPanel/NextButton\n";
        return script;
    }
};

TEST_F(BossLevelWin, WinningStoresTheWorldMarkerAndTheNextButtonLeadsToTheEnding) {
    const std::string file = test::tempDir() + "/boss-level.db";
    std::remove(file.c_str());
    {
        rt::SettingsStore store;
        store.open(file);
        store.setInt("Mir", 3);  // the marker as the third world's last level left it
        store.setInt("Level_59", 3);
        store.setInt("Level_60", 1);  // an earlier one-star win
        store.setInt("CoinAmount", 500);
        store.close();
    }
    const auto states = test::headlessDumps({"--headless", "--level", "60", "--save", file, "--frames",
                                             std::to_string(kPanelShown + 30), "--input", replayThenNext(),
                                             "--dump-at", std::to_string(kPanelShown - 1)},
                                            "boss-level.jsonl");
    ASSERT_EQ(states.size(), 2u);
    const Json& won = states.begin()->second;
    ASSERT_EQ(won["scene"]["name"], "Level60");
    for (const auto& line : won["log"]) {
        EXPECT_EQ(line.get<std::string>().find("Player Respawn"), std::string::npos) << "won without dying";
    }
    const Json& settings = won["settings"];
    EXPECT_EQ(settings.value("Mir", -1), 1) << "the win marks the last world done";
    EXPECT_EQ(settings.value("Level_60", -1), 3) << "the replay's three stars beat the earlier win";
    EXPECT_EQ(settings.value("Level_59", -1), 3) << "other records stay";
    EXPECT_GT(settings.value("CoinAmount", -1), 500) << "the level's coins go onto the stored balance";

    const Json& after = states.rbegin()->second;
    EXPECT_EQ(after["scene"]["name"], "Ending") << "the panel's next button leads to the ending screen";

    rt::settings().close();
    rt::SettingsStore stored;
    stored.open(file);
    EXPECT_EQ(stored.getInt("Mir"), 1) << "and the marker is in the store's file";
}

} // namespace
