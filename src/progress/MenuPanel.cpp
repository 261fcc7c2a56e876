/*
 * Opens and closes a panel while carrying the UI selection into it and back.
 */
#include "progress/MenuPanel.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/ui/UI.hpp"

namespace Quillmoor {

void MenuPanel::Open() {
    // Must come before setSelected below, which would otherwise replace the selection to be
    // remembered.
    selectedBefore = rt::UI::selected();
    panel->setActive(true);
    if (firstSelected) rt::UI::setSelected(firstSelected.get());
}

void MenuPanel::Close() {
    panel->setActive(false);
    // With nothing selected at opening there is nothing to give back, and the selection is left
    // alone.
    if (selectedBefore) rt::UI::setSelected(selectedBefore.get());
}

void MenuPanel::reflect(rt::Reflect<MenuPanel>& r) {
    r.field("panel", &MenuPanel::panel)
        .field("firstSelected", &MenuPanel::firstSelected)
        .field("selectedBefore", &MenuPanel::selectedBefore)
        .op("Open", &MenuPanel::Open)
        .op("Close", &MenuPanel::Close);
}

} // namespace Quillmoor
