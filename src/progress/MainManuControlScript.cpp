/*
 * Switches the world menu between fixed displays: each ExitM operation hands one constant View to
 * show, which applies it to the maps and arrows and then stores its world number. On start the
 * stored number picks a View from a table, so reopening the menu takes the same path as pressing
 * an arrow. The update step runs the other way and copies the stored number into the component's
 * own field.
 */
#include "progress/MainManuControlScript.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/SceneManager.hpp"
#include "rt/platform/SettingsStore.hpp"

#include <array>

using namespace Quillmoor;

namespace {

/// Which maps and arrows one world's display shows, and the world it stores.
struct View {
    int world; ///< 0..3, as stored under "mirSelect"
    // The flags are filled by position in the constants below, so their order here is part of each
    // constant's meaning. All are bool, so swapping two would still compile and show the wrong
    // object.
    bool levelMir, levelMir2, levelMir3, levelMir4;
    // ButtonM2E and ButtonM4 stand before ButtonM3E here, which differs from the order of the
    // declarations in the class.
    bool ButtonM1, ButtonM2, ButtonM3, ButtonM2E, ButtonM4, ButtonM3E;
};

// The E views come back from the next world; ExitM2E keeps the arrow to world 4 showing.
constexpr View kWorld1{0, true, false, false, false, false, true, false, false, false, false};
// Reading the flags by position: world 1 is stored, levelMir2 is shown, and so are ButtonM1 and
// ButtonM3.
constexpr View kWorld2{1, false, true, false, false, true, false, true, false, false, false};
constexpr View kWorld2Back{1, false, true, false, false, true, false, true, false, true, false};
// Both views of world 3 show levelMir3 with ButtonM2E and ButtonM4; they hold the same values.
constexpr View kWorld3{2, false, false, true, false, false, false, false, true, true, false};
constexpr View kWorld3Back{2, false, false, true, false, false, false, false, true, true, false};
constexpr View kWorld4{3, false, false, false, true, false, false, false, false, false, true};

/// The view a stored "mirSelect" opens on.
constexpr std::array<const View*, 4> kOpeningView{&kWorld1, &kWorld2, &kWorld3, &kWorld4};

// Sets all ten objects on every call, off as well as on, so the result does not depend on which
// view was showing before. None of the references is tested, so the scene must supply all ten.
void show(MainManuControlScript& menu, const View& view) {
    menu.levelMir->setActive(view.levelMir);
    menu.levelMir2->setActive(view.levelMir2);
    menu.levelMir3->setActive(view.levelMir3);
    menu.levelMir4->setActive(view.levelMir4);
    menu.ButtonM1->setActive(view.ButtonM1);
    menu.ButtonM2->setActive(view.ButtonM2);
    menu.ButtonM3->setActive(view.ButtonM3);
    menu.ButtonM2E->setActive(view.ButtonM2E);
    menu.ButtonM4->setActive(view.ButtonM4);
    menu.ButtonM3E->setActive(view.ButtonM3E);
    // kWorld2 and kWorld2Back both store 1, so the store does not tell which of them was showing;
    // the next start opens on kWorld2.
    ProgressKeys::MirSelect.write(view.world);
}

} // namespace

void MainManuControlScript::start() {
    // An unset key reads as its default 0, which opens world 1. A stored 2 picks kWorld3, while -1
    // or 4 fails the range test and leaves the table untouched.
    const int stored = ProgressKeys::MirSelect.read();
    // Any other value keeps the designer's display.
    if (stored >= 0 && stored < static_cast<int>(kOpeningView.size())) show(*this, *kOpeningView[stored]);
}

// A switch made through show reaches this field at the next update, not at once.
void MainManuControlScript::update() { MirSelect = ProgressKeys::MirSelect.read(); }

void MainManuControlScript::ExitM1() { show(*this, kWorld1); }
void MainManuControlScript::ExitM2() { show(*this, kWorld2); }
void MainManuControlScript::ExitM3() { show(*this, kWorld3); }
void MainManuControlScript::ExitM2E() { show(*this, kWorld2Back); }
void MainManuControlScript::ExitM4() { show(*this, kWorld4); }
void MainManuControlScript::ExitM3E() { show(*this, kWorld3Back); }

void MainManuControlScript::levelToLoad(int buildIndex) { rt::SceneManager::loadScene(buildIndex); }

// Coins, ammo, volumes and language sit in the same store and go too. The map on screen stays as
// it is until the next start or arrow press.
void MainManuControlScript::ResetProgress() { rt::settings().deleteAll(); }

void MainManuControlScript::reflect(rt::Reflect<MainManuControlScript>& r) {
    // The text names stand apart from the C++ ones: renaming a member leaves its registered name
    // as it was unless the string is changed too.
    r.field("levelMir", &MainManuControlScript::levelMir)
        .field("levelMir2", &MainManuControlScript::levelMir2)
        .field("levelMir3", &MainManuControlScript::levelMir3)
        .field("levelMir4", &MainManuControlScript::levelMir4)
        .field("ButtonM1", &MainManuControlScript::ButtonM1)
        .field("ButtonM2", &MainManuControlScript::ButtonM2)
        .field("ButtonM3", &MainManuControlScript::ButtonM3)
        .field("ButtonM2E", &MainManuControlScript::ButtonM2E)
        .field("ButtonM3E", &MainManuControlScript::ButtonM3E)
        .field("ButtonM4", &MainManuControlScript::ButtonM4)
        .field("MirSelect", &MainManuControlScript::MirSelect)
        .field("levelPassed", &MainManuControlScript::levelPassed)
        .op("ExitM1", &MainManuControlScript::ExitM1)
        .op("ExitM2", &MainManuControlScript::ExitM2)
        .op("ExitM3", &MainManuControlScript::ExitM3)
        .op("ExitM2E", &MainManuControlScript::ExitM2E)
        .op("ExitM4", &MainManuControlScript::ExitM4)
        .op("ExitM3E", &MainManuControlScript::ExitM3E)
        .op("levelToLoad", &MainManuControlScript::levelToLoad)
        .op("ResetProgress", &MainManuControlScript::ResetProgress);
}
