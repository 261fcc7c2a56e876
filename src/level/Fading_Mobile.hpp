#pragma once
/// The full-screen fader drawn in the GUI pass, on the scene object named "Fader". Every scene
/// starts opaque and clears; BeginFade turns it toward opaque or clear.
#include "rt/core/Reflect.hpp"
#include "rt/render/Sprite.hpp"

namespace Quillmoor {

class Fading_Mobile : public rt::Component {
public:
    /// Drawn over the whole screen; without one the overlay is plain black.
    rt::Sprite fadeOutTexture;
    /// Alpha change per second.
    float fadeSpeed = 0.8f;
    /// GUI depth of the overlay (lower draws on top).
    int drawDepth = -1000;
    /// Current opacity, 0..1.
    float alpha = 1.0f;
    /// +1 fades to opaque, -1 to clear.
    int fadeDir = -1;

    void onGUI() override;

    /// Sets the fade direction; returns fadeSpeed, the seconds callers wait before a scene change.
    float BeginFade(int direction);
    /// Clears the overlay at once.
    void False();
    void sceneLoaded();

    static void reflect(rt::Reflect<Fading_Mobile>& r);
};

} // namespace Quillmoor
