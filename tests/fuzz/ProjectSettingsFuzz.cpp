// The project settings (project.json): any bytes boot with faults at worst, never a crash; a
// small scene with bodies on named layers then plays under them.
#include "FuzzSupport.hpp"

#include "rt/core/SceneLoader.hpp"

namespace {
const char* const kScene = R"({"name": "Fuzz", "objects": [
  {"name": "Floor", "layer": 0, "position": [0, -1], "components": [
    {"type": "BoxCollider", "fields": {"size": [20, 1]}}]},
  {"name": "Box", "layer": 3, "position": [0, 2], "components": [
    {"type": "Body"}, {"type": "BoxCollider", "fields": {"size": [1, 1]}}]}
]})";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content");
    static const rt::Json scene = rt::Json::parse(kScene);
    fuzz::writeContent("project.json", data, size);
    fuzz::reboot();
    rt::LoadReport report;
    fuzz::play(rt::SceneLoader::loadDocument(scene, "fuzz.json", -1, report));
    return 0;
}
