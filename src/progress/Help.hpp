#pragma once
/// An in-level hint sign: shows its English or Russian hint from "lang" every frame and, when
/// coll is set, goes away once the player touches it.
#include "rt/core/Reflect.hpp"

class Help : public rt::Component {
public:
    /// The English and the Russian hint.
    rt::Ref<rt::GameObject> EnObj;
    rt::Ref<rt::GameObject> RuObj;

private:
    /// The language read this frame (1 English, 0 Russian).
    int Lang = 0;

public:
    /// The sign disappears when the player touches it.
    bool coll = false;

    void update() override;
    void onZoneEnter(rt::Collider& other) override;
    void onDestroy() override;

    static void reflect(rt::Reflect<Help>& r);
};
