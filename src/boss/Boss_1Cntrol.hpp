#pragma once
/// The boss fight's controller: the character touching its collider starts the fight (every
/// door turns into one that closes again, the start collider goes), it shows the boss's health
/// on a slider, calls for a thorn attack once per health band and reports the boss's death.
/// The bands used are remembered for the program's run, across level restarts. The health bar
/// shows from the fight's start; a death of the character during the fight resets it to before
/// the start (the bar hidden, the start collider back) and the level's wiring puts the boss back.
/// At a reset and at the boss's death the level's own music (the main camera's) plays again.
#include "rt/audio/Audio.hpp"
#include "rt/core/DesignerEvent.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/ui/Selectable.hpp"

namespace Quillmoor {

class EnemyHealthManager_Mobile;
class PlayerController_Mobile;

class Boss_1Cntrol : public rt::Component {
public:
    /// Raised while a solid contact with the controller's collider continues.
    rt::DesignerEvent OnEnter;
    /// The boss has died.
    rt::DesignerEvent OnExit;
    rt::DesignerEvent OnStart;
    /// A thorn attack is due.
    rt::DesignerEvent OnAttack;
    /// Disabled when the fight begins.
    rt::Ref<rt::BoxCollider> StartColl;
    /// Carries the boss's EnemyHealthManager_Mobile.
    rt::Ref<rt::GameObject> Boss;
    /// The boss's health as last read.
    float BossHealt = 0.0f;
    rt::Ref<rt::Slider> SliderHealt;
    /// The boss has died; health is no longer read.
    bool Die = false;
    /// The health display, hidden at the boss's death.
    rt::Ref<rt::GameObject> SpiderUi;
    /// Class-wide: the thorn attack of health band 10-20, 40-50, 80-90 has been launched.
    static bool OkThornAttack_1;
    static bool OkThornAttack_2;
    static bool OkThornAttack_3;
    /// The character died during the fight, which starts again at the start collider.
    rt::DesignerEvent OnReset;

    void awake() override;
    void start() override;
    void update() override;
    void onContactStay(rt::GameObject& other) override;

    static void reflect(rt::Reflect<Boss_1Cntrol>& r);

private:
    void launchInBand(float low, float high, bool& launched);
    void resetFight();
    void levelMusicBack();
    const EnemyHealthManager_Mobile* bossHealth();

    // Kept from the first read: the boss's health component removes the boss in the physics
    // step after its health runs out, which may come before this component's step reads it.
    rt::Ref<EnemyHealthManager_Mobile> health_;
    bool healthFound_ = false;
    rt::Ref<PlayerController_Mobile> player_;
    rt::Ref<rt::SoundSource> levelMusic_;
    /// From the start contact to the boss's death or a reset.
    bool fighting_ = false;
};

} // namespace Quillmoor
