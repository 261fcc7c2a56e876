#include "traps/Destroyer.hpp"

#include "level/PickupEffects.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/Scene.hpp"
#include "traps/Spawning.hpp"

namespace Corvane::Ledgeworks {

void Destroyer::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Destroyer") && !other.compareTag("ActionButton")) return;
    rt::GameObject& crate = gameObject();
    Quillmoor::playAtMainCamera(crateSfx, crateSfxVolume);
    Quillmoor::spawnAt(crateEffects, crate);
    crate.scene().destroy(&crate);
}

void Destroyer::reflect(rt::Reflect<Destroyer>& r) {
    r.field("crateEffects", &Destroyer::crateEffects)
     .field("crateSfx", &Destroyer::crateSfx)
     .field("crateSfxVolume", &Destroyer::crateSfxVolume);
}

} // namespace Corvane::Ledgeworks
