#include "boss/Boss_1Cntrol.hpp"

#include "mechanisms/Doorway.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "weapons/EnemyHealthManager_Mobile.hpp"

namespace Quillmoor {

bool Boss_1Cntrol::OkThornAttack_1 = false;
bool Boss_1Cntrol::OkThornAttack_2 = false;
bool Boss_1Cntrol::OkThornAttack_3 = false;

void Boss_1Cntrol::awake() {
    rt::Scene& scene = gameObject().scene();
    player_ = scene.findObjectOfType<PlayerController_Mobile>();
    if (rt::GameObject* camera = scene.findWithTag("MainCamera")) levelMusic_ = camera->getComponent<rt::SoundSource>();
}

void Boss_1Cntrol::start() { OnStart.raise(); }

void Boss_1Cntrol::update() {
    // The bands test the health read on the previous step, so a band is seen one step late and
    // a hit that jumps a band whole launches nothing for it.
    launchInBand(10.0f, 20.0f, OkThornAttack_1);
    launchInBand(40.0f, 50.0f, OkThornAttack_2);
    launchInBand(80.0f, 90.0f, OkThornAttack_3);
    if (Die) return;
    // The respawn takes the character out of the scene while it waits.
    if (fighting_ && player_ && !player_->gameObject().activeInHierarchy()) resetFight();
    // A boss that is gone has died.
    const EnemyHealthManager_Mobile* health = bossHealth();
    BossHealt = health ? static_cast<float>(health->enemyHealth) : 0.0f;
    SliderHealt->setValue(BossHealt);
    if (BossHealt <= 0.0f) {
        SpiderUi->setActive(false);
        Die = true;
        OnExit.raise();
        levelMusicBack();
    }
}

void Boss_1Cntrol::onContactStay(rt::GameObject&) {
    Doorway::PrClose = true;
    OnEnter.raise();
    StartColl->setEnabled(false);
    SpiderUi->setActive(true);
    fighting_ = true;
}

void Boss_1Cntrol::resetFight() {
    fighting_ = false;
    SpiderUi->setActive(false);
    StartColl->setEnabled(true);
    OnReset.raise();
    levelMusicBack();
}

void Boss_1Cntrol::levelMusicBack() {
    // After the wiring has stopped the fight's loop, so the level's track is the one left.
    if (levelMusic_ && levelMusic_->music && !levelMusic_->isPlaying()) levelMusic_->play();
}

void Boss_1Cntrol::launchInBand(float low, float high, bool& launched) {
    if (launched || BossHealt < low || BossHealt > high) return;
    OnAttack.raise();
    launched = true;
}

const EnemyHealthManager_Mobile* Boss_1Cntrol::bossHealth() {
    if (!healthFound_) {
        health_ = rt::require(Boss->getComponent<EnemyHealthManager_Mobile>(), "EnemyHealthManager_Mobile");
        healthFound_ = true;
    }
    return health_.get();
}

void Boss_1Cntrol::reflect(rt::Reflect<Boss_1Cntrol>& r) {
    using C = Boss_1Cntrol;
    r.field("OnEnter", &C::OnEnter).field("OnExit", &C::OnExit).field("OnStart", &C::OnStart)
     .field("OnAttack", &C::OnAttack).field("StartColl", &C::StartColl).field("Boss", &C::Boss)
     .field("BossHealt", &C::BossHealt).field("SliderHealt", &C::SliderHealt).field("Die", &C::Die)
     .field("SpiderUi", &C::SpiderUi).field("OnReset", &C::OnReset);
}

} // namespace Quillmoor
