// Fuzz target for the scene document loader: any bytes must give faults, never a crash, a hang
// or undefined behaviour. Built for libFuzzer with clang (-fsanitize=fuzzer), and otherwise as a
// replay driver that runs the corpus plus deterministic mutations of it (a test in every build).
#include "Registration.hpp"
#include "rt/core/Engine.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/SceneLoader.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        rt::setLogEcho(false);
        app::registerAll(rt::Registry::global());
        rt::EngineOptions options;
        options.headless = true;
        options.contentDir = QUILLMOOR_FUZZ_CONTENT;
        rt::Engine::instance().boot(options);
        return true;
    }();
    (void)ready;
    const rt::Json document = rt::Json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) return 0;
    rt::LoadReport report;
    auto scene = rt::SceneLoader::loadDocument(document, "fuzz.json", -1, report);
    if (scene) {
        rt::Engine::instance().setScene(std::move(scene));
        for (int i = 0; i < 3; ++i) rt::Engine::instance().frame(1.0f / 60.0f);
        rt::Engine::instance().reset();
    }
    rt::takeLogLines();
    return 0;
}
