// The four world star boards: stars rated from the score keys on start and cached in the mark
// keys, stars and unlocks shown from the marks every frame, the extra stage and its mark, and
// levels missing from the build list.
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Selectable.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace Keys = Quillmoor::ProgressKeys;

/// The names one board binds to, as its level data spells them.
struct Board {
    // Worlds count from 1, and both number formulas below rely on that.
    int world;
    const char* type;
    const char* markPrefix;
    const char* extraMark;        ///< "BOk1"
    const char* extraButton;      ///< "level0b1Button"
    const char* nextWorldButton;  ///< "level016Button"; none on the last board
    // World 1 starts at level 1, world 2 at 16 and world 4 at 46, so the four boards cover levels
    // 1 to 60 without a gap.
    int firstLevel() const { return 15 * (world - 1) + 1; }
    // The extra stages are numbered after the 60 ordinary levels: 61 for world 1 up to 64 for
    // world 4.
    int extraStage() const { return 60 + world; }
    std::string mark(int star) const { return markPrefix + std::to_string(star); }
};

// The rows must stay in world order, because board() finds a row by its position and not by its
// world field.
const Board kBoards[] = {
    {1, "StarControl", "CStar", "BOk1", "level0b1Button", "level016Button"},
    {2, "StarControl2", "C2Star", "BOk2", "level0b2Button", "level031Button"},
    {3, "StarControl3", "C3Star", "BOk3", "level0b3Button", "level046Button"},
    {4, "StarControl4", "C4Star", "BOk4", "level0b4Button", nullptr},
};
// The world must be 1 to 4; nothing checks the index.
const Board& board(int world) { return kBoards[world - 1]; }

class StarBoard : public test::GameFixture {
protected:
    /// The build list: the start scene at 0 and a stand-in scene at each of these indices.
    void useBuildList(const std::set<int>& indices) {
        // Each entry points at the same scene file, since these tests need a level to be listed,
        // not to be played.
        rt::Json scenes = rt::Json::array({{{"index", 0}, {"name", "Start"}, {"file", "scenes/loading_menu.json"}}});
        for (int n : indices) {
            scenes.push_back({{"index", n}, {"name", "Level" + std::to_string(n)}, {"file", "scenes/loading_menu.json"}});
        }
        test::writeTempFile("build.json", rt::Json{{"scenes", scenes}}.dump());
        const auto faults = rt::SceneManager::loadBuildList(test::tempDir());
        // A failed ASSERT leaves just this helper; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(faults.empty()) << faults.front();
    }
    void useFullBuildList() {
        std::set<int> all;
        // 60 ordinary levels plus the four extra stages give 64.
        for (int n = 1; n <= 64; ++n) all.insert(n);
        useBuildList(all);
    }

    /// Board w with 45 unlit stars, a hidden extra-stage mark and its buttons (all locked but
    /// those in designerOpen, by field name), then one frame: start and the first frame step.
    void loadBoard(const Board& b, const std::set<std::string>& designerOpen = {}) {
        rt::Json objects = rt::Json::array();
        rt::Json fields = rt::Json::object();
        auto addButton = [&](const std::string& field) {
            // The object takes the name of the field that refers to it, so a test can look up a
            // button by the board's own field name.
            objects.push_back({{"name", field},
                               {"components", {{{"type", "Button"}, {"fields", {{"interactable", designerOpen.contains(field)}}}}}}});
            fields[field] = {{"ref", field}};
        };
        // Fifteen levels with three stars each make 45.
        for (int star = 1; star <= 45; ++star) addButton("Star" + std::to_string(star));
        // Counting starts at 2 because a board has no field for its own first level. For worlds 2
        // to 4 that button is the previous board's nextWorldButton.
        for (int k = 2; k <= 15; ++k) addButton(levelButton(b, k));
        addButton(b.extraButton);
        if (b.nextWorldButton) addButton(b.nextWorldButton);
        // The mark starts inactive, so markShown() can turn true only if something activates it
        // after loading.
        objects.push_back({{"name", "Mark"}, {"active", false}});
        fields[b.extraMark] = {{"ref", "Mark"}};
        objects.push_back({{"name", "Board"}, {"components", {{{"type", b.type}, {"fields", fields}}}}});
        loadDocument({{"name", "Board"}, {"objects", objects}}, "star_board.json");
        frames(1);
    }

    // The "level0" part is fixed text, not padding: level 5 gives level05Button, and k = 2 on
    // board 2 gives 16 + 2 - 1 = 17, so level017Button.
    static std::string levelButton(const Board& b, int k) {
        return "level0" + std::to_string(b.firstLevel() + k - 1) + "Button";
    }
    bool open(const std::string& buttonName) { return object(buttonName).getComponent<rt::Button>()->interactable; }
    // Stars are buttons too, and a lit star is an interactable one.
    bool starLit(int star) { return open("Star" + std::to_string(star)); }
    bool markShown() { return object("Mark").activeSelf(); }
};

struct ScoreCase {
    int world;
    int k;      ///< the board's level
    int score;
    int stars;  ///< earned
};

TEST_F(StarBoard, RatesEachLevelFromItsScoreAndCachesTheMarks) {
    // Neighbouring scores pin each limit from both sides. Level 1 of world 1 gains its stars at
    // 500, 3000 and 4800, while the limit for the third star varies by level, such as 6400 for
    // level 15 of world 1 and 3900 for level 4 of world 4.
    const ScoreCase cases[] = {
        {1, 1, 499, 0},   {1, 1, 500, 1},   {1, 1, 2999, 1},  {1, 1, 3000, 2},  {1, 1, 4799, 2},
        {1, 1, 4800, 3},  {1, 15, 6400, 3}, {1, 15, 6399, 2}, {2, 14, 6149, 2}, {2, 14, 6150, 3},
        {3, 3, 6249, 2},  {3, 3, 6250, 3},  {4, 4, 3899, 2},  {4, 4, 3900, 3},  {4, 6, 8099, 2},
        {4, 15, 6200, 3},
    };
    useFullBuildList();
    for (const ScoreCase& c : cases) {
        const Board& b = board(c.world);
        SCOPED_TRACE(testing::Message() << b.type << " level " << c.k << " score " << c.score);
        // Marks outlive a board, so without this wipe the stars of one case would still be lit in
        // the next.
        rt::settings().deleteAll();
        Keys::LevelScore.write(b.firstLevel() + c.k - 1, c.score);
        loadBoard(b);
        for (int star = 1; star <= 45; ++star) {
            // Level k owns stars 3k - 2 to 3k. For level 15 the offset is 42, so star 43 is its
            // first; a result outside 1 to 3 means the star belongs to another level and must stay
            // dark.
            const int nth = star - (3 * c.k - 3);
            const bool earned = nth >= 1 && nth <= 3 && nth <= c.stars;
            EXPECT_EQ(starLit(star), earned) << "star " << star;
            // An unearned star must leave no key at all, not a key holding 0.
            EXPECT_EQ(rt::settings().hasKey(b.mark(star)), earned) << b.mark(star);
            if (earned) {
                EXPECT_EQ(rt::settings().getInt(b.mark(star)), 1);
            }
        }
        // One star is enough to open the next level; after level 15 the next is the extra stage.
        const std::string next = c.k < 15 ? levelButton(b, c.k + 1) : b.extraButton;
        EXPECT_EQ(open(next), c.stars > 0) << next;
    }
}

struct ExtraStageCase {
    int world;
    int score;
    bool passed;
};

TEST_F(StarBoard, ExtraStagePassedShowsTheMarkAndOpensTheNextWorld) {
    // The pass limit differs by world: 50 is enough in worlds 1 and 3, while 99 still fails in
    // worlds 2 and 4.
    const ExtraStageCase cases[] = {
        {1, 49, false}, {1, 50, true}, {2, 99, false}, {2, 100, true},
        {3, 50, true},  {4, 99, false}, {4, 100, true},
    };
    useFullBuildList();
    for (const ExtraStageCase& c : cases) {
        const Board& b = board(c.world);
        SCOPED_TRACE(testing::Message() << b.type << " extra stage score " << c.score);
        rt::settings().deleteAll();
        Keys::LevelScore.write(b.extraStage(), c.score);
        loadBoard(b);
        EXPECT_EQ(markShown(), c.passed);
        EXPECT_EQ(rt::settings().getInt("CBOk" + std::to_string(c.world)), c.passed ? 1 : 0);
        // The last board has no next world to open.
        if (b.nextWorldButton) {
            EXPECT_EQ(open(b.nextWorldButton), c.passed);
        }
        EXPECT_FALSE(open(b.extraButton)) << "the extra stage itself opens by level 15's first star";
    }
}

TEST_F(StarBoard, MarksAloneShowStarsAndOpenLevelsEveryFrame) {
    useFullBuildList();
    // Star 4 is the first of level 2 and so opens level 3; star 7 is the first of level 3 and
    // would open level 4 if its mark were 1.
    Keys::World1Star.write(4, 1);
    Keys::World1Star.write(7, 2);
    loadBoard(board(1));
    EXPECT_TRUE(starLit(4)) << "marked although level 2 has no score";
    EXPECT_TRUE(open("level03Button"));
    EXPECT_FALSE(starLit(7)) << "a mark of 2 is not earned";
    EXPECT_FALSE(open("level04Button"));

    // These marks are written after the board has started, so they show only if the board reads
    // them again in a later frame. Star 43 is the first of level 15, which opens the extra stage.
    Keys::World1Star.write(43, 1);
    Keys::ExtraStagePassed.write(1, 1);
    frames(1);
    EXPECT_TRUE(starLit(43));
    EXPECT_TRUE(open("level0b1Button"));
    EXPECT_TRUE(markShown());
    EXPECT_TRUE(open("level016Button"));
}

TEST_F(StarBoard, LastBoardShowsItsExtraStageMarkOnlyFromTheScore) {
    useFullBuildList();
    // The passed mark is set but stage 64 has no score, and on this board the mark alone must not
    // be enough.
    Keys::ExtraStagePassed.write(4, 1);
    loadBoard(board(4));
    frames(2);
    EXPECT_FALSE(markShown());
}

TEST_F(StarBoard, EarnedStarsStayWhenTheScoreDropsAndGoWithAnErase) {
    useFullBuildList();
    Keys::LevelScore.write(16, 5000);
    loadBoard(board(2));
    ASSERT_TRUE(starLit(3));

    // The second load rates a score of 0, which must not take away marks cached by the first load.
    Keys::LevelScore.write(16, 0);
    loadBoard(board(2));
    EXPECT_TRUE(starLit(1) && starLit(2) && starLit(3)) << "the marks keep them";
    EXPECT_TRUE(open("level017Button"));

    rt::settings().deleteAll();
    // 600 earns one star, so a second star here could come only from a mark that survived the
    // erase.
    Keys::LevelScore.write(16, 600);
    loadBoard(board(2));
    EXPECT_TRUE(starLit(1));
    EXPECT_FALSE(starLit(2)) << "rebuilt from the score alone";
    EXPECT_FALSE(rt::settings().hasKey("C2Star2"));
}

TEST_F(StarBoard, LevelsMissingFromTheBuildListStayLocked) {
    // Stage 61 is left out as well, so the extra stage button must stay locked although level 15
    // has earned stars.
    useBuildList({1, 2, 3, 4, 5});
    for (int k = 1; k <= 15; ++k) Keys::LevelScore.write(k, 5000);
    // This passes the extra stage, which would open level 16 if that level were in the build list.
    Keys::LevelScore.write(61, 50);
    loadBoard(board(1), {"level06Button", "level0b1Button"});
    EXPECT_TRUE(open("level05Button"));
    EXPECT_FALSE(open("level06Button")) << "locked even where the designer opened it";
    EXPECT_FALSE(open("level015Button"));
    EXPECT_FALSE(open("level0b1Button"));
    EXPECT_FALSE(open("level016Button"));
    EXPECT_TRUE(starLit(43)) << "the stars still show";
    EXPECT_TRUE(markShown());
}

} // namespace
