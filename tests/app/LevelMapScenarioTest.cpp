// The shipped levels played headless from their first frame through the exit by recorded input
// scripts, through the same path as `quillmoor --headless`. A change to physics, values or a map
// that breaks a known run shows here as a different star record, coin balance or score.
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "CommandLine.hpp"
#include "Headless.hpp"

#include <fstream>
#include <ostream>
#include <string>

namespace {

struct LevelRun {
    int level;
    const char* script;
    int frames;
    int stars;
    int coins;
    int score;
};

void PrintTo(const LevelRun& run, std::ostream* out) { *out << "level " << run.level << " with " << run.script; }

class LevelMapScenario : public ::testing::TestWithParam<LevelRun> {
protected:
    // Each run starts as a fresh program would: class-wide values (the boss's bands among them)
    // outlive a headless run.
    void SetUp() override {
        test::freshScene();
        test::resetClassWide();
    }
};

rt::Json lastDumpLine(const std::string& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last.empty() ? rt::Json() : rt::Json::parse(last);
}

TEST_P(LevelMapScenario, ScriptPlaysTheLevelThroughTheExit) {
    const LevelRun& run = GetParam();
    const std::string n = std::to_string(run.level);
    const std::string dump = test::tempDir() + "/level" + n + "-run.jsonl";
    std::string error;
    auto options = app::parseCommandLine({"--headless", "--level", n, "--frames", std::to_string(run.frames),
                                          "--input", std::string(QUILLMOOR_TEST_DATA "/levels/") + run.script,
                                          "--dump", dump},
                                         error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(app::runHeadless(*options), 0);

    const rt::Json state = lastDumpLine(dump);
    ASSERT_TRUE(state.is_object());
    const rt::Json& settings = state["settings"];
    EXPECT_EQ(settings.value("Level_" + n, -1), run.stars) << "star record";
    EXPECT_EQ(settings.value("CoinAmount", -1), run.coins) << "coin balance";
    EXPECT_EQ(settings.value("level" + n, -1), run.score) << "best score";
    for (const auto& line : state["log"]) {
        EXPECT_EQ(line.get<std::string>().find("Player Respawn"), std::string::npos) << "the run never dies";
    }
}

// One row per shipped level (a table rather than a Values list: Values takes at most 50).
const LevelRun kRuns[] = {
    LevelRun{1, "level1.input", 2700, 3, 74, 5180},
    LevelRun{2, "level2.input", 3400, 3, 58, 5360},
    LevelRun{3, "level3.input", 2900, 3, 73, 6360},
    LevelRun{4, "level4.input", 2800, 3, 44, 5680},
    LevelRun{5, "level5.input", 2800, 3, 66, 6240},
    LevelRun{6, "level6.input", 2700, 3, 52, 5060},
    LevelRun{7, "level7.input", 2100, 3, 44, 6170},
    LevelRun{8, "level8.input", 2700, 3, 44, 5680},
    LevelRun{9, "level9.input", 2800, 3, 43, 4930},
    LevelRun{10, "level10.input", 4000, 3, 40, 5100},
    LevelRun{11, "level11.input", 2500, 3, 47, 5720},
    LevelRun{12, "level12.input", 2600, 3, 43, 6290},
    LevelRun{13, "level13.input", 2600, 3, 52, 6420},
    LevelRun{14, "level14.input", 2700, 3, 67, 5540},
    LevelRun{15, "level15.input", 4100, 3, 101, 7360},
    LevelRun{16, "level16.input", 3000, 3, 90, 5250},
    LevelRun{17, "level17.input", 3000, 3, 69, 5180},
    LevelRun{18, "level18.input", 2900, 3, 69, 4800},
    LevelRun{19, "level19.input", 2700, 3, 79, 5730},
    LevelRun{20, "level20.input", 2600, 3, 94, 5600},
    LevelRun{21, "level21.input", 2700, 3, 100, 4800},
    LevelRun{22, "level22.input", 2600, 3, 70, 6100},
    LevelRun{23, "level23.input", 2700, 3, 74, 5640},
    LevelRun{24, "level24.input", 2600, 3, 86, 5260},
    LevelRun{25, "level25.input", 2700, 3, 78, 4680},
    LevelRun{26, "level26.input", 2700, 3, 49, 5410},
    LevelRun{27, "level27.input", 3000, 3, 35, 5250},
    LevelRun{28, "level28.input", 2700, 3, 57, 5330},
    LevelRun{29, "level29.input", 2600, 3, 62, 6930},
    LevelRun{30, "level30.input", 2600, 3, 61, 5480},
    LevelRun{31, "level31.input", 2700, 3, 81, 5810},
    LevelRun{32, "level32.input", 2300, 3, 66, 6340},
    LevelRun{33, "level33.input", 2600, 3, 60, 6900},
    LevelRun{34, "level34.input", 2400, 3, 71, 5370},
    LevelRun{35, "level35.input", 2300, 3, 80, 5450},
    LevelRun{36, "level36.input", 4200, 3, 46, 5210},
    LevelRun{37, "level37.input", 2900, 3, 86, 6300},
    LevelRun{38, "level38.input", 2900, 3, 64, 6550},
    LevelRun{46, "level46.input", 3000, 3, 55, 4950},
    LevelRun{47, "level47.input", 2700, 3, 46, 5100},
    LevelRun{48, "level48.input", 3000, 3, 62, 7370},
    LevelRun{49, "level49.input", 3500, 3, 60, 4550},
    LevelRun{50, "level50.input", 2700, 3, 58, 6980},
    LevelRun{60, "level60.input", 7900, 3, 34, 6480},
    LevelRun{61, "level61.input", 1500, 3, 37, 2100},
    LevelRun{62, "level62.input", 1700, 3, 24, 1600},
    LevelRun{64, "level64.input", 1300, 3, 29, 2000},
};

INSTANTIATE_TEST_SUITE_P(Levels, LevelMapScenario, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
