// The ending screen after the last world: the totals it adds up from the store, what the shipped
// scene shows of them, and its way on to the world menu.
#include "support/GameFixture.hpp"

#include "progress/EndingScreen.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Quillmoor::GameTotals;
using Quillmoor::readGameTotals;

struct StoreCase {
    const char* name;
    std::vector<std::pair<std::string, int>> keys;
    GameTotals expected;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class EndingTotals : public test::GameFixture, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(EndingTotals, AddUpTheStoredRecords) {
    for (const auto& [key, value] : GetParam().keys) rt::settings().setInt(key, value);
    const GameTotals totals = readGameTotals();
    const GameTotals& expected = GetParam().expected;
    EXPECT_EQ(totals.stars, expected.stars);
    EXPECT_EQ(totals.starsThereAre, 180);
    EXPECT_EQ(totals.extraStages, expected.extraStages);
    EXPECT_EQ(totals.extraStagesThereAre, 4);
    EXPECT_EQ(totals.coins, expected.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Store, EndingTotals,
    ::testing::Values(
        StoreCase{"FreshStore", {}, {0, 180, 0, 4, 0}},
        StoreCase{"RecordsAndMarks",
                  {{"Level_1", 3}, {"Level_2", 2}, {"Level_60", 1}, {"CBOk1", 1}, {"CBOk4", 1}, {"CoinAmount", 1234}},
                  {6, 180, 2, 4, 1234}},
        // Keys a damaged or edited store may hold: records beyond the range readers use, out-of-range
        // stars and marks, a negative balance.
        StoreCase{"DamagedValuesCountAsTheirBounds",
                  {{"Level_5", 9}, {"Level_6", -4}, {"Level_61", 3}, {"Level_0", 3}, {"CBOk2", 7}, {"CoinAmount", -50}},
                  {3, 180, 0, 4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class EndingScene : public test::GameFixture {
protected:
    void loadEnding() {
        const rt::BuildEntry* ending = rt::SceneManager::entry(std::string_view("Ending"));
        ASSERT_NE(ending, nullptr);
        loadFile(ending->file, ending->index);
        frames(2);
    }
    std::string shown(const std::string& row) {
        return object("Ending/Board/" + row + "/Value").getComponent<rt::Text>()->text;
    }
};

TEST_F(EndingScene, ShowsTheTotalsOfTheStore) {
    rt::settings().setInt("Level_3", 3);
    rt::settings().setInt("Level_17", 2);
    rt::settings().setInt("CBOk3", 1);
    rt::settings().setInt("CoinAmount", 480);
    loadEnding();
    EXPECT_EQ(shown("Stars"), "5 / 180");
    EXPECT_EQ(shown("ExtraStages"), "1 / 4");
    EXPECT_EQ(shown("Coins"), "480");
}

TEST_F(EndingScene, ContinueLeadsToTheWorldMenu) {
    loadEnding();
    object("Ending").getComponent<Quillmoor::EndingScreen>()->Continue();
    frames(1);
    EXPECT_EQ(rt::SceneManager::activeBuildIndex(), rt::SceneManager::entry(std::string_view("LevelSelect"))->index);
}

} // namespace
