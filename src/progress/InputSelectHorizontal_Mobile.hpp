#pragma once
/// Gives keys and pads a starting point in a menu: the first time the "Horizontal" axis moves, the
/// menu's first button becomes the UI's selection. Disabling (the menu closing) forgets that,
/// so the next opening selects the button again.
#include "rt/core/Reflect.hpp"

namespace Corvane::Ledgeworks {

class InputSelectHorizontal_Mobile : public rt::Component {
public:
    /// The button to select first.
    rt::Ref<rt::GameObject> selectedButton;

private:
    bool buttonSelected = false;

public:
    void update() override;
    void onDisable() override;

    static void reflect(rt::Reflect<InputSelectHorizontal_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
