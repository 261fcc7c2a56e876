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
    const bool english = ProgressKeys::Lang.read() == 1;
    show(*clock, TimeAttack::formatTime(static_cast<int>(std::lround(TimeAttack::runTime() * 1000.0f))));
    const std::optional<int> best = OptionKeys::BestTime.read(TimeAttack::level());
    if (TimeAttack::slowed()) {
        show(*note, english ? slowedEn : slowedRu);
    } else if (best) {
        show(*note, (english ? bestEn : bestRu) + " " + TimeAttack::formatTime(*best));
    } else {
        show(*note, "");
    }
}

void LevelTimer::reflect(rt::Reflect<LevelTimer>& r) {
    r.field("clock", &LevelTimer::clock)
        .field("note", &LevelTimer::note)
        .field("bestEn", &LevelTimer::bestEn)
        .field("bestRu", &LevelTimer::bestRu)
        .field("slowedEn", &LevelTimer::slowedEn)
        .field("slowedRu", &LevelTimer::slowedRu);
}

} // namespace Quillmoor
