#pragma once
/// Sets the global volume of everything heard; bound to a settings control in the scene.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class AudioControl_Mobile : public rt::Component {
public:
    /// Global listener volume, 0..1.
    void AdjustVolume(float newVolume);

    static void reflect(rt::Reflect<AudioControl_Mobile>& r);
};

} // namespace Quillmoor
