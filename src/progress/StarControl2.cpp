/*
 * Binds world 2's board to the shared star logic: start turns stored scores into marks, and each
 * update reads those marks back to show stars and open levels.
 */
#include "progress/StarControl2.hpp"

#include <string>

void StarControl2::start() { starboard::rateFromScores(starboard::boardTable(2), fields()); }

void StarControl2::update() { starboard::showMarks(starboard::boardTable(2), fields()); }

// Builds a fresh view of references on each call, so the shared functions write straight into this
// object. The order must match BoardFields, whose members are filled by position.
starboard::BoardFields StarControl2::fields() {
    return {Star, BOk2, C2Star, CBOk2, ScopeAmount, ScopeAmount62, levelButton, level0b2Button, &level031Button};
}

void StarControl2::reflect(rt::Reflect<StarControl2>& r) {
    using B = StarControl2;
    for (int i = 0; i < starboard::kStars; ++i) r.element("Star" + std::to_string(i + 1), &B::Star, i);
    r.field("BOk2", &B::BOk2);
    for (int i = 0; i < starboard::kStars; ++i) r.element("C2Star" + std::to_string(i + 1), &B::C2Star, i);
    r.field("CBOk2", &B::CBOk2);
    for (int k = 1; k <= starboard::kLevels; ++k) r.element(starboard::scoreFieldName(k), &B::ScopeAmount, k - 1);
    r.field("ScopeAmount62", &B::ScopeAmount62);
    // Slots start at the board's second level: k = 2 gives "level017Button" in slot 0.
    for (int k = 2; k <= starboard::kLevels; ++k) {
        r.element(starboard::levelButtonFieldName(2, k), &B::levelButton, k - 2);
    }
    r.field("level0b2Button", &B::level0b2Button)
        .field("level031Button", &B::level031Button);
}
