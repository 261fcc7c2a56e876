// Input bindings (config/input.json): any bytes give the bindings or one error line, never a
// crash; bindings that read are put in use.
#include "FuzzSupport.hpp"

#include "rt/input/Input.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::content(QUILLMOOR_FUZZ_CONTENT "/content");
    rt::InputBindings bindings;
    std::string error;
    if (!rt::InputBindings::parse(fuzz::text(data, size), "input.json", bindings, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    rt::InputBindings::use(std::move(bindings));
    rt::InputBindings::use(rt::InputBindings::defaults());
    return 0;
}
