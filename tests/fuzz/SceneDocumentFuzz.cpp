// Scene and template documents: any bytes give faults, never a crash, a hang or undefined
// behaviour, both as a scene and as a template's object tree.
#include "FuzzSupport.hpp"

#include "rt/core/SceneLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content");
    std::string error;
    const rt::Json document = rt::SceneLoader::parseJson(fuzz::text(data, size), error);
    if (document.is_discarded()) return 0;
    rt::LoadReport report;
    fuzz::play(rt::SceneLoader::loadDocument(document, "fuzz.json", -1, report));
    fuzz::writeContent("templates/fuzz_template.json", data, size);
    auto holder = std::make_unique<rt::Scene>("templates", -1);
    rt::SceneLoader::buildTemplate("templates/fuzz_template.json", *holder, report);
    fuzz::play(std::move(holder));
    return 0;
}
