// Tiled maps: any bytes as a level map give faults, never a crash, a hang or undefined behaviour;
// what loads is played for a few frames.
#include "FuzzSupport.hpp"

#include "rt/tiled/Map.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content-tiled");
    fuzz::writeContent("levels/fuzz.tmj", data, size);
    rt::LoadReport report;
    fuzz::play(rt::TiledMap::load(folder + "/levels/fuzz.tmj", 1, report));
    return 0;
}
