/*
 * Eases the object's scale toward targetScale each frame while a timed routine, started when the
 * level manager opens the vortex, moves that target.
 */
#include "player/GlitchedCharacter_Mobile.hpp"

#include "level/LevelManager_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Quillmoor {

void GlitchedCharacter_Mobile::awake() {
    vortex = gameObject().scene().findObjectOfType<LevelManager_Mobile>();
}

void GlitchedCharacter_Mobile::update() {
    // The clamp keeps a long frame from overshooting: 0.02 s at speed 1.5 covers 3% of the
    // remaining distance, and 1 s covers all of it, not 150%.
    const float k = rt::clamp01(rt::Time::deltaTime() * scaleSpeed);
    const rt::Vec3 s = gameObject().localScale();
    gameObject().setLocalScale(s + (targetScale - s) * k);
    // Starts another copy on every frame the vortex is open; each sets the same target and the
    // same final scale.
    if (vortex->openTheVortex) startRoutine(GlitchedPlayer(), "GlitchedPlayer");
}

rt::Routine GlitchedCharacter_Mobile::GlitchedPlayer() {
    co_await rt::waitSeconds(0.5f);
    targetScale = rt::Vec3(maxScale);
    co_await rt::waitSeconds(1.0f);
    gameObject().setLocalScale(rt::Vec3(1.0f));
}

void GlitchedCharacter_Mobile::reflect(rt::Reflect<GlitchedCharacter_Mobile>& r) {
    using G = GlitchedCharacter_Mobile;
    r.field("maxScale", &G::maxScale).field("minScale", &G::minScale).field("scaleSpeed", &G::scaleSpeed)
     .field("targetScale", &G::targetScale).field("vortex", &G::vortex)
     .op("GlitchedPlayer", &G::GlitchedPlayer);
}

} // namespace Quillmoor
