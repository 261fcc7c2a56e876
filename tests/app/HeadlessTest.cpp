// The command line and headless runs: repeatable dumps.
#include "support/TestSupport.hpp"

#include "CommandLine.hpp"
#include "Headless.hpp"

#include "rt/platform/SettingsStore.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

// Reads in binary mode so that dumps are compared byte for byte. A file that can't be opened gives
// an empty string and no error, so callers that compare two dumps first check that one has
// content.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs once per test, not once per run: a test that calls run several times also shows
        // that one run leaves nothing behind that changes the next.
        test::freshScene();
        ::setenv("QUILLMOOR_CONTENT_DIR", QUILLMOOR_TEST_DATA "/content", 1);
    }
    void TearDown() override { ::unsetenv("QUILLMOOR_CONTENT_DIR"); }

    // Plays 40 frames of the wander scene with seed 7 and the recorded input, then returns the
    // dump's text. Arguments in extra come last, so a repeated option such as a second --seed is
    // expected to override the one given here.
    std::string run(const std::vector<std::string>& extra, const std::string& dumpName) {
        std::vector<std::string> args = {"--headless", "--scene", "scenes/wander.json", "--frames", "40",
                                          "--seed", "7", "--input", QUILLMOOR_TEST_DATA "/wander.input",
                                          "--dump", test::tempDir() + "/" + dumpName};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = app::parseCommandLine(args, error);
        if (!options) {
            // ASSERT macros return void and can't be used in a function that returns a string, so
            // the failure is recorded and an empty dump returned.
            ADD_FAILURE() << error;
            return {};
        }
        EXPECT_EQ(app::runHeadless(*options), 0);
        return readFile(test::tempDir() + "/" + dumpName);
    }
};

TEST_F(Headless, SameArgumentsGiveIdenticalDumps) {
    const std::string first = run({"--dump-at", "10,20"}, "a.jsonl");
    const std::string second = run({"--dump-at", "10,20"}, "b.jsonl");
    // Two missing dumps would compare equal, so the first must have content before the comparison
    // means anything.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // The appended seed 8 replaces the 7 from run. Without this check, a dump that ignored the
    // seed would pass the comparison above.
    EXPECT_NE(first, run({"--dump-at", "10,20", "--seed", "8"}, "c.jsonl")) << "the seed matters";
}

TEST_F(Headless, DumpHasOneLinePerRequestedFrameAndTheFinalState) {
    std::istringstream lines(run({"--dump-at", "5,10"}, "d.jsonl"));
    std::vector<rt::Json> dumps;
    for (std::string line; std::getline(lines, line);) dumps.push_back(rt::Json::parse(line));
    // Frames 5 and 10 were asked for and the final frame 40 is added, which makes three lines.
    // This is an ASSERT because the lines below index into the list.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["frame"], 5);
    EXPECT_EQ(dumps[1]["frame"], 10);
    EXPECT_EQ(dumps[2]["frame"], 40);
    const rt::Json& last = dumps[2];
    EXPECT_EQ(last["scene"]["name"], "Wander");
    ASSERT_EQ(last["objects"].size(), 2u);
    const rt::Json& w1 = last["objects"][0];
    EXPECT_EQ(w1["path"], "W1");
    EXPECT_EQ(w1["components"][0]["type"], "Test::Wanderer");
    EXPECT_EQ(w1["components"][0]["fields"]["jumps"], 1) << "the scripted tap reached the component once";
    // Right held from frame 2 until released in frame 20: 18 frames of +1.
    EXPECT_NEAR(w1["position"][0].get<float>(), 18.0f, 1.0f);
    // Frames 25 to 40 are 16 frames of -0.5, so y ends near -8. The tolerance of 1 allows for a
    // frame or two of difference at the edges.
    EXPECT_NEAR(w1["position"][1].get<float>(), -0.5f * 16, 1.0f) << "axis -0.5 from frame 25 on";
    // No --dt is passed, so this also pins the default step of 1/60 s: 40 frames end at about
    // 0.667 s.
    EXPECT_NEAR(last["time"].get<float>(), 40.0f / 60.0f, 1e-4f);
}

TEST_F(Headless, BadInputScriptIsOneLineAndExitCode2) {
    // The first line is valid and the second is not, so the message has to carry line number 2.
    const std::string script = test::writeTempFile("bad.input", "1 press Left\n3 jump Space\n");
    std::string error;
    auto options = app::parseCommandLine({"--headless", "--frames", "3", "--scene", "scenes/wander.json", "--input", script}, error);
    // Parsing the command line succeeds, as the script's content is only judged when the run
    // starts; the failure is runHeadless's exit code.
    ASSERT_TRUE(options);
    EXPECT_EQ(app::runHeadless(*options), 2);
    const auto lines = rt::takeLogLines();
    ASSERT_FALSE(lines.empty());
    // The message must be the last thing logged, in the form path, line, reason.
    EXPECT_EQ(lines.back(), script + ":2: expected press, release, tap, axis or click, got 'jump'");
}

// Only a player's own game writes the default store; every other run keeps its store in memory
// unless --save names a file.
class RunStore : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        const char* previous = std::getenv("XDG_DATA_HOME");
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
        // empty optional records that the variable was not set at all, which differs from being
        // set to an empty value.
        previousDataHome_ = previous ? std::optional<std::string>(previous) : std::nullopt;
        ::setenv("XDG_DATA_HOME", (test::tempDir() + "/data").c_str(), 1);
        // Seeds the default store with 26 coins, after the data folder has been redirected to the
        // temporary one. It is closed again so that the run under test opens it afresh.
        rt::SettingsStore own;
        own.open("");
        own.setInt("CoinAmount", 26);
        own.close();
    }
    void TearDown() override {
        // The settings object is shared by the whole process, so what a run left in it is cleared
        // before the next test. This happens while the data folder still points at the temporary
        // one.
        rt::settings().close();
        rt::settings().deleteAll();
        rt::settings().commit();
        if (previousDataHome_) {
            ::setenv("XDG_DATA_HOME", previousDataHome_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        Headless::TearDown();
    }

    /// Boots as the command line asks, earns coins, and returns the default store's balance after.
    int balanceAfter(const std::vector<std::string>& args) {
        std::string error;
        const auto options = app::parseCommandLine(args, error);
        if (!options) {
            ADD_FAILURE() << error;
            // No case expects -1, so a refused command line also fails the balance comparison.
            return -1;
        }
        // The second argument is true for headless runs only; screenshot, check and ordinary runs
        // pass false.
        app::bootGame(*options, options->mode == app::Options::Mode::Headless);
        // Writes through whichever store the boot chose. If that is the default store, the read
        // below gives 52; otherwise the seeded 26 is still there.
        rt::settings().setInt("CoinAmount", 52);
        // Closed before the second store opens, so that the read sees what the run has written.
        rt::settings().close();
        rt::SettingsStore own;
        own.open("");
        return own.getInt("CoinAmount");
    }

private:
    std::optional<std::string> previousDataHome_;
};

TEST_F(RunStore, OnlyThePlayersOwnGameWritesTheDefaultStore) {
    const std::string script = QUILLMOOR_TEST_DATA "/wander.input";
    struct Case {
        std::vector<std::string> args;
        int balance;
    };
    // A balance of 26 means the run left the default store alone, 52 that it wrote there. Playing
    // a level or recording counts as the player's own game, while screenshot, headless and check
    // runs do not.
    const Case cases[] = {
        {{"--screenshot", test::tempDir() + "/a.png", "--frames", "5", "--level", "2"}, 26},
        {{"--screenshot", test::tempDir() + "/a.png", "--frames", "5", "--input", script}, 26},
        {{"--headless", "--frames", "5", "--input", script}, 26},
        {{"--check"}, 26},
        {{"--level", "2"}, 52},
        {{"--record", test::tempDir() + "/run.input"}, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(balanceAfter(c.args), c.balance);
        // Puts the balance back to 26 for the next case, since a case that writes the default
        // store leaves 52 in it.
        rt::settings().open("");
        rt::settings().setInt("CoinAmount", 26);
        rt::settings().close();
    }
}

TEST_F(RunStore, AScriptedRunGivenSaveWritesThatFile) {
    const std::string file = test::tempDir() + "/scripted.db";
    // Checks both halves: the default store keeps its 26 coins here, and the named file must hold
    // the 52 below.
    EXPECT_EQ(balanceAfter({"--screenshot", test::tempDir() + "/a.png", "--frames", "5", "--save", file}), 26);
    rt::SettingsStore named;
    named.open(file);
    EXPECT_EQ(named.getInt("CoinAmount"), 52);
}

// --scene as a user types it: a path from the current folder or an absolute one, beside the
// scene names and content-relative paths the loader takes.
class SceneArgument : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        // The current folder belongs to the whole process, so it is remembered here and restored
        // in TearDown; later tests would otherwise resolve relative paths against the test data.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(QUILLMOOR_TEST_DATA);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        Headless::TearDown();
    }

private:
    std::filesystem::path previous_;
};

TEST_F(SceneArgument, FilesFromTheCurrentFolderBecomeWhatTheLoaderTakes) {
    const std::string content = QUILLMOOR_TEST_DATA "/content";
    // Expected paths are made canonical because the temporary folder may be reached through a
    // symbolic link, and the comparison is on plain strings.
    const std::string outside = std::filesystem::weakly_canonical(test::writeTempFile("own.json", "{}")).string();
    // Resolved against the current folder that SetUp chose, which gives the absolute path of the
    // script in the test data.
    const std::string script = std::filesystem::weakly_canonical("wander.input").string();
    struct Case {
        std::string given;
        std::string expected;
    };
    // Names and content-relative paths pass through unchanged. A file inside the content folder is
    // cut down to its path below it, with dot segments folded first, and a file outside it becomes
    // an absolute path.
    for (const Case& c : {Case{"Wander", "Wander"},
                          Case{"scenes/wander.json", "scenes/wander.json"},
                          Case{"content/scenes/wander.json", "scenes/wander.json"},
                          Case{"./content/../content/scenes/first.json", "scenes/first.json"},
                          Case{content + "/scenes/second.json", "scenes/second.json"},
                          Case{"wander.input", script},
                          Case{outside, outside}}) {
        EXPECT_EQ(app::sceneArgument(c.given, content), c.expected) << c.given;
    }
}

TEST_F(SceneArgument, RunFromAPathPlaysTheSameSceneAsFromItsContentPath) {
    // Returns an explicit std::string on failure, because the lambda's return type is deduced and
    // both returns must agree.
    auto dumpOf = [](const std::string& scene, const std::string& name) {
        const std::string file = test::tempDir() + "/" + name;
        std::string error;
        auto options = app::parseCommandLine({"--headless", "--scene", scene, "--frames", "5", "--dump", file}, error);
        if (!options) {
            ADD_FAILURE() << error;
            return std::string();
        }
        EXPECT_EQ(app::runHeadless(*options), 0) << scene;
        return readFile(file);
    };
    const std::string fromContent = dumpOf("scenes/wander.json", "content.jsonl");
    // Proves the reference dump shows the intended scene, so the comparisons below can't pass on
    // two empty strings.
    ASSERT_NE(fromContent.find("\"Wander\""), std::string::npos);
    EXPECT_EQ(dumpOf("content/scenes/wander.json", "relative.jsonl"), fromContent);
    EXPECT_EQ(dumpOf(std::filesystem::absolute("content/scenes/wander.json").string(), "absolute.jsonl"), fromContent);
}

TEST_F(SceneArgument, ASceneNameStartsItsBuildEntry) {
    const std::string file = test::tempDir() + "/named.jsonl";
    std::string error;
    auto options = app::parseCommandLine({"--headless", "--scene", "Second", "--frames", "2", "--dump", file}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(app::runHeadless(*options), 0);
    const std::string dump = readFile(file);
    // Matches the serialised text, so it depends on buildIndex coming before name and on there
    // being no spaces. The failure message is cut to the first 400 characters of the dump.
    EXPECT_NE(dump.find(R"("scene":{"buildIndex":1,"name":"Second"})"), std::string::npos) << dump.substr(0, 400);
}

// One refused command line and a fragment that its error message must contain.
struct BadArgs {
    std::vector<std::string> args;
    const char* expected;
};

TEST(CommandLine, RefusesBadArgumentsWithOneLine) {
    const std::vector<BadArgs> cases = {
        {{"--headless"}, "--headless needs --frames N"},
        {{"--headless", "--frames", "ten"}, "--frames needs a whole number of frames, got 'ten'"},
        {{"--headless", "--frames", "3", "--dt", "-1"}, "--dt needs seconds per frame between 0 and 1"},
        {{"--level", "2", "--scene", "X"}, "give --level or --scene, not both"},
        {{"--dump-at", "1,x", "--headless", "--frames", "2"}, "--dump-at needs frame numbers"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--save"}, "--save needs a value"},
        {{"--dump", "x.jsonl"}, "belong to --headless runs"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N"},
        {{"--input", "run.input"}, "--input belongs to --headless and --screenshot runs"},
        {{"--screenshot", "a.png", "--frames", "9", "--dump", "d.jsonl"}, "belong to --headless runs"},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so a message from an earlier case can't satisfy a later
        // one.
        std::string error;
        EXPECT_FALSE(app::parseCommandLine(c.args, error)) << ::testing::PrintToString(c.args);
        // Looks for a fragment, not the whole message, so wording around it may change without
        // breaking the case.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = app::parseCommandLine({"--headless", "--frames", "120", "--dt", "0.02", "--seed", "9", "--level", "3",
                                    "--save", "s.db", "--input", "in.txt", "--dump", "d.jsonl", "--dump-at", "1,60"},
                                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, app::Options::Mode::Headless);
    EXPECT_EQ(o->frames, 120u);
    // 0.02 has no exact binary form, so the step is compared with a tolerance of a few float
    // roundings.
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_EQ(o->seed, 9u);
    EXPECT_EQ(o->level, 3);
    EXPECT_EQ(o->saveFile, "s.db");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(o->dumpAt, (std::vector<uint64_t>{1, 60}));
    auto shot = app::parseCommandLine({"--screenshot", "a.png", "--frames", "90", "--input", "run.input"}, error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->inputFile, "run.input") << "a screenshot may follow a scripted run";
    auto check = app::parseCommandLine({"--check", "scenes/a.json", "templates/b.json"}, error);
    ASSERT_TRUE(check);
    // --check takes a list: both paths that follow it are collected.
    EXPECT_EQ(check->checkPaths.size(), 2u);
}

} // namespace
