#include "mechanisms/SwitchLink.hpp"

#include "mechanisms/ActionButton.hpp"
#include "rt/core/Log.hpp"

namespace {

// The binding of the first component on target that has the named operation without an
// argument; false (and one log line) when none has.
bool bindOperation(rt::DesignerEvent& event, rt::GameObject& target, const std::string& operation, const rt::GameObject& link) {
    for (const auto& component : target.components()) {
        const rt::OpInfo* op = component->type() ? component->type()->op(operation) : nullptr;
        if (!op || op->arg != rt::ArgKind::None) continue;
        rt::DesignerEvent::Binding binding;
        binding.target = &target;
        binding.type = component->type();
        binding.op = op;
        event.add(std::move(binding));
        return true;
    }
    rt::log("SwitchLink on " + link.path() + ": " + target.path() + " has no operation '" + operation + "'");
    return false;
}

} // namespace

void SwitchLink::awake() {
    if (!target) return;
    ActionButton& button = *rt::require(gameObject().getComponentInParent<ActionButton>(), "ActionButton");
    if (!pressed.empty()) bindOperation(button.OnEnter, *target, pressed, gameObject());
    if (!released.empty()) bindOperation(button.OnExit, *target, released, gameObject());
}

void SwitchLink::reflect(rt::Reflect<SwitchLink>& r) {
    r.field("target", &SwitchLink::target).field("pressed", &SwitchLink::pressed).field("released", &SwitchLink::released);
}
