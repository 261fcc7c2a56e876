#pragma once
/// The remains of a watcher: once level data sets getup, they jump up and vanish 2 s later.
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"

namespace Corvane::Ledgeworks {

class TikiDead_Mobile : public rt::Component {
public:
    /// Set by level data (a designer event, an animation or the template) to start one jump.
    bool getup = false;

    /// Clears getup at once, waits 2 s and removes the remains.
    rt::Routine TikiDie();

    void update() override;

    static void reflect(rt::Reflect<TikiDead_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
