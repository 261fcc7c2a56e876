#include "options/ControlBinding.hpp"

#include "options/ControlKeys.hpp"
#include "options/ControlsPage.hpp"
#include "progress/ProgressKeys.hpp"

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
    const bool russian = ProgressKeys::Lang.read() == 0;
    show(label, pad ? ControlKeys::padText(ControlKeys::padButton(*found), russian)
                    : ControlKeys::keyText(ControlKeys::keys(*found), russian),
         shown);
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
        .field("label", &ControlBinding::label)
        .field("page", &ControlBinding::page)
        .field("color", &ControlBinding::color)
        .field("conflictColor", &ControlBinding::conflictColor)
        .op("Listen", &ControlBinding::Listen);
}

} // namespace Quillmoor
