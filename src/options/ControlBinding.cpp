#include "options/ControlBinding.hpp"

#include "options/ControlKeys.hpp"
#include "options/ControlsPage.hpp"

#include "rt/core/Log.hpp"

namespace Quillmoor {

namespace {

void show(const rt::Ref<rt::Text>& label, const std::string& text, const rt::Color& color) {
    if (!label) return;
    if (label->text != text) label->text = text;
    label->color = color;
}

} // namespace

void ControlBinding::update() {
    const ControlKeys::Action* found = ControlKeys::find(action);
    if (!found) return;
    const bool conflict = pad ? ControlKeys::padConflict(*found) : ControlKeys::keyConflict(*found);
    const rt::Color& shown = conflict ? conflictColor : color;
    if (pad) {
        const auto button = ControlKeys::padButton(*found);
        show(labelEn, ControlKeys::padText(button, false), shown);
        show(labelRu, ControlKeys::padText(button, true), shown);
    } else {
        const auto keys = ControlKeys::keys(*found);
        show(labelEn, ControlKeys::keyText(keys, false), shown);
        show(labelRu, ControlKeys::keyText(keys, true), shown);
    }
}

void ControlBinding::Listen() {
    if (!ControlKeys::find(action)) {
        rt::log("options: " + gameObject().path() + " names no action \"" + action + "\"");
        return;
    }
    page->listenFor(*this);
}

void ControlBinding::reflect(rt::Reflect<ControlBinding>& r) {
    r.field("action", &ControlBinding::action)
        .field("pad", &ControlBinding::pad)
        .field("labelEn", &ControlBinding::labelEn)
        .field("labelRu", &ControlBinding::labelRu)
        .field("page", &ControlBinding::page)
        .field("color", &ControlBinding::color)
        .field("conflictColor", &ControlBinding::conflictColor)
        .op("Listen", &ControlBinding::Listen);
}

} // namespace Quillmoor
