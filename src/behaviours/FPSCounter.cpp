#include "behaviours/FPSCounter.hpp"

#include "rt/core/Time.hpp"

#include <charconv>

void FPSCounter::start() {
    style.color = rt::Color(1.0f);
    style.fontSize = kFontSize;
    style.bold = true;
    style.alignment = rt::TextAlignment::MiddleRight;
}

void FPSCounter::update() {
    ++accumulator;
    timer += rt::Time::deltaTime();
    if (timer >= 1.0f) {
        counter = accumulator;
        accumulator = 0;
        timer = 0.0f;
    }
}

void FPSCounter::onGUI() {
    // Written into a fixed buffer: the label is drawn every frame and should not allocate.
    char label[24] = "FPS: ";
    const auto written = std::to_chars(label + 5, label + sizeof label, counter);
    rt::Gui::label(kBox, std::string_view(label, written.ptr - label), style);
}

void FPSCounter::reflect(rt::Reflect<FPSCounter>& r) {
    r.field("style", &FPSCounter::style)
        .field("accumulator", &FPSCounter::accumulator)
        .field("counter", &FPSCounter::counter)
        .field("timer", &FPSCounter::timer);
}
