#pragma once
/// Gives the level's music source the saved music volume ("SVolumeM") when it starts; a saved
/// 0.0 keeps the designer volume.
#include "rt/audio/Audio.hpp"
#include "rt/core/Reflect.hpp"

class MusicVolume : public rt::Component {
public:
    /// The sound source on the same object.
    rt::Ref<rt::SoundSource> Music;
    /// The source's volume as last read.
    float VolumeM = 0.02f;

    void awake() override;
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<MusicVolume>& r);
};
