#pragma once
/// Keys and pads follow a panel that opens over another: while the panel's object is active its
/// first control holds the selection (a selection that leaves the panel, such as the first-arrow
/// choice of the menu underneath, is brought back), and when it goes the selection returns to the
/// control that had it before (the button that opened the panel), whatever opened or closed it.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PanelFocus : public rt::Component {
public:
    /// Selected when the panel opens.
    rt::Ref<rt::GameObject> firstSelected;

private:
    /// The UI's selection when the panel opened.
    rt::Ref<rt::GameObject> selectedBefore;

public:
    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;

    static void reflect(rt::Reflect<PanelFocus>& r);

private:
    bool holdsSelection() const;
};

} // namespace Quillmoor
