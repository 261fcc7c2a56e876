// --check on a copy of the game's content with values that load cleanly but break a level, and
// with broken configuration files.
#include "ContentCheck.hpp"
#include "support/CopiedContent.hpp"

#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using rt::Json;

class ContentCheckTest : public test::CopiedContentTest {
protected:
    void SetUp() override { copyContent(rt::Engine::defaultContentDir(), "content"); }

    Json read(const std::string& file) const {
        std::ifstream in(content_ / file);
        return Json::parse(in);
    }
    void write(const std::string& file, const Json& value) const { std::ofstream(content_ / file) << value.dump(1); }
    void writeText(const std::string& file, const std::string& text) const { std::ofstream(content_ / file) << text; }

    void setProperty(Json& map, const std::string& name, const Json& value) {
        for (Json& p : map["properties"]) {
            if (p["name"] == name) p["value"] = value;
        }
    }

    std::vector<std::string> check() {
        bootCopy();
        return app::checkContent({});
    }
};

TEST_F(ContentCheckTest, LevelValuesThatBreakPlayAreFaults) {
    Json level = read("levels/level1.tmj");
    auto property = [&](const std::string& name) {
        for (const Json& p : level["properties"]) {
            if (p["name"] == name) return p["value"];
        }
        return Json();
    };
    // The level's own values the messages quote, so the test follows the level as it grows.
    const std::string score1 = property("score1").dump(), score3 = property("score3").dump();
    const std::string cameraMax = Json::parse(property("cameraMax").get<std::string>()).dump();
    setProperty(level, "lives", 0);
    setProperty(level, "fullHealth", -1);
    setProperty(level, "score2", 100);
    setProperty(level, "nextLevel", "NoSuchScene");
    setProperty(level, "cameraMin", "[5000, 5.4, -10]");
    write("levels/level1.tmj", level);
    const auto faults = check();
    const std::vector<std::string> wanted = {
        "levels/level1.tmj: map property 'lives': expected 1 or more, got 0",
        "levels/level1.tmj: map property 'fullHealth': expected 1 or more, got -1",
        "levels/level1.tmj: map property 'score1': the star scores score1, score2, score3 must not fall, got " + score1 +
            ", 100, " + score3,
        "levels/level1.tmj: map property 'nextLevel': expected the name of a scene in build.json, got \"NoSuchScene\"",
        "levels/level1.tmj: map property 'cameraMin': lies above or right of cameraMax, got [5000,5.4,-10] and " + cameraMax,
    };
    for (const std::string& line : wanted) {
        EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << line << "\nin " << ::testing::PrintToString(faults);
    }
}

TEST_F(ContentCheckTest, ConfigurationFilesAreChecked) {
    writeText("config/input.json", "{\"sensitivity\": 1e999}");
    writeText("config/ads.json", R"({"storeUrl": "https://trusted.example@other.example/"})");
    const auto faults = check();
    for (const std::string line : {"config/input.json: not valid JSON at byte 21: number overflow parsing '1e999'",
                                   "config/ads.json: ignored storeUrl (expects a plain https address); those keep their defaults"}) {
        EXPECT_NE(std::find(faults.begin(), faults.end(), line), faults.end()) << line << "\nin " << ::testing::PrintToString(faults);
    }
}

TEST_F(ContentCheckTest, TheShippedContentIsSound) { EXPECT_EQ(check(), std::vector<std::string>()); }

} // namespace
