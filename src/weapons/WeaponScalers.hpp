#pragma once
/// The HUD's weapon icons: each grows to maxScale while its weapon is owned and selected and
/// shrinks to minScale otherwise.
#include "rt/core/Reflect.hpp"

namespace Quillmoor {

class PlayerController_Mobile;
class Weapon1_Mobile;
class Weapon2_Mobile;
class Weapon3_Mobile;
class Weapon4_Mobile;

/// Icon of weapon 1.
class Weapon1Scaler_Mobile : public rt::Component {
public:
    float maxScale = 1.0f;
    float minScale = 0.0f;
    /// The factor of the approach is time since start times this, up to 1.
    float scaleSpeed = 30.0f;

private:
    rt::Vec3 targetScale{0.0f};
    rt::Ref<Weapon1_Mobile> weapon1;
    rt::Ref<PlayerController_Mobile> player;

public:
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon1Scaler_Mobile>& r);
};

/// Icon of weapon 2.
class Weapon2Scaler_Mobile : public rt::Component {
public:
    float maxScale = 1.0f;
    float minScale = 0.0f;
    /// The factor of the approach is time since start times this, up to 1.
    float scaleSpeed = 30.0f;

private:
    rt::Vec3 targetScale{0.0f};
    rt::Ref<Weapon2_Mobile> weapon2;
    rt::Ref<PlayerController_Mobile> player;

public:
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon2Scaler_Mobile>& r);
};

/// Icon of weapon 3.
class Weapon3Scaler_Mobile : public rt::Component {
public:
    float maxScale = 1.0f;
    float minScale = 0.0f;
    /// The factor of the approach is time since start times this, up to 1.
    float scaleSpeed = 30.0f;

private:
    rt::Vec3 targetScale{0.0f};
    rt::Ref<Weapon3_Mobile> weapon3;
    rt::Ref<PlayerController_Mobile> player;

public:
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon3Scaler_Mobile>& r);
};

/// Icon of weapon 4.
class Weapon4Scaler_Mobile : public rt::Component {
public:
    float maxScale = 1.0f;
    float minScale = 0.0f;
    /// The factor of the approach is time since start times this, up to 1.
    float scaleSpeed = 30.0f;

private:
    rt::Vec3 targetScale{0.0f};
    rt::Ref<Weapon4_Mobile> weapon4;
    rt::Ref<PlayerController_Mobile> player;

public:
    void start() override;
    void update() override;

    static void reflect(rt::Reflect<Weapon4Scaler_Mobile>& r);
};

} // namespace Quillmoor
