#pragma once
/// The boss: walks after the character with its gun aimed, speeds up and drops its front shield
/// when the character is close, lunges at close range, shoots from afar, and on a designer's
/// call runs to the arena end away from the character, fires four thorns upward from behind
/// both shields and brings a thorn rain down on the character's side. Its state is a set of
/// flags; the gun, lunge and thorn sequences are independent timed routines. A lunge is
/// announced by a warning sound and a short stand, and stops at walls and gates. When the fight
/// is reset after the character's death the boss goes back to its post as the fight began and
/// holds still a moment after the character is back.
#include "rt/audio/Audio.hpp"
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/LayerMask.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Routine.hpp"
#include "rt/core/Template.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Sprite.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <vector>

namespace Quillmoor {

class PlayerController_Mobile;

class Boss_1 : public rt::Component {
public:
    /// Layers on which the range circles look for the character.
    rt::LayerMask playerLayer;

private:
    rt::Ref<PlayerController_Mobile> player;
    rt::Ref<rt::AnimationController> anim;

public:
    /// Current walking speed.
    float Speed = 0.0f;
    float MoveSpeed = 0.0f;
    /// Speed while the character is within RunAttackRange.
    float RunSpeed = 0.0f;
    /// The character's x is smaller than the boss's.
    bool PlayerLeft = false;
    bool ShotInRange = false;
    bool AttackInRange = false;
    bool RunAttackInRange = false;
    float AttackRange = 1.0f;
    float RunAttackRange = 1.0f;
    /// Becomes 16 three seconds after StartBoos.
    float ShotRange = 0.0f;
    /// The lunge is ready.
    bool Attack = false;
    /// The gun is ready.
    bool Shot = false;
    /// From OnThornAttack to the end of the thorn sequence.
    bool ThornAttack = false;
    rt::Ref<rt::GameObject> wallCheck;
    float wallCheckRadius = 0.1f;
    rt::LayerMask whatIsWall;

private:
    bool hittinWall = false;

public:
    /// Aimed at the character and mirrored with the boss.
    rt::Ref<rt::GameObject> Gun;
    /// The gun's arrow.
    rt::Template Bullet;
    rt::Ref<rt::GameObject> firePoint;
    bool Walk = false;
    /// Horizontal speed held at 0.
    bool Stand = false;
    /// The front shield (the boss's art faces its local left).
    rt::Ref<rt::GameObject> ShildLeft;
    rt::Ref<rt::GameObject> ShildRight;
    /// The thorns on the boss's back, hidden while they are being fired.
    rt::Ref<rt::GameObject> Thorn;
    /// The launcher shown during the thorn volley.
    rt::Ref<rt::GameObject> ThornFirePoint;
    /// Where thorns are spawned; carries the launcher's sprite.
    rt::Ref<rt::SpriteRenderer> ThornFirePointTr;
    rt::Template ThornBullet;
    /// The launcher's two looks: loading, firing.
    std::vector<rt::Sprite> SpruteThornPoint;
    /// The arena's two ends.
    rt::Ref<rt::GameObject> ThornAttackLeft;
    rt::Ref<rt::GameObject> ThornAttackRight;
    /// Running to an arena end before the volley.
    bool PositionThornAttack = false;
    /// Shown while the thorn rain falls on that side.
    rt::Ref<rt::GameObject> RespThornLeft;
    rt::Ref<rt::GameObject> RespThornRight;
    rt::DesignerEvent OnRespL;
    rt::DesignerEvent OnRespR;
    /// Played when the boss decides to lunge, lungeWindUp seconds before the lunge itself.
    rt::SoundClip lungeWarning;
    float lungeWarningVolume = 1.0f;
    float lungeWindUp = 0.01f;
    /// Seconds the boss holds still after a reset, counted from the character's return.
    float resetGrace = 0.0f;
    /// A reset cut a thorn attack after its volley retracted the extending ground and before
    /// the rain that brings it back.
    rt::DesignerEvent OnThornAttackCut;

    void awake() override;
    void start() override;
    void update() override;

    void StartBoos();
    void ShotR();
    void OnThornAttack();
    void TruShot();
    void TruAttack();
    void ThornATTACK();
    void RespThorn();
    void OffRespThorn();
    /// Back to the post and the state the fight began with, every routine stopped.
    void BackToPost();

    static void reflect(rt::Reflect<Boss_1>& r);

private:
    rt::Routine Shoot();
    rt::Routine Lunge();
    rt::Routine Thorns();
    void setHorizontalSpeed(float speed);
    void aimGun(const rt::Vec3& target);
    void fireThorn();
    /// How far the boss can move along direction (-1 or +1), up to distance, before its front
    /// meets whatIsWall.
    float reachTowards(float direction, float distance) const;

    /// What the boss was when the level started: a reset brings it back.
    struct Post {
        rt::Vec3 position;
        rt::Vec3 scale;
        float speed = 0.0f;
        float shotRange = 0.0f;
        bool attack = false, shot = false, walk = false, stand = false;
        bool shieldLeft = false, shieldRight = false, thorn = false, thornLauncher = false;
    };

    rt::Ref<rt::Body> body_;
    rt::Ref<rt::BoxCollider> collider_;
    rt::Ref<rt::SoundSource> voice_;
    Post post_;
    float graceLeft_ = 0.0f;
    /// Between the volley's retracting the ground and the rain that brings it back.
    bool groundRetracted_ = false;
};

} // namespace Quillmoor
