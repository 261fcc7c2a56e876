/*
 * Binds world 1's board to the shared star logic: start rates the stored scores, then each update
 * shows the marks that rating wrote, both through the same view of this object's fields.
 */
#include "progress/StarControl.hpp"

#include <string>

void StarControl::start() { starboard::rateFromScores(starboard::boardTable(1), fields()); }

void StarControl::update() { starboard::showMarks(starboard::boardTable(1), fields()); }

// The view holds references, so results land in these members. Its values are matched by position
// and must follow the order of BoardFields.
starboard::BoardFields StarControl::fields() {
    return {Star, BOk1, CStar, CBOk1, ScopeAmount, ScopeAmount61, levelButton, level0b1Button, &level016Button};
}

void StarControl::reflect(rt::Reflect<StarControl>& r) {
    using B = StarControl;
    for (int i = 0; i < starboard::kStars; ++i) r.element("Star" + std::to_string(i + 1), &B::Star, i);
    r.field("BOk1", &B::BOk1);
    for (int i = 0; i < starboard::kStars; ++i) r.element("CStar" + std::to_string(i + 1), &B::CStar, i);
    r.field("CBOk1", &B::CBOk1);
    for (int k = 1; k <= starboard::kLevels; ++k) r.element(starboard::scoreFieldName(k), &B::ScopeAmount, k - 1);
    r.field("ScopeAmount61", &B::ScopeAmount61);
    // Level 1 has no button here, so k = 2 fills slot 0, as "level02Button".
    for (int k = 2; k <= starboard::kLevels; ++k) {
        r.element(starboard::levelButtonFieldName(1, k), &B::levelButton, k - 2);
    }
    r.field("level0b1Button", &B::level0b1Button)
        .field("level016Button", &B::level016Button);
}
