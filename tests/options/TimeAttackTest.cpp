// Time attack: the run clock in game time, the best time kept only when a run beats it, the best
// run's path written atomically beside the store and played back by the ghost, damaged path files
// ignored, and scripted runs that write no path unless --save names a store.
#include "support/LevelTestSupport.hpp"
#include "support/ScopedEnv.hpp"

#include "CommandLine.hpp"
#include "Headless.hpp"
#include "options/LevelTimer.hpp"
#include "options/OptionKeys.hpp"
#include "options/Options.hpp"
#include "options/RunGhost.hpp"
#include "options/TimeAttack.hpp"
#include "progress/ProgressKeys.hpp"

#include "rt/platform/AtomicFile.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace Keys = Quillmoor::OptionKeys;
namespace TimeAttack = Quillmoor::TimeAttack;
using Quillmoor::RunPath;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t countContaining(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<size_t>(std::ranges::count_if(lines, [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class TimeAttackTest : public leveltest::LevelFixture {
protected:
    void TearDown() override {
        rt::Time::setSpeedFactor(1.0f);
        LevelFixture::TearDown();
        rt::settings().close();
        rt::settings().deleteAll();
    }

    /// A store backed by a file, as the player's own game has: path files go beside it.
    void openStore() { ASSERT_TRUE(rt::settings().open(test::tempDir() + "/store/settings.db")); }

    /// Level 1's frame, playing.
    leveltest::Frame startLevel() {
        leveltest::Frame f = buildFrame(1);
        play();
        return f;
    }

    /// A run of the given frames, won at its end.
    void winAfter(int count) {
        leveltest::Frame f = startLevel();
        frames(count);
        f.results->youWin();
    }

    rt::GameObject* ghost() { return scene().find("RunGhost"); }

    /// Escape down for a frame and up again: the pause menu opens or closes.
    void escape() {
        rt::InputFeed::setKey(rt::Key::Escape, true);
        frames(1);
        rt::InputFeed::setKey(rt::Key::Escape, false);
        frames(1);
    }
};

TEST_F(TimeAttackTest, TheClockCountsGameTimeStopsInThePauseAndTheHudShowsIt) {
    Keys::LevelTimer.write(1);
    rt::settings().setInt("lang", 1);
    startLevel();
    frames(30);
    EXPECT_NEAR(TimeAttack::runTime(), 0.5f, 1e-4f);
    rt::Text& clock = *object("HUD/LevelTimer").getComponent<rt::Text>();
    EXPECT_EQ(clock.text, "0:00.50");

    escape();
    ASSERT_EQ(rt::Time::timeScale(), 0.0f) << "paused";
    const float paused = TimeAttack::runTime();
    frames(45);
    EXPECT_EQ(TimeAttack::runTime(), paused) << "the pause stops the clock";
    escape();
    ASSERT_EQ(rt::Time::timeScale(), 1.0f);
    const float resumed = TimeAttack::runTime();
    frames(30);
    EXPECT_NEAR(TimeAttack::runTime(), resumed + 0.5f, 1e-4f);
    EXPECT_EQ(clock.text, TimeAttack::formatTime(static_cast<int>(std::lround(TimeAttack::runTime() * 1000.0f))));
    EXPECT_EQ(object("HUD/LevelTimer/Note").getComponent<rt::Text>()->text, "") << "no best time yet";
    EXPECT_FALSE(TimeAttack::slowed());

    Keys::GameSpeed.write(70);
    Quillmoor::Options::apply();
    frames(60);
    EXPECT_NEAR(TimeAttack::runTime(), resumed + 0.5f + 0.7f, 1e-3f) << "game time: 70 % of the real time";
    EXPECT_TRUE(TimeAttack::slowed());
    EXPECT_EQ(object("HUD/LevelTimer/Note").getComponent<rt::Text>()->text, "Slowed: no record");

    Keys::LevelTimer.write(0);
    Quillmoor::Options::apply();
    frames(1);
    EXPECT_EQ(object("HUD").findChild("LevelTimer"), nullptr) << "switched off at once";
}

TEST_F(TimeAttackTest, AWonRunReplacesTheBestTimeOnlyWhenLowerAndUnslowed) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int speed;
        std::optional<int> kept;
    };
    // 60 frames: one second of game time at full speed, 0.8 s at 80 %.
    const Case cases[] = {
        {"the first win", std::nullopt, 100, 1000},
        {"a faster run", 1500, 100, 1000},
        {"a slower run", 900, 100, 900},
        {"a run as fast", 1000, 100, 1000},
        {"a slowed first win", std::nullopt, 80, std::nullopt},
        {"a slowed, faster run", 5000, 80, 5000},
    };
    openStore();
    const std::string file = TimeAttack::pathFile(1);
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(std::filesystem::path(file).parent_path(), std::filesystem::path(rt::settings().path()).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::settings().deleteAll();
        std::filesystem::remove(file);
        if (c.stored) {
            Keys::BestTime.write(1, *c.stored);
            std::ofstream(file) << "the earlier best run";
        }
        Keys::GameSpeed.write(c.speed);
        leveltest::Frame f = startLevel();
        frames(60);
        f.results->youWin();
        frames(30);
        f.results->youWin();
        EXPECT_EQ(Keys::BestTime.read(1), c.kept) << "a second call in the same run changes nothing";
        const bool replaced = c.kept && c.kept != c.stored;
        std::string error;
        const std::optional<RunPath> path = RunPath::parse(readFile(file), error);
        EXPECT_EQ(path.has_value(), replaced) << error;
        if (path) {
            EXPECT_EQ(path->milliseconds, *c.kept);
            EXPECT_EQ(path->level, 1);
        }
        if (c.stored && !replaced) {
            EXPECT_EQ(readFile(file), "the earlier best run");
        }
    }
}

TEST_F(TimeAttackTest, WithoutAStoreFileBestTimesAreKeptButNoPathIsWritten) {
    ASSERT_FALSE(rt::settings().persistent());
    winAfter(60);
    EXPECT_EQ(Keys::BestTime.read(1), 1000);
    EXPECT_EQ(TimeAttack::pathFile(1), "");
}

TEST_F(TimeAttackTest, StoredBestTimesOutsideTheirRangeReadAsNoneWithOneLine) {
    const std::pair<int, std::optional<int>> cases[] = {
        {43183, 43183}, {1, 1}, {0, std::nullopt}, {-20, std::nullopt},
        {Keys::kLongestRunMs, Keys::kLongestRunMs}, {Keys::kLongestRunMs + 1, std::nullopt}};
    for (const auto& [stored, reads] : cases) {
        SCOPED_TRACE(stored);
        rt::takeLogLines();
        rt::settings().setInt("opt_best7", stored);
        EXPECT_EQ(Keys::BestTime.read(7), reads);
        EXPECT_EQ(Keys::BestTime.read(7), reads);
        EXPECT_EQ(rt::takeLogLines().size(), reads ? 0u : 1u);
    }
    EXPECT_FALSE(Keys::BestTime.write(7, 0));
    EXPECT_TRUE(Quillmoor::ProgressKeys::isKnownKey("opt_best7"));
}

TEST_F(TimeAttackTest, TheGhostReplaysTheBestRunsPathFrameByFrameAndHidesAtItsEnd) {
    openStore();
    struct Seen {
        rt::Vec3 position;
        float facing;
        std::string sprite;
    };
    std::vector<Seen> best;
    leveltest::Frame first = startLevel();
    EXPECT_EQ(ghost(), nullptr) << "no best run yet";
    // Right, then back left: the path turns and changes its animation.
    rt::InputFeed::setKey(rt::Key::Right, true);
    for (int i = 0; i < 100; ++i) {
        if (i == 50) {
            rt::InputFeed::setKey(rt::Key::Right, false);
            rt::InputFeed::setKey(rt::Key::Left, true);
        }
        frames(1);
        best.push_back({first.graphics->position(), first.graphics->lossyScale().x, first.sprite->sprite.name()});
    }
    rt::InputFeed::setKey(rt::Key::Left, false);
    first.results->youWin();
    ASSERT_GT(best[49].position.x, best[0].position.x + 1.0f) << "the character walked";
    ASSERT_LT(best[99].facing, 0.0f);

    // The next attempt stands still; the ghost walks the best run's path beside it.
    leveltest::Frame second = startLevel();
    ASSERT_NE(ghost(), nullptr);
    rt::SpriteRenderer& look = *ghost()->getComponent<rt::SpriteRenderer>();
    EXPECT_LT(look.color.a, 0.75f) << "translucent";
    for (size_t i = 0; i < best.size(); ++i) {
        SCOPED_TRACE(i);
        frames(1);
        ASSERT_TRUE(look.enabled());
        EXPECT_NEAR(ghost()->position().x, best[i].position.x, 1e-3f);
        EXPECT_NEAR(ghost()->position().y, best[i].position.y, 1e-3f);
        EXPECT_EQ(ghost()->localScale().x < 0.0f, best[i].facing < 0.0f);
        EXPECT_EQ(look.sprite.name(), best[i].sprite);
    }
    EXPECT_NEAR(second.graphics->position().x, best[0].position.x, 0.05f) << "the character itself stood still";
    frames(2);
    EXPECT_FALSE(look.enabled()) << "the best run had ended by now";

    Keys::Ghost.write(0);
    Quillmoor::Options::apply();
    frames(1);
    EXPECT_EQ(ghost(), nullptr) << "the option takes it away at once";
}

TEST_F(TimeAttackTest, ADamagedOrStalePathFileIsIgnoredWithOneLine) {
    openStore();
    winAfter(60);
    const std::string file = TimeAttack::pathFile(1);
    const std::string good = readFile(file);
    std::string error;
    const std::optional<RunPath> parsed = RunPath::parse(good, error);
    ASSERT_TRUE(parsed) << error;
    const auto with = [&](int level, int ms) {
        RunPath other = *parsed;
        other.level = level;
        other.milliseconds = ms;
        return other.serialize();
    };
    std::string digitChanged = good;
    digitChanged[digitChanged.find("\n0.") + 3] ^= 1;
    const std::pair<const char*, std::string> cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"a changed digit", digitChanged},
        {"empty", ""},
        {"not a path", std::string("\x7f" "ELF\x02\x01", 6)},
        {"another level's path", with(2, 1000)},
        {"a path of another time", with(1, 1200)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        rt::takeLogLines();
        startLevel();
        frames(2);
        EXPECT_EQ(ghost(), nullptr);
        EXPECT_EQ(TimeAttack::ghostPath(), nullptr);
        EXPECT_EQ(countContaining(rt::takeLogLines(), file), 1u);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
    startLevel();
    frames(2);
    EXPECT_NE(ghost(), nullptr) << "the intact file shows its ghost";
}

TEST(AtomicFile, AWriteReplacesTheFileWholeOrLeavesItAsItWas) {
    const std::string file = test::tempDir() + "/deep/folder/best.path";
    EXPECT_EQ(rt::writeFileAtomically(file, "first version, rather long\n"), "") << "the folder is made";
    EXPECT_EQ(rt::writeFileAtomically(file, "second\n"), "");
    EXPECT_EQ(readFile(file), "second\n") << "replaced whole, nothing of the longer first left";
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

    // A temporary that cannot be made: the write fails and the file stays as it was.
    std::filesystem::create_directories(file + ".tmp");
    EXPECT_NE(rt::writeFileAtomically(file, "third\n"), "");
    EXPECT_EQ(readFile(file), "second\n");
    std::filesystem::remove(file + ".tmp");

    // A target that cannot be replaced (a folder in its place): no temporary is left behind.
    const std::string blocked = test::tempDir() + "/blocked";
    std::filesystem::create_directories(blocked + "/inside");
    EXPECT_NE(rt::writeFileAtomically(blocked, "x"), "");
    EXPECT_FALSE(std::filesystem::exists(blocked + ".tmp"));
}

TEST(RunPathFile, AWrittenPathReadsBackAsRecorded) {
    RunPath path = RunPath::forRecording();
    path.level = 12;
    path.milliseconds = 4321;
    for (int i = 1; i <= 5; ++i) {
        Quillmoor::RunPose pose;
        pose.time = i / 60.0f;
        pose.position = {1.5f * i, -0.25f * i};
        pose.facingLeft = i % 2 == 0;
        pose.size = 0.2f * i;
        pose.frame = i;
        path.record(pose, i < 3 ? "Run" : "GoUp");
    }
    std::string error;
    const std::optional<RunPath> read = RunPath::parse(path.serialize(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->level, 12);
    EXPECT_EQ(read->milliseconds, 4321);
    EXPECT_EQ(read->states, (std::vector<std::string>{"Run", "GoUp"}));
    ASSERT_EQ(read->poses.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(read->poses[i].position.x, path.poses[i].position.x, 1e-4f);
        EXPECT_NEAR(read->poses[i].size, path.poses[i].size, 1e-3f);
        EXPECT_EQ(read->poses[i].facingLeft, path.poses[i].facingLeft);
        EXPECT_EQ(read->poses[i].state, path.poses[i].state);
    }
    Quillmoor::RunPose between;
    ASSERT_TRUE(read->poseAt(1.5f / 60.0f, between));
    EXPECT_NEAR(between.position.x, 2.25f, 1e-3f) << "halfway between the first two poses";
    EXPECT_FALSE(read->poseAt(6.0f / 60.0f, between)) << "after the run's end";
}

// Whole runs through the command line: only a run given a store file keeps a path, beside it,
// and the next run given that store plays its ghost on the same path as the replayed character.
class ScriptedRunPaths : public ::testing::Test {
protected:
    void SetUp() override { test::freshScene(); }
    void TearDown() override {
        rt::settings().close();
        rt::settings().deleteAll();
        rt::Engine::instance().reset();
    }

    rt::Json play(std::vector<std::string> extra, int frames) {
        const std::string dump = test::tempDir() + "/run.jsonl";
        std::vector<std::string> args{"--headless", "--level", "1", "--frames", std::to_string(frames), "--input",
                                      QUILLMOOR_TEST_DATA "/levels/level1.input", "--dump", dump};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        const auto options = app::parseCommandLine(args, error);
        EXPECT_TRUE(options) << error;
        if (!options) return {};
        EXPECT_EQ(app::runHeadless(*options), 0);
        rt::settings().close();
        std::ifstream in(dump);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return rt::Json::parse(last);
    }

private:
    /// Where a run would put the player's own store.
    test::ScopedEnv dataHome_{"XDG_DATA_HOME", (test::tempDir() + "/data").c_str()};
};

rt::Json objectAt(const rt::Json& state, const std::string& path) {
    for (const auto& o : state["objects"]) {
        if (o["path"] == path) return o;
    }
    return {};
}

TEST_F(ScriptedRunPaths, OnlyARunGivenAStoreKeepsAPathAndTheNextRunPlaysItsGhost) {
    const rt::Json unsaved = play({}, 2700);
    ASSERT_TRUE(unsaved["settings"].contains("opt_best1")) << "the level was won";
    EXPECT_FALSE(std::filesystem::exists(test::tempDir() + "/data")) << "nothing written for a scripted run";

    const std::string store = test::tempDir() + "/saved/settings.db";
    const rt::Json saved = play({"--save", store}, 2700);
    const int best = saved["settings"]["opt_best1"].get<int>();
    std::string error;
    const std::optional<RunPath> path =
        RunPath::parse(readFile(test::tempDir() + "/saved/best-run-level1.path"), error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(path->milliseconds, best);
    EXPECT_EQ(objectAt(saved, "RunGhost"), rt::Json()) << "no ghost before the first best run";

    // The same input replays the same run: the ghost covers the character.
    const rt::Json again = play({"--save", store}, 600);
    const rt::Json ghostState = objectAt(again, "RunGhost");
    ASSERT_FALSE(ghostState.is_null());
    const rt::Json character = objectAt(again, "Player/PlayerGraphics");
    for (int axis = 0; axis < 2; ++axis) {
        EXPECT_NEAR(ghostState["position"][axis].get<float>(), character["position"][axis].get<float>(), 1e-3f);
    }
}

} // namespace
