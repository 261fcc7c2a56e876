/*
 * Boots the engine for every kind of run and drives the runs without a window. runHeadless boots,
 * loads the input script, opens the dump file, starts the scene, adds the services and then steps
 * the frames at a fixed time. Its exit code is 2 when the script or dump file cannot be used, 1
 * when the scene does not start and 0 otherwise.
 */
#include "Headless.hpp"

#include "Registration.hpp"
#include "rt/Dump.hpp"
#include "rt/Engine.hpp"
#include "rt/InputScript.hpp"
#include "rt/Input.hpp"
#include "rt/Log.hpp"
#include "rt/UI.hpp"
#include "rt/Physics.hpp"
#include "rt/Random.hpp"
#include "rt/SceneManager.hpp"
#include "rt/SettingsStore.hpp"
#include "rt/SpriteRenderer.hpp"
#include "rt/Application.hpp"
#include "rt/Time.hpp"

#include <algorithm>
#include <fstream>

namespace app {
namespace {

// Feeds the script from the engine's own frame count at each input poll, so scripted actions
// depend on frames and not on real time. Clicks are passed to the UI by object path.
class ScriptedInput : public rt::Service {
public:
    explicit ScriptedInput(rt::InputScript script) : script_(std::move(script)) {
        script_.clickHandler = [](const std::string& path) { rt::UI::clickPath(path); };
    }
    void pollInput() override { script_.apply(rt::Time::frameCount()); }

private:
    rt::InputScript script_;
};

} // namespace

std::shared_ptr<rt::Service> makeScriptedInput(rt::InputScript script) {
    return std::make_shared<ScriptedInput>(std::move(script));
}

// The static flag keeps component registration to once per process, however often this is called.
// The engine boots before the bindings load, because their path is built from its content folder.
bool bootGame(const Options& options, bool headless) {
    static bool registered = false;
    if (!registered) {
        registerAll(rt::Registry::global());
        registered = true;
    }
    rt::EngineOptions engineOptions;
    engineOptions.headless = headless;
    for (const auto& line : rt::Engine::instance().boot(engineOptions)) rt::log(line);
    rt::Engine::instance().addService(rt::makePhysicsService());
    rt::InputBindings::load(rt::Engine::instance().contentDir() + "/config/input.json");
    rt::Random::seed(options.seed);
    // A headless run without --save keeps its store in memory: runs repeat, and the player's
    // own progress is never touched.
    if (!headless || !options.saveFile.empty()) {
        rt::settings().open(options.saveFile);
    } else {
        rt::settings().close();
        rt::settings().deleteAll();
        rt::settings().commit();
    }
    if (headless) {
        // Logs the address and reports success, so game code carries on as if the page had opened.
        rt::Application::setUrlOpener([](const std::string& url) {
            rt::log("open address (headless, not opened): " + url);
            return true;
        });
    }
    return true;
}

// A scene name takes precedence over a level; with neither, build index 0 starts.
bool startFirstScene(const Options& options) {
    rt::Engine& engine = rt::Engine::instance();
    if (!options.scene.empty()) return engine.startSceneFile(options.scene);
    return engine.startScene(options.level.value_or(0));
}

int runHeadless(const Options& options) {
    bootGame(options, true);
    rt::InputScript script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.load(options.inputFile, error)) {
            rt::log(error);
            return 2;
        }
    }
    std::ofstream dump;
    if (!options.dumpFile.empty()) {
        // Binary mode keeps each line ending a single '\n' on every platform, so dumps can be
        // compared byte for byte. An existing file is emptied.
        dump.open(options.dumpFile, std::ios::binary | std::ios::trunc);
        if (!dump) {
            rt::log("--dump: cannot write '" + options.dumpFile + "'");
            return 2;
        }
    }
    if (!startFirstScene(options)) return 1;
    rt::Engine& engine = rt::Engine::instance();
    engine.addService(makeScriptedInput(std::move(script)));
    engine.addService(rt::UI::makeService());
    engine.addService(rt::makeVisibilityService());

    auto writeDump = [&](uint64_t frame) {
        if (dump.is_open()) dump << rt::Dump::state(frame).dump() << '\n';
    };
    // Frames count from 1. A requested frame beyond options.frames is never reached and gives no
    // dump.
    for (uint64_t frame = 1; frame <= options.frames; ++frame) {
        engine.frame(options.dt);
        const bool requested = std::find(options.dumpAt.begin(), options.dumpAt.end(), frame) != options.dumpAt.end();
        if (requested && frame != options.frames) writeDump(frame);
    }
    // The last frame is dumped whether requested or not, and the loop skips it so it is not
    // written twice: 5 frames with --dump-at 2,5 give one line for frame 2 and one for frame 5.
    writeDump(options.frames);
    engine.reset();
    rt::settings().close();
    return 0;
}

} // namespace app
