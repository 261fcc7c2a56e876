// Input scripts: any bytes parse or give one error line; a script that parses writes out as
// text that parses back to the same events, and plays.
#include "FuzzSupport.hpp"

#include "rt/input/Script.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content");
    rt::InputScript script;
    std::string error;
    if (!script.parse(fuzz::text(data, size), "fuzz.input", error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = rt::InputScript::format(script.events());
    rt::InputScript again;
    if (!again.parse(written, "written.input", error)) std::abort();
    if (rt::InputScript::format(again.events()) != written) std::abort();
    for (uint64_t frame = 1; frame <= 4; ++frame) script.apply(frame);
    return 0;
}
