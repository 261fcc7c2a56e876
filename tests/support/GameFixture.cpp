#include "support/GameFixture.hpp"

#include "Registration.hpp"
#include "boss/Boss_1Cntrol.hpp"
#include "level/LevelControlScript.hpp"
#include "level/LevelManager_Mobile.hpp"
#include "level/NumberOfCoins_Mobile.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "mechanisms/Doorway.hpp"
#include "mechanisms/ExtendableGround.hpp"
#include "player/HealthManager_Mobile.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Random.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/platform/Ads.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/UI.hpp"

#include <stdexcept>

namespace test {

void registerGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    app::registerAll(rt::Registry::global());
}

void resetClassWide() {
    using namespace Quillmoor;
    LevelControlScript::instance = nullptr;
    LevelControlScript::ScopeAmount = 0;
    LevelControlScript::coinAmount = 0;
    LevelControlScript::wp1Ammo = LevelControlScript::wp2Ammo = 0;
    LevelControlScript::wp3Ammo = LevelControlScript::wp4Ammo = 0;
    ScoreManager_Mobile::score = 0;
    ScoreManager_Mobile::isFinal = false;
    NumberOfCoins_Mobile::score = NumberOfCoins_Mobile::coinAmount = 0;
    LevelManager_Mobile::checkpoints = nullptr;
    HealthManager_Mobile::currentHealth = 0;
    ExtendableGround::Off = false;
    Doorway::PrClose = false;
    Boss_1Cntrol::OkThornAttack_1 = Boss_1Cntrol::OkThornAttack_2 = Boss_1Cntrol::OkThornAttack_3 = false;
}

void GameFixture::SetUp() {
    registerGameTypes();
    rt::setLogEcho(false);
    rt::Engine& engine = rt::Engine::instance();
    engine.reset();
    rt::EngineOptions options;
    options.headless = true;
    options.contentDir = QUILLMOOR_TEST_DATA "/../../content";
    for (const auto& fault : engine.boot(options)) ADD_FAILURE() << "boot: " << fault;
    engine.addService(rt::makePhysicsService());
    rt::AdService::instance().setHeadless(true, 3);
    // Closed before clearing, so a store file left open by an earlier test is let go first.
    rt::settings().close();
    rt::settings().deleteAll();
    // A fixed seed gives every test the same random sequence, whatever ran before it.
    rt::Random::seed(7);
    resetClassWide();
    // Drops the lines logged by the setup, so a test's own log checks start from nothing.
    rt::takeLogLines();
}

void GameFixture::TearDown() {
    rt::Engine::instance().reset();
    rt::settings().deleteAll();
    resetClassWide();
    rt::takeLogLines();
    rt::setLogEcho(true);
}

void GameFixture::loadFile(const std::string& file, int buildIndex, const Adjust& adjust) {
    rt::LoadReport report;
    auto loaded = rt::SceneLoader::loadFile(file, buildIndex, report);
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    if (!loaded) throw std::runtime_error("cannot load " + file);
    // Runs before setScene() wakes the objects, so changes made here are in place when they start.
    if (adjust) adjust(*loaded);
    rt::Engine::instance().setScene(std::move(loaded));
}

void GameFixture::loadDocument(const rt::Json& document, const std::string& file, int buildIndex,
                               const Adjust& adjust) {
    rt::LoadReport report;
    auto loaded = rt::SceneLoader::loadDocument(document, file, buildIndex, report);
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    if (!loaded) throw std::runtime_error("cannot load " + file);
    if (adjust) adjust(*loaded);
    rt::Engine::instance().setScene(std::move(loaded));
}

void GameFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) rt::Engine::instance().frame(dt);
}

void GameFixture::eachFrameFor(float seconds, const std::function<void()>& afterFrame) {
    const float end = rt::Time::time() + seconds;
    // Caps the loop for a clock that stands still. For 0.5 s the quotient is near 30, and the 2
    // extra frames make up for truncation and rounding.
    const int limit = static_cast<int>(seconds / kFrame) + 2;
    // The small slack keeps float rounding in the clock from costing one frame too many.
    for (int i = 0; i < limit && rt::Time::time() < end - 1e-6f; ++i) {
        frames(1);
        if (afterFrame) afterFrame();
    }
}

bool GameFixture::framesUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame, so none runs if it already holds. It is asked
    // once more at the end and should therefore have no side effects.
    for (int i = 0; i < limit && !done(); ++i) frames(1);
    return done();
}

rt::GameObject& GameFixture::object(const std::string& path) {
    rt::GameObject* found = scene().findPath(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
}

std::vector<rt::GameObject*> GameFixture::live(const std::string& name) {
    std::vector<rt::GameObject*> out;
    for (const auto& o : scene().objects()) {
        // Objects marked for destruction can still be in the scene's list, so they are left out
        // here.
        if (o->name() == name && !o->destroying()) out.push_back(o.get());
    }
    return out;
}

rt::GameObject& GameFixture::spawn(const std::string& path, rt::Vec3 position, float angle) {
    rt::GameObject* copy = rt::instantiate(rt::Template(path), position, rt::fromEuler({0, 0, angle}));
    if (!copy) throw std::runtime_error("cannot spawn " + path);
    return *copy;
}

} // namespace test
