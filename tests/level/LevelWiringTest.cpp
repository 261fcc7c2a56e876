// What the shipped level frame wires together beyond its singletons: the saved music volume on
// the level's music, the low-health indicator in the HUD, and the carried weapon dressed in the
// chosen skin, like the character and its traveller. And the weapon pickups the maps place on
// the way: the recorded runs through the levels pick them up.
#include "support/LevelTestSupport.hpp"
#include "support/TestSupport.hpp"

#include "CommandLine.hpp"
#include "Headless.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/render/Sprite.hpp"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using namespace leveltest;
namespace keys = Quillmoor::ProgressKeys;

class LevelWiring : public LevelFixture {};

TEST_F(LevelWiring, LevelMusicPlaysAtTheSavedMusicVolume) {
    keys::SVolumeM.write(0.35f);
    const Frame f = buildFrame();
    play();
    frames(2);
    EXPECT_FLOAT_EQ(f.camera->getComponent<rt::SoundSource>()->volume, 0.35f);
}

TEST_F(LevelWiring, LowHealthIndicatorPulsesOnlyWhileHealthIsLow) {
    buildFrame();
    play();
    auto* indicator = object("HUD/LowHealthIndicator").getComponent<rt::AnimationController>();
    ASSERT_NE(indicator, nullptr);
    frames(3);
    EXPECT_TRUE(indicator->isInState("Calm")) << "full health";

    HealthManager_Mobile::currentHealth = 2;
    frames(3);
    EXPECT_TRUE(indicator->isInState("Pulse")) << "two of five left";

    HealthManager_Mobile::currentHealth = 4;
    frames(3);
    EXPECT_TRUE(indicator->isInState("Calm")) << "healed";
}

struct SkinCase {
    int stored;
    const char* art;  // the sprite folder of the skin shown
};

void PrintTo(const SkinCase& c, std::ostream* out) { *out << "skinsSelektor " << c.stored; }

// Sprites are compared by name, so the generated catalogue is loaded for these cases.
class SkinInLevel : public LevelWiring, public ::testing::WithParamInterface<SkinCase> {
protected:
    void SetUp() override {
        LevelWiring::SetUp();
        const std::string manifest = rt::Engine::assetDir() + "/sprites.json";
        if (!std::filesystem::is_regular_file(manifest)) GTEST_SKIP() << "a build without generated art";
        for (const auto& fault : rt::SpriteCatalog::load(manifest)) ADD_FAILURE() << fault;
    }
    void TearDown() override {
        rt::SpriteCatalog::clear();
        LevelWiring::TearDown();
    }
    static std::string spriteOf(rt::GameObject& object) { return object.getComponent<rt::SpriteRenderer>()->sprite.name(); }
};

TEST_P(SkinInLevel, CharacterTravellerAndCarriedWeaponsWearTheChosenSkin) {
    const SkinCase& skin = GetParam();
    keys::SkinsSelektor.write(skin.stored);
    const Frame f = buildFrame();
    play();
    frames(2);
    const std::string art = std::string("player/") + skin.art + "/";

    EXPECT_EQ(f.sprite->sprite.name().rfind(art, 0), 0u) << "the character shows " << f.sprite->sprite.name();
    EXPECT_EQ(spriteOf(object("Player/PlayerGraphics/Weapons/Weapon_St")), art + "weapon/basic");

    // The weapon visuals wake when their weapon is selected, and dress then.
    for (int w = 1; w <= 4; ++w) {
        const std::string n = std::to_string(w);
        rt::GameObject& visual = object("Player/PlayerGraphics/Weapons/Weapon" + n + "/Weapon_0" + n);
        visual.setActive(true);
        frames(1);
        EXPECT_EQ(spriteOf(visual), art + "weapon/" + n);
    }

    const rt::Json traveller = fieldOf(*f.character, "travelCharacter");
    ASSERT_TRUE(traveller.contains("template")) << traveller.dump();
    rt::GameObject& figure = spawn(traveller["template"].get<std::string>(), f.player->position());
    frames(1);
    EXPECT_EQ(spriteOf(figure).rfind(art, 0), 0u) << "the traveller shows " << spriteOf(figure);
}

// 1 is never written by the game; it leaves the designer's sprites, which are the first skin's.
INSTANTIATE_TEST_SUITE_P(Skins, SkinInLevel,
                         ::testing::Values(SkinCase{0, "skin0"}, SkinCase{2, "skin1"}, SkinCase{3, "skin2"},
                                           SkinCase{1, "skin0"}),
                         [](const auto& info) { return "Stored" + std::to_string(info.param.stored); });

struct PickupRun {
    int level;
    int frames;
    const char* ammoKey;  // stored by the win, so it shows the pickup was taken
    int ammo;             // what the run has of it at the win
};

void PrintTo(const PickupRun& run, std::ostream* out) { *out << "level " << run.level << ", " << run.ammoKey; }

class WeaponPickupOnTheWay : public ::testing::TestWithParam<PickupRun> {
protected:
    void SetUp() override { test::freshScene(); }
};

TEST_P(WeaponPickupOnTheWay, RecordedRunCollectsItAndStillWins) {
    const PickupRun& run = GetParam();
    const std::string n = std::to_string(run.level);
    const std::string dump = test::tempDir() + "/pickup-level" + n + ".jsonl";
    std::string error;
    auto options = app::parseCommandLine({"--headless", "--level", n, "--frames", std::to_string(run.frames), "--input",
                                          std::string(QUILLMOOR_TEST_DATA "/levels/level") + n + ".input", "--dump", dump},
                                         error);
    ASSERT_TRUE(options) << error;
    ASSERT_EQ(app::runHeadless(*options), 0);

    std::ifstream in(dump);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    ASSERT_FALSE(last.empty()) << "no dump";
    const rt::Json settings = rt::Json::parse(last).at("settings");
    EXPECT_EQ(settings.value("Level_" + n, 0), 3) << "the run still wins with every star";
    EXPECT_EQ(settings.value(run.ammoKey, -1), run.ammo);
}

INSTANTIATE_TEST_SUITE_P(Maps, WeaponPickupOnTheWay,
                         ::testing::Values(PickupRun{2, 2900, "wp3Ammo", 5}, PickupRun{3, 2900, "wp4Ammo", 6}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

} // namespace
