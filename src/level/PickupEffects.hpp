#pragma once
/// What the pickups share: the sound played where the main camera is.
#include "rt/audio/Audio.hpp"

namespace Quillmoor {

/// Plays a clip once at the main camera's position; a level without a main camera ends the
/// calling step with a missing-reference line, as any missing partner does.
void playAtMainCamera(const rt::SoundClip& clip, float volume);

} // namespace Quillmoor
