/*
 * Hands its button and flag to the shared helper each frame; the helper sets the flag after
 * selecting, so later axis movement changes nothing until onDisable clears it.
 */
#include "progress/InputSelectHorizontal_Mobile.hpp"

#include "progress/InputSelectFirst.hpp"

namespace Corvane::Ledgeworks {

void InputSelectHorizontal_Mobile::update() { selectFirstOnAxis("Horizontal", selectedButton, buttonSelected); }

void InputSelectHorizontal_Mobile::onDisable() { buttonSelected = false; }

void InputSelectHorizontal_Mobile::reflect(rt::Reflect<InputSelectHorizontal_Mobile>& r) {
    r.field("selectedButton", &InputSelectHorizontal_Mobile::selectedButton)
        .field("buttonSelected", &InputSelectHorizontal_Mobile::buttonSelected);
}

} // namespace Corvane::Ledgeworks
