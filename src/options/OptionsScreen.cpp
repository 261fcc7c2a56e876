#include "options/OptionsScreen.hpp"

#include "options/ControlsPage.hpp"
#include "options/TouchLayoutEditor.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"

#include <limits>

namespace Quillmoor {

namespace {
/// Frame in which an options screen last closed.
uint64_t closedInFrame = std::numeric_limits<uint64_t>::max();
} // namespace

void OptionsScreen::awake() { menu = rt::require(gameObject().getComponent<MenuPanel>(), "MenuPanel"); }

void OptionsScreen::update() {
    if (!isOpen() || !(rt::Input::getKeyDown(rt::Key::Escape) || rt::OnScreen::getButtonDown("Back"))) return;
    // The controls page and the touch layout editor over this screen take their own presses.
    if (!ControlsPage::takesBackKeys() && !TouchLayoutEditor::takesBackKeys()) Close();
}

void OptionsScreen::Close() {
    menu->Close();
    closedInFrame = rt::Time::frameCount();
}

bool OptionsScreen::isOpen() const { return menu && menu->panel && menu->panel->activeSelf(); }

bool OptionsScreen::takesBackKeys() {
    if (closedInFrame == rt::Time::frameCount() || TouchLayoutEditor::takesBackKeys()) return true;
    for (const OptionsScreen* screen : rt::findObjectsOfType<OptionsScreen>()) {
        if (screen->isOpen()) return true;
    }
    return false;
}

void OptionsScreen::reflect(rt::Reflect<OptionsScreen>& r) {
    r.field("menu", &OptionsScreen::menu).op("Close", &OptionsScreen::Close);
}

} // namespace Quillmoor
