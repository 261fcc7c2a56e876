#include "weapons/Weapon3_Mobile.hpp"

#include "level/LevelControlScript.hpp"
#include "level/Shake_Mobile.hpp"
#include "player/PlayerController_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"
#include "rt/physics/Physics.hpp"
#include "weapons/Weapon1_Mobile.hpp"
#include "weapons/Weapon2_Mobile.hpp"
#include "weapons/Weapon4_Mobile.hpp"
#include "weapons/WeaponCore.hpp"
#include "weapons/WeaponItems.hpp"

namespace Quillmoor {
namespace {

const weapons::WeaponTable kTable{ProgressKeys::Wp3Ammo, "Weapon_03", LevelControlScript::wp3Ammo,
                                  Weapon3Item_Mobile::wp3Ammo};
// Scaled time: while the time scale is held at 0.1, these 0.05 s last about 0.5 s of real time.
constexpr float kChargeSeconds = 0.05f;
/// Pushes the character backwards for the one physics step after the shot.
constexpr float kRecoilForce = 2000.0f;
// Used for both starting and stopping the routine, and has to match the name given to op in
// reflect.
constexpr std::string_view kRoutineName = "SlowMoShoot";

} // namespace

void Weapon3_Mobile::awake() {
    rt::Scene& scene = gameObject().scene();
    weapon3 = scene.findObjectOfType<Weapon3_Mobile>();
    player = scene.findObjectOfType<PlayerController_Mobile>();
    wp1 = scene.findObjectOfType<Weapon1_Mobile>();
    wp2 = scene.findObjectOfType<Weapon2_Mobile>();
    wp4 = scene.findObjectOfType<Weapon4_Mobile>();
    ShakeController = scene.findObjectOfType<Shake_Mobile>();
}

void Weapon3_Mobile::start() {
    weapons::loadAmmunition(kTable, {weapon3->gotWeapon3, wp3Selected, weapon3AmmoAmount, wp3AmmoBar, weapon3Gui});
}

void Weapon3_Mobile::update() {
    const weapons::Ownership own{gotWeapon3, wp3Selected, weapon3AmmoAmount, wp3AmmoBar, weapon3Gui};
    weapons::stepOwnership(gameObject(), kTable, own, *player,
                           {&wp1->wp1Selected, &wp2->wp2Selected, &wp4->wp4Selected});
    // triggerInUse is passed in so that one press starts one charge, unlike the held trigger of a
    // repeating weapon.
    if (weapons::pressTrigger(*player, timestamp, own, triggerInUse)) {
        startRoutine(kRoutineName);
        triggerInUse = true;
        distorsionParticles->play();
    }
    weapons::showHud(own);
}

void Weapon3_Mobile::onDisable() {
    if (!slowMo) return;
    slowMo = false;
    if (player) player->controllerActive = true;
    if (distorsionParticles) distorsionParticles->stop();
}

rt::Routine Weapon3_Mobile::SlowMoShoot() {
    rt::GameObject& self = gameObject();
    slowMo = true;
    rt::require(self.getComponent<rt::SoundSource>(), "SoundSource")->playOneShot(wp3ChargeSfx, wp3ChargeSfxVolume);
    // Control is given back only after the wait, so the routine must get past it for the character
    // to move again.
    player->controllerActive = false;

    co_await rt::waitSeconds(kChargeSeconds);

    slowMo = false;
    player->controllerActive = true;
    distorsionParticles->stop();

    // Read after the wait, so the facing at the end of the charge decides. Projectile, recoil and
    // flash all use this one value and cannot disagree.
    const bool facingRight = player->facingRight;
    const weapons::ShotKit kit{self, muzzleFlashRight, muzzleFlashLeft, weapon3FirePoint, wp3ShotSfx,
                               wp3ShotSfxVolume, shootShake, ShakeController};
    weapons::spawnAtFirePoint(facingRight ? wp3FireBall : wp3FireBallRight, kit);
    const rt::Vec3 right = self.right();
    // The sign is opposite to the facing. If right is (1, 0), a shot to the right pushes with
    // (-2000, 0) and a shot to the left with (2000, 0).
    const float direction = facingRight ? -1.0f : 1.0f;
    rt::require(player->gameObject().getComponent<rt::Body>(), "player Body")
        ->addForce(rt::Vec2(right.x, right.y) * (direction * kRecoilForce));
    sparksParticles->play();
    weapons::soundAndShake(kit);
    weapons::spawnMuzzleFlash(kit, facingRight);
    // Paid at the shot, so the charge itself costs no ammunition.
    --weapon3AmmoAmount;
    // With the counter and wp3ShotDelay at their default of 0, this runs on every shot: one fired
    // at 3.0 s with an interval of 0.2 moves timestamp to 3.2.
    if (wp3ShotDelayCounter <= 0.0f) {
        wp3ShotDelayCounter = wp3ShotDelay;
        timestamp = rt::Time::time() + timeBetweenShots;
    }
    // Ends this routine and any second charge started meanwhile, which thus never fires.
    stopRoutines(kRoutineName);
}

void Weapon3_Mobile::reflect(rt::Reflect<Weapon3_Mobile>& r) {
    using W = Weapon3_Mobile;
    // Besides the fields, the list ends with the routine as an op, under the name that update uses
    // to start it.
    r.field("muzzleFlashRight", &W::muzzleFlashRight).field("muzzleFlashLeft", &W::muzzleFlashLeft)
     .field("weapon3FirePoint", &W::weapon3FirePoint).field("wp3FireBall", &W::wp3FireBall)
     .field("wp3FireBallRight", &W::wp3FireBallRight).field("wp3ShotDelay", &W::wp3ShotDelay)
     .field("wp3ShotDelayCounter", &W::wp3ShotDelayCounter).field("timeBetweenShots", &W::timeBetweenShots)
     .field("timestamp", &W::timestamp).field("wp3ShotSfx", &W::wp3ShotSfx)
     .field("wp3ShotSfxVolume", &W::wp3ShotSfxVolume).field("wp3ChargeSfx", &W::wp3ChargeSfx)
     .field("wp3ChargeSfxVolume", &W::wp3ChargeSfxVolume).field("weapon3AmmoAmount", &W::weapon3AmmoAmount)
     .field("wp3AmmoBar", &W::wp3AmmoBar).field("weapon3Gui", &W::weapon3Gui)
     .field("gotWeapon3", &W::gotWeapon3).field("wp3Selected", &W::wp3Selected)
     .field("player", &W::player).field("wp1", &W::wp1).field("wp2", &W::wp2).field("wp4", &W::wp4)
     .field("shootShake", &W::shootShake).field("ShakeController", &W::ShakeController)
     .field("slowMo", &W::slowMo).field("triggerInUse", &W::triggerInUse)
     .field("distorsionParticles", &W::distorsionParticles).field("sparksParticles", &W::sparksParticles)
     .field("weapon3", &W::weapon3)
     .op("SlowMoShoot", &W::SlowMoShoot);
}

} // namespace Quillmoor
