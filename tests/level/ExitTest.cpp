// Level exits: the door's exit sequence, the up-input exit zone and the traveller figure.
#include "support/LevelTestSupport.hpp"

#include "level/LevelLoader_Mobile.hpp"
#include "level/TravellingCharacter_Mobile.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/SceneManager.hpp"

namespace {

using namespace leveltest;
using Corvane::Ledgeworks::TravellingCharacter_Mobile;
using Quillmoor::LevelLoader_Mobile;

// Plays the exit door through its whole sequence in a built level, calls the exit zone's handlers
// directly, and lets a traveller figure run to its point in a bare scene. The door test brackets
// delays with one check shortly before and one shortly after, so its run times add up and changing
// one shifts those after it. The table tests build a new scene for each row, which replaces the
// objects the fixture's pointers refer to.
class LevelExitTest : public LevelFixture {};

TEST_F(LevelExitTest, EnteringTheDoorRemovesTheCharacterClosesAndWins) {
    Frame f = buildFrame();
    f.follow->smoothTimeX = f.follow->smoothTimeY = 0.0f; // on the character from the first frame
    holdCharacter(f);
    play();
    runFor(0.5f);
    EXPECT_TRUE(f.exit->openDoor);
    EXPECT_EQ(fieldOf(*f.exit, "targetScale"), (rt::Json{1.5, 1.5, 1.5})) << "opening";

    // From here times count from the entry. The close starts at 1 s, the door is gone by 1.5 s,
    // the panel is due at 2 s and openDoor is cleared by about 3.7 s.
    f.exit->playerInZone = true; // the character reports its "Door" zone
    frames(1);
    EXPECT_TRUE(f.winSound->activeSelf());
    EXPECT_TRUE(f.exit->spawnTraveller);
    EXPECT_TRUE(f.player->activeSelf()) << "removed 0.001 s later";
    frames(1);
    EXPECT_FALSE(f.player->activeSelf());
    EXPECT_FALSE(f.character->enabled());
    EXPECT_FALSE(f.character->controllerActive);
    // Taken once the character is gone, so the comparison at the end shows that neither its
    // removal nor the close moves the camera.
    const rt::Vec3 cameraAt = f.camera->position();

    // The two frames since the entry took about 0.03 s, so this stops near 0.98 s, just before the
    // close, and the next run reaches about 1.08 s.
    runFor(0.95f);
    EXPECT_TRUE(f.vortexSound->activeSelf());
    runFor(0.1f);
    EXPECT_FALSE(f.vortexSound->activeSelf()) << "the close began 1 s after entry";
    runFor(0.55f);
    EXPECT_EQ(f.door->localScale(), rt::Vec3(0.0f)) << "dropped to nothing 0.5 s into the close";

    EXPECT_FALSE(f.resultPanel->activeSelf());
    // Stops near 1.98 s, just short of the panel's 2 s; the 0.1 s after it crosses that mark.
    runFor(0.35f);
    EXPECT_FALSE(f.resultPanel->activeSelf()) << "youWin waits changeSceneDelay (1 s) after the close began";
    runFor(0.1f);
    EXPECT_TRUE(f.resultPanel->activeSelf()) << "the panel follows the vanished portal at once";
    EXPECT_EQ(f.camera->position(), cameraAt) << "the camera stays where it was";

    runFor(1.6f);
    EXPECT_FALSE(f.exit->openDoor) << "still 2.5 s after the close began";
}

TEST_F(LevelExitTest, TheScoreIsFinalOnceTheCharacterEntersTheDoor) {
    Frame f = buildFrame();
    holdCharacter(f);
    play();
    frames(2);
    ScoreManager_Mobile::AddPoints(300);
    f.exit->playerInZone = true;
    frames(2);
    // An enemy walking into a hazard after the character left, as one did in a level's run.
    ScoreManager_Mobile::AddPoints(150);
    ASSERT_TRUE(framesUntil([&] { return f.resultPanel->activeSelf(); }, 300));
    ScoreManager_Mobile::AddPoints(150);
    frames(2);
    EXPECT_EQ(ScoreManager_Mobile::score, 300);
    EXPECT_EQ(LevelControlScript::ScopeAmount, 300) << "the result panel shows the score at the exit";
    EXPECT_EQ(Quillmoor::ProgressKeys::LevelScore.read(rt::SceneManager::activeBuildIndex()), 300) << "and keeps it";

    // The next level counts again from its start.
    buildFrame();
    play();
    frames(2);
    ScoreManager_Mobile::AddPoints(50);
    EXPECT_EQ(ScoreManager_Mobile::score, 50);
}

TEST_F(LevelExitTest, DoorThatIsNotLiveNeverEndsTheLevel) {
    Frame f = buildFrame();
    f.exit->isInGame = false;
    play();
    f.exit->playerInZone = true;
    // Five seconds outlast the full sequence of a live door, whose panel shows about 2 s after the
    // entry, so a late start would be noticed too.
    runFor(5.0f);
    EXPECT_TRUE(f.player->activeSelf());
    EXPECT_FALSE(f.exit->spawnTraveller);
    EXPECT_FALSE(f.resultPanel->activeSelf());
}

class LevelLoaderTest : public LevelFixture {
protected:
    // AnUpInputInsideLoadsTheScene also calls this for each row, so it has to build everything
    // afresh and reassign every pointer the tests use.
    void SetUp() override {
        LevelFixture::SetUp();
        rt::Scene& s = emptyScene();
        character = s.createObject("Player");
        characterCollider = character->addComponent<rt::CapsuleCollider>();
        rt::GameObject* other = s.createObject("Crate");
        otherCollider = other->addComponent<rt::BoxCollider>();
        loader = s.createObject("ExitZone")->addComponent<LevelLoader_Mobile>();
        // leftLevel compares the running scene's name with this same name, so the two must change
        // together.
        loader->levelToLoad = "LoadingToLevel1_Mobile";
        play();
        frames(1);
    }
    bool leftLevel() const { return rt::Engine::instance().scene().name() == "LoadingToLevel1_Mobile"; }

    rt::GameObject* character = nullptr;
    rt::CapsuleCollider* characterCollider = nullptr;
    rt::BoxCollider* otherCollider = nullptr;
    LevelLoader_Mobile* loader = nullptr;
};

TEST_F(LevelLoaderTest, StandingInsideDoesNothing) {
    // The crate's collider stands for anything that is not the character and must not set
    // PlayerInZone.
    loader->onZoneEnter(*otherCollider);
    EXPECT_FALSE(loader->PlayerInZone);
    loader->onZoneEnter(*characterCollider);
    EXPECT_TRUE(loader->PlayerInZone);
    // Half a second in the zone without input; presence alone must not load the scene.
    frames(30);
    EXPECT_FALSE(leftLevel());
    loader->onZoneExit(*characterCollider);
    EXPECT_FALSE(loader->PlayerInZone);
}

TEST_F(LevelLoaderTest, AnUpInputInsideLoadsTheScene) {
    struct Case {
        const char* what;
        std::function<void()> feed;
    };
    // Two keys and two gamepad axes, each fed alone, so every one of them must be enough by
    // itself.
    const Case cases[] = {
        {"Up", [] { rt::InputFeed::setKey(rt::Key::Up, true); }},
        {"W", [] { rt::InputFeed::setKey(rt::Key::W, true); }},
        {"Vertical", [] { rt::InputFeed::setAxis("Vertical", 1.0f, rt::InputSource::Gamepad); }},
        {"360_VerticalDPAD", [] { rt::InputFeed::setAxis("360_VerticalDPAD", 1.0f, rt::InputSource::Gamepad); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before has left the test scene, so a new one is needed, with a new loader and
        // character collider.
        SetUp();
        c.feed();
        frames(2);
        EXPECT_FALSE(leftLevel()) << "outside the zone";
        // The input is already held when the character enters, so a press that began outside the
        // zone still counts.
        loader->onZoneEnter(*characterCollider);
        frames(40);
        EXPECT_TRUE(leftLevel());
        // A key or axis left on would feed the next row and hide an input that does not work.
        rt::InputFeed::reset();
    }
}

class LevelTravellerTest : public LevelFixture {
protected:
    TravellingCharacter_Mobile* spawn(float x, int skin) {
        // The skin is stored before play starts, so the figure finds it when it picks its sprite.
        rt::settings().setInt("skinsSelektor", skin);
        rt::Scene& s = emptyScene();
        rt::GameObject* point = s.createObject("Exit");
        point->setTag("TravelPoint");
        point->setPosition({4, 0, 0});
        figure = s.createObject("Traveller");
        figure->setPosition({x, 0, 0});
        sprite = figure->addComponent<rt::SpriteRenderer>();
        anim = figure->addComponent<rt::AnimationController>();
        std::vector<std::string> faults;
        // The controller declares the three run triggers but only an idle state without
        // transitions, which is enough to see which trigger was set.
        anim->setController(rt::AnimationControllerAsset::parse(
            rt::Json::parse(R"({"parameters": [{"name": "Run_1", "type": "trigger"}, {"name": "Run_2", "type": "trigger"},
                                {"name": "Run_3", "type": "trigger"}], "states": [{"name": "Idle"}]})"),
            "traveller", "traveller", faults));
        // Switched off so that a later enabled() can only come from the landing.
        anim->setEnabled(false);
        auto* traveller = figure->addComponent<TravellingCharacter_Mobile>();
        // List positions and skin numbers differ: entries 0, 1 and 2 are worn for skins 0, 2 and
        // 3. Skin 1 has no entry and keeps the sprite set below.
        traveller->sprites = {rt::Sprite(std::make_shared<rt::SpriteData>(rt::SpriteData{"skin0"})),
                              rt::Sprite(std::make_shared<rt::SpriteData>(rt::SpriteData{"skin2"})),
                              rt::Sprite(std::make_shared<rt::SpriteData>(rt::SpriteData{"skin3"}))};
        sprite->sprite = rt::Sprite(std::make_shared<rt::SpriteData>(rt::SpriteData{"designer"}));
        play();
        frames(1);
        return traveller;
    }
    rt::GameObject* figure = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
    rt::AnimationController* anim = nullptr;
};

TEST_F(LevelTravellerTest, FacesByItsWorldXAndFadesOut) {
    auto* traveller = spawn(0.0f, 0);
    traveller->fadeTime = 1.0f;
    EXPECT_EQ(figure->localScale().x, -1.0f);
    bool passed = false;
    // At 5 units per second the figure crosses 2.01 after about 0.4 s and reaches the point at 4
    // after 0.8 s, so 60 frames cover the turn, the stop and the one-second fade.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float x = figure->position().x;
        if (x < 2.01f) EXPECT_EQ(figure->localScale().x, -1.0f) << x;
        if (x > 2.01f) {
            EXPECT_EQ(figure->localScale().x, 1.0f) << x;
            passed = true;
        }
    }
    // Shows that the checks beyond 2.01 really ran.
    EXPECT_TRUE(passed);
    EXPECT_NEAR(figure->position().x, 4.0f, 1e-4f) << "5 units per second, no further than the point";
    EXPECT_EQ(sprite->color.a, 0.0f) << "faded out after fadeTime";
    EXPECT_EQ(sprite->color.r, 1.0f);
}

TEST_F(LevelTravellerTest, WearsTheSelectedSkinAndRunsOnLanding) {
    struct Case {
        int skin;
        const char* sprite;
        const char* trigger;
    };
    for (const Case c : {Case{0, "skin0", "Run_1"}, Case{2, "skin2", "Run_2"}, Case{3, "skin3", "Run_3"},
                         Case{1, "designer", nullptr}}) {
        SCOPED_TRACE(c.skin);
        spawn(0.0f, c.skin);
        EXPECT_EQ(sprite->sprite.data()->name, c.sprite);
        rt::GameObject* ground = rt::Engine::instance().scene().createObject("Ground");
        ground->setTag("Ground");
        rt::GameObject* wall = rt::Engine::instance().scene().createObject("Wall");
        auto* traveller = figure->getComponent<TravellingCharacter_Mobile>();
        // The untagged wall comes first, because the ground switches the animation on and a wall
        // contact after that would prove nothing.
        traveller->onContactEnter(*wall);
        EXPECT_FALSE(anim->enabled());
        traveller->onContactEnter(*ground);
        EXPECT_TRUE(anim->enabled());
        for (const char* name : {"Run_1", "Run_2", "Run_3"}) {
            // All three triggers are compared, so a wrong extra one fails too. For skin 1 the null
            // name expects none of them, and testing it first avoids building a string from null.
            EXPECT_EQ(anim->getTrigger(name), c.trigger && std::string(c.trigger) == name) << name;
        }
    }
}

} // namespace
