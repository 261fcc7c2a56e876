#include "Registration.hpp"

#include "enemies/Registration.hpp"
#include "level/Registration.hpp"
#include "player/Registration.hpp"
#include "progress/Registration.hpp"
#include "weapons/Registration.hpp"

#include "rt/Animation.hpp"
#include "rt/Audio.hpp"
#include "rt/Input.hpp"
#include "rt/Particles.hpp"
#include "rt/Physics.hpp"
#include "rt/SpriteRenderer.hpp"
#include "rt/TileLayer.hpp"
#include "rt/TiledMap.hpp"
#include "rt/UI.hpp"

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
    Quillmoor::registerProgress(registry);
}

} // namespace app
