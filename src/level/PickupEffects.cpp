/*
 * Plays a sound from the main camera's position, so where the pickup lies does not matter.
 */
#include "level/PickupEffects.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/render/Camera.hpp"

namespace Quillmoor {

void playAtMainCamera(const rt::SoundClip& clip, float volume) {
    rt::Ref<rt::Camera> camera = rt::Camera::main();
    rt::Audio::playClipAtPoint(clip, camera->gameObject().position(), volume);
}

} // namespace Quillmoor
