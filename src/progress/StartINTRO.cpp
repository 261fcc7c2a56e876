/*
 * Chooses between two sets of four intro pages once, when the component starts, so a language
 * stored afterwards leaves the pages as they are. ExitLevel asks for the next scene and sets the
 * StartVideo key to 1.
 */
#include "progress/StartINTRO.hpp"

#include "progress/ProgressKeys.hpp"
#include "rt/core/GameObject.hpp"
#include "rt/core/SceneManager.hpp"

using namespace Quillmoor;

void StartINTRO::start() {
    Lang = ProgressKeys::Language.read();
    // Anything below 1 means Russian: a stored 0 shows Ru2 to Ru5 and hides En2 to En5.
    const bool english = Lang >= 1;
    for (const auto* page : {&Ru2, &Ru3, &Ru4, &Ru5}) (*page)->setActive(!english);
    for (const auto* page : {&En2, &En3, &En4, &En5}) (*page)->setActive(english);
}

void StartINTRO::ExitLevel() {
    rt::SceneManager::loadScene("LoadingToLevel1_Mobile");
    ProgressKeys::StartVideo.write(1);
}

void StartINTRO::reflect(rt::Reflect<StartINTRO>& r) {
    r.field("Lang", &StartINTRO::Lang)
        .field("Ru2", &StartINTRO::Ru2)
        .field("Ru3", &StartINTRO::Ru3)
        .field("Ru4", &StartINTRO::Ru4)
        .field("Ru5", &StartINTRO::Ru5)
        .field("En2", &StartINTRO::En2)
        .field("En3", &StartINTRO::En3)
        .field("En4", &StartINTRO::En4)
        .field("En5", &StartINTRO::En5)
        .field("Panel2", &StartINTRO::Panel2)
        .field("level01Button", &StartINTRO::level01Button)
        .field("level02Button", &StartINTRO::level02Button)
        .op("ExitLevel", &StartINTRO::ExitLevel);
}
