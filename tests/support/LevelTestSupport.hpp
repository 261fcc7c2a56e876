#pragma once
// Shared fixture of the level-play tests: the game's own level frame (content/levels/frame.json
// and the templates it places) with what every level adds to it - a start point with solid
// ground under it and an exit portal - and handles to the parts the tests drive.
#include "support/GameFixture.hpp"
#include "support/TestSupport.hpp"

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
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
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

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

inline size_t countLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

/// Handles to the parts of the level frame that the tests drive.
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
    rt::GameObject* startDoor = nullptr;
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

class LevelFixture : public test::GameFixture {
protected:
    /// Where the level's start marker sits; the frame's anchors place the character, the
    /// vortex and the start door from it.
    static constexpr float kStartX = -3.0f;
    static constexpr float kStartY = 0.3f;
    /// Where the exit portal stands on the ground.
    static constexpr float kExitX = 12.0f;
    /// Whether buildFrame lays solid ground under the start and the exit (fixtures that build
    /// their own ground switch it off).
    bool groundUnderStart = true;

    /// A scene at the given build index holding the level frame, not yet awake. parameters are
    /// level values by the frame's parameter names ({"lives": 3, "vortexIntro": false}), as a
    /// map's properties would set them; a level without an intro is the default here.
    Frame buildFrame(int buildIndex = 1, rt::Json parameters = rt::Json::object()) {
        rt::LoadReport report;
        const rt::Json frame = rt::SceneLoader::readJson(rt::SceneLoader::resolveContentPath("levels/frame.json"),
                                                         "levels/frame.json", report);
        rt::Json objects = frame.at("objects");
        objects.push_back({{"name", "StartPoint"}, {"position", {kStartX, kStartY, 0.0f}}});
        if (groundUnderStart) {
            // From well left of the start to well right of the exit, its top at y = 0.
            objects.push_back({{"name", "Ground"},
                               {"tag", "Ground"},
                               {"layer", "Ground"},
                               {"position", {5.0f, -1.0f, 0.0f}},
                               {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {60.0f, 2.0f}}}}}}}});
        }
        objects.push_back({{"template", "templates/level/exit_portal.json"},
                           {"name", "ExitPortal"},
                           {"position", {kExitX, 0.0f, 0.0f}}});
        placeAnchors(frame.at("anchors"), objects);
        if (!parameters.contains("vortexIntro")) parameters["vortexIntro"] = false;
        applyParameters(frame.at("parameters"), parameters, objects);

        scene_ = rt::SceneLoader::loadDocument({{"name", "Level"}, {"objects", objects}}, "levels/frame.json",
                                               buildIndex, report);
        for (const auto& fault : report.faults) ADD_FAILURE() << fault;
        if (!scene_) throw std::runtime_error("the level frame does not load");
        return handles(*scene_);
    }

    /// Keeps the character where code puts it: no falling, no pushes.
    static void holdCharacter(const Frame& f) { f.player->getComponent<rt::Body>()->setConstraints({true, true, true}); }

    /// A scene with nothing in it yet, for fixtures smaller than the frame.
    rt::Scene& emptyScene(int buildIndex = 1) {
        scene_ = std::make_unique<rt::Scene>("Level", buildIndex);
        return *scene_;
    }

    /// The scene being built, or the active one once it plays.
    rt::Scene& scene() { return scene_ ? *scene_ : rt::Engine::instance().scene(); }

    /// Makes the built scene active: every object wakes.
    void play() { rt::Engine::instance().setScene(std::move(scene_)); }

private:
    static rt::Json* objectNamed(rt::Json& objects, const std::string& name) {
        for (auto& o : objects) {
            if (o.value("name", "") == name) return &o;
        }
        return nullptr;
    }

    static void placeAnchors(const rt::Json& anchors, rt::Json& objects) {
        for (const auto& [name, anchor] : anchors.items()) {
            rt::Json* placed = objectNamed(objects, name);
            const rt::Json* marker = objectNamed(objects, anchor.at("at").get<std::string>());
            ASSERT_TRUE(placed && marker) << "anchor " << name;
            const rt::Json& at = marker->at("position");
            const rt::Json& offset = anchor.at("offset");
            (*placed)["position"] = {at[0].get<float>() + offset[0].get<float>(),
                                     at[1].get<float>() + offset[1].get<float>(), 0.0f};
        }
    }

    // A parameter names "Object/Child/Component.field"; it becomes an override of the frame
    // object at the path's first step.
    static void applyParameters(const rt::Json& names, const rt::Json& values, rt::Json& objects) {
        for (const auto& [name, value] : values.items()) {
            ASSERT_TRUE(names.contains(name)) << "the frame has no parameter " << name;
            const std::string target = names.at(name).get<std::string>();
            const size_t slash = target.find('/');
            rt::Json* owner = objectNamed(objects, target.substr(0, slash));
            ASSERT_TRUE(owner) << target;
            (*owner)["overrides"][target.substr(slash + 1)] = value;
        }
    }

    template <class T>
    static T* component(rt::GameObject* object) {
        T* found = object ? object->getComponent<T>() : nullptr;
        EXPECT_NE(found, nullptr) << (object ? object->path() : "missing object");
        return found;
    }

    static Frame handles(rt::Scene& s) {
        auto at = [&](const std::string& path) {
            rt::GameObject* found = s.findPath(path);
            EXPECT_NE(found, nullptr) << path;
            return found;
        };
        Frame f;
        f.camera = at("Main Camera");
        f.follow = component<CameraController_Mobile>(f.camera);
        f.shake = component<Shake_Mobile>(f.camera);
        f.player = at("Player");
        f.character = component<PlayerController_Mobile>(f.player);
        f.capsule = component<rt::CapsuleCollider>(f.player);
        f.graphics = at("Player/PlayerGraphics");
        f.sprite = component<rt::SpriteRenderer>(f.graphics);
        f.start = at("StartPoint");
        f.vortex = at("LevelManager");
        f.manager = component<LevelManager_Mobile>(f.vortex);
        f.startDoor = at("StartDoor");
        f.fader = at("Fader");
        f.fading = component<Fading_Mobile>(f.fader);
        f.hud = at("HUD");
        f.health = component<HealthManager_Mobile>(at("HUD/HealthBar/HealthFill"));
        f.lives = component<LifeManager_Mobile>(at("HUD/Lives"));
        f.livesText = component<rt::Text>(at("HUD/Lives"));
        f.score = component<ScoreManager_Mobile>(at("HUD/Score"));
        f.coins = component<NumberOfCoins_Mobile>(at("HUD/Coins"));
        f.levelNumber = at("HUD/LevelNumber");
        f.pausePanel = at("PauseMenu");
        f.gameOverPanel = at("GameOver/GameOverPanel");
        f.continueButton = component<rt::Button>(at("GameOver/GameOverPanel/Window/ContinueButton"));
        f.result = at("LevelResult");
        f.results = component<LevelControlScript>(f.result);
        f.resultPanel = at("LevelResult/ResultPanel");
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            f.stars[i] = component<rt::Button>(at("LevelResult/ResultPanel/Star" + n));
            f.starEffects[i] = at("LevelResult/ResultPanel/StarEffect" + n);
        }
        f.scoreText = component<rt::Text>(at("LevelResult/ResultPanel/ScoreText"));
        f.door = at("ExitPortal/Portal");
        f.exit = component<Door_Mobile>(f.door);
        f.winSound = at("ExitPortal/WinSound");
        f.vortexSound = at("ExitPortal/VortexSound");
        return f;
    }

    std::unique_ptr<rt::Scene> scene_;
};

/// A level fixture whose settings store is a file, as in the game, so commits and reopening show.
class LevelOnStoreFile : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        storeFile = test::tempDir() + "/store.db";
        std::filesystem::remove(storeFile);
        ASSERT_TRUE(rt::settings().open(storeFile));
    }
    void TearDown() override {
        LevelFixture::TearDown();
        rt::settings().close();
        rt::settings().deleteAll();
    }

    std::string storeFile;
};

} // namespace leveltest
