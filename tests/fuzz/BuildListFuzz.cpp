// The build list (build.json): any bytes give the list or fault lines at boot, never a crash;
// the list is then asked what the game asks of it.
#include "FuzzSupport.hpp"

#include "rt/core/SceneLoader.hpp"
#include "rt/core/SceneManager.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content");
    fuzz::writeContent("build.json", data, size);
    fuzz::reboot();
    for (const rt::BuildEntry& entry : rt::SceneManager::buildList()) {
        if (entry.index < 0 || rt::SceneManager::entry(entry.name) == nullptr) std::abort();
        if (rt::SceneLoader::resolveContentPath(entry.file).empty()) std::abort();
    }
    if (rt::SceneManager::sceneCountInBuild() < 0) std::abort();
    (void)rt::SceneLoader::missingLevelsLine();
    return 0;
}
