// quillmoor: the game, its headless runner and its content checker.
#include "CommandLine.hpp"
#include "Headless.hpp"
#include "Registration.hpp"
#include "rt/Engine.hpp"
#include "rt/Log.hpp"
#include "rt/SceneLoader.hpp"

#include <cstdio>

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
        const auto faults = rt::SceneLoader::checkContent(options->checkPaths);
        for (const auto& line : faults) std::printf("%s\n", line.c_str());
        if (faults.empty()) std::printf("content is sound\n");
        return faults.empty() ? 0 : 1;
    }
    case app::Options::Mode::Play:
    case app::Options::Mode::Screenshot:
        break;
    }
    rt::log("quillmoor: the windowed game is not part of this build yet; use --headless");
    return 1;
}
