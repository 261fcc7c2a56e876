#pragma once
/// The intro: on start it shows its pages in the stored intro language; its exit button moves
/// on to the loading scene that leads to the menus.
#include "rt/core/Reflect.hpp"

class StartINTRO : public rt::Component {
private:
    /// The intro language read on start (at least 1 English, else Russian).
    int Lang = 0;

public:
    /// The Russian and the English intro pages.
    rt::Ref<rt::GameObject> Ru2;
    rt::Ref<rt::GameObject> Ru3;
    rt::Ref<rt::GameObject> Ru4;
    rt::Ref<rt::GameObject> Ru5;
    rt::Ref<rt::GameObject> En2;
    rt::Ref<rt::GameObject> En3;
    rt::Ref<rt::GameObject> En4;
    rt::Ref<rt::GameObject> En5;
    /// Held for the scene's own wiring; no operation here uses them.
    rt::Ref<rt::GameObject> Panel2;
    rt::Ref<rt::GameObject> level01Button;
    rt::Ref<rt::GameObject> level02Button;

    void start() override;

    void ExitLevel();

    static void reflect(rt::Reflect<StartINTRO>& r);
};
