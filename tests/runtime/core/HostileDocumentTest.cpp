// Small hostile files: each gives one line naming the file and the place, and the game goes on.
#include "support/TestSupport.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class HostileDocument : public ::testing::Test {
protected:
    void SetUp() override {
        test::freshScene();
        rt::setLogEcho(false);
    }
    void TearDown() override {
        boot(QUILLMOOR_TEST_DATA "/content");
        rt::takeLogLines();
        rt::setLogEcho(true);
    }

    static std::vector<std::string> boot(const std::string& contentDir) {
        rt::EngineOptions options;
        options.contentDir = contentDir;
        options.headless = true;
        return rt::Engine::instance().boot(options);
    }

    // A copy of the test content with one file replaced.
    std::string contentWith(const std::string& file, const std::string& text) {
        const fs::path folder = fs::path(test::tempDir()) / "content";
        fs::remove_all(folder);
        fs::copy(QUILLMOOR_TEST_DATA "/content", folder, fs::copy_options::recursive);
        test::writeTempFile("content/" + file, text);
        return folder.string();
    }
};

TEST_F(HostileDocument, TextsThatAreNoSoundJsonAreOneFault) {
    struct Case {
        const char* name;
        std::string text;
        std::string error; ///< empty: the text reads
    };
    const Case cases[] = {
        {"NumberPastADouble", "1e999", "not valid JSON at byte 5: number overflow parsing '1e999'"},
        {"NumberPastADoubleInAList", "{\"position\": [1e999, 0]}", "not valid JSON at byte 19: number overflow parsing '1e999'"},
        {"CutShort", "{\"a\": [1, 2",
         "not valid JSON at byte 12: syntax error while parsing array - unexpected end of input; expected ']'"},
        {"NestedAsDeepAsAllowed", nested(rt::SceneLoader::kMaxJsonDepth), ""},
        {"NestedOneLevelTooDeep", nested(rt::SceneLoader::kMaxJsonDepth + 1),
         "not valid JSON: lists and objects nest deeper than 256 levels"},
        // Deep enough to overflow the stack of any recursive copy or dump.
        {"NestedOneHundredAndFiftyThousandLevels", nested(150000), "not valid JSON: lists and objects nest deeper"},
        {"DeepObjects", [] {
             std::string text;
             for (int i = 0; i < 5000; ++i) text += "{\"a\":";
             return text + "1" + std::string(5000, '}');
         }(), "not valid JSON: lists and objects nest deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const rt::Json value = rt::SceneLoader::parseJson(c.text, error);
        EXPECT_EQ(value.is_discarded(), !c.error.empty());
        if (c.error.empty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_TRUE(startsWith(error, c.error)) << error;
        }
    }
}

TEST_F(HostileDocument, FilesTheGameReadsAtEveryStartNeverStopIt) {
    struct Case {
        const char* file;
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"build.json", "{\"scenes\": [{\"index\": 1e999}]}", "build.json: not valid JSON at byte 27: number overflow parsing '1e999'"},
        {"project.json", "{\"layers\": 1e999}", "project.json: not valid JSON at byte 16"},
        {"project.json", "{\"layers\": " + nested(50000) + "}", "project.json: not valid JSON: lists and objects nest deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto lines = boot(contentWith(c.file, c.text));
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(startsWith(lines[0], c.line)) << lines[0];
    }
}

TEST_F(HostileDocument, SceneFilesOfHostileTextAreOneFaultNamingTheFile) {
    ASSERT_EQ(boot(QUILLMOOR_TEST_DATA "/content"), std::vector<std::string>());
    const std::string file = test::writeTempFile("deep.json", "{\"name\": \"D\", \"objects\": " + nested(150000) + "}");
    rt::LoadReport report;
    EXPECT_EQ(rt::SceneLoader::loadFile(file, -1, report), nullptr);
    ASSERT_EQ(report.faults.size(), 1u);
    EXPECT_TRUE(startsWith(report.faults[0].line, file + ": not valid JSON: lists and objects nest deeper")) << report.faults[0];
}

TEST_F(HostileDocument, BuildListEntriesTheGameCannotStartFromAreRefused) {
    struct Case {
        const char* name;
        std::string scenes;
        std::string line;
        std::vector<int> indices; ///< the entries that stay
    };
    const Case cases[] = {
        {"IndexPastAnInt", R"([{"index": 0, "name": "First", "file": "scenes/first.json"},
                              {"index": 4294967300, "name": "Wrapped", "file": "scenes/second.json"}])",
         "build.json: scene 'Wrapped': expected an index from 0 to 100000, got 4294967300", {0}},
        {"NegativeIndex", R"([{"index": 0, "name": "First", "file": "scenes/first.json"},
                             {"index": -2, "name": "Below", "file": "scenes/second.json"}])",
         "build.json: scene 'Below': expected an index from 0 to 100000, got -2", {0}},
        {"NoStartScene", R"([{"index": 1, "name": "Second", "file": "scenes/second.json"}])",
         "build.json: no scene has index 0, the scene the game starts with", {1}},
        {"TemplateAsALevel", R"([{"index": 0, "name": "First", "file": "scenes/first.json"},
                                {"index": 1, "name": "Coin", "file": "templates/../templates/coin.json"}])",
         "build.json: scene 'Coin': 'templates/../templates/coin.json' is a template, not a scene", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = boot(contentWith("build.json", "{\"scenes\": " + c.scenes + "}"));
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        std::vector<int> indices;
        for (const auto& entry : rt::SceneManager::buildList()) indices.push_back(entry.index);
        EXPECT_EQ(indices, c.indices);
    }
}

TEST_F(HostileDocument, LinksInsideTheContentFolderMayNotLeadOutOfIt) {
    const std::string content = contentWith("scenes/inside.json", "{\"name\": \"Inside\"}");
    const fs::path outside = test::writeTempFile("outside/secret.json", "{\"name\": \"Secret\"}");
    fs::create_directory_symlink(outside.parent_path(), fs::path(content) / "scenes/elsewhere");
    fs::create_symlink(outside, fs::path(content) / "scenes/secret.json");
    fs::create_symlink(fs::path(content) / "scenes/inside.json", fs::path(content) / "scenes/alias.json");
    ASSERT_EQ(boot(content), std::vector<std::string>());
    struct Case {
        const char* path;
        bool inside;
    };
    for (const Case& c : {Case{"scenes/elsewhere/secret.json", false}, Case{"scenes/secret.json", false},
                          Case{"scenes/alias.json", true}, Case{"scenes/inside.json", true}}) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(!rt::SceneLoader::resolveContentPath(c.path, &error).empty(), c.inside) << error;
        rt::LoadReport report;
        EXPECT_EQ(rt::SceneLoader::loadFile(c.path, -1, report) != nullptr, c.inside) << ::testing::PrintToString(report.lines());
    }
}

} // namespace
