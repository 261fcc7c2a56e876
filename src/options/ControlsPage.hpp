#pragma once
/// The controls page of the options screen: a panel of ControlBinding cells, opened and closed by
/// the MenuPanel on the same object. A cell pressed opens the prompt, which waits for the next key
/// (or pad button) and gives it to the cell's action; Escape cancels the prompt, and so does a pad
/// button while a key is awaited. While the prompt waits nothing is selected, so the key it
/// catches selects or presses nothing else. A change that would leave an action without any key
/// or button is refused with a message on the page. Escape or Back closes the page alone.
#include "progress/MenuPanel.hpp"

#include "rt/core/Reflect.hpp"
#include "rt/ui/Text.hpp"

#include <string>

namespace Quillmoor {

class ControlBinding;

class ControlsPage : public rt::Component {
public:
    /// Shown while a key or button is awaited.
    rt::Ref<rt::GameObject> prompt;
    rt::Ref<rt::Text> promptEn;
    rt::Ref<rt::Text> promptRu;
    /// The page's one line of news (a refusal, a conflict, the reset).
    rt::Ref<rt::Text> messageEn;
    rt::Ref<rt::Text> messageRu;
    /// Seconds a message stays (unscaled time: the page also opens over a paused level).
    float messageTime = 4.0f;

private:
    /// The MenuPanel beside it.
    rt::Ref<MenuPanel> menu;
    /// The cell whose key or button is awaited; null while the prompt is closed.
    rt::Ref<ControlBinding> listening;
    /// Whether the prompt has seen a frame begin: the press that opened it is not the answer.
    bool promptArmed = false;
    float messageLeft = 0.0f;

public:
    void awake() override;
    void update() override;

    /// Opens the prompt for a cell.
    void listenFor(ControlBinding& cell);
    /// The prompt's buttons: no key (or button) for the awaited action, or no change.
    void ClearBinding();
    void CancelPrompt();
    /// Every action back to its default keys and buttons.
    void ResetDefaults();
    void Close();

    /// Whether a controls page is open, or closed or ended its prompt in this frame: its Escape or
    /// Back press is not for the screen beneath.
    static bool takesBackKeys();

    static void reflect(rt::Reflect<ControlsPage>& r);

private:
    void answerPrompt();
    void endPrompt();
    void say(const std::string& en, const std::string& ru);
    bool isOpen() const;
};

} // namespace Quillmoor
