#include "SaveNotice.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/Time.hpp"
#include "rt/platform/SettingsStore.hpp"
#include "rt/ui/Gui.hpp"

namespace app {
namespace {

// Drawn in the GUI pass of each frame it shows, above every panel, at the bottom of the screen
// where the HUD keeps clear.
class SaveNotice : public rt::Service {
public:
    void inputPolled() override {
        if (state_ == State::Done) return;
        if (state_ == State::Waiting) {
            if (!rt::settings().savesFailing()) return;
            state_ = State::Showing;
            remaining_ = kSaveNoticeSeconds;
        }
        remaining_ -= rt::Time::unscaledDeltaTime();
        if (remaining_ <= 0.0f) {
            state_ = State::Done;
            return;
        }
        const bool english = Quillmoor::ProgressKeys::Lang.read() != 0;
        const rt::Rect band{240.0f, 640.0f, 800.0f, 48.0f};
        rt::Gui::setDepth(kOnTop);
        rt::Gui::drawTexture(band, "", rt::Color(0.0f, 0.0f, 0.0f, 0.7f));
        rt::GuiStyle style;
        style.fontSize = 22;
        style.alignment = rt::TextAlignment::MiddleCenter;
        rt::Gui::label(band, saveNoticeText(english), style);
        rt::Gui::setDepth(0);
    }

private:
    static constexpr int kOnTop = -100000;
    enum class State { Waiting, Showing, Done };
    State state_ = State::Waiting;
    float remaining_ = 0.0f;
};

} // namespace

const char* saveNoticeText(bool english) {
    return english ? "Progress cannot be saved right now" : "Прогресс сейчас не сохраняется";
}

std::shared_ptr<rt::Service> makeSaveNotice() { return std::make_shared<SaveNotice>(); }

} // namespace app
