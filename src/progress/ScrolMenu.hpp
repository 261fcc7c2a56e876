#pragma once
/// A paged horizontal scroll menu: one page per child of its object, evenly spaced along a
/// scroll bar. Once let go, the bar eases onto the nearest page; the arrow buttons step it and
/// grey out near the ends.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Selectable.hpp"

#include <vector>

class ScrolMenu : public rt::Component {
public:
    /// The object carrying the scroll bar.
    rt::Ref<rt::GameObject> scrollbar;
    rt::Ref<rt::Button> ButtonRight;
    rt::Ref<rt::Button> ButtonLeft;
    /// The scroll value this frame, 0..1.
    float scroll_pos = 0.0f;

private:
    /// Where each page sits on the bar, 0..1.
    std::vector<float> pos;

public:
    void update() override;

    void RightSlide();
    void LeftSlide();
    /// Puts the bar on page `page` (0 is the first; out of range, the nearest end).
    void openOnPage(int page);

    static void reflect(rt::Reflect<ScrolMenu>& r);

private:
    rt::ScrollBar& bar();
};
