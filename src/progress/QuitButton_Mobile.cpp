/*
 * Finds the fader by name at each press, so the scene needs a "Fader" object with a Fading_Mobile.
 * The duration BeginFade returns is not used, because nothing waits here.
 */
#include "progress/QuitButton_Mobile.hpp"

#include "level/Fading_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/platform/Application.hpp"

namespace Quillmoor {

void QuitButton_Mobile::QuitGame() {
    rt::Ref<rt::GameObject> faderObject = gameObject().scene().find("Fader");
    rt::Ref<Fading_Mobile> fader = faderObject->getComponent<Fading_Mobile>();
    fader->BeginFade(1);
    rt::Application::quit();
}

void QuitButton_Mobile::reflect(rt::Reflect<QuitButton_Mobile>& r) { r.op("QuitGame", &QuitButton_Mobile::QuitGame); }

} // namespace Quillmoor
