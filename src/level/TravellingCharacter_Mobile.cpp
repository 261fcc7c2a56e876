/*
 * Moves the exit figure towards its travel point while fading it out. start() picks the sprite for
 * the stored skin and notes the start time; update() then derives fade, movement and facing on
 * each frame. Touching the ground switches on the animator and starts the run that matches the
 * skin.
 */
#include "level/TravellingCharacter_Mobile.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/Scene.hpp"
#include "rt/core/Time.hpp"

namespace Corvane::Ledgeworks {

void TravellingCharacter_Mobile::start() {
    Anim = gameObject().getComponent<rt::AnimationController>();
    sprite = gameObject().getComponent<rt::SpriteRenderer>();
    SkinsSelektor = Quillmoor::ProgressKeys::SkinsSelektor.read();
    // The entry is a list position, not the skin number; a negative one means no entry, and the
    // designer's sprite stays.
    const int entry = Quillmoor::ProgressKeys::skinEntry(SkinsSelektor);
    // A designer list shorter than three keeps the designer's sprite for the missing skins.
    if (entry >= 0 && entry < static_cast<int>(sprites.size())) sprite->sprite = sprites[entry];
    startTime = rt::Time::time();
    travelPoint = gameObject().scene().findWithTag("TravelPoint");
}

void TravellingCharacter_Mobile::update() {
    // Share of the fade that has passed: 0.5 s into a fadeTime of 1 gives t = 0.5 and half
    // opacity.
    const float t = (rt::Time::time() - startTime) / fadeTime;
    sprite->color = rt::Color(1.0f, 1.0f, 1.0f, rt::smoothStep(1.0f, 0.0f, t));
    rt::GameObject& figure = gameObject();
    // Scaling by the frame time gives 5 units per second at any frame rate, or 0.1 unit in a frame
    // of 0.02 s.
    figure.moveTowards(travelPoint->position(), 5.0f * rt::Time::deltaTime());
    // Facing by absolute world x, left of x = 2.01 mirrored; exactly 2.01 keeps the facing.
    const float x = figure.position().x;
    if (x > 2.01f) figure.setLocalScale(rt::Vec3(1.0f, 1.0f, 1.0f));
    if (x < 2.01f) figure.setLocalScale(rt::Vec3(-1.0f, 1.0f, 1.0f));
}

void TravellingCharacter_Mobile::onContactEnter(rt::GameObject& other) {
    if (!other.compareTag("Ground")) return;
    // The animator is switched on before the trigger is set on it.
    Anim->setEnabled(true);
    static constexpr const char* kRunTriggers[] = {"Run_1", "Run_2", "Run_3"};
    const int entry = Quillmoor::ProgressKeys::skinEntry(SkinsSelektor);
    // Uses the same entry as the sprite list, so both must keep the same order: entry 1 takes the
    // second sprite and "Run_2".
    if (entry >= 0) Anim->setTrigger(kRunTriggers[entry]);
}

void TravellingCharacter_Mobile::reflect(rt::Reflect<TravellingCharacter_Mobile>& r) {
    r.field("fadeTime", &TravellingCharacter_Mobile::fadeTime)
        .field("startTime", &TravellingCharacter_Mobile::startTime)
        .field("sprite", &TravellingCharacter_Mobile::sprite)
        .field("travelPoint", &TravellingCharacter_Mobile::travelPoint)
        .field("Anim", &TravellingCharacter_Mobile::Anim)
        .field("SkinsSelektor", &TravellingCharacter_Mobile::SkinsSelektor)
        .field("sprites", &TravellingCharacter_Mobile::sprites);
}

} // namespace Corvane::Ledgeworks
