/*
 * Acts only while the raw axis is nonzero and the caller's flag is clear, then sets that flag
 * through the reference.
 */
#include "progress/InputSelectFirst.hpp"

#include "rt/input/Input.hpp"
#include "rt/ui/UI.hpp"

namespace Corvane::Ledgeworks {

void selectFirstOnAxis(std::string_view axis, const rt::Ref<rt::GameObject>& button, bool& buttonSelected) {
    if (rt::Input::getAxisRaw(axis) == 0.0f || buttonSelected) return;
    rt::UI::setSelected(&*button);
    buttonSelected = true;
}

} // namespace Corvane::Ledgeworks
