#include "options/Options.hpp"

#include "behaviours/FPSCounter.hpp"
#include "options/ControlKeys.hpp"
#include "options/OptionKeys.hpp"
#include "options/TimeAttack.hpp"
#include "options/TouchLayoutKeys.hpp"

#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/render/Window.hpp"

namespace Quillmoor::Options {

namespace {

constexpr float kReducedShake = 0.35f;
constexpr float kReducedFlash = 0.35f;
constexpr const char* kCounterObject = "FrameRateCounter";

void showFrameRateCounter(rt::Scene& scene, bool shown) {
    rt::GameObject* counter = scene.find(kCounterObject);
    if (shown && !counter) {
        scene.createObject(kCounterObject)->addComponent<FPSCounter>();
    } else if (!shown && counter && !counter->destroying()) {
        scene.destroy(counter);
    }
}

class OptionsService : public rt::Service {
public:
    void sceneLoaded(rt::Scene&) override { apply(); }
};

} // namespace

float shakeScale() {
    switch (OptionKeys::Shake.read()) {
    case OptionKeys::kShakeReduced: return kReducedShake;
    case OptionKeys::kShakeOff: return 0.0f;
    default: return 1.0f;
    }
}

float flashScale() { return OptionKeys::Flashes.read() == OptionKeys::kFlashesReduced ? kReducedFlash : 1.0f; }

float speedFactor() { return static_cast<float>(OptionKeys::GameSpeed.read()) / 100.0f; }

void apply() {
    rt::Time::setSpeedFactor(speedFactor());
    rt::Window::setVsync(OptionKeys::Vsync.read() == 1);
    rt::Window::setHoldWhenUnfocused(OptionKeys::PauseOnFocusLoss.read() == 1);
    showFrameRateCounter(rt::activeScene(), OptionKeys::FrameRateCounter.read() == 1);
    TimeAttack::showTimer(rt::activeScene(), OptionKeys::LevelTimer.read() == 1);
    TimeAttack::showGhost(rt::activeScene(), OptionKeys::Ghost.read() == 1);
    ControlKeys::apply();
    TouchLayoutKeys::apply();
}

std::shared_ptr<rt::Service> makeService() { return std::make_shared<OptionsService>(); }

} // namespace Quillmoor::Options
