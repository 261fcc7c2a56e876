// The level-selection map: star tints and unlocks from the star records, levels missing from
// the build list, the page it opens on, the load behind the cover and the erase button.
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "progress/LevelSelectManager.hpp"
#include "progress/ProgressKeys.hpp"
#include "progress/ScrolMenu.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/core/Time.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Graphic.hpp"
#include "rt/ui/Selectable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Keys = Quillmoor::ProgressKeys;

// The tests generate the map as a document, with a build list and star records prepared
// beforehand, and check tints, buttons and loading. The order matters: build list, then records,
// then loadMap(), because a map already shown does not follow later changes to the store. Levels
// count from 1 and equal their build index, while stars are numbered straight through all levels.
// Buttons reach the manager through bindings in the document, so a press tests the binding as well
// as the method behind it.
constexpr int kLevels = LevelSelectManager::kLevels;
const rt::Color kUnearned{1.0f, 1.0f, 1.0f, 1.0f};
// Also handed to the manager as its Color field. earned() compares for exact equality, so the map
// and the checks must use the same constant.
const rt::Color kEarned{1.0f, 0.8f, 0.1f, 1.0f};

/// Notes the loading image's turn at the end of every frame's routines.
class SpinWatch : public rt::Component {
public:
    // Static, so the notes outlive the component when the load replaces the scene. For the same
    // reason SetUp() has to clear them between tests.
    static inline std::vector<float> turns;
    void lateUpdate() override { turns.push_back(gameObject().localEulerAngles().z); }
};

class LevelMap : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SpinWatch::turns.clear();
    }

    /// The build list: the start scene at 0 and a stand-in scene at each of these level indices.
    void useBuildList(const std::vector<int>& levels) {
        // The start scene takes index 0, which leaves index n for level n. The entries share one
        // scene file, so tests tell the loaded level by its build index, not by its content.
        rt::Json scenes = rt::Json::array({{{"index", 0}, {"name", "Start"}, {"file", "scenes/loading_menu.json"}}});
        for (int n : levels) {
            scenes.push_back({{"index", n}, {"name", "Level" + std::to_string(n)}, {"file", "scenes/loading_menu.json"}});
        }
        test::writeTempFile("build.json", rt::Json{{"scenes", scenes}}.dump());
        const auto faults = rt::SceneManager::loadBuildList(test::tempDir());
        // The message is evaluated only if the assertion fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(faults.empty()) << faults.front();
    }
    void useFullBuildList() {
        std::vector<int> levels(kLevels);
        for (int n = 1; n <= kLevels; ++n) levels[n - 1] = n;
        useBuildList(levels);
    }

    /// The map: three white stars and a button bound to loadScene(n) per level, the cover, the
    /// spinner and the erase button. Buttons of designerOpen levels start interactable.
    void loadMap(const std::set<int>& designerOpen = {1}) {
        rt::Json objects = rt::Json::array();
        rt::Json fields = {{"Color", {kEarned.r, kEarned.g, kEarned.b, kEarned.a}},
                           {"GoFader", {{"ref", "Cover"}}},
                           {"LoadingImg", {{"ref", "Spinner"}}}};
        for (int star = 1; star <= 3 * kLevels; ++star) {
            const std::string name = "Star" + std::to_string(star);
            objects.push_back({{"name", name}, {"components", {{{"type", "Image"}, {"fields", {{"color", {1, 1, 1, 1}}}}}}}});
            fields["CStar" + std::to_string(star)] = {{"ref", name}};
        }
        for (int n = 1; n <= kLevels; ++n) {
            // The object is "Level5" but the manager's field for it is "Level_5". The button
            // passes its own number to loadScene.
            const std::string name = "Level" + std::to_string(n);
            const rt::Json click = rt::Json::array(
                {{{"target", "Map"}, {"component", "LevelSelectManager"}, {"operation", "loadScene"}, {"arg", n}}});
            objects.push_back({{"name", name},
                               {"components",
                                {{{"type", "Button"},
                                  {"fields", {{"interactable", designerOpen.contains(n)}, {"onClick", click}}}}}}});
            fields["Level_" + std::to_string(n)] = {{"ref", name}};
        }
        // Starts inactive, so that its becoming active can only be the answer to a load request.
        objects.push_back({{"name", "Cover"}, {"active", false}});
        objects.push_back({{"name", "Spinner"}});
        const rt::Json erase = rt::Json::array(
            {{{"target", "Map"}, {"component", "LevelSelectManager"}, {"operation", "ResetProgress"}}});
        objects.push_back({{"name", "Erase"}, {"components", {{{"type", "Button"}, {"fields", {{"onClick", erase}}}}}}});
        objects.push_back({{"name", "Map"}, {"components", {{{"type", "LevelSelectManager"}, {"fields", fields}}}}});
        loadDocument({{"name", "LevelSelection_Mobile"}, {"objects", objects}}, "level_map.json");
        // Added before the first frame runs, so the notes begin with that frame.
        object("Spinner").addComponent<SpinWatch>();
        frames(1);
    }

    rt::Button& button(int level) { return *object("Level" + std::to_string(level)).getComponent<rt::Button>(); }
    /// Whether each of the level's three stars shows as earned.
    std::vector<bool> earned(int level) {
        std::vector<bool> out;
        // Level 2, for example, owns stars 3 * 2 - 2 = 4 to 3 * 2 = 6.
        for (int star = 3 * level - 2; star <= 3 * level; ++star) {
            const rt::Color& c = object("Star" + std::to_string(star)).getComponent<rt::Image>()->color;
            // Without this check, a star in some third colour would pass as unearned.
            EXPECT_TRUE(c == kEarned || c == kUnearned) << "star " << star;
            out.push_back(c == kEarned);
        }
        return out;
    }
};

struct RecordCase {
    const char* name;
    std::map<int, int> records;       ///< level -> stored star record
    std::map<int, int> starsShown;    ///< level -> stars tinted (others: none)
    std::set<int> selectable;         ///< levels whose button ends up interactable
};

TEST_F(LevelMap, TintsEarnedStarsAndOpensTheLevelAfterEachWonOne) {
    // A record of 5 tints two stars, not three, yet still opens level 8. Zero and negative records
    // open nothing, and level 60 has no next level to open. Level 1 is selectable in each case
    // because loadMap() makes it interactable by default.
    const RecordCase cases[] = {
        {"fresh store", {}, {}, {1}},
        {"records 1, 0, 3", {{1, 1}, {2, 0}, {3, 3}}, {{1, 1}, {3, 3}}, {1, 2, 4}},
        {"three stars on the last level", {{60, 3}}, {{60, 3}}, {1}},
        {"a record above 3", {{7, 5}}, {{7, 2}}, {1, 8}},
        {"a negative record", {{9, -1}}, {}, {1}},
        {"into the next world", {{15, 2}, {30, 1}, {45, 3}}, {{15, 2}, {30, 1}, {45, 3}}, {1, 16, 31, 46}},
    };
    useFullBuildList();
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so records left from the previous case would tint stars and
        // open levels that this one does not expect.
        rt::settings().deleteAll();
        for (const auto& [level, record] : c.records) Keys::LevelStars.write(level, record);
        loadMap();
        for (int n = 1; n <= kLevels; ++n) {
            const int shown = c.starsShown.contains(n) ? c.starsShown.at(n) : 0;
            // Stars fill from the first: shown = 2 gives {true, true, false}.
            const std::vector<bool> expected{shown >= 1, shown >= 2, shown >= 3};
            EXPECT_EQ(earned(n), expected) << "stars of level " << n;
            EXPECT_EQ(button(n).interactable, c.selectable.contains(n)) << "button of level " << n;
        }
    }
}

TEST_F(LevelMap, NeverLocksALevelTheDesignerOpened) {
    useFullBuildList();
    // Level 4 has no record, so nothing but the document's own state keeps level 5 open.
    loadMap({1, 5});
    EXPECT_TRUE(button(5).interactable);
}

TEST_F(LevelMap, LevelsMissingFromTheBuildListStayLockedAndDoNotLoad) {
    // Levels 4 and 5 are absent from the list. Level 4 would be opened by the record of level 3,
    // and level 5 starts interactable, so both ways of being open are put to the test.
    useBuildList({1, 2, 3});
    Keys::LevelStars.write(3, 2);
    Keys::LevelStars.write(4, 1);
    loadMap({1, 5});
    EXPECT_FALSE(button(4).interactable) << "level 3's stars open no level that is not made";
    EXPECT_FALSE(button(5).interactable) << "nor does the designer's state";
    EXPECT_EQ(earned(4), (std::vector<bool>{true, false, false})) << "its record still shows";

    EXPECT_FALSE(button(4).press());
    // The locked button already refuses the press, so the manager's own refusal is reached by
    // calling it directly.
    object("Map").getComponent<LevelSelectManager>()->loadScene(4);
    EXPECT_FALSE(object("Cover").activeSelf());
    // Twice the usual wait of 1.5 s, so a load begun by mistake would have run by now.
    runFor(3.0f);
    EXPECT_EQ(scene().name(), "LevelSelection_Mobile");
    EXPECT_FALSE(object("Cover").activeSelf());
    const auto lines = rt::takeLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("build index 4") != std::string::npos;
    }));
}

// The parameter is the frame length in seconds.
class LevelMapLoad : public LevelMap, public ::testing::WithParamInterface<float> {};

TEST_P(LevelMapLoad, CoversAtOnceLoadsAfterOneAndAHalfSecondsAndSpinsPerFrame) {
    const float frame = GetParam();
    useFullBuildList();
    // One star on level 1 opens level 2, whose button is pressed below.
    Keys::LevelStars.write(1, 1);
    loadMap();
    ASSERT_TRUE(button(2).press());
    EXPECT_TRUE(object("Cover").activeSelf()) << "the cover comes up with the press";
    const float pressed = rt::Time::time();

    int framesRun = 0;
    // The limit keeps a load that never comes from hanging the test. It leaves ample room: 1.5 s
    // is 90 frames at 1/60 s and 30 at 1/20 s.
    while (scene().name() == "LevelSelection_Mobile" && framesRun < 200) {
        frames(1, frame);
        ++framesRun;
    }
    EXPECT_EQ(scene().buildIndex(), 2);
    const float waited = rt::Time::time() - pressed;
    // The load runs in the first frame that reaches 1.5 s, so it may be late by less than one
    // frame. The small allowance covers rounding in the summed time.
    EXPECT_GE(waited, 1.5f - 1e-4f);
    EXPECT_LT(waited, 1.5f + frame);
    // The spinner stands still through the wait and turns 6 degrees in the frame the load runs,
    // however long that frame is.
    ASSERT_FALSE(SpinWatch::turns.empty());
    EXPECT_NEAR(SpinWatch::turns.back(), 6.0f, 1e-3f);
    for (size_t i = 0; i + 1 < SpinWatch::turns.size(); ++i) EXPECT_NEAR(SpinWatch::turns[i], 0.0f, 1e-3f);
}

// Both lengths expect the same 6 degrees. A turn scaled by frame time would be three times as
// large at 1/20 s as at 1/60 s.
INSTANTIATE_TEST_SUITE_P(FrameLengths, LevelMapLoad, ::testing::Values(1.0f / 60.0f, 1.0f / 20.0f));

TEST_F(LevelMap, EraseButtonEmptiesTheStoreAndTheNextMapShowsIt) {
    useFullBuildList();
    Keys::LevelStars.write(1, 3);
    Keys::CoinAmount.write(40);
    loadMap();
    ASSERT_TRUE(object("Erase").getComponent<rt::Button>()->press());
    // The raw store key behind the star record of level 1 that was written through Keys above.
    EXPECT_FALSE(rt::settings().hasKey("Level_1"));
    EXPECT_FALSE(rt::settings().hasKey("CoinAmount"));
    EXPECT_EQ(earned(1), (std::vector<bool>{true, true, true})) << "the map already shown stays";
    EXPECT_TRUE(button(2).interactable);

    // The new map reads the emptied store. Level 2 is closed again, because only level 1 is open
    // by default.
    loadMap();
    EXPECT_EQ(earned(1), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(button(2).interactable);
}

TEST_F(LevelMap, TheShippedMapOpensOnTheWorldOfTheFirstLevelStillToWin) {
    struct Case {
        const char* name;
        int wonUpTo; ///< levels 1..wonUpTo hold a star
        std::vector<int> missing;
        float page;
    };
    const Case cases[] = {
        {"fresh store", 0, {}, 0.0f},
        {"world 1 won, into world 2", 20, {}, 1.0f / 3.0f},
        {"up to the last level of world 3", 44, {}, 2.0f / 3.0f},
        {"every level won", 60, {}, 1.0f},
        {"levels 16 and 17 not made yet: 18 is the one to go on with", 15, {16, 17}, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> levels;
        for (int n = 1; n <= kLevels; ++n) {
            if (std::find(c.missing.begin(), c.missing.end(), n) == c.missing.end()) levels.push_back(n);
        }
        useBuildList(levels);
        rt::settings().deleteAll();
        for (int n = 1; n <= c.wonUpTo; ++n) Keys::LevelStars.write(n, 1);
        loadFile("scenes/level_map.json", 69);
        frames(30);
        const ScrolMenu* pages = scene().findObjectOfType<ScrolMenu>();
        ASSERT_NE(pages, nullptr);
        EXPECT_NEAR(pages->scroll_pos, c.page, 0.01f);
    }
}

} // namespace
