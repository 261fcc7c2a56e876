// Lives, the game-over panel with its continue for an advertisement, restart; the life pickup.
#include "support/LevelTestSupport.hpp"

#include "level/LifePickUp_Mobile.hpp"
#include "progress/ProgressKeys.hpp"

namespace {

using namespace leveltest;

// These cases follow a life from the counter to the label and the stored setting, and then through
// the ways out of a lost game. A level starts with a chosen number of lives, a death is caused by
// emptying the shared health value, and about two seconds after the count drops below zero the
// game-over panel appears and stops time. From there a rewarded advertisement, a restart or going
// home must set time running again. While time is stopped the cases advance by frames rather than
// by seconds.
class LevelLivesTest : public LevelFixture {
protected:
    // The count is written before play(), so the level's start already sees it. The single frame
    // afterwards lets the label catch up.
    Frame startLevel(int lives) {
        Frame f = buildFrame();
        f.lives->lifeCounter = lives;
        play();
        frames(1);
        return f;
    }
    /// A death as the health manager reports it: respawn and one life less.
    void die() { HealthManager_Mobile::currentHealth = 0; }
};

TEST_F(LevelLivesTest, LabelShowsTheCountAndChangesAreStored) {
    Frame f = startLevel(3);
    EXPECT_EQ(f.livesText->text, "x 3");
    f.lives->TakeLife();
    // The setting is written within the call itself, whereas the label needs another frame. The
    // default of -9 cannot be mistaken for a stored count.
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", -9), 2);
    frames(1);
    EXPECT_EQ(f.livesText->text, "x 2");
    f.lives->GiveLife();
    f.lives->GiveLife();
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives"), 4);
    frames(1);
    EXPECT_EQ(f.livesText->text, "x 4");
}

TEST_F(LevelLivesTest, FourthDeathOfThreeLivesShowsTheGameOverPanelTwoSecondsLaterFrozen) {
    Frame f = startLevel(3);
    EXPECT_FALSE(f.gameOverPanel->activeSelf()) << "hidden on start";
    // Three deaths take the count from 3 to 0 and each still respawns. Waiting 2.5 s covers the
    // whole respawn with its fade in, so the character is alive again before the next death.
    for (int death = 0; death < 3; ++death) {
        die();
        runFor(2.5f);
        ASSERT_FALSE(f.health->isDead);
    }
    EXPECT_EQ(f.livesText->text, "x 0");

    // The fourth death takes the count to -1, which is what ends the game; zero lives left is
    // still playable.
    die();
    frames(1);
    EXPECT_EQ(f.lives->lifeCounter, 0) << "reset in the frame that saw -1";
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", -9), 0);
    runFor(1.9f);
    EXPECT_FALSE(f.gameOverPanel->activeSelf());
    runFor(0.15f);
    EXPECT_TRUE(f.gameOverPanel->activeSelf());
    EXPECT_FALSE(f.pausePanel->activeSelf());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // Cleared so the panel shows; the fade-out still running adds the rest of that one frame.
    EXPECT_LT(f.fading->alpha, 0.02f);

    const float frozenAt = rt::Time::time();
    // Frames go on while the time scale is 0, but game time does not advance.
    frames(30);
    EXPECT_EQ(rt::Time::time(), frozenAt);
    EXPECT_TRUE(f.gameOverPanel->activeSelf());
}

TEST_F(LevelLivesTest, OneContinuePerLevelForARewardedAdvertisement) {
    // With no lives in reserve, one death is enough to reach the game-over panel.
    Frame f = startLevel(0);
    frames(3); // the advertisement loads
    EXPECT_EQ(countLines(rt::takeLogLines(), "HandleRewardedAdLoaded event received"), 1u);
    frames(1);
    EXPECT_TRUE(f.continueButton->interactable);
    rt::GameObject& offer = object("GameOver/GameOverPanel/Window/Question");
    EXPECT_TRUE(offer.activeSelf()) << "the panel offers the continue for a video";

    die();
    runFor(2.1f);
    ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    rt::takeLogLines();
    // The panel has stopped time here, so the advertisement has to open, play and reward without
    // relying on game time.
    f.lives->UserChoseToWatchAd();
    frames(8); // the advertisement opens, plays and rewards
    const auto lines = rt::takeLogLines();
    EXPECT_EQ(countLines(lines, "HandleRewardedAdOpening event received"), 1u);
    EXPECT_EQ(countLines(lines, "HandleRewardedAdRewarded event received for 1 coins"), 1u);
    EXPECT_EQ(countLines(lines, "HandleRewardedAdClosed event received"), 1u);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.gameOverPanel->activeSelf());
    EXPECT_TRUE(f.pausePanel->activeSelf());
    EXPECT_FALSE(f.continueButton->interactable);

    runFor(2.5f);
    EXPECT_TRUE(f.player->activeSelf()) << "the respawn of the fatal death finished";
    // The reward lets the level go on but adds no life, which is why the very next death ends the
    // game again.
    EXPECT_EQ(f.livesText->text, "x 0");

    die();
    runFor(2.1f);
    EXPECT_TRUE(f.gameOverPanel->activeSelf()) << "the next death ends the game again";
    EXPECT_FALSE(f.continueButton->interactable);
    EXPECT_FALSE(offer.activeSelf()) << "a used-up continue is not offered again";
    rt::takeLogLines();
    // Called directly, past the disabled button: the method itself must refuse a second continue,
    // opening no advertisement and leaving time stopped.
    f.lives->UserChoseToWatchAd();
    frames(8);
    EXPECT_EQ(countLines(rt::takeLogLines(), "HandleRewardedAdOpening event received"), 0u);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

TEST_F(LevelLivesTest, WithoutALoadedAdvertisementTheContinueButtonStaysOff) {
    rt::AdConfig config = rt::AdService::instance().config();
    config.fill = false;
    config.failureMessage = "No fill";
    // The configuration has to be in place before the level starts, because the level requests its
    // advertisement by itself during the first frames.
    rt::AdService::instance().setConfig(config);
    Frame f = startLevel(0);
    frames(5);
    EXPECT_EQ(countLines(rt::takeLogLines(), "HandleRewardedAdFailedToLoad event received with message: No fill"), 1u);
    EXPECT_FALSE(f.continueButton->interactable);
    // A button that is not interactable reports the press as not taken. The direct call below then
    // checks the same refusal without the button.
    EXPECT_FALSE(f.continueButton->press());
    f.lives->UserChoseToWatchAd();
    frames(5);
    EXPECT_EQ(countLines(rt::takeLogLines(), "HandleRewardedAdOpening event received"), 0u);
}

TEST_F(LevelLivesTest, RestartReloadsTheLevelWithItsDesignerLives) {
    Frame f = startLevel(0);
    die();
    runFor(2.1f);
    ASSERT_TRUE(f.gameOverPanel->activeSelf());
    // Time and panels are restored at once, but the reload follows about a second later, between
    // the checks at 0.9 and 1.1 s. The character stays away in between.
    f.lives->GameOver();
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(f.gameOverPanel->activeSelf());
    EXPECT_TRUE(f.pausePanel->activeSelf());
    EXPECT_FALSE(f.player->activeSelf());
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", -9), 0);
    runFor(0.9f);
    EXPECT_EQ(rt::Engine::instance().scene().name(), "Level") << "not yet";
    runFor(0.2f);
    // Build index 1 is the test level; its lives label starts at the designer's 3.
    rt::Scene& reloaded = rt::Engine::instance().scene();
    EXPECT_EQ(reloaded.name(), "Level1");
    auto* lives = reloaded.findObjectOfType<LifeManager_Mobile>();
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->lifeCounter, 3);
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", -9), 0) << "written, never read back";
}

// The time scale belongs to rt::Time and not to the scene, so it is checked right after the call,
// without running a frame in between.
TEST_F(LevelLivesTest, HomeRestoresTimeBeforeLeaving) {
    Frame f = startLevel(0);
    die();
    runFor(2.1f);
    ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    f.lives->Home();
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

TEST_F(LevelLivesTest, LifePickupGivesALifeOnceAndGoes) {
    Frame f = buildFrame();
    rt::GameObject* token = scene().createObject("ExtraLife");
    auto* pickup = token->addComponent<Quillmoor::LifePickUp_Mobile>();
    pickup->lifeParticle = rt::Template(scene().createObject("LifeFx"));
    rt::GameObject* stranger = scene().createObject("Crate");
    auto* crate = stranger->addComponent<rt::BoxCollider>();
    play();
    frames(1);
    pickup->onZoneEnter(*crate);
    EXPECT_EQ(f.lives->lifeCounter, 3);
    pickup->onZoneEnter(*f.capsule);
    // A second touch in the same frame, before the token has left the scene, must not count: the
    // lives go from 3 to 4, not 5.
    pickup->onZoneEnter(*f.capsule);
    EXPECT_EQ(f.lives->lifeCounter, 4);
    frames(1);
    EXPECT_EQ(rt::Engine::instance().scene().find("ExtraLife"), nullptr);
    EXPECT_EQ(f.livesText->text, "x 4");
}

} // namespace
