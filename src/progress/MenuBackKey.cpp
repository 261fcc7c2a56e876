#include "progress/MenuBackKey.hpp"

#include "options/OptionsScreen.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/input/Input.hpp"

namespace Quillmoor {

void MenuBackKey::update() {
    if (!rt::Input::getKeyDown(rt::Key::Escape) && !rt::OnScreen::getButtonDown("Back")) return;
    if (OptionsScreen::takesBackKeys()) return;
    for (const auto& close : closeButtons) {
        if (close && close->gameObject().activeInHierarchy()) {
            close->press();
            return;
        }
    }
    if (backButton) backButton->press();
}

void MenuBackKey::reflect(rt::Reflect<MenuBackKey>& r) {
    r.field("backButton", &MenuBackKey::backButton).field("closeButtons", &MenuBackKey::closeButtons);
}

} // namespace Quillmoor
