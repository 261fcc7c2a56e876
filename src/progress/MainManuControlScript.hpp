#pragma once
/// The world menu: four world maps with arrow buttons between them. It opens on the world
/// stored under "mirSelect", and every switch of world stores it again, so the menu comes back
/// to the world last shown. It also starts levels by build index and erases all progress.
#include "rt/core/Reflect.hpp"

class MainManuControlScript : public rt::Component {
public:
    /// The four world maps.
    rt::Ref<rt::GameObject> levelMir;
    rt::Ref<rt::GameObject> levelMir2;
    rt::Ref<rt::GameObject> levelMir3;
    rt::Ref<rt::GameObject> levelMir4;
    /// The arrows between the maps, each bound to one of the ExitM operations.
    rt::Ref<rt::GameObject> ButtonM1;
    rt::Ref<rt::GameObject> ButtonM2;
    rt::Ref<rt::GameObject> ButtonM3;
    rt::Ref<rt::GameObject> ButtonM2E;
    rt::Ref<rt::GameObject> ButtonM3E;
    rt::Ref<rt::GameObject> ButtonM4;

private:
    /// The stored world (0..3), read every frame.
    int MirSelect = 0;
    /// Kept for level data; nothing reads it.
    int levelPassed = 0;

public:
    void start() override;
    void update() override;

    /// World 1, 2, 3, 4; the E variants come back from the next world.
    void ExitM1();
    void ExitM2();
    void ExitM3();
    void ExitM2E();
    void ExitM4();
    void ExitM3E();
    /// Loads the scene at this build index at once; an index outside the build list loads nothing.
    void levelToLoad(int buildIndex);
    /// Erases the whole settings store.
    void ResetProgress();

    static void reflect(rt::Reflect<MainManuControlScript>& r);
};
