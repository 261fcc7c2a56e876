#include "progress/PanelFocus.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/ui/UI.hpp"

namespace Quillmoor {

void PanelFocus::onEnable() {
    selectedBefore = rt::UI::selected();
    if (firstSelected) rt::UI::setSelected(firstSelected.get());
}

void PanelFocus::lateUpdate() {
    if (firstSelected && !holdsSelection()) rt::UI::setSelected(firstSelected.get());
}

void PanelFocus::onDisable() {
    if (selectedBefore) rt::UI::setSelected(selectedBefore.get());
}

bool PanelFocus::holdsSelection() const {
    const rt::GameObject* now = rt::UI::selected();
    return now && (now == &gameObject() || now->isDescendantOf(&gameObject()));
}

void PanelFocus::reflect(rt::Reflect<PanelFocus>& r) {
    r.field("firstSelected", &PanelFocus::firstSelected).field("selectedBefore", &PanelFocus::selectedBefore);
}

} // namespace Quillmoor
