#pragma once
// The game booted once per benchmark binary, headless, on its own content and art, quietly.
#include "Headless.hpp"

#include "rt/core/Log.hpp"

namespace bench {

inline void bootGameOnce() {
    static bool booted = false;
    if (booted) return;
    rt::setLogEcho(false);
    app::Options options;
    app::bootGame(options, true);
    booted = true;
}

} // namespace bench
