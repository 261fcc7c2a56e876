#include "options/OptionsScreen.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/ui/UI.hpp"

#include <limits>

namespace Quillmoor {

namespace {
/// Frame in which an options screen last closed.
uint64_t closedInFrame = std::numeric_limits<uint64_t>::max();
} // namespace

void OptionsScreen::update() {
    if (!panel->activeSelf()) return;
    if (rt::Input::getKeyDown(rt::Key::Escape) || rt::OnScreen::getButtonDown("Back")) Close();
}

void OptionsScreen::Open() {
    selectedBefore = rt::UI::selected();
    panel->setActive(true);
    if (firstSelected) rt::UI::setSelected(firstSelected.get());
}

void OptionsScreen::Close() {
    panel->setActive(false);
    closedInFrame = rt::Time::frameCount();
    if (selectedBefore) rt::UI::setSelected(selectedBefore.get());
}

bool OptionsScreen::takesBackKeys() {
    if (closedInFrame == rt::Time::frameCount()) return true;
    for (const OptionsScreen* screen : rt::findObjectsOfType<OptionsScreen>()) {
        if (screen->panel && screen->panel->activeSelf()) return true;
    }
    return false;
}

void OptionsScreen::reflect(rt::Reflect<OptionsScreen>& r) {
    r.field("panel", &OptionsScreen::panel)
        .field("firstSelected", &OptionsScreen::firstSelected)
        .field("selectedBefore", &OptionsScreen::selectedBefore)
        .op("Open", &OptionsScreen::Open)
        .op("Close", &OptionsScreen::Close);
}

} // namespace Quillmoor
