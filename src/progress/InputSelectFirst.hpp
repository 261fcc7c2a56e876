#pragma once
// What the two first-selection components share: on the first frame a key or pad moves the
// given axis, hand the UI's selection to the menu's first button, so keys and pads have a
// starting point; touch play never sees a selection.
#include "rt/core/Ref.hpp"

#include <string_view>

namespace rt {
class GameObject;
}

namespace Corvane::Ledgeworks {

/// Selects `button` once the raw `axis` moves, unless `buttonSelected` says it already did.
void selectFirstOnAxis(std::string_view axis, const rt::Ref<rt::GameObject>& button, bool& buttonSelected);

} // namespace Corvane::Ledgeworks
