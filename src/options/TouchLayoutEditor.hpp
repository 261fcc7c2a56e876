#pragma once
/// The touch layout editor of the options screen: the on-screen controls drawn over the level
/// (in a paused level the level itself, with the menus over it hidden), each one dragged by a
/// finger or the mouse, and a toolbar whose buttons (for keys and pads too) pick a control, nudge
/// it, make it larger or smaller, fainter or stronger, and put every control back. A control let go
/// keeps the safe margin from the frame's edges and snaps onto it when near. Every change is
/// applied to the level's controls at once and stored as it is let go. Escape or Back closes it.
#include "progress/MenuPanel.hpp"

#include "rt/core/Reflect.hpp"
#include "rt/ui/Graphic.hpp"
#include "rt/ui/OnScreenControls.hpp"
#include "rt/ui/Selectable.hpp"
#include "rt/ui/Text.hpp"

#include <cstdint>
#include <vector>

namespace Quillmoor {

class TouchLayoutEditor : public rt::Component {
public:
    /// The controls to edit where the scene has none of its own (the start screen): disabled, drawn
    /// by the editor only.
    rt::Ref<rt::OnScreenControls> model;
    /// Hidden while the editor is open, so the level shows (the options screen's window).
    std::vector<rt::Ref<rt::GameObject>> covers;
    /// Shown behind the controls where the scene has no level (the start screen).
    rt::Ref<rt::GameObject> backdrop;
    rt::Ref<rt::Text> nameEn;
    rt::Ref<rt::Text> nameRu;
    rt::Ref<rt::Text> sizeEn;
    rt::Ref<rt::Text> sizeRu;
    rt::Ref<rt::Text> opacityEn;
    rt::Ref<rt::Text> opacityRu;
    /// Design pixels a nudge moves a control.
    float nudgeStep = 10.0f;

private:
    /// The MenuPanel beside it.
    rt::Ref<MenuPanel> menu;
    /// The controls being edited: the level's, else the model.
    rt::Ref<rt::OnScreenControls> edited;
    /// Index into TouchLayoutKeys::kControls of the picked control.
    int picked = 0;
    bool dragging = false;
    rt::Vec2 grabOffset{0.0f};
    /// What opening hid or switched off, given back on closing: the covers, and the pictures and
    /// buttons of whatever else the screen shows beside the options (the pause menu, which keeps
    /// its own objects active while paused).
    std::vector<rt::Ref<rt::GameObject>> hidden;
    std::vector<rt::Ref<rt::Graphic>> hiddenGraphics;
    std::vector<rt::Ref<rt::Selectable>> hiddenButtons;
    bool editedWasEnabled = false;
    uint32_t overlay = 0;

public:
    void awake() override;
    void update() override;
    void onDisable() override;
    ~TouchLayoutEditor() override;

    void Open();
    void Close();
    /// The next or previous control of the layout.
    void PickNext();
    void PickPrevious();
    /// Moves the picked control by one step: 0 left, 1 right, 2 up, 3 down.
    void Nudge(int direction);
    void Bigger();
    void Smaller();
    void Stronger();
    void Fainter();
    void ResetDefaults();

    /// Whether an editor is open, or closed in this frame: its Escape or Back is not for the
    /// screens beneath.
    static bool takesBackKeys();

    static void reflect(rt::Reflect<TouchLayoutEditor>& r);

private:
    bool isOpen() const;
    void drag();
    /// Changes the picked control's placement, applies it and stores it.
    void change(const rt::OnScreenControls::Placement& placement);
    /// Adds to the picked control's size or opacity factor.
    void stepFactor(float rt::OnScreenControls::Placement::*factor, float by);
    rt::OnScreenControls::Placement placementOf(int control) const;
    void showPicked();
    void removeOverlay();
    /// Picks the next usable control from `from` on, stepping by `step`.
    void pickFrom(int from, int step);
    void hideBeside(rt::GameObject& object);
};

} // namespace Quillmoor
