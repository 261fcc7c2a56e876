// Where the shipped maps place things: every checkpoint stands on ground, and left alone a level
// keeps its enemies (none walks into a hazard and pays the player for it).
#include "support/LevelTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "CommandLine.hpp"
#include "Headless.hpp"

#include <fstream>
#include <string>

namespace {

using namespace leveltest;

class LevelMapPlacement : public LevelFixture {
protected:
    static rt::Json readMap(int level) {
        const std::string path = rt::SceneLoader::resolveContentPath("levels/level" + std::to_string(level) + ".tmj");
        std::ifstream in(path);
        if (!in) throw std::runtime_error("no map at " + path);
        return rt::Json::parse(in);
    }
    static bool solidTile(const rt::Json& map, int column, int row) {
        const int width = map.at("width").get<int>();
        for (const auto& layer : map.at("layers")) {
            if (layer.value("name", "") == "Ground") return layer.at("data").at(row * width + column).get<int>() != 0;
        }
        throw std::runtime_error("the map has no Ground layer");
    }
    /// Whether an object of that name is anywhere in the dumped hierarchy.
    static bool holdsObject(const rt::Json& objects, const std::string& name) {
        for (const auto& object : objects) {
            if (object.value("name", "") == name) return true;
            if (object.contains("children") && holdsObject(object.at("children"), name)) return true;
        }
        return false;
    }
};

TEST_F(LevelMapPlacement, EveryCheckpointStandsOnTheGround) {
    for (int level = 1; level <= 3; ++level) {
        const rt::Json map = readMap(level);
        const int tileWidth = map.at("tilewidth").get<int>();
        const int tileHeight = map.at("tileheight").get<int>();
        int checkpoints = 0;
        for (const auto& layer : map.at("layers")) {
            if (!layer.contains("objects")) continue;
            for (const auto& object : layer.at("objects")) {
                if (object.value("type", "") != "level/checkpoint") continue;
                ++checkpoints;
                // A checkpoint's point marks the top of the ground tile it stands on.
                const int column = static_cast<int>(object.at("x").get<double>()) / tileWidth;
                const int row = static_cast<int>(object.at("y").get<double>()) / tileHeight;
                SCOPED_TRACE("level " + std::to_string(level) + ", checkpoint at column " + std::to_string(column));
                EXPECT_TRUE(solidTile(map, column, row)) << "no ground under the flag";
                EXPECT_FALSE(solidTile(map, column, row - 1)) << "the flag is inside the ground";
            }
        }
        EXPECT_GT(checkpoints, 0) << "level " << level << " has no checkpoint";
    }
}

TEST_F(LevelMapPlacement, LevelTwoLeftAloneKeepsItsEnemiesAndScoresNothing) {
    const std::string dump = test::tempDir() + "/level2-idle.jsonl";
    std::string error;
    // Half a minute without input: the character stands at the start, out of every enemy's reach.
    auto options = app::parseCommandLine({"--headless", "--level", "2", "--frames", "1800", "--dump", dump}, error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(app::runHeadless(*options), 0);

    std::ifstream in(dump);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    ASSERT_FALSE(last.empty()) << "no dump";
    const rt::Json state = rt::Json::parse(last);
    EXPECT_EQ(state.at("statics").value("ScoreManager_Mobile.score", -1), 0);
    for (const char* enemy : {"Walker1", "Patroller1", "Watcher1", "Walker2", "Patroller2", "Walker3"}) {
        EXPECT_TRUE(holdsObject(state.at("objects"), enemy)) << enemy << " is gone";
    }
}

} // namespace
