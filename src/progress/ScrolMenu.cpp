#include "progress/ScrolMenu.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Math.hpp"
#include "rt/input/Input.hpp"

namespace {
constexpr float kRightLimit = 0.95f;
constexpr float kLeftLimit = 0.05f;
/// Share of the remaining distance to the page covered per frame.
constexpr float kEase = 0.1f;
// With six pages the spacing is 1 / 5 = 0.2, so one step is exactly one page.
constexpr float kSlideStep = 0.2f;
} // namespace

rt::ScrollBar& ScrolMenu::bar() {
    rt::Ref<rt::ScrollBar> found = scrollbar->getComponent<rt::ScrollBar>();
    return *found;
}

void ScrolMenu::update() {
    rt::ScrollBar& scroll = bar();
    scroll_pos = scroll.value();
    ButtonRight->interactable = scroll.value() < kRightLimit;
    ButtonLeft->interactable = scroll_pos > kLeftLimit;

    const size_t pages = gameObject().children().size();
    // A single page has no neighbour to share the bar with: its window spans all of it.
    const float spacing = pages > 1 ? 1.0f / static_cast<float>(pages - 1) : 2.0f;
    pos.resize(pages);
    for (size_t i = 0; i < pages; ++i) pos[i] = spacing * static_cast<float>(i);

    // Easing during a drag would pull the bar against the pointer.
    if (rt::Input::pointerHeld()) {
        scroll_pos = scroll.value();
        return;
    }
    for (const float page : pos) {
        // With five pages the spacing is 0.25 and page 0.25 owns 0.125 to 0.375, so a bar at 0.30
        // moves to 0.295. The test uses the value read earlier, so easing cannot carry the bar
        // into a second window.
        if (scroll_pos < page + spacing / 2 && scroll_pos > page - spacing / 2) {
            scroll.setValue(rt::lerp(scroll.value(), page, kEase));
        }
    }
}

void ScrolMenu::RightSlide() {
    rt::ScrollBar& scroll = bar();
    scroll.setValue(scroll.value() + kSlideStep);
}

void ScrolMenu::LeftSlide() {
    rt::ScrollBar& scroll = bar();
    scroll.setValue(scroll.value() - kSlideStep);
}

void ScrolMenu::openOnPage(int page) {
    const int pages = static_cast<int>(gameObject().children().size());
    if (pages < 2) return;
    const int at = page < 0 ? 0 : (page >= pages ? pages - 1 : page);
    bar().setValue(static_cast<float>(at) / static_cast<float>(pages - 1));
}

void ScrolMenu::reflect(rt::Reflect<ScrolMenu>& r) {
    r.field("scrollbar", &ScrolMenu::scrollbar)
        .field("ButtonRight", &ScrolMenu::ButtonRight)
        .field("ButtonLeft", &ScrolMenu::ButtonLeft)
        .field("scroll_pos", &ScrolMenu::scroll_pos)
        .field("pos", &ScrolMenu::pos)
        .op("RightSlide", &ScrolMenu::RightSlide)
        .op("LeftSlide", &ScrolMenu::LeftSlide);
}
