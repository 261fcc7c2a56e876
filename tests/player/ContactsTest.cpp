// The character's contact and zone reactions (landing and wall effects, hits, the door, riding
// moving platforms) and the vortex intro, on the test level.
#include "PlayerLevelFixture.hpp"

#include "level/Door_Mobile.hpp"

namespace {

using playertest::PlayerLevel;

// The character's reactions are tested in two ways. Most tests call the contact and zone methods
// directly with bare tagged objects, since the tag selects the reaction, while the platform ride
// lets the physics find the zone. Each test loads the level first, and all but the vortex one let
// the character settle, so that landing at the start does not mix with the contact under test. The
// vortex flag has to be set during loading, before the intro would begin.
class PlayerContacts : public PlayerLevel {
protected:
    rt::GameObject& tagged(const std::string& name, const std::string& tag) {
        rt::GameObject* o = scene().createObject(name);
        o->setTag(tag);
        return *o;
    }
    rt::ParticleEffect& effect(const std::string& path) { return *object(path).getComponent<rt::ParticleEffect>(); }
};

TEST_F(PlayerContacts, LandingEffectPlaysOnlyWhenFallingWithoutWalkingOrRising) {
    load();
    settle();
    struct Case {
        const char* tag;
        const char* child;
        bool walking;
        bool goUp;
        bool falling;
        bool plays;
    };
    // The first row plays the effect and the next three each change one flag, so every condition
    // is shown to matter by itself. Slope uses a different child object from Ground.
    for (const Case c : {Case{"Ground", "Player/GroundedParticles", false, false, true, true},
                         Case{"Ground", "Player/GroundedParticles", true, false, true, false},
                         Case{"Ground", "Player/GroundedParticles", false, true, true, false},
                         Case{"Ground", "Player/GroundedParticles", false, false, false, false},
                         Case{"Slope", "Player/LandedParticles", false, false, true, true},
                         Case{"Slope", "Player/LandedParticles", true, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.tag << " walking " << c.walking << " goUp " << c.goUp);
        rt::ParticleEffect& particles = effect(c.child);
        // Particles left from the previous row would otherwise be added to this one's count.
        particles.clear();
        object(c.child).setActive(!c.plays); // the reaction must switch it either way
        Quillmoor::PlayerController_Mobile& p = player();
        p.walking = c.walking;
        p.goUp = c.goUp;
        p.falling = c.falling;
        p.onContactEnter(tagged("Surface", c.tag));
        EXPECT_EQ(object(c.child).activeSelf(), c.plays);
        EXPECT_EQ(particles.particleCount(), c.plays ? 10 : 0);
    }
}

TEST_F(PlayerContacts, WallEffectIsHiddenAgainByTheNextContactWithAnythingElse) {
    load();
    settle();
    Quillmoor::PlayerController_Mobile& p = player();
    rt::GameObject& walled = object("Player/PlayerGraphics/WalledParticles");
    p.onContactEnter(tagged("Wall", "Wall"));
    EXPECT_TRUE(walled.activeSelf());
    EXPECT_EQ(effect("Player/PlayerGraphics/WalledParticles").particleCount(), 10);
    // The crate has no wall effect of its own; touching it is enough to hide the one still
    // showing.
    p.onContactEnter(tagged("Crate", "Boxes"));
    EXPECT_FALSE(walled.activeSelf());
}

TEST_F(PlayerContacts, EnemiesAndArrowsSpawnTheHitEffectOtherContactsDoNot) {
    load();
    settle();
    auto hits = [&] {
        int count = 0;
        // The comparison adds 1 for each object of that name, so a missing effect and a doubled
        // one both change the total.
        for (const auto& o : scene().objects()) count += o->name() == "HitEffect";
        return count;
    };
    player().onContactEnter(tagged("Enemy", "Enemy"));
    player().onContactEnter(tagged("Arrow", "Arrow"));
    player().onContactEnter(tagged("Rock", "Rocks"));
    EXPECT_EQ(hits(), 2);
}

TEST_F(PlayerContacts, AnyDoorZoneTellsTheLevelsOneDoor) {
    load();
    settle();
    rt::GameObject& otherDoor = tagged("SecondPortal", "Door");
    rt::Collider& zone = *otherDoor.addComponent<rt::BoxCollider>();
    // The door component sits on Exit, not on the object that was entered, so the character must
    // pass the event on to the level's door rather than look for one on the zone.
    auto& door = *object("Exit").getComponent<Quillmoor::Door_Mobile>();
    player().onZoneEnter(zone);
    EXPECT_TRUE(door.playerInZone);
    player().onZoneExit(zone);
    EXPECT_FALSE(door.playerInZone);
}

TEST_F(PlayerContacts, RidesAMovingPlatformZoneAndStaysInTheWorldAfterJumpingOff) {
    load();
    settle();
    rt::GameObject& platform = tagged("Platform", "Ground");
    platform.setLayer(rt::Layers::byName("Ground"));
    platform.setPosition({-15.0f, 3.0f, 0.0f});
    platform.addComponent<rt::Body>()->setType(rt::BodyType::Kinematic);
    platform.addComponent<rt::BoxCollider>()->setSize({3.0f, 0.5f});
    rt::GameObject& zone = *scene().createObject("RideZone", &platform);
    zone.setTag("MovingPlatform");
    // The platform's top is at 3.0 + 0.25 = 3.25 and the zone reaches from 3.2 to 3.8, so a
    // character standing on the platform is inside it.
    zone.setLocalPosition({0.0f, 0.5f, 0.0f});
    auto* zoneCollider = zone.addComponent<rt::BoxCollider>();
    zoneCollider->setSize({2.8f, 0.6f});
    zoneCollider->setTrigger(true);

    // Placed 0.05 above the platform's top, already within the height of the zone.
    playerObject().setPosition({-15.0f, 3.3f, 0.0f});
    // Stops as soon as the character has become a child of the zone, and gives up after 60 frames
    // so that a failure ends in the assertion instead of a hang.
    for (int i = 0; i < 60 && playerObject().parent() != &zone; ++i) frames(1);
    ASSERT_EQ(playerObject().parent(), &zone);
    // Interpolation is off while the parent carries the character and must return once it lets go,
    // as checked after the jump.
    EXPECT_EQ(body().interpolation(), rt::Interpolation::None);

    // Platforms are moved by setting their position in the frame step.
    const float startX = playerObject().position().x;
    // 60 frames at 2 units per second move the platform about 2 units, and the character has to
    // cover the same distance with no key held.
    for (int i = 0; i < 60; ++i) {
        platform.translate({2.0f * playertest::kFrame, 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(playerObject().position().x - startX, 2.0f, 0.1f) << "carried along by the platform";

    tapKey(rt::Key::Space);
    // The platform keeps moving during the jump, so the character has to leave a moving parent,
    // not a resting one.
    for (int i = 0; i < 30 && playerObject().parent(); ++i) {
        platform.translate({2.0f * playertest::kFrame, 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_EQ(playerObject().parent(), nullptr);
    EXPECT_EQ(body().interpolation(), rt::Interpolation::Interpolate);
    const float leftAt = playerObject().position().x;
    // The platform travels about 1 more unit here. A character still attached would go with it,
    // far beyond the 0.05 allowed.
    for (int i = 0; i < 30; ++i) {
        platform.translate({2.0f * playertest::kFrame, 0.0f, 0.0f});
        frames(1);
    }
    EXPECT_NEAR(playerObject().position().x, leftAt, 0.05f) << "no longer moves with the platform";
}

TEST_F(PlayerContacts, SolidContactWithAMovingPlatformEndingDetachesTheCharacter) {
    load();
    settle();
    rt::GameObject& platform = tagged("Platform", "MovingPlatform");
    // The riding state is set up by hand, so the end of the solid contact alone has to undo both
    // the parent and the interpolation, without any zone exit.
    playerObject().setParent(&platform);
    body().setInterpolation(rt::Interpolation::None);
    player().onContactExit(platform);
    EXPECT_EQ(playerObject().parent(), nullptr);
    EXPECT_EQ(body().interpolation(), rt::Interpolation::Interpolate);
}

TEST_F(PlayerContacts, VortexIntroShrinksHoldsAndThenHandsControlBackAtFullSize) {
    // The flag is set while the scene is being loaded, because the intro belongs to the level's
    // first frames.
    load([](rt::Scene& s) { s.findPath("Player")->getComponent<Quillmoor::PlayerController_Mobile>()->vortexIntro = true; });
    Quillmoor::PlayerController_Mobile& p = player();
    frames(2);
    EXPECT_FALSE(p.controllerActive) << "the vortex holds the character";
    EXPECT_LT(playerObject().localScale().x, 1.0f) << "shrinking toward nothing first";
    EXPECT_TRUE(levelManager().openTheVortex);

    frames(30);
    EXPECT_FALSE(levelManager().openTheVortex);
    EXPECT_TRUE(p.controllerActive);
    EXPECT_NEAR(playerObject().localScale().x, 1.0f, 1e-4f);

    // Every routine has ended: nothing hands control back a second time.
    p.controllerActive = false;
    // Control is taken away by hand and 20 frames pass; a routine still running would switch it on
    // again.
    frames(20);
    EXPECT_FALSE(p.controllerActive);
    EXPECT_TRUE(p.vortexIntro) << "the flag itself stays";

    rt::GameObject& glitch = object("Glitch");
    EXPECT_GT(glitch.localScale().x, 0.0f) << "the glitched figure grows with the vortex";
    // The glitched figure takes longer than the character, which was back at full size before it
    // had finished growing.
    frames(60);
    EXPECT_EQ(glitch.localScale(), rt::Vec3(1.0f));
}

TEST_F(PlayerContacts, WithoutTheVortexIntroTheCharacterKeepsItsScale) {
    load();
    settle();
    frames(30);
    EXPECT_EQ(playerObject().localScale(), rt::Vec3(1.0f));
    // Without the intro the glitched figure stays at zero scale, so its growth in the test above
    // is due to the vortex.
    EXPECT_EQ(object("Glitch").localScale(), rt::Vec3(0.0f));
}

} // namespace
