/*
 * Binds world 3's board to the shared star logic: the rating on start writes marks to the store,
 * and each update works from those marks, not from the scores.
 */
#include "progress/StarControl3.hpp"

#include <string>

void StarControl3::start() { starboard::rateFromScores(starboard::boardTable(3), fields()); }

void StarControl3::update() { starboard::showMarks(starboard::boardTable(3), fields()); }

// The references stay valid only as long as this object, which is enough for a view used within
// one call. Values go in BoardFields order.
starboard::BoardFields StarControl3::fields() {
    return {Star, BOk3, C3Star, CBOk3, ScopeAmount, ScopeAmount63, levelButton, level0b3Button, &level046Button};
}

void StarControl3::reflect(rt::Reflect<StarControl3>& r) {
    using B = StarControl3;
    for (int i = 0; i < starboard::kStars; ++i) r.element("Star" + std::to_string(i + 1), &B::Star, i);
    r.field("BOk3", &B::BOk3);
    for (int i = 0; i < starboard::kStars; ++i) r.element("C3Star" + std::to_string(i + 1), &B::C3Star, i);
    r.field("CBOk3", &B::CBOk3);
    for (int k = 1; k <= starboard::kLevels; ++k) r.element(starboard::scoreFieldName(k), &B::ScopeAmount, k - 1);
    r.field("ScopeAmount63", &B::ScopeAmount63);
    // Names carry the global level, slots the board's own: k = 2 gives "level032Button" in slot 0.
    for (int k = 2; k <= starboard::kLevels; ++k) {
        r.element(starboard::levelButtonFieldName(3, k), &B::levelButton, k - 2);
    }
    r.field("level0b3Button", &B::level0b3Button)
        .field("level046Button", &B::level046Button);
}
