#pragma once
/// Shows "FPS: n" in the screen's bottom-right corner, below the on-screen controls and clear of
/// the HUD and the menus' buttons: the frames counted over each second of game time. It counts on
/// the scaled clock, so slow motion shows more frames than were drawn per real second and a frozen
/// game keeps the last value.
#include "rt/core/Reflect.hpp"
#include "rt/ui/Gui.hpp"

class FPSCounter : public rt::Component {
public:
    /// Where the label is drawn (design pixels, y down); its text is right-aligned in it.
    static constexpr rt::Rect kBox{1130.0f, 686.0f, 140.0f, 28.0f};
    static constexpr int kFontSize = 22;

private:
    rt::GuiStyle style;

public:
    /// Frames counted in the second under way.
    int accumulator = 0;
    /// Frames of the last full second: the value shown.
    int counter = 0;
    /// Seconds of the second under way.
    float timer = 0.0f;

    void start() override;
    void update() override;
    void onGUI() override;

    static void reflect(rt::Reflect<FPSCounter>& r);
};
