/*
 * Re-reads the stored language each frame and switches two hint objects to match, and removes the
 * whole sign on the player's touch if coll allows it.
 */
#include "progress/Help.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/Scene.hpp"
#include "rt/physics/Physics.hpp"

using namespace Quillmoor;

void Help::update() {
    Lang = ProgressKeys::Lang.read();
    // Any nonzero value selects English, so exactly one hint is switched on.
    EnObj->setActive(Lang != 0);
    RuObj->setActive(Lang == 0);
}

void Help::onZoneEnter(rt::Collider& other) {
    if (other.gameObject().compareTag("Player") && coll) gameObject().scene().destroy(&gameObject());
}

// Removing only this component still takes the whole sign away.
void Help::onDestroy() { gameObject().scene().destroy(&gameObject()); }

void Help::reflect(rt::Reflect<Help>& r) {
    r.field("EnObj", &Help::EnObj).field("RuObj", &Help::RuObj).field("Lang", &Help::Lang).field("coll", &Help::coll);
}
