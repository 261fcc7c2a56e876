#include "rt/ui/UI.hpp"

#include "rt/core/Log.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/render/Camera.hpp"
#include "rt/render/Draw.hpp"
#include "rt/render/Window.hpp"
#include "rt/ui/Gui.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rt {
namespace {

constexpr float kAxisThreshold = 0.5f;
constexpr float kRepeatDelay = 0.5f;    ///< unscaled seconds a direction is held before it repeats
constexpr float kRepeatInterval = 0.1f;

constexpr int64_t kMousePointer = INT64_MIN;

struct Pointer {
    int64_t id = 0;
    Ref<Selectable> target; ///< null when the press landed on nothing interactable
    bool fromTouches = false; ///< started by the service from Input::touches()
};

struct UIState {
    Ref<GameObject> selected;
    std::vector<Pointer> pointers;
    Vec2 heldDirection{0.0f};
    float repeatTimer = 0.0f;
};

UIState state;

// Visits an object and, depth first in hierarchy order, its active descendants with their frames.
// Objects carrying their own canvas are left to that canvas.
template <class Fn>
void walk(GameObject& object, const UIFrame& frame, Fn& fn) {
    fn(object, frame);
    for (GameObject* child : object.children()) {
        if (!child->activeInHierarchy() || child->getComponent<Canvas>()) continue;
        walk(*child, uiChildFrame(frame, *child), fn);
    }
}

// Calls fn for each component of type T on an object, in component order, without building a list
// (this runs for every UI object every frame).
template <class T, class Fn>
void forEachComponent(const GameObject& object, Fn&& fn) {
    for (const auto& c : object.components()) {
        if (auto* typed = dynamic_cast<T*>(c.get())) {
            if (fn(*typed)) return;
        }
    }
}

// Every object of every enabled canvas, in drawing order (back to front).
template <class Fn>
void forEachUIObject(Fn&& fn) {
    for (Canvas* canvas : UI::canvasesInOrder()) walk(canvas->gameObject(), uiFrame(canvas->gameObject()), fn);
}

// The control that receives a pointer landing on object: the nearest enabled one on it or above it.
Selectable* handlerFor(GameObject* object) {
    Selectable* found = nullptr;
    for (GameObject* o = object; o && !found; o = o->parent()) {
        forEachComponent<Selectable>(*o, [&](Selectable& s) {
            if (s.isActiveAndEnabled()) found = &s;
            return found != nullptr;
        });
    }
    return found;
}

Pointer* findPointer(int64_t id) {
    for (Pointer& p : state.pointers) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Ends a pointer's press; it counts as released over its control only when mayClick.
void release(int64_t id, const Vec2& screen, bool mayClick) {
    Pointer* p = findPointer(id);
    if (!p) return;
    Selectable* target = p->target.get();
    state.pointers.erase(state.pointers.begin() + (p - state.pointers.data()));
    if (target) target->pointerUp(screen, mayClick && handlerFor(UI::hitTest(screen)) == target);
}

void moveSelection(const Vec2& direction) {
    GameObject* from = state.selected.get();
    Selectable* current = from ? from->getComponent<Selectable>() : nullptr;
    if (!current || !current->isActiveAndEnabled()) return;
    if (current->navigate(direction)) return;
    const Vec2 origin = UI::screenRect(uiFrame(*from)).center();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    forEachUIObject([&](GameObject& object, const UIFrame& frame) {
        forEachComponent<Selectable>(object, [&](Selectable& s) {
            if (&s == current || !s.isInteractable() || !s.navigable) return false;
            const Vec2 centre = UI::screenRect(frame).center();
            // Keys reach only what a pointer could: a control under an open panel is skipped. A
            // centre that nothing covers (a list entry scrolled out of view) stays reachable.
            GameObject* top = UI::hitTest(centre);
            if (top && handlerFor(top) != &s) return false;
            const Vec2 delta = centre - origin;
            const float along = glm::dot(delta, direction);
            if (along <= 0.0f) return false;
            // Favours controls that are both near and straight ahead.
            const float score = along / glm::dot(delta, delta);
            if (score > bestScore) {
                bestScore = score;
                best = &s;
            }
            return false;
        });
    });
    if (best) UI::setSelected(&best->gameObject());
}

// Window pixels (as devices report them) to screen points.
Vec2 toScreen(const Vec2& windowPoint) {
    return Window::toCanvas(windowPoint) * UI::screenSize() / Vec2(kDesignWidth, kDesignHeight);
}

// Fingers become pointers from their first frame; a finger seen only after its start (one held
// across a reset) is ignored, so it cannot click on release.
void feedTouches() {
    const auto& touches = Input::touches();
    for (const Touch& t : touches) {
        if (t.claimed) continue;
        const Vec2 at = toScreen(t.position);
        const bool tracked = findPointer(t.id) != nullptr;
        if (t.phase == TouchPhase::Began) {
            UI::pointerDown(t.id, at);
            if (Pointer* p = findPointer(t.id)) p->fromTouches = true;
        } else if (tracked && t.phase == TouchPhase::Ended) {
            UI::pointerUp(t.id, at);
        } else if (tracked && t.phase == TouchPhase::Moved) {
            UI::pointerMove(t.id, at);
        }
    }
    // A tracked finger that vanished without ending lets go without a click.
    for (size_t i = state.pointers.size(); i-- > 0;) {
        if (!state.pointers[i].fromTouches) continue;
        const int64_t id = state.pointers[i].id;
        const bool listed = std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
        if (!listed) release(id, Vec2(0.0f), false);
    }
}

// The pointer state mixes in fingers, so the mouse counts only while no finger is down.
void feedMouse() {
    if (!Input::touches().empty()) return;
    const Vec2 at = toScreen(Input::pointerPosition());
    if (Input::pointerDown()) UI::pointerDown(kMousePointer, at);
    else if (Input::pointerHeld()) UI::pointerMove(kMousePointer, at);
    if (Input::pointerUp()) UI::pointerUp(kMousePointer, at);
}

void navigate() {
    const float x = Input::getAxisRaw("Horizontal");
    const float y = Input::getAxisRaw("Vertical");
    Vec2 direction(0.0f);
    if (std::max(std::fabs(x), std::fabs(y)) >= kAxisThreshold) {
        // Screen directions run y down: a positive vertical axis (up) moves up the screen.
        direction = std::fabs(x) >= std::fabs(y) ? Vec2(x > 0.0f ? 1.0f : -1.0f, 0.0f)
                                                 : Vec2(0.0f, y > 0.0f ? -1.0f : 1.0f);
    }
    if (direction == Vec2(0.0f)) {
        state.heldDirection = direction;
    } else if (direction != state.heldDirection) {
        state.heldDirection = direction;
        state.repeatTimer = kRepeatDelay;
        moveSelection(direction);
    } else if ((state.repeatTimer -= Time::unscaledDeltaTime()) <= 0.0f) {
        state.repeatTimer = kRepeatInterval;
        moveSelection(direction);
    }
}

// The pad's A button reaches the input state only as the virtual button bound to it.
bool padConfirmDown() {
    if (!Input::gamepadInUse()) return false;
    for (const auto& binding : InputBindings::active().buttons) {
        const auto& pads = binding.padButtons;
        if (std::find(pads.begin(), pads.end(), GamepadButton::A) != pads.end() && OnScreen::getButtonDown(binding.name)) {
            return true;
        }
    }
    return false;
}

void submitSelected() {
    if (!Input::getKeyDown(Key::Return) && !padConfirmDown()) return;
    GameObject* object = state.selected.get();
    Selectable* current = object ? object->getComponent<Selectable>() : nullptr;
    if (current && current->isInteractable()) current->submit();
}

class UIService : public Service {
public:
    UIService() : overlay_(RenderHooks::addOverlay([](DrawList& list) { UI::submitAll(list); })) {}
    ~UIService() override { RenderHooks::remove(overlay_); }

    void pollInput() override {
        Gui::beginFrame();
        UI::processInput();
    }
    void sceneUnloading(Scene&) override { UI::reset(); }
    void reset() override { UI::reset(); }

private:
    RenderHooks::HookId overlay_;
};

} // namespace

namespace UI {

GameObject* selected() { return state.selected.get(); }

void setSelected(GameObject* object) { state.selected = object; }

GameObject* hitTest(const Vec2& screen) {
    GameObject* hit = nullptr;
    forEachUIObject([&](GameObject& object, const UIFrame& frame) {
        forEachComponent<Graphic>(object, [&](Graphic& g) {
            if (!g.raycastTarget || !g.isActiveAndEnabled() || !screenRect(frame).contains(screen)) return false;
            hit = &object; // later in drawing order lies on top
            return true;
        });
    });
    return hit;
}

void pointerDown(int64_t pointerId, const Vec2& screen) {
    // A second down without an up (a lost event) ends the first press without a click.
    release(pointerId, screen, false);
    Selectable* target = handlerFor(hitTest(screen));
    if (target && !target->isInteractable()) target = nullptr;
    state.pointers.push_back({pointerId, target});
    if (!target) return;
    setSelected(&target->gameObject());
    target->pointerDown(screen);
}

void pointerMove(int64_t pointerId, const Vec2& screen) {
    const Pointer* p = findPointer(pointerId);
    if (p && p->target) p->target->pointerMove(screen);
}

void pointerUp(int64_t pointerId, const Vec2& screen) { release(pointerId, screen, true); }

bool clickPath(const std::string& objectPath) {
    auto refuse = [&](const char* why) {
        log("click '" + objectPath + "': " + why);
        return false;
    };
    GameObject* object = activeScene().findPath(objectPath);
    if (!object) return refuse("no object at this path");
    if (!object->activeInHierarchy()) return refuse("the object is not active");
    Button* button = object->getComponent<Button>();
    if (!button) return refuse("the object has no button");
    if (!button->enabled()) return refuse("the button is disabled");
    if (!button->interactable) return refuse("the button is not interactable");
    const Canvas* canvas = object->getComponentInParent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return refuse("the button is not on an enabled canvas");
    const Vec2 centre = screenRect(uiFrame(*object)).center();
    setSelected(object);
    button->pointerDown(centre);
    button->pointerUp(centre, true);
    return true;
}

void submitAll(DrawList& list) {
    static std::vector<Vertex> placed;
    const float screenHeight = screenSize().y;
    for (Canvas* canvas : canvasesInOrder()) {
        const float k = canvas->scaleFactor();
        auto draw = [&](GameObject& object, const UIFrame& frame) {
            forEachComponent<Graphic>(object, [&](Graphic& g) {
                if (!g.isActiveAndEnabled()) return false;
                const std::vector<Vertex>& mesh = g.mesh(frame.rect);
                if (mesh.empty()) return false;
                placed.clear();
                const Color& tint = g.tint();
                for (Vertex v : mesh) {
                    const Vec2 c = frame.toCanvas(v.position) * k;
                    v.position = screenToDesign(Vec2(c.x, screenHeight - c.y));
                    v.color *= tint;
                    placed.push_back(v);
                }
                DrawItem item;
                item.space = DrawSpace::Canvas;
                item.order = canvas->sortOrder;
                item.texture = g.texture();
                list.add(item, placed.data(), static_cast<uint32_t>(placed.size()));
                return false;
            });
        };
        walk(canvas->gameObject(), uiFrame(canvas->gameObject()), draw);
    }
    Fonts::uploadPages();
    Gui::submit(list);
}

void processInput() {
    feedTouches();
    feedMouse();
    navigate();
    submitSelected();
}

std::shared_ptr<Service> makeService() { return std::make_shared<UIService>(); }

void reset() {
    auto pointers = std::move(state.pointers);
    state = UIState{};
    for (const Pointer& p : pointers) {
        if (Selectable* s = p.target.get()) s->pointerUp(Vec2(0.0f), false);
    }
}

} // namespace UI

void registerUI(Registry& registry) {
    registry.add<Canvas>("rt::Canvas");
    registry.add<RectTransform>("rt::RectTransform");
    registry.add<Text>("rt::Text");
    registry.add<Image>("rt::Image");
    registry.add<Button>("rt::Button");
    registry.add<Slider>("rt::Slider");
    registry.add<ScrollBar>("rt::ScrollBar");
    registry.add<ScrollRect>("rt::ScrollRect");
    registry.add<Shadow>("rt::Shadow");
}

} // namespace rt
