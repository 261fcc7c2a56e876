/*
 * Gives runtime tests a clean engine, a journal of component calls and a private place for files.
 * A global environment adds the program services before the first test and resets the engine after
 * the last. In between, a test calls freshScene, adds components by hand or through the registry,
 * steps the engine, then reads the calls back with journalFor. The journal is one process-wide
 * list, so entries pile up until freshScene clears it.
 */
#include "support/TestSupport.hpp"

#include "Headless.hpp"

#include "rt/core/Random.hpp"
#include "rt/input/Input.hpp"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace test {
namespace {
// Every test runs on an engine with the services the game always has (input state, ads, store),
// and tears the last test's scene down while everything it may touch still exists: components'
// onDestroy must not run during static destruction at exit.
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app::addProgramServices(); }
    void TearDown() override { rt::Engine::instance().reset(); }
};
// Runs during static initialization, so the environment is registered before the tests start;
// GoogleTest takes ownership of the object and deletes it.
const auto* const engineEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
}

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

rt::Routine Probe::Wait() {
    note("Wait.begin");
    co_await rt::waitSeconds(0.5f);
    note("Wait.end");
}

void Probe::reflect(rt::Reflect<Probe>& r) {
    r.field("counter", &Probe::counter)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("target", &Probe::target)
        .field("partner", &Probe::partner)
        .field("spawn", &Probe::spawn)
        .field("onHit", &Probe::onHit)
        .field("numbers", &Probe::numbers)
        .op("Bump", &Probe::Bump)
        .op("Add", &Probe::Add)
        .op("Say", &Probe::Say)
        .op("Wait", &Probe::Wait)
        .op("AddToAll", &Probe::AddToAll);
}

void Wanderer::update() {
    rt::Vec3 p = gameObject().position();
    p += rt::Vec3(rt::Random::insideUnitCircle(), 0.0f) * 0.1f;
    if (rt::Input::getKey(rt::Key::Right)) p.x += 1.0f;
    p.y += rt::OnScreen::getAxis("Horizontal_Mobile");
    if (rt::OnScreen::getButtonDown("Jump")) ++jumps;
    gameObject().setPosition(p);
}

void registerTestTypes() {
    // Each freshScene call comes through here, so the flag keeps the four types from being added
    // to the global registry again.
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = rt::Registry::global();
    registry.add<Probe>("Test::Probe");
    registry.add<Counter>("Test::Counter");
    registry.add<Careless>("Test::Careless");
    registry.add<Wanderer>("Test::Wanderer");
}

rt::Scene& freshScene(const std::string& name) {
    registerTestTypes();
    rt::setLogEcho(false);
    // The reset comes before the journal and log are emptied, because tearing down the old scene
    // can make probes note onDestroy.
    rt::Engine::instance().reset();
    journal().clear();
    rt::takeLogLines();
    rt::Engine::instance().setScene(std::make_unique<rt::Scene>(name, -1));
    return rt::Engine::instance().scene();
}

std::vector<std::string> journalFor(const std::string& objectName) {
    std::vector<std::string> out;
    for (const auto& e : journal()) {
        // The dot is part of the match, so "Enemy" finds "Enemy.update" and returns "update", but
        // skips "Enemy2.update".
        if (e.rfind(objectName + ".", 0) == 0) out.push_back(e.substr(objectName.size() + 1));
    }
    return out;
}

std::string tempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart, and suite plus test name keeps tests apart;
    // outside a test the last part is "x".
    std::string dir = std::filesystem::temp_directory_path().string() + "/quillmoor-test-" +
                      std::to_string(::getpid()) + "/" + (info ? std::string(info->test_suite_name()) + "." + info->name() : "x");
    std::filesystem::create_directories(dir);
    return dir;
}

std::string writeTempFile(const std::string& name, const std::string& text) {
    const std::string path = tempDir() + "/" + name;
    // The name may hold subdirectories, which must exist before the stream opens.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the caller gets the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace test
