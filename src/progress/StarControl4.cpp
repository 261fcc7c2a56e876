/*
 * Binds world 4's board to the shared star logic, rating on start and showing marks each frame,
 * with no button for a following world.
 */
#include "progress/StarControl4.hpp"

#include <string>

void StarControl4::start() { starboard::rateFromScores(starboard::boardTable(4), fields()); }

void StarControl4::update() { starboard::showMarks(starboard::boardTable(4), fields()); }

// The null last value makes the shared code skip the next world's button; the other values refer
// to this object's members, in BoardFields order.
starboard::BoardFields StarControl4::fields() {
    return {Star, BOk4, C4Star, CBOk4, ScopeAmount, ScopeAmount64, levelButton, level0b4Button, nullptr};
}

void StarControl4::reflect(rt::Reflect<StarControl4>& r) {
    using B = StarControl4;
    for (int i = 0; i < starboard::kStars; ++i) r.element("Star" + std::to_string(i + 1), &B::Star, i);
    r.field("BOk4", &B::BOk4);
    for (int i = 0; i < starboard::kStars; ++i) r.element("C4Star" + std::to_string(i + 1), &B::C4Star, i);
    r.field("CBOk4", &B::CBOk4);
    for (int k = 1; k <= starboard::kLevels; ++k) r.element(starboard::scoreFieldName(k), &B::ScopeAmount, k - 1);
    r.field("ScopeAmount64", &B::ScopeAmount64);
    // The first button belongs to level 2, so k = 2 fills slot 0 as "level047Button".
    for (int k = 2; k <= starboard::kLevels; ++k) {
        r.element(starboard::levelButtonFieldName(4, k), &B::levelButton, k - 2);
    }
    r.field("level0b4Button", &B::level0b4Button);
}
