#include "options/TouchLayoutEditor.hpp"

#include "options/TouchLayoutKeys.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Window.hpp"
#include "rt/ui/Layout.hpp"
#include "rt/ui/UI.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Quillmoor {

namespace {

namespace Layout = TouchLayoutKeys;

constexpr int kControlCount = static_cast<int>(std::size(Layout::kControls));
constexpr float kSizeStep = 0.1f;
constexpr float kOpacityStep = 0.1f;

/// Frame in which an editor last closed.
uint64_t closedInFrame = std::numeric_limits<uint64_t>::max();

std::string percent(float factor) { return std::to_string(static_cast<int>(std::lround(factor * 100.0f))) + " %"; }

void setText(const rt::Ref<rt::Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

rt::Vec2 pointerInDesign() { return rt::Letterbox::fit(rt::Input::screenSize()).toDesign(rt::Input::pointerPosition()); }

} // namespace

void TouchLayoutEditor::awake() { menu = rt::require(gameObject().getComponent<MenuPanel>(), "MenuPanel"); }

bool TouchLayoutEditor::isOpen() const { return menu && menu->panel && menu->panel->activeSelf(); }

void TouchLayoutEditor::Open() {
    edited = model;
    for (rt::OnScreenControls* controls : rt::findObjectsOfType<rt::OnScreenControls>()) {
        if (controls != model.get()) {
            edited = controls;
            break;
        }
    }
    if (!edited) return;
    Layout::apply();
    // The level's own controls stop answering touches while they are moved about.
    editedWasEnabled = edited->enabled();
    if (edited != model) edited->setEnabled(false);
    hidden.clear();
    for (const auto& cover : covers) {
        if (cover && cover->activeSelf()) {
            cover->setActive(false);
            hidden.emplace_back(cover);
        }
    }
    hiddenGraphics.clear();
    hiddenButtons.clear();
    if (rt::GameObject* panelRoot = gameObject().parent(); panelRoot && panelRoot->parent()) {
        for (rt::GameObject* sibling : panelRoot->parent()->children()) {
            if (sibling != panelRoot) hideBeside(*sibling);
        }
    }
    if (backdrop) backdrop->setActive(edited == model);
    menu->Open();
    dragging = false;
    pickFrom(picked, 1);
    if (!overlay) {
        overlay = rt::RenderHooks::addOverlay([this](rt::DrawList& list) {
            if (edited && isOpen()) edited->submitPreview(list, Layout::kControls[picked].widget);
        });
    }
}

void TouchLayoutEditor::hideBeside(rt::GameObject& object) {
    for (rt::Graphic* graphic : object.getComponents<rt::Graphic>()) {
        if (!graphic->enabled()) continue;
        graphic->setEnabled(false);
        hiddenGraphics.emplace_back(graphic);
    }
    for (rt::Selectable* button : object.getComponents<rt::Selectable>()) {
        if (!button->enabled()) continue;
        button->setEnabled(false);
        hiddenButtons.emplace_back(button);
    }
    for (rt::GameObject* child : object.children()) hideBeside(*child);
}

void TouchLayoutEditor::Close() {
    if (!isOpen()) return;
    removeOverlay();
    for (const auto& object : hidden) {
        if (object) object->setActive(true);
    }
    for (const auto& graphic : hiddenGraphics) {
        if (graphic) graphic->setEnabled(true);
    }
    for (const auto& button : hiddenButtons) {
        if (button) button->setEnabled(true);
    }
    hidden.clear();
    hiddenGraphics.clear();
    hiddenButtons.clear();
    if (edited && edited != model) edited->setEnabled(editedWasEnabled);
    dragging = false;
    menu->Close();
    closedInFrame = rt::Time::frameCount();
}

void TouchLayoutEditor::update() {
    if (!isOpen()) return;
    if (rt::Input::getKeyDown(rt::Key::Escape) || rt::OnScreen::getButtonDown("Back")) {
        Close();
        return;
    }
    drag();
    showPicked();
}

void TouchLayoutEditor::drag() {
    const rt::Vec2 at = pointerInDesign();
    if (rt::Input::pointerDown()) {
        // The toolbar's buttons take their own presses.
        if (rt::UI::hitTest(at * rt::UI::screenSize() / rt::Vec2(rt::kDesignWidth, rt::kDesignHeight))) return;
        float nearest = std::numeric_limits<float>::max();
        for (int i = 0; i < kControlCount; ++i) {
            const auto shown = edited->shown(Layout::kControls[i].widget);
            if (!shown || !shown->usable) continue;
            const float share = rt::length(at - shown->position) / std::max(shown->radius, 1.0f);
            if (share <= 1.0f && share < nearest) {
                nearest = share;
                picked = i;
                grabOffset = shown->position - at;
                dragging = true;
            }
        }
        return;
    }
    if (!dragging) return;
    rt::OnScreenControls::Placement placement = placementOf(picked);
    const float radius = edited->shown(Layout::kControls[picked].widget)->radius;
    const rt::Vec2 frame(rt::kDesignWidth, rt::kDesignHeight);
    rt::Vec2 centre = glm::clamp(at + grabOffset, rt::Vec2(radius), frame - radius);
    if (!rt::Input::pointerHeld()) {
        dragging = false;
        centre = Layout::snapped(centre, radius);
        placement.share = centre / frame;
        change(placement);
        return;
    }
    placement.share = centre / frame;
    edited->place(Layout::kControls[picked].widget, placement);
}

rt::OnScreenControls::Placement TouchLayoutEditor::placementOf(int control) const {
    rt::OnScreenControls::Placement placement = Layout::read(Layout::kControls[control]);
    // An unplaced control starts from where the level frame has it.
    if (!placement.share) {
        edited->place(Layout::kControls[control].widget, {std::nullopt, placement.size, placement.opacity});
        placement.share = edited->shown(Layout::kControls[control].widget)->position /
                          rt::Vec2(rt::kDesignWidth, rt::kDesignHeight);
    }
    return placement;
}

void TouchLayoutEditor::change(const rt::OnScreenControls::Placement& placement) {
    const Layout::Control& control = Layout::kControls[picked];
    Layout::write(control, placement);
    // What the keys hold (rounded, clamped) is what the level shows.
    edited->place(control.widget, Layout::read(control));
}

void TouchLayoutEditor::Nudge(int direction) {
    if (!isOpen() || direction < 0 || direction > 3) return;
    const rt::Vec2 steps[] = {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}};
    rt::OnScreenControls::Placement placement = placementOf(picked);
    const rt::Vec2 frame(rt::kDesignWidth, rt::kDesignHeight);
    const float radius = edited->shown(Layout::kControls[picked].widget)->radius;
    // Nudges keep the margin but do not snap, or a step away from the edge would spring back.
    const rt::Vec2 low(Layout::kSafeMargin + radius);
    const rt::Vec2 high = glm::max(low, frame - Layout::kSafeMargin - radius);
    placement.share = glm::clamp(*placement.share * frame + steps[direction] * nudgeStep, low, high) / frame;
    change(placement);
}

void TouchLayoutEditor::stepFactor(float rt::OnScreenControls::Placement::*factor, float by) {
    if (!isOpen()) return;
    rt::OnScreenControls::Placement placement = placementOf(picked);
    placement.*factor += by;
    change(placement);
}

void TouchLayoutEditor::Bigger() { stepFactor(&rt::OnScreenControls::Placement::size, kSizeStep); }

void TouchLayoutEditor::Smaller() { stepFactor(&rt::OnScreenControls::Placement::size, -kSizeStep); }

void TouchLayoutEditor::Stronger() { stepFactor(&rt::OnScreenControls::Placement::opacity, kOpacityStep); }

void TouchLayoutEditor::Fainter() { stepFactor(&rt::OnScreenControls::Placement::opacity, -kOpacityStep); }

void TouchLayoutEditor::ResetDefaults() {
    Layout::resetAll();
    Layout::apply();
}

void TouchLayoutEditor::PickNext() { pickFrom(picked + 1, 1); }

void TouchLayoutEditor::PickPrevious() { pickFrom(picked - 1, -1); }

void TouchLayoutEditor::pickFrom(int from, int step) {
    if (!edited) return;
    for (int i = 0; i < kControlCount; ++i) {
        const int candidate = ((from + i * step) % kControlCount + kControlCount) % kControlCount;
        const auto shown = edited->shown(Layout::kControls[candidate].widget);
        if (shown && shown->usable) {
            picked = candidate;
            return;
        }
    }
}

void TouchLayoutEditor::showPicked() {
    const Layout::Control& control = Layout::kControls[picked];
    const rt::OnScreenControls::Placement placement = Layout::read(control);
    setText(nameEn, std::string(control.labelEn));
    setText(nameRu, std::string(control.labelRu));
    setText(sizeEn, "Size " + percent(placement.size));
    setText(sizeRu, "Размер " + percent(placement.size));
    setText(opacityEn, "Opacity " + percent(placement.opacity));
    setText(opacityRu, "Яркость " + percent(placement.opacity));
}

void TouchLayoutEditor::removeOverlay() {
    if (overlay) rt::RenderHooks::remove(overlay);
    overlay = 0;
}

void TouchLayoutEditor::onDisable() { Close(); }

TouchLayoutEditor::~TouchLayoutEditor() { removeOverlay(); }

bool TouchLayoutEditor::takesBackKeys() {
    if (closedInFrame == rt::Time::frameCount()) return true;
    for (const TouchLayoutEditor* editor : rt::findObjectsOfType<TouchLayoutEditor>()) {
        if (editor->isOpen()) return true;
    }
    return false;
}

void TouchLayoutEditor::reflect(rt::Reflect<TouchLayoutEditor>& r) {
    r.field("model", &TouchLayoutEditor::model)
        .field("covers", &TouchLayoutEditor::covers)
        .field("backdrop", &TouchLayoutEditor::backdrop)
        .field("nameEn", &TouchLayoutEditor::nameEn)
        .field("nameRu", &TouchLayoutEditor::nameRu)
        .field("sizeEn", &TouchLayoutEditor::sizeEn)
        .field("sizeRu", &TouchLayoutEditor::sizeRu)
        .field("opacityEn", &TouchLayoutEditor::opacityEn)
        .field("opacityRu", &TouchLayoutEditor::opacityRu)
        .field("nudgeStep", &TouchLayoutEditor::nudgeStep)
        .field("menu", &TouchLayoutEditor::menu)
        .field("edited", &TouchLayoutEditor::edited)
        .field("picked", &TouchLayoutEditor::picked)
        .field("dragging", &TouchLayoutEditor::dragging)
        .field("grabOffset", &TouchLayoutEditor::grabOffset)
        .field("hidden", &TouchLayoutEditor::hidden)
        .field("hiddenGraphics", &TouchLayoutEditor::hiddenGraphics)
        .field("hiddenButtons", &TouchLayoutEditor::hiddenButtons)
        .field("editedWasEnabled", &TouchLayoutEditor::editedWasEnabled)
        .op("Open", &TouchLayoutEditor::Open)
        .op("Close", &TouchLayoutEditor::Close)
        .op("PickNext", &TouchLayoutEditor::PickNext)
        .op("PickPrevious", &TouchLayoutEditor::PickPrevious)
        .op("Nudge", &TouchLayoutEditor::Nudge)
        .op("Bigger", &TouchLayoutEditor::Bigger)
        .op("Smaller", &TouchLayoutEditor::Smaller)
        .op("Stronger", &TouchLayoutEditor::Stronger)
        .op("Fainter", &TouchLayoutEditor::Fainter)
        .op("ResetDefaults", &TouchLayoutEditor::ResetDefaults);
}

} // namespace Quillmoor
