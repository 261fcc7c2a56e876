// quillmoor: the game, its headless runner and its content checker.
#include "CommandLine.hpp"
#include "ContentCheck.hpp"
#include "Headless.hpp"
#include "Registration.hpp"
#include "TiledTypes.hpp"
#include "WindowMemory.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"
#include "rt/platform/SettingsStore.hpp"

#include "rt/audio/Audio.hpp"
#include "rt/input/Devices.hpp"
#include "rt/input/Recorder.hpp"
#include "rt/render/Window.hpp"
#include "rt/ui/UI.hpp"

#include <cstdio>

namespace {

int runWindowed(const app::Options& options) {
    app::bootGame(options, false);
    rt::WindowOptions window;
    if (options.mode == app::Options::Mode::Screenshot) {
        window.screenshotFile = options.screenshotFile;
        window.screenshotFrames = options.frames;
        window.frameInterval = options.dt;
    }
    // Only the player's own game opens as they left it and fits their display; screenshots and
    // scripted runs keep the design size.
    if (app::playersOwnGame(options)) {
        app::applyRememberedWindow(window);
        window.fitToDisplay = true;
        window.onClosing = app::rememberWindow;
    }
    rt::InputScript script;
    if (!options.inputFile.empty()) {
        std::string error;
        if (!script.load(options.inputFile, error)) {
            std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
            return 2;
        }
    }
    rt::InputRecorder recorder;
    if (!options.recordFile.empty()) {
        window.fixedStepPlay = true;
        window.frameInterval = options.dt;
    }
    window.onReady = [&] {
        rt::InputDevices::install();
        rt::Audio::init(false);
        // After the window's services, so the UI sees this frame's pointers and touches.
        rt::Engine::instance().addService(rt::UI::makeService());
        if (!options.recordFile.empty()) recorder.start(options.recordFile);
        if (!options.inputFile.empty()) rt::Engine::instance().addService(app::makeScriptedInput(std::move(script)));
        return app::startFirstScene(options);
    };
    window.onClose = [] { rt::InputDevices::close(); };
    const int code = rt::runWindowed(window);
    if (recorder.recording()) recorder.stop();
    // Progress is made durable before the sound device closes: some sound servers drain the
    // device's buffers on close, which must never delay or endanger the save.
    rt::settings().close();
    rt::Audio::shutdown();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = app::parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "quillmoor: %s\n%s", error.c_str(), app::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::usage(), stdout);
        return 0;
    }
    switch (options->mode) {
    case app::Options::Mode::Headless:
        return app::runHeadless(*options);
    case app::Options::Mode::Check: {
        app::bootGame(*options, true);
        rt::setLogEcho(false);
        const auto faults = app::checkContent(options->checkPaths);
        for (const auto& line : faults) std::printf("%s\n", line.c_str());
        // Levels not made yet are news, not faults: the build list grows one level at a time.
        if (options->checkPaths.empty()) {
            if (const std::string missing = rt::SceneLoader::missingLevelsLine(); !missing.empty())
                std::printf("%s\n", missing.c_str());
        }
        if (faults.empty()) std::printf("content is sound\n");
        return faults.empty() ? 0 : 1;
    }
    case app::Options::Mode::ExportTiledTypes: {
        app::bootGame(*options, true);
        rt::setLogEcho(false);
        const auto faults = app::exportTiledTypes(options->tiledProjectFile);
        for (const auto& line : faults) std::printf("%s\n", line.c_str());
        return faults.empty() ? 0 : 1;
    }
    case app::Options::Mode::Play:
    case app::Options::Mode::Screenshot:
        return runWindowed(*options);
    }
    return 2;
}
