#pragma once
/// The options screen: a panel over whatever screen holds it (the start screen, a paused level),
/// opened and closed by the MenuPanel on the same object, which hands the selection in and back.
/// Escape or Back closes it, and screens beneath leave that press alone
/// (OptionsScreen::takesBackKeys), so one press closes one panel.
#include "progress/MenuPanel.hpp"

#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class OptionsScreen : public rt::Component {
private:
    /// The MenuPanel beside it.
    rt::Ref<MenuPanel> menu;

public:
    void awake() override;
    void update() override;

    void Close();

    /// Whether an options screen is open, or closed in this frame: its Escape or Back press is not
    /// for the screen beneath.
    static bool takesBackKeys();

    static void reflect(rt::Reflect<OptionsScreen>& r);

private:
    bool isOpen() const;
};

} // namespace Quillmoor
