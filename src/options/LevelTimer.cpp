#include "options/LevelTimer.hpp"

#include "options/OptionKeys.hpp"
#include "options/TimeAttack.hpp"
#include "progress/ProgressKeys.hpp"

#include <cmath>

namespace Quillmoor {

namespace {

void show(rt::Text& label, std::string text) {
    if (label.text != text) label.text = std::move(text);
}

} // namespace

void LevelTimer::update() {
    show(*clock, TimeAttack::formatTime(static_cast<int>(std::lround(TimeAttack::runTime() * 1000.0f))));
    constexpr int kNothing = -1, kSlowed = -2;
    const bool english = ProgressKeys::Lang.read() == 1;
    const std::optional<int> best = OptionKeys::BestTime.read(TimeAttack::level());
    const int shown = TimeAttack::slowed() ? kSlowed : best.value_or(kNothing);
    if (shown == noted && english == notedEnglish) return;
    noted = shown;
    notedEnglish = english;
    if (shown == kSlowed) {
        show(*note, english ? slowedEn : slowedRu);
    } else if (shown == kNothing) {
        show(*note, "");
    } else {
        show(*note, (english ? bestEn : bestRu) + " " + TimeAttack::formatTime(shown));
    }
}

void LevelTimer::reflect(rt::Reflect<LevelTimer>& r) {
    r.field("clock", &LevelTimer::clock)
        .field("note", &LevelTimer::note)
        .field("bestEn", &LevelTimer::bestEn)
        .field("bestRu", &LevelTimer::bestRu)
        .field("slowedEn", &LevelTimer::slowedEn)
        .field("slowedRu", &LevelTimer::slowedRu)
        .field("noted", &LevelTimer::noted)
        .field("notedEnglish", &LevelTimer::notedEnglish);
}

} // namespace Quillmoor
