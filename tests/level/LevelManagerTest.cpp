// The level manager: respawn sequence, vortex intro, hurt state; checkpoints and the fader.
#include "support/LevelTestSupport.hpp"

#include "level/CheckPoint_Mobile.hpp"

namespace {

using namespace leveltest;

class LevelManagerTest : public LevelFixture {};

TEST_F(LevelManagerTest, RespawnRunsItsStepsInOrderAndTime) {
    Frame f = buildFrame();
    holdCharacter(f);
    f.manager->deathParticle = rt::Template(scene().createObject("Puff"));
    play();
    frames(2);
    // Every value set here differs from what the respawn should leave behind: away from the start,
    // knocked back, shooting, facing left and dead. Without this the later checks could pass
    // although nothing was reset.
    f.player->setPosition({5, 2, 0});
    f.character->knockbackCounter = 0.4f;
    f.character->weapon0Shooting = true;
    f.graphics->setLocalScale({-1, 1, 1});
    f.health->isDead = true;
    // Discards what starting the level logged, so the count below covers this respawn alone.
    rt::takeLogLines();

    f.manager->RespawnPlayer();
    // Everything before the wait happens at once.
    EXPECT_EQ(f.fading->fadeDir, 1);
    EXPECT_FALSE(f.character->enabled());
    EXPECT_FALSE(f.player->activeSelf());
    // The template is itself a live object in the scene, so one spawned particle makes two.
    EXPECT_EQ(countLive("Puff"), 2);
    EXPECT_FALSE(f.character->weapon0Shooting);
    EXPECT_FALSE(f.sprite->enabled());
    EXPECT_FALSE(f.follow->isFollowing);
    EXPECT_EQ(countLines(rt::takeLogLines(), "Player Respawn"), 1u);

    runFor(1.9f);
    EXPECT_FALSE(f.player->activeSelf()) << "still gone during respawnDelay";

    runFor(0.2f);
    EXPECT_TRUE(f.player->activeSelf());
    EXPECT_TRUE(f.character->enabled());
    EXPECT_TRUE(f.sprite->enabled());
    EXPECT_EQ(f.player->position(), f.start->position());
    EXPECT_EQ(f.character->knockbackCounter, 0.0f);
    EXPECT_EQ(f.graphics->localScale(), rt::Vec3(1.0f));
    EXPECT_EQ(f.capsule->material()->friction, 0.0f);
    EXPECT_TRUE(f.follow->isFollowing);
    EXPECT_EQ(f.fading->fadeDir, 1) << "the fade in waits another 0.3 s";
    EXPECT_TRUE(f.health->isDead);

    // The clock now stands at 1.9 + 0.2 + 0.3 = 2.4 s, past both waits. The death flag drops only
    // in this last stretch, so the character is back in play for a moment while still counted as
    // dead.
    runFor(0.3f);
    EXPECT_EQ(f.fading->fadeDir, -1);
    EXPECT_FALSE(f.health->isDead);
}

// The two routines overlap without cancelling each other. The first starts at 0 and fades in at
// about 2.3 s; the second starts at 2.05 s and brings the character back at about 4.05 s. The
// checks at 2.35 s and 4.15 s fall just after those moments.
TEST_F(LevelManagerTest, RespawnDuringRespawnRunsTwice) {
    Frame f = buildFrame();
    play();
    frames(2);
    rt::takeLogLines();
    f.manager->RespawnPlayer();
    runFor(2.05f);
    ASSERT_TRUE(f.player->activeSelf());

    // A kill zone touched just after reappearing, while the first routine waits to fade in.
    f.manager->RespawnPlayer();
    EXPECT_FALSE(f.player->activeSelf());
    runFor(0.3f);
    EXPECT_EQ(f.fading->fadeDir, -1) << "the first routine still fades in";
    EXPECT_FALSE(f.player->activeSelf()) << "while the second keeps the character away";
    runFor(1.8f);
    EXPECT_TRUE(f.player->activeSelf());
    EXPECT_EQ(countLines(rt::takeLogLines(), "Player Respawn"), 2u);
}

TEST_F(LevelManagerTest, ACharacterThatLeavesTheLevelThroughItsFloorIsRespawnedOnce) {
    Frame f = buildFrame();
    holdCharacter(f);
    play();
    frames(2);
    rt::takeLogLines();
    f.player->setPosition({5, -5, 0});
    frames(2);
    EXPECT_EQ(countLines(rt::takeLogLines(), "Player Respawn"), 0u) << "under the ground, still in the level";

    f.player->setPosition({5, -25, 0});
    frames(30);
    EXPECT_EQ(countLines(rt::takeLogLines(), "Player Respawn"), 1u);
    runFor(1.6f);
    EXPECT_TRUE(f.player->activeSelf());
    EXPECT_EQ(f.player->position(), f.start->position());
}

TEST_F(LevelManagerTest, DyingOnAMovingPlatformComesBackAsARootObject) {
    Frame f = buildFrame();
    holdCharacter(f);
    rt::GameObject* platform = scene().createObject("Platform");
    platform->setPosition({10, 4, 0});
    play();
    frames(2);
    f.player->setParent(platform);
    f.manager->RespawnPlayer();
    // The platform moves during the wait, while the character is still its child. A respawn that
    // kept the parent, or placed the character relative to it, would miss the start point.
    platform->setPosition({14, 6, 0});
    runFor(2.1f);
    EXPECT_EQ(f.player->parent(), nullptr);
    EXPECT_LT(rt::length(f.player->position() - f.start->position()), 1e-5f);
}

// The respawn sets friction on the capsule's material, so it has to cope with there being none:
// afterwards the collider holds a material with zero friction. The cleared death flag shows that
// the routine got past this step to its end.
TEST_F(LevelManagerTest, RespawnWithoutASharedMaterialStillFinishes) {
    Frame f = buildFrame();
    f.capsule->setMaterial(nullptr);
    play();
    frames(2);
    f.health->isDead = true;
    f.manager->RespawnPlayer();
    runFor(2.4f);
    ASSERT_TRUE(f.capsule->material());
    EXPECT_EQ(f.capsule->material()->friction, 0.0f);
    EXPECT_FALSE(f.health->isDead);
}

TEST_F(LevelManagerTest, VortexIntroHoldsTheCharacterThenClosesAndShowsTheLevel) {
    Frame f = buildFrame();
    f.character->vortexIntro = true;
    f.vortex->setLocalScale({0, 0, 1});
    // The distance matters: a hold position computed without the vortex's own position would go
    // unnoticed at the origin.
    f.vortex->setPosition({40, 3, 0}); // far from the world origin
    rt::GameObject* startDoor = scene().createObject("StartDoor");
    auto* doorSprite = startDoor->addComponent<rt::SpriteRenderer>();
    doorSprite->sortingLayer = "Foreground";
    f.manager->DorStart = startDoor;
    f.manager->UiCanvas = f.hud;
    // Hidden first, so that the check after the close proves the manager turned the canvas on.
    f.hud->getComponent<rt::Canvas>()->setEnabled(false);
    // Taken before play(), because the intro replaces the constraints while it holds the
    // character, and the release is compared with these.
    const rt::BodyConstraints original = f.player->getComponent<rt::Body>()->constraints();
    play();
    EXPECT_TRUE(f.manager->openTheVortex) << "set on creation";

    frames(1);
    EXPECT_FALSE(f.character->controllerActive);
    EXPECT_EQ(f.player->position(), f.vortex->position() + rt::Vec3(0, 0.4f, 0)) << "held just above the vortex";
    EXPECT_EQ(f.player->getComponent<rt::Body>()->constraints(), (rt::BodyConstraints{false, true, false}));
    EXPECT_NE(f.vortex->eulerAngles().z, 0.0f) << "spins while opening";

    // The first OpenVortex sets closeTheVortex two frames in; the next step starts the close.
    int frame = 1;
    // The limit of 10 keeps the loop from hanging if the vortex never stops opening. One frame has
    // already run, so three passes end it at 4.
    while (f.manager->openTheVortex && frame < 10) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, 4);
    EXPECT_TRUE(f.manager->closeTheVortex);
    // The release restores the original constraints but always leaves rotation frozen, whatever
    // the body had before.
    rt::BodyConstraints released = original;
    released.freezeRotation = true;
    EXPECT_EQ(f.player->getComponent<rt::Body>()->constraints(), released);
    EXPECT_EQ(fieldOf(*f.manager, "targetScale"), (rt::Json{1.0, 1.0, 1.0}));

    // Closing takes between 0.15 and 0.25 s from here. The door keeps its layer until the close is
    // complete, and the canvas is checked in the same step.
    runFor(0.15f);
    EXPECT_TRUE(f.manager->closeTheVortex);
    EXPECT_EQ(doorSprite->sortingLayer, "Foreground");
    runFor(0.1f);
    EXPECT_FALSE(f.manager->closeTheVortex);
    EXPECT_EQ(doorSprite->sortingLayer, "");
    EXPECT_TRUE(f.hud->getComponent<rt::Canvas>()->enabled());
    EXPECT_TRUE(f.character->controllerActive) << "the character's own intro gave control back";

    // One more frame lets the last turn settle before the angle is recorded; the following five
    // must then leave it exactly equal.
    frames(1);
    const float angle = f.vortex->eulerAngles().z;
    frames(5);
    EXPECT_EQ(f.vortex->localScale(), rt::Vec3(1.0f));
    EXPECT_EQ(f.vortex->eulerAngles().z, angle) << "no more spinning";
}

TEST_F(LevelManagerTest, LevelWithoutIntroGivesControlAtOnceAndNeverSpins) {
    Frame f = buildFrame();
    f.vortex->setLocalScale({0.5f, 0.5f, 1});
    play();
    EXPECT_FALSE(f.manager->openTheVortex);
    frames(1);
    EXPECT_TRUE(f.character->controllerActive);
    // Control taken away for a moment has to come back by itself within 30 frames, even in a level
    // that has no intro.
    f.character->controllerActive = false; // as a door or weapon 3 does for a frame
    frames(30);
    EXPECT_TRUE(f.character->controllerActive);
    EXPECT_EQ(f.vortex->eulerAngles().z, 0.0f);
    EXPECT_EQ(f.vortex->localScale(), rt::Vec3(0.5f, 0.5f, 1));
}

// A single hurt lasts between 0.35 and 0.45 s.
TEST_F(LevelManagerTest, HurtStateEndsWithTheEarliestPendingCall) {
    Frame f = buildFrame();
    play();
    frames(1);
    f.manager->OnDamage = true;
    runFor(0.35f);
    EXPECT_TRUE(f.manager->OnDamage);
    runFor(0.1f);
    EXPECT_FALSE(f.manager->OnDamage);

    // A hurt 0.2 s after another ends early, with the call the first one scheduled.
    f.manager->OnDamage = true;
    runFor(0.2f);
    f.manager->OnDamage = true;
    // At this point 0.45 s have passed since the first hurt but only 0.25 s since the second,
    // which alone would still be running.
    runFor(0.25f);
    EXPECT_FALSE(f.manager->OnDamage);
}

TEST_F(LevelManagerTest, CheckpointsMoveTheRespawnPointAndLoseTheirUnreachedLook) {
    Frame f = buildFrame();
    auto makeCheckpoint = [&](const char* name, float x) {
        rt::GameObject* point = scene().createObject(name);
        point->setPosition({x, 0, 0});
        auto* checkpoint = point->addComponent<Quillmoor::CheckPoint_Mobile>();
        // The child stands for the unreached look, and entering the checkpoint switches it off.
        checkpoint->desactivatedCheck = scene().createObject("Unreached", point);
        return checkpoint;
    };
    auto* first = makeCheckpoint("First", 4);
    auto* second = makeCheckpoint("Second", 8);
    rt::GameObject* stranger = scene().createObject("Box");
    auto* strangerCollider = stranger->addComponent<rt::BoxCollider>();
    play();
    EXPECT_EQ(first->levelManager.get(), f.manager);
    EXPECT_EQ(LevelManager_Mobile::checkpoints.get(), first);

    // The zone callbacks are called directly, so no physics step is needed and the order of entry
    // is exact. Second comes before First to show that position along the level plays no part:
    // going back moves the respawn point back too.
    second->onZoneEnter(*strangerCollider);
    EXPECT_EQ(f.manager->currentCheckPoint.get(), f.start) << "only the character counts";
    second->onZoneEnter(*f.capsule);
    EXPECT_EQ(f.manager->currentCheckPoint.get(), &second->gameObject());
    EXPECT_FALSE(second->desactivatedCheck->activeSelf());
    first->onZoneEnter(*f.capsule);
    EXPECT_EQ(f.manager->currentCheckPoint.get(), &first->gameObject()) << "the last one entered wins";
    first->onZoneEnter(*f.capsule);
    EXPECT_EQ(f.manager->currentCheckPoint.get(), &first->gameObject());
}

TEST_F(LevelManagerTest, FaderStartsOpaqueClearsAndBeginFadeReturnsItsSpeed) {
    Frame f = buildFrame();
    f.fading->fadeSpeed = 0.8f;
    play();
    EXPECT_EQ(f.fading->alpha, 1.0f);
    // Alpha falls by 0.8 a second: after 0.6 s it is about 0.52, and after 1.3 s it would be below
    // zero but is held at 0.
    runFor(0.6f);
    EXPECT_GT(f.fading->alpha, 0.4f);
    runFor(0.7f);
    EXPECT_EQ(f.fading->alpha, 0.0f) << "clear within 1.25 s";

    EXPECT_EQ(f.fading->BeginFade(1), 0.8f);
    // Changing the speed between calls shows that BeginFade returns the current value, not one
    // remembered from the start.
    f.fading->fadeSpeed = 2.5f;
    EXPECT_EQ(f.fading->BeginFade(-1), 2.5f);
    EXPECT_EQ(f.fading->fadeDir, -1);
    f.fading->BeginFade(1);
    // At 2.5 a second the fade from 0 is complete after 0.4 s, so the remaining 0.6 s test the
    // upper limit.
    runFor(1.0f);
    EXPECT_EQ(f.fading->alpha, 1.0f) << "stays at the end it reached";
    f.fading->False();
    EXPECT_EQ(f.fading->alpha, 0.0f);
}

} // namespace
