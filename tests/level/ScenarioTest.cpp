// The test level played headless from its first frame to the result panel by an input script,
// with the settings store on a file.
#include "support/LevelTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "Headless.hpp"
#include "progress/ProgressKeys.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/input/Script.hpp"

#include <filesystem>

namespace {

using namespace leveltest;

// The first test loads the level file and looks up the objects its components depend on. The
// second replays recorded input through whole engine frames, checks the level as the character
// reaches the exit and again once the result panel is up, then reopens the store from its file.
// The scene is loaded before the input and UI services are added, and the store is examined last
// because that step closes it.
class LevelScenarioTest : public LevelOnStoreFile {};

TEST_F(LevelScenarioTest, TestLevelLoadsWithoutAFault) {
    rt::LoadReport report;
    auto level = rt::SceneLoader::loadFile("scenes/test_level.json", 1, report);
    ASSERT_NE(level, nullptr);
    // Each fault becomes a failure of its own without ending the test, so one run lists them all.
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    // Every singleton of the level frame is there for the components that look them up.
    for (const char* name : {"Player", "Player/PlayerGraphics", "LevelManager", "Main Camera", "Fader", "HUD/Lives",
                             "HUD/Score", "HUD/Coins", "HUD/LevelNumber", "HUD/HealthBar", "LevelResult",
                             "GameOver/GameOverPanel", "ExitPortal/Portal", "Player/PlayerGraphics/Weapons/Weapon_St", "Player/PlayerGraphics/Weapons/Weapon1",
                             "Player/PlayerGraphics/Weapons/Weapon4", "Player/StompZone", "PauseMenu"}) {
        EXPECT_NE(level->findPath(name), nullptr) << name;
    }
}

TEST_F(LevelScenarioTest, WalkingToTheExitWinsAndStoresTheResult) {
    rt::InputScript script;
    std::string error;
    ASSERT_TRUE(script.load(QUILLMOOR_TEST_DATA "/level-walk.input", error)) << error;
    rt::Engine& engine = rt::Engine::instance();
    loadFile("scenes/test_level.json", 1);
    engine.addService(app::makeScriptedInput(std::move(script)));
    engine.addService(rt::UI::makeService());

    std::vector<std::string> log;
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // A fixed step ties the script to game time rather than to the speed of the machine:
            // 400 frames are about 6.7 s.
            engine.frame(1.0f / 60.0f);
            // Lines are gathered after each frame, so the respawn count below covers the whole
            // walk.
            for (auto& line : rt::takeLogLines()) log.push_back(std::move(line));
        }
    };
    rt::Scene& level = engine.scene();
    auto* door = level.findObjectOfType<Door_Mobile>();
    auto* character = level.findObjectOfType<PlayerController_Mobile>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(character, nullptr);

    run(400);
    // A respawn would put the character back and leave the rest of the script playing from the
    // wrong place.
    EXPECT_EQ(countLines(log, "Player Respawn"), 0u);
    EXPECT_TRUE(door->spawnTraveller) << "the character reached the exit; it stands at x " << character->gameObject().position().x;
    EXPECT_EQ(NumberOfCoins_Mobile::score, 5) << "all five coins on the way";
    EXPECT_NE(level.find("Traveller"), nullptr) << "the traveller walks into the portal";

    // About 3.3 s more, enough for the win to arrive and the stars to light one after the other.
    run(200);
    EXPECT_EQ(level.findObjectOfType<LifeManager_Mobile>(), nullptr) << "the HUD went with the win";
    rt::GameObject* panel = level.findPath("LevelResult/ResultPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    const bool expectLit[] = {true, true, false}; // 250 points against 100, 250 and 400
    for (int i = 0; i < 3; ++i) {
        auto* star = level.findPath("LevelResult/ResultPanel/Star" + std::to_string(i + 1))->getComponent<rt::Button>();
        EXPECT_EQ(star->interactable, expectLit[i]) << "star " << i + 1;
    }
    // Five coins at 50 points each make 250, which just reaches the second star.
    EXPECT_EQ(level.findPath("LevelResult/ResultPanel/ScoreText")->getComponent<rt::Text>()->text, "250");

    // What the store holds survives closing it.
    rt::settings().close();
    // Memory is cleared only after the file is closed, so the values read below can come from
    // nowhere but the file. Clearing first would empty the open store itself.
    rt::settings().deleteAll();
    ASSERT_TRUE(rt::settings().open(storeFile));
    // Here and below, the default of -1 keeps a missing key from looking like a stored value.
    EXPECT_EQ(rt::settings().getInt("Level_1", -1), 2);
    EXPECT_EQ(rt::settings().getInt("CoinAmount", -1), 5);
    EXPECT_EQ(rt::settings().getInt("level1", -1), 250);
    EXPECT_EQ(rt::settings().getInt("PlayerCurrentLives", -1), 4) << "the extra life";
    // Walks every key the run left behind, so a component that stores under an unlisted name fails
    // here.
    rt::settings().forEach([](const std::string& key, auto) {
        EXPECT_TRUE(Quillmoor::ProgressKeys::isKnownKey(key)) << key << " is not in the key catalogue";
    });
}

} // namespace
