#include "options/ControlsPage.hpp"

#include "options/ControlBinding.hpp"
#include "options/ControlKeys.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/input/Input.hpp"
#include "rt/ui/UI.hpp"

#include <limits>

namespace Quillmoor {

namespace {

/// Frame in which a controls page last closed or ended its prompt.
uint64_t backKeysTakenInFrame = std::numeric_limits<uint64_t>::max();

void setText(const rt::Ref<rt::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

/// The other actions a key or pad button of this one also presses, by their labels.
std::string sharedWith(const ControlKeys::Action& action, bool pad, bool russian) {
    std::string names;
    for (const ControlKeys::Action& other : ControlKeys::all()) {
        if (&other == &action) continue;
        bool shared = false;
        if (pad) {
            shared = ControlKeys::padButton(action) && ControlKeys::padButton(other) == ControlKeys::padButton(action);
        } else {
            for (rt::Key key : ControlKeys::keys(action)) {
                for (rt::Key theirs : ControlKeys::keys(other)) shared = shared || key == theirs;
            }
        }
        if (shared) names += (names.empty() ? "" : ", ") + std::string(russian ? other.labelRu : other.labelEn);
    }
    return names;
}

} // namespace

void ControlsPage::awake() { menu = rt::require(gameObject().getComponent<MenuPanel>(), "MenuPanel"); }

void ControlsPage::update() {
    if (messageLeft > 0.0f && (messageLeft -= rt::Time::unscaledDeltaTime()) <= 0.0f) say("", "");
    if (listening) {
        answerPrompt();
        return;
    }
    if (backKeysTakenInFrame == rt::Time::frameCount()) return;
    if (isOpen() && (rt::Input::getKeyDown(rt::Key::Escape) || rt::OnScreen::getButtonDown("Back"))) Close();
}

void ControlsPage::answerPrompt() {
    if (!promptArmed) {
        promptArmed = true;
        return;
    }
    ControlBinding& cell = *listening;
    const ControlKeys::Action* action = ControlKeys::find(cell.action);
    const rt::Key key = rt::Input::pressedKey();
    const auto padButton = rt::Input::pressedPadButton();
    // Escape always cancels, wherever the pause has been moved: it is how a prompt is left.
    if (key == rt::Key::Escape || !action) {
        endPrompt();
        return;
    }
    if (cell.pad ? !padButton : key == rt::Key::None) {
        if (!cell.pad && padButton) endPrompt();
        return;
    }
    if (cell.pad) ControlKeys::assignPad(*action, padButton);
    else ControlKeys::assignKey(*action, key);
    const std::string en = sharedWith(*action, cell.pad, false);
    if (!en.empty()) say("Also pressed for: " + en, "Также нажимает: " + sharedWith(*action, cell.pad, true));
    endPrompt();
}

void ControlsPage::listenFor(ControlBinding& cell) {
    const ControlKeys::Action* action = ControlKeys::find(cell.action);
    if (!action || (cell.pad && !action->hasPad())) return;
    listening = &cell;
    promptArmed = false;
    const std::string en(action->labelEn), ru(action->labelRu);
    setText(promptEn, cell.pad ? "Press a pad button for “" + en + "”" : "Press a key for “" + en + "”");
    setText(promptRu, cell.pad ? "Нажмите кнопку геймпада: «" + ru + "»" : "Нажмите клавишу: «" + ru + "»");
    if (prompt) prompt->setActive(true);
    rt::UI::setSelected(nullptr);
}

void ControlsPage::ClearBinding() {
    if (!listening) return;
    ControlBinding& cell = *listening;
    const ControlKeys::Action* action = ControlKeys::find(cell.action);
    const auto change = cell.pad ? ControlKeys::assignPad(*action, std::nullopt) : ControlKeys::assignKey(*action, rt::Key::None);
    if (change == ControlKeys::Change::LeavesNothing) {
        const std::string en(action->labelEn), ru(action->labelRu);
        say(action->hasPad() ? "“" + en + "” needs a key or a pad button" : "“" + en + "” needs a key",
            action->hasPad() ? "Для «" + ru + "» нужна клавиша или кнопка" : "Для «" + ru + "» нужна клавиша");
    }
    endPrompt();
}

void ControlsPage::CancelPrompt() { endPrompt(); }

void ControlsPage::endPrompt() {
    if (prompt) prompt->setActive(false);
    if (listening) rt::UI::setSelected(&listening->gameObject());
    listening = nullptr;
    backKeysTakenInFrame = rt::Time::frameCount();
}

void ControlsPage::ResetDefaults() {
    ControlKeys::resetAll();
    say("Every control is back to its default", "Управление как по умолчанию");
}

void ControlsPage::Close() {
    if (listening) endPrompt();
    say("", "");
    menu->Close();
    backKeysTakenInFrame = rt::Time::frameCount();
}

void ControlsPage::say(const std::string& en, const std::string& ru) {
    setText(messageEn, en);
    setText(messageRu, ru);
    messageLeft = en.empty() ? 0.0f : messageTime;
}

bool ControlsPage::isOpen() const { return menu && menu->panel && menu->panel->activeSelf(); }

bool ControlsPage::takesBackKeys() {
    if (backKeysTakenInFrame == rt::Time::frameCount()) return true;
    for (const ControlsPage* page : rt::findObjectsOfType<ControlsPage>()) {
        if (page->isOpen()) return true;
    }
    return false;
}

void ControlsPage::reflect(rt::Reflect<ControlsPage>& r) {
    r.field("prompt", &ControlsPage::prompt)
        .field("promptEn", &ControlsPage::promptEn)
        .field("promptRu", &ControlsPage::promptRu)
        .field("messageEn", &ControlsPage::messageEn)
        .field("messageRu", &ControlsPage::messageRu)
        .field("messageTime", &ControlsPage::messageTime)
        .field("menu", &ControlsPage::menu)
        .field("listening", &ControlsPage::listening)
        .field("promptArmed", &ControlsPage::promptArmed)
        .field("messageLeft", &ControlsPage::messageLeft)
        .op("ClearBinding", &ControlsPage::ClearBinding)
        .op("CancelPrompt", &ControlsPage::CancelPrompt)
        .op("ResetDefaults", &ControlsPage::ResetDefaults)
        .op("Close", &ControlsPage::Close);
}

} // namespace Quillmoor
