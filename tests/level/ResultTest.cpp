// The level result: stars, the stored record and best score, coins, ammunition, world marker;
// the score and coin counters and the coin pickup.
#include "support/LevelTestSupport.hpp"

#include "level/CoinPickup_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/SceneManager.hpp"

namespace {

using namespace leveltest;
namespace Keys = Quillmoor::ProgressKeys;

// Each test seeds the settings store, builds and starts a level frame, feeds points or coins to
// the static counters, and calls youWin to see what is shown and stored. Seeding comes before
// startLevel because the running level takes its opening balances from the store. Values are
// mostly written through the key catalogue but read back by literal key text, so the tests also
// pin the stored names. Tests that loop over cases empty the store and build a new level for every
// case.
class LevelResultTest : public LevelFixture {
protected:
    Frame startLevel(int buildIndex = 1) {
        Frame f = buildFrame(buildIndex);
        play();
        frames(1);
        return f;
    }
};

TEST_F(LevelResultTest, StarsAtTheThresholdsAndARecordThatNeverDrops) {
    struct Case {
        int score;
        int storedBefore;
        int storedAfter;
        bool lit[3];
    };
    // Thresholds 100, 250, 400.
    const Case cases[] = {
        {99, 0, 0, {false, false, false}},  {100, 0, 1, {true, false, false}},
        {250, 0, 2, {true, true, false}},   {400, 0, 3, {true, true, true}},
        {250, 3, 3, {true, true, false}},   {10, 2, 2, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << ", stored " << c.storedBefore);
        // Without this the record written by one case would carry over into the next.
        rt::settings().deleteAll();
        Keys::LevelStars.write(1, c.storedBefore);
        Frame f = startLevel(1);
        ScoreManager_Mobile::AddPoints(c.score);
        f.results->youWin();
        // The stars light in turn, the last by 1.35 s, so an earlier look could find an earned
        // star still dark.
        runFor(1.4f);
        EXPECT_EQ(rt::settings().getInt("Level_1"), c.storedAfter);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.stars[i]->interactable, c.lit[i]) << "star " << i + 1;
            EXPECT_EQ(f.starEffects[i]->activeSelf(), c.lit[i]) << "effect " << i + 1;
        }
        EXPECT_TRUE(f.resultPanel->activeSelf());
        EXPECT_FALSE(f.hud->activeSelf());
        // activeInHierarchy also counts a hidden parent, so this holds whether the number itself
        // or something above it was switched off.
        EXPECT_FALSE(f.levelNumber->activeInHierarchy());
        EXPECT_EQ(f.scoreText->text, std::to_string(c.score));
    }
}

TEST_F(LevelResultTest, StarsLightOneAfterTheOther) {
    Frame f = startLevel();
    ScoreManager_Mobile::AddPoints(400);
    f.results->youWin();
    // Times since the win. At step n exactly n stars must be lit: none at 0.05 s, one at 0.15 s,
    // two at 0.75 s and all three at 1.35 s.
    const float at[] = {0.05f, 0.15f, 0.75f, 1.35f};
    for (int step = 0; step < 4; ++step) {
        // The times are absolute but runFor takes a duration, so each step runs only the
        // difference: 0.05, 0.1, 0.6 and 0.6 s.
        runFor(at[step] - (step ? at[step - 1] : 0.0f));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(f.stars[i]->interactable, i < step) << step << " star " << i;
    }
}

TEST_F(LevelResultTest, BestScoreIsKeptUnderLevelAndTheBuildIndex) {
    struct Case {
        int stored;
        int score;
        int best;
    };
    // A first win stores 250, a weaker run of 250 leaves 300 alone, and a better one raises 300 to
    // 400.
    for (const Case c : {Case{0, 250, 250}, Case{300, 250, 300}, Case{300, 400, 400}}) {
        rt::settings().deleteAll();
        // For a stored value of 0 the key is left out altogether, so the first case covers a level
        // that has no best score yet.
        if (c.stored) Keys::LevelScore.write(7, c.stored);
        Frame f = startLevel(7);
        ScoreManager_Mobile::AddPoints(c.score);
        f.results->youWin();
        EXPECT_EQ(rt::settings().getInt("level7"), c.best) << c.stored << " then " << c.score;
    }
}

TEST_F(LevelResultTest, WorldMarkerOnlyAfterLevels20And40And60) {
    struct Case {
        int buildIndex;
        int mir;
    };
    // 9 is a marker that none of the three levels writes, so finding it after levels 21 and 59
    // shows that the win left the key alone. Level 60 goes back to 1 rather than on to 4.
    for (const Case c : {Case{20, 2}, Case{40, 3}, Case{60, 1}, Case{21, 9}, Case{59, 9}}) {
        rt::settings().deleteAll();
        Keys::Mir.write(9);
        Frame f = startLevel(c.buildIndex);
        f.results->youWin();
        EXPECT_EQ(rt::settings().getInt("Mir"), c.mir) << "level " << c.buildIndex;
    }
}

TEST_F(LevelResultTest, CoinsReachTheStoreOnlyOnAWin) {
    Keys::CoinAmount.write(10);
    Frame f = startLevel();
    EXPECT_EQ(NumberOfCoins_Mobile::score, 10);
    EXPECT_EQ(LevelControlScript::coinAmount, 10);

    rt::GameObject* coin = rt::Engine::instance().scene().createObject("Coin");
    coin->setPosition({3, 1, 0});
    auto* pickup = coin->addComponent<Quillmoor::CoinPickup_Mobile>();
    pickup->numberOfCoins = 2;
    pickup->starsParticle = rt::Template(rt::Engine::instance().scene().createObject("Sparkle"));
    pickup->onZoneEnter(*f.capsule);
    // The repeat must not pay again: the balance becomes 10 + 2 = 12, not 14, and the score 50,
    // not 100.
    pickup->onZoneEnter(*f.capsule); // a second collider of the character in the same step
    // The frame lets the counter text catch up and the collected coin leave the scene.
    frames(1);
    EXPECT_EQ(NumberOfCoins_Mobile::score, 12);
    EXPECT_EQ(ScoreManager_Mobile::score, 50);
    EXPECT_EQ(LevelControlScript::ScopeAmount, 50);
    EXPECT_EQ(f.coins->gameObject().getComponent<rt::Text>()->text, "12");
    EXPECT_EQ(rt::Engine::instance().scene().find("Coin"), nullptr);
    EXPECT_EQ(rt::settings().getInt("CoinAmount"), 10) << "nothing is stored while playing";

    // Leaving the level and starting again reads the stored balance.
    Frame again = startLevel();
    // The 2 coins picked up before were never stored, so the counter falls from 12 back to 10.
    EXPECT_EQ(NumberOfCoins_Mobile::score, 10);
    NumberOfCoins_Mobile::AddPoints(5);
    again.results->youWin();
    // 10 stored plus the 5 of this run; 17 would mean the coins of the abandoned run had leaked
    // in.
    EXPECT_EQ(rt::settings().getInt("CoinAmount"), 15);
}

TEST_F(LevelResultTest, WinWithoutCoinsStoresTheBalanceUnchanged) {
    Keys::CoinAmount.write(42);
    Frame f = startLevel();
    f.results->youWin();
    EXPECT_EQ(rt::settings().getInt("CoinAmount"), 42);
}

TEST_F(LevelResultTest, RepeatedWinsStoreTheSameValues) {
    Keys::LevelStars.write(1, 1);
    Keys::Wp1Ammo.write(7); // the weapons load it and hand it to the result every frame
    Keys::Wp4Ammo.write(2);
    Frame f = startLevel();
    ScoreManager_Mobile::AddPoints(260);
    NumberOfCoins_Mobile::AddPoints(3);
    f.results->youWin();
    // The whole store is captured after the first win, so a later win that adds to coins,
    // ammunition or stars once more shows up under whichever key it touches.
    const auto first = storeSnapshot();
    EXPECT_EQ(rt::settings().getInt("wp1Ammo"), 7);
    EXPECT_EQ(rt::settings().getInt("wp4Ammo"), 2);
    // No ammunition was seeded for this weapon, so the test asks whether the key exists instead of
    // reading an amount.
    EXPECT_TRUE(rt::settings().hasKey("wp2Ammo"));
    f.results->youWin();
    // The third win arrives while the star sequence of the earlier ones may still be running.
    runFor(0.5f);
    f.results->youWin();
    EXPECT_EQ(storeSnapshot(), first);
    // 260 points earn two stars, which replaces the seeded record of 1.
    EXPECT_EQ(rt::settings().getInt("Level_1"), 2);
}

TEST_F(LevelResultTest, ScoreCounterShowsNoNegativeButScopeAmountKeepsTheLastPassed) {
    Frame f = startLevel();
    ScoreManager_Mobile::AddPoints(20);
    ScoreManager_Mobile::AddPoints(-50);
    // Read before a frame has run: 20 - 50 = -30 is handed on at once, while the counter is
    // brought up to 0 by the next frame. Afterwards the counter text shows 0 but the result text
    // still shows -30.
    EXPECT_EQ(LevelControlScript::ScopeAmount, -30);
    frames(1);
    EXPECT_EQ(ScoreManager_Mobile::score, 0);
    EXPECT_EQ(f.score->gameObject().getComponent<rt::Text>()->text, "0");
    EXPECT_EQ(LevelControlScript::ScopeAmount, -30);
    EXPECT_EQ(f.scoreText->text, "-30");
}

TEST_F(LevelResultTest, OnlyTheFirstResultComponentStaysLive) {
    buildFrame();
    rt::GameObject* extra = scene().createObject("SecondResult");
    auto* second = extra->addComponent<LevelControlScript>();
    second->ScopeResText = scene().createObject("SecondText")->addComponent<rt::Text>();
    play();
    LevelControlScript* first = rt::Engine::instance().scene().find("LevelResult")->getComponent<LevelControlScript>();
    frames(1);
    EXPECT_EQ(LevelControlScript::instance.get(), first);
    // The whole object of the second component is gone, not just its claim to the instance.
    EXPECT_EQ(rt::Engine::instance().scene().find("SecondResult"), nullptr);
}

TEST_F(LevelResultTest, NextLevelClearsAdsVDAndShowsTheLoadedInterstitial) {
    Frame f = startLevel();
    f.results->levelToLoad = "LoadingToLevel1_Mobile";
    frames(4); // the interstitial loads
    EXPECT_EQ(fieldOf(*f.results, "interstitial")["loaded"], true);
    // Written after the level has started, so the 0 found below must come from loadLevel.
    Keys::AdsVD.write(5);
    f.results->loadLevel();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(rt::settings().getInt("AdsVD", -1), 0);
    frames(2);
    EXPECT_EQ(rt::Engine::instance().scene().name(), "LoadingToLevel1_Mobile");
    EXPECT_TRUE(rt::AdService::instance().overlayVisible()) << "the interstitial plays over the next scene";
}

TEST_F(LevelResultTest, NextLevelWithoutALoadedInterstitialJustChangesScene) {
    Frame f = startLevel();
    f.results->levelToLoad = "LoadingToLevel1_Mobile";
    // Called after the single frame of startLevel, too soon for the interstitial, which the test
    // above gives four more frames to load.
    f.results->loadLevel();
    frames(3);
    EXPECT_EQ(rt::Engine::instance().scene().name(), "LoadingToLevel1_Mobile");
    EXPECT_FALSE(rt::AdService::instance().overlayVisible());
}

} // namespace
