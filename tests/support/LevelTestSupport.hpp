#pragma once
// Shared fixture of the level-play tests: the standard level frame built in code (camera,
// character, level manager, fader, HUD with lives, score and coins, result panel, game-over
// panel, door, weapons), an in-memory settings store and helpers to run scaled time.
#include "Registration.hpp" // app::registerAll
#include "level/CameraController_Mobile.hpp"
#include "level/Door_Mobile.hpp"
#include "level/Fading_Mobile.hpp"
#include "level/LevelControlScript.hpp"
#include "level/LevelManager_Mobile.hpp"
#include "level/LifeManager_Mobile.hpp"
#include "level/NumberOfCoins_Mobile.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/audio/Audio.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Random.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Particles.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/ui/UI.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon3_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace leveltest {

using Quillmoor::CameraController_Mobile;
using Quillmoor::Door_Mobile;
using Quillmoor::Fading_Mobile;
using Quillmoor::HealthManager_Mobile;
using Quillmoor::LevelManager_Mobile;
using Quillmoor::LifeManager_Mobile;
using Quillmoor::NumberOfCoins_Mobile;
using Quillmoor::PlayerController_Mobile;
using Quillmoor::ScoreManager_Mobile;
using Quillmoor::Shake_Mobile;

/// Every component type of the game, registered once per process.
inline void registerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    app::registerAll(rt::Registry::global());
}

/// Class-wide values back to program start, as a fresh run would have them.
inline void resetClassWide() {
    LevelControlScript::instance = nullptr;
    LevelControlScript::ScopeAmount = 0;
    LevelControlScript::coinAmount = 0;
    LevelControlScript::wp1Ammo = LevelControlScript::wp2Ammo = 0;
    LevelControlScript::wp3Ammo = LevelControlScript::wp4Ammo = 0;
    ScoreManager_Mobile::score = 0;
    NumberOfCoins_Mobile::score = NumberOfCoins_Mobile::coinAmount = 0;
    LevelManager_Mobile::checkpoints = nullptr;
    HealthManager_Mobile::currentHealth = 0;
}

/// The value of a registered field, as a dump shows it (reaches private state too).
inline rt::Json fieldOf(const rt::Component& component, const char* name) {
    const rt::FieldInfo* field = component.type()->field(name);
    EXPECT_NE(field, nullptr) << name;
    return field ? field->write(component) : rt::Json();
}

/// Every key in the settings store with its value, for comparing whole stores.
inline std::map<std::string, std::variant<int32_t, float>> storeSnapshot() {
    std::map<std::string, std::variant<int32_t, float>> out;
    rt::settings().forEach([&](const std::string& key, auto value) { out[key] = value; });
    return out;
}

/// Starts the hand-written reference level (a scene document, not in the build list) as build
/// index 1, so its star record lands under level 1's keys.
inline bool startTestLevel() {
    rt::LoadReport report;
    auto level = rt::SceneLoader::loadFile("scenes/test_level.json", 1, report);
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    if (!level) return false;
    rt::Engine::instance().setScene(std::move(level));
    return true;
}

inline size_t countLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

/// The standard level frame, built into a scene that wakes when the test plays it.
struct Frame {
    rt::GameObject* camera = nullptr;
    CameraController_Mobile* follow = nullptr;
    Shake_Mobile* shake = nullptr;
    rt::GameObject* player = nullptr;
    PlayerController_Mobile* character = nullptr;
    rt::GameObject* graphics = nullptr;
    rt::SpriteRenderer* sprite = nullptr;
    rt::CapsuleCollider* capsule = nullptr;
    rt::GameObject* start = nullptr;
    rt::GameObject* vortex = nullptr;
    LevelManager_Mobile* manager = nullptr;
    rt::GameObject* fader = nullptr;
    Fading_Mobile* fading = nullptr;
    rt::GameObject* hud = nullptr;
    HealthManager_Mobile* health = nullptr;
    LifeManager_Mobile* lives = nullptr;
    rt::Text* livesText = nullptr;
    rt::GameObject* pausePanel = nullptr;
    ScoreManager_Mobile* score = nullptr;
    NumberOfCoins_Mobile* coins = nullptr;
    rt::GameObject* levelNumber = nullptr;
    rt::GameObject* gameOverPanel = nullptr;
    rt::Button* continueButton = nullptr;
    rt::GameObject* result = nullptr;
    LevelControlScript* results = nullptr;
    rt::GameObject* resultPanel = nullptr;
    rt::Button* stars[3] = {};
    rt::GameObject* starEffects[3] = {};
    rt::Text* scoreText = nullptr;
    rt::GameObject* door = nullptr;
    Door_Mobile* exit = nullptr;
    rt::GameObject* winSound = nullptr;
    rt::GameObject* vortexSound = nullptr;
};

class LevelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        rt::setLogEcho(false);
        rt::Engine::instance().reset();
        // The game's own project settings and build list (level 1 is the test level).
        rt::EngineOptions options;
        options.headless = true;
        for (const auto& fault : rt::Engine::instance().boot(options)) ADD_FAILURE() << fault;
        rt::Engine::instance().addService(rt::makePhysicsService());
        rt::AdService::instance().reset();
        rt::AdService::instance().setHeadless(true, 3);
        rt::settings().close();
        rt::settings().deleteAll();
        rt::Random::seed(7);
        resetClassWide();
        rt::takeLogLines();
    }

    void TearDown() override {
        rt::Engine::instance().reset();
        rt::AdService::instance().reset();
        resetClassWide();
    }

    /// A scene at the given build index holding the standard frame.
    Frame buildFrame(int buildIndex = 1) {
        rt::Scene& s = emptyScene(buildIndex);
        Frame f;

        f.camera = s.createObject("Main Camera");
        f.camera->setTag("MainCamera");
        f.camera->setPosition({0, 0, -10});
        f.camera->addComponent<rt::Camera>();
        f.follow = f.camera->addComponent<CameraController_Mobile>();
        f.shake = f.camera->addComponent<Shake_Mobile>();

        f.player = s.createObject("Player");
        f.player->setTag("Player");
        auto* body = f.player->addComponent<rt::Body>();
        body->setGravityScale(0.0f);
        body->setConstraints({false, false, true});
        f.capsule = f.player->addComponent<rt::CapsuleCollider>();
        auto material = std::make_shared<rt::PhysicsMaterial>();
        material->friction = 0.6f;
        f.capsule->setMaterial(material);
        f.player->addComponent<rt::SoundSource>();
        f.character = f.player->addComponent<PlayerController_Mobile>();
        f.character->isInGame = true;
        f.graphics = s.createObject("PlayerGraphics", f.player);
        f.sprite = f.graphics->addComponent<rt::SpriteRenderer>();
        f.graphics->addComponent<rt::AnimationController>();
        f.character->groundCheck = s.createObject("GroundCheck", f.player);
        f.character->groundedparticles = s.createObject("GroundedParticles", f.player)->addComponent<rt::ParticleEffect>();
        s.createObject("LandedParticles", f.player)->addComponent<rt::ParticleEffect>();
        f.follow->player = f.player;

        f.start = s.createObject("StartPoint");
        f.start->setPosition({-3, 1, 0});
        f.vortex = s.createObject("LevelManager");
        f.vortex->setPosition({2, 1, 0});
        f.manager = f.vortex->addComponent<LevelManager_Mobile>();
        f.manager->currentCheckPoint = f.start;

        f.fader = s.createObject("Fader");
        f.fading = f.fader->addComponent<Fading_Mobile>();

        f.hud = s.createObject("HUD");
        f.hud->addComponent<rt::Canvas>();
        rt::GameObject* healthBar = s.createObject("HealthBar", f.hud);
        healthBar->addComponent<rt::Image>();
        f.health = healthBar->addComponent<HealthManager_Mobile>();
        f.health->maxPlayerHealth = 5;
        rt::GameObject* livesLabel = s.createObject("Lives", f.hud);
        f.livesText = livesLabel->addComponent<rt::Text>();
        f.lives = livesLabel->addComponent<LifeManager_Mobile>();
        f.lives->lifeCounter = 3;
        rt::GameObject* scoreLabel = s.createObject("Score", f.hud);
        scoreLabel->addComponent<rt::Text>();
        f.score = scoreLabel->addComponent<ScoreManager_Mobile>();
        rt::GameObject* coinLabel = s.createObject("Coins", f.hud);
        coinLabel->addComponent<rt::Text>();
        f.coins = coinLabel->addComponent<NumberOfCoins_Mobile>();
        f.levelNumber = s.createObject("LevelNumber", f.hud);
        f.levelNumber->addComponent<rt::Text>();
        f.pausePanel = s.createObject("PausePanel", f.hud);

        rt::GameObject* gameOver = s.createObject("GameOver");
        gameOver->addComponent<rt::Canvas>();
        f.gameOverPanel = s.createObject("GameOverPanel", gameOver);
        rt::GameObject* continueObject = s.createObject("ContinueButton", f.gameOverPanel);
        continueObject->addComponent<rt::Image>();
        f.continueButton = continueObject->addComponent<rt::Button>();
        f.lives->GameOverPanel = f.gameOverPanel;
        f.lives->PausePanel = f.pausePanel;
        f.lives->Fader = f.fader;
        f.lives->Ads = f.continueButton;

        f.result = s.createObject("LevelResult");
        f.result->addComponent<rt::Canvas>();
        f.results = f.result->addComponent<LevelControlScript>();
        f.resultPanel = s.createObject("ResultPanel", f.result);
        f.resultPanel->setActive(false);
        for (int i = 0; i < 3; ++i) {
            rt::GameObject* star = s.createObject("Star" + std::to_string(i + 1), f.resultPanel);
            star->addComponent<rt::Image>();
            f.stars[i] = star->addComponent<rt::Button>();
            f.stars[i]->interactable = false;
            f.starEffects[i] = s.createObject("StarEffect" + std::to_string(i + 1), f.resultPanel);
            f.starEffects[i]->setActive(false);
        }
        f.scoreText = s.createObject("ScoreText", f.resultPanel)->addComponent<rt::Text>();
        f.results->ScopeResText = f.scoreText;
        f.results->Hud = f.hud;
        f.results->Result = f.resultPanel;
        f.results->Star = f.stars[0];
        f.results->Star2 = f.stars[1];
        f.results->Star3 = f.stars[2];
        f.results->StPart = f.starEffects[0];
        f.results->StPart2 = f.starEffects[1];
        f.results->StPart3 = f.starEffects[2];
        f.results->Score = 100;
        f.results->Score2 = 250;
        f.results->Score3 = 400;

        f.door = s.createObject("Portal");
        f.exit = f.door->addComponent<Door_Mobile>();
        f.exit->isInGame = true;
        f.winSound = s.createObject("WinSound", f.door);
        f.winSound->setActive(false);
        f.vortexSound = s.createObject("VortexSound", f.door);
        f.exit->WinSound = f.winSound;
        f.exit->vortexSound = f.vortexSound;

        s.createObject("Weapon1")->addComponent<Quillmoor::Weapon1_Mobile>();
        s.createObject("Weapon2")->addComponent<Quillmoor::Weapon2_Mobile>();
        s.createObject("Weapon3")->addComponent<Quillmoor::Weapon3_Mobile>();
        s.createObject("Weapon4")->addComponent<Quillmoor::Weapon4_Mobile>();
        s.createObject("Weapon_St");
        return f;
    }

    /// A scene with nothing in it yet, for fixtures smaller than the frame.
    rt::Scene& emptyScene(int buildIndex = 1) {
        scene_ = std::make_unique<rt::Scene>("Level", buildIndex);
        return *scene_;
    }

    rt::Scene& scene() { return scene_ ? *scene_ : rt::Engine::instance().scene(); }

    /// Makes the built scene active: every object wakes.
    void play() { rt::Engine::instance().setScene(std::move(scene_)); }

    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) rt::Engine::instance().frame(dt);
    }

    /// Runs frames of 1/60 s until the scaled clock has moved on by at least seconds, or (when
    /// time is frozen) as many frames as that would take.
    void runFor(float seconds) {
        const float end = rt::Time::time() + seconds;
        const int limit = static_cast<int>(seconds * 60.0f) + 2;
        for (int i = 0; i < limit && rt::Time::time() < end - 1e-6f; ++i) rt::Engine::instance().frame(1.0f / 60.0f);
    }

private:
    std::unique_ptr<rt::Scene> scene_;
};

} // namespace leveltest
