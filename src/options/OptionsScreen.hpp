#pragma once
/// The options screen: a panel over whatever screen opened it (the start screen, a paused
/// level). Opening selects its first control for keys and pads; Escape or Back closes it and gives
/// the selection back to the control that opened it. Screens beneath leave that press alone
/// (OptionsScreen::takesBackKeys), so one press closes one panel.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class OptionsScreen : public rt::Component {
public:
    /// The panel, inactive while closed.
    rt::Ref<rt::GameObject> panel;
    /// Selected when the panel opens.
    rt::Ref<rt::GameObject> firstSelected;

private:
    /// The UI's selection when the panel opened.
    rt::Ref<rt::GameObject> selectedBefore;

public:
    void update() override;

    void Open();
    void Close();

    /// Whether an options screen is open or closed in this frame: its Escape or Back press is not
    /// for the screen beneath.
    static bool takesBackKeys();

    static void reflect(rt::Reflect<OptionsScreen>& r);
};

} // namespace Quillmoor
