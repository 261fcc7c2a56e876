#include "Registration.hpp"

#include "behaviours/Registration.hpp"
#include "boss/Registration.hpp"
#include "enemies/Registration.hpp"
#include "level/Registration.hpp"
#include "mechanisms/Registration.hpp"
#include "options/Registration.hpp"
#include "player/Registration.hpp"
#include "progress/Registration.hpp"
#include "traps/Registration.hpp"
#include "ui_effects/Registration.hpp"
#include "weapons/Registration.hpp"

#include "rt/audio/Audio.hpp"
#include "rt/input/Input.hpp"
#include "rt/physics/Physics.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/Particles.hpp"
#include "rt/render/SpriteRenderer.hpp"
#include "rt/render/TileLayer.hpp"
#include "rt/tiled/Map.hpp"
#include "rt/ui/UI.hpp"

namespace app {

void registerAll(rt::Registry& registry) {
    rt::registerTiledMaps();
    // Runtime components first: game templates refer to them.
    rt::registerPhysics(registry);
    rt::registerPresentation(registry);
    rt::registerTileLayers(registry);
    rt::registerAnimation(registry);
    rt::registerParticles(registry);
    rt::registerAudio(registry);
    rt::registerUI(registry);
    rt::registerInput(registry);

    // The game's subsystems.
    Quillmoor::registerPlayer(registry);
    Quillmoor::registerLevel(registry);
    Quillmoor::registerWeapons(registry);
    Quillmoor::registerEnemies(registry);
    Quillmoor::registerMechanisms(registry);
    Quillmoor::registerBoss(registry);
    Quillmoor::registerProgress(registry);
    Quillmoor::registerBehaviours(registry);
    Quillmoor::registerUIEffects(registry);
    Quillmoor::registerTraps(registry);
    Quillmoor::registerOptions(registry);
}

} // namespace app
