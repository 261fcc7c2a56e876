#pragma once
/// A hatch that opens on a timer and drops one bomb 1 s after each opening; what the bomb does
/// comes from its own template.
#include "rt/core/Reflect.hpp"
#include "rt/core/Template.hpp"

class BombRes : public rt::Component {
public:
    /// The hatch's open look.
    rt::Ref<rt::GameObject> Door;
    /// The hatch's closed look.
    rt::Ref<rt::GameObject> Door2;
    /// The bomb.
    rt::Template BombPref;
    /// Seconds from the hatch opening to its closing.
    float Bf = 0.0f;
    /// Seconds from the hatch closing to its next opening, and from start to the first opening.
    float Bt = 0.0f;

    void start() override;

    /// Opens the hatch; schedules the bomb after 1 s and the closing after Bf.
    void Bomb_t();
    /// Closes the hatch; schedules the next opening after Bt.
    void Bomb_f();
    /// Drops a bomb where the hatch is.
    void Bomb_r();

    static void reflect(rt::Reflect<BombRes>& r);
};
