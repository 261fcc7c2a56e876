#pragma once
/// One menu screen back from the keyboard or a pad: Escape or the "Back" button (Backspace, the
/// pad's B) presses the screen's back button, or closes the open panel whose close button comes
/// first in closeButtons.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"

#include <vector>

namespace Quillmoor {

class MenuBackKey : public rt::Component {
public:
    /// The screen's own way back; empty on a screen that has none.
    rt::Ref<rt::Button> backButton;
    /// Close buttons of the screen's panels: the first on an active panel is pressed instead.
    std::vector<rt::Ref<rt::Button>> closeButtons;

    void update() override;

    static void reflect(rt::Reflect<MenuBackKey>& r);
};

} // namespace Quillmoor
