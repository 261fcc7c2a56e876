/*
 * The vertical twin of the horizontal selector: the same helper runs each frame on another axis,
 * and its flag stays set from the first selection until the component is disabled.
 */
#include "progress/InputSelectVertical_Mobile.hpp"

#include "progress/InputSelectFirst.hpp"

namespace Corvane::Ledgeworks {

void InputSelectVertical_Mobile::update() { selectFirstOnAxis("Vertical", selectedButton, buttonSelected); }

void InputSelectVertical_Mobile::onDisable() { buttonSelected = false; }

void InputSelectVertical_Mobile::reflect(rt::Reflect<InputSelectVertical_Mobile>& r) {
    r.field("selectedButton", &InputSelectVertical_Mobile::selectedButton)
        .field("buttonSelected", &InputSelectVertical_Mobile::buttonSelected);
}

} // namespace Corvane::Ledgeworks
