#pragma once
// The game booted once per benchmark binary, headless, on its own content and art, quietly,
// and levels started on a fresh engine run.
#include "Headless.hpp"

#include "rt/core/Log.hpp"
#include "rt/physics/Physics.hpp"

namespace bench {

inline void bootGameOnce() {
    static bool booted = false;
    if (booted) return;
    rt::setLogEcho(false);
    app::Options options;
    app::bootGame(options, true);
    booted = true;
}

/// A level started on an engine of its own run: the services an earlier run added are gone and
/// physics is there again, as a fresh start of the game would have it.
inline bool startLevelAfresh(int level) {
    bootGameOnce();
    rt::Engine& engine = rt::Engine::instance();
    engine.reset();
    engine.addService(rt::makePhysicsService());
    return engine.startScene(level);
}

} // namespace bench
