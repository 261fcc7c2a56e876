#pragma once
/// One cell of the controls page: a button showing the keys (or the pad button) of an action in
/// the chosen language, red while another action shares one of them. Pressed, it asks its ControlsPage to wait
/// for the next key or button.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

#include <string>

namespace Quillmoor {

class ControlsPage;

class ControlBinding : public rt::Component {
public:
    /// The action's name (ControlKeys: "jump", "fire", ...).
    std::string action;
    /// Whether the cell is the action's pad button rather than its keys.
    bool pad = false;
    rt::Ref<rt::Text> label;
    rt::Ref<ControlsPage> page;
    rt::Color color{1.0f};
    rt::Color conflictColor{1.0f, 0.45f, 0.4f, 1.0f};

    void update() override;

    /// Waits for the next key or pad button for this cell.
    void Listen();

    static void reflect(rt::Reflect<ControlBinding>& r);
};

} // namespace Quillmoor
