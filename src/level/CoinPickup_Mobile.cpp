/*
 * Turns a touch by an object tagged "Player" into coins, score, an effect and a sound, then
 * removes the coin. No flag records the payment: the coin's pending destruction marks it as
 * already paid.
 */
#include "level/CoinPickup_Mobile.hpp"

#include "level/NumberOfCoins_Mobile.hpp"
#include "level/PickupEffects.hpp"
#include "level/ScoreManager_Mobile.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

namespace Quillmoor {

void CoinPickup_Mobile::onZoneEnter(rt::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    rt::GameObject& coin = gameObject();
    // Two colliders of the character can enter in one step; the pickup pays once.
    if (coin.destroying()) return;
    NumberOfCoins_Mobile::AddPoints(numberOfCoins);
    rt::instantiate(starsParticle, coin.position(), coin.rotation());
    ScoreManager_Mobile::AddPoints(pointToAdd);
    playAtMainCamera(coinSfx, coinSfxVolume);
    // Must stay in this handler, because the destroying() test above relies on it to refuse a
    // second collider in the same step.
    coin.scene().destroy(&coin);
}

void CoinPickup_Mobile::reflect(rt::Reflect<CoinPickup_Mobile>& r) {
    r.field("pointToAdd", &CoinPickup_Mobile::pointToAdd)
        .field("coinSfx", &CoinPickup_Mobile::coinSfx)
        .field("coinSfxVolume", &CoinPickup_Mobile::coinSfxVolume)
        .field("starsParticle", &CoinPickup_Mobile::starsParticle)
        .field("numberOfCoins", &CoinPickup_Mobile::numberOfCoins);
}

} // namespace Quillmoor
