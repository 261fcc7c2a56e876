#include "traps/MineExplosive_Mobile.hpp"

#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "traps/Spawning.hpp"

#include <array>
#include <string_view>

namespace Corvane::Ledgeworks {
namespace {
constexpr std::array<std::string_view, 6> kSetOffBy = {"Player", "Rocks", "Ground", "MetalBox", "Boxes", "ActionButton"};
}

void MineExplosive_Mobile::onContactEnter(rt::GameObject& other) {
    for (std::string_view tag : kSetOffBy) {
        if (other.compareTag(tag)) {
            explode();
            return;
        }
    }
}

void MineExplosive_Mobile::onZoneEnter(rt::Collider& other) {
    if (Bomb && other.gameObject().compareTag("Fireball")) explode();
}

void MineExplosive_Mobile::explode() {
    // A second shot into the trigger the mine has become would spawn a second explosion from a
    // mine already gone.
    if (exploded) return;
    exploded = true;
    rt::GameObject& mine = gameObject();
    rt::require(mine.getComponent<rt::BoxCollider>(), "BoxCollider")->setTrigger(enabled());
    Quillmoor::spawnAt(explosionEffect, mine);
    rt::require(mine.getComponent<rt::SoundSource>(), "SoundSource")->playOneShot(explosionSfx, explosionSfxVolume);
    rt::require(mine.getComponent<rt::SpriteRenderer>(), "SpriteRenderer")->setEnabled(false);
    mine.scene().destroy(&mine, secondsToDestroy);
}

void MineExplosive_Mobile::reflect(rt::Reflect<MineExplosive_Mobile>& r) {
    using M = MineExplosive_Mobile;
    r.field("secondsToDestroy", &M::secondsToDestroy)
     .field("explosionEffect", &M::explosionEffect)
     .field("explosionSfx", &M::explosionSfx)
     .field("explosionSfxVolume", &M::explosionSfxVolume)
     .field("Bomb", &M::Bomb)
     .field("exploded", &M::exploded);
}

} // namespace Corvane::Ledgeworks
