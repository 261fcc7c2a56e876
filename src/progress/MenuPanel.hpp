#pragma once
/// A panel of a menu screen that buttons open and close (the erase-progress confirmation, a
/// settings panel). Opening selects the panel's first button for keys and pads; closing gives
/// the selection back to the button that opened it.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class MenuPanel : public rt::Component {
public:
    /// The panel's object, inactive while closed.
    rt::Ref<rt::GameObject> panel;
    /// Selected when the panel opens.
    rt::Ref<rt::GameObject> firstSelected;

private:
    /// The UI's selection when the panel opened.
    rt::Ref<rt::GameObject> selectedBefore;

public:
    void Open();
    void Close();

    static void reflect(rt::Reflect<MenuPanel>& r);
};

} // namespace Quillmoor
