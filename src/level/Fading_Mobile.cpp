/*
 * Steps an opacity in the GUI pass and paints it over the whole screen. The other methods only set
 * the direction or the opacity and onGUI does the moving, so a fade runs until alpha is clamped at
 * 0 or 1 and then stays there.
 */
#include "level/Fading_Mobile.hpp"

#include "rt/core/Time.hpp"
#include "rt/ui/Gui.hpp"

namespace Quillmoor {

void Fading_Mobile::onGUI() {
    alpha = rt::clamp01(alpha + fadeSpeed * fadeDir * rt::Time::deltaTime());
    rt::Color colour = rt::Gui::color();
    colour.a = alpha;
    rt::Gui::setColor(colour);
    rt::Gui::setDepth(drawDepth);
    // Without a texture the GUI draws a plain colour; black is what a fader means.
    const rt::Color tint = fadeOutTexture.empty() ? rt::Color(0.0f, 0.0f, 0.0f, 1.0f) : rt::Color(1.0f);
    rt::Gui::drawTexture(rt::Gui::fullScreen(), fadeOutTexture, tint);
}

float Fading_Mobile::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

// Leaves fadeDir alone: if it is +1, the overlay starts to darken again from 0 at the next GUI
// pass.
void Fading_Mobile::False() { alpha = 0.0f; }

void Fading_Mobile::sceneLoaded() { fadeDir = -1; }

void Fading_Mobile::reflect(rt::Reflect<Fading_Mobile>& r) {
    r.field("fadeOutTexture", &Fading_Mobile::fadeOutTexture)
        .field("fadeSpeed", &Fading_Mobile::fadeSpeed)
        .field("drawDepth", &Fading_Mobile::drawDepth)
        .field("alpha", &Fading_Mobile::alpha)
        .field("fadeDir", &Fading_Mobile::fadeDir)
        .op("BeginFade", &Fading_Mobile::BeginFade)
        .op("False", &Fading_Mobile::False)
        .op("sceneLoaded", &Fading_Mobile::sceneLoaded);
}

} // namespace Quillmoor
