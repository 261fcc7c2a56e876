#pragma once
/// The figure that walks into the level exit and fades out, dressed in the selected skin.
#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

#include <vector>

namespace Corvane::Ledgeworks {

class TravellingCharacter_Mobile : public rt::Component {
public:
    /// Seconds to fade out.
    float fadeTime = 1.0f;

private:
    float startTime = 0.0f;
    rt::Ref<rt::SpriteRenderer> sprite;
    /// The object tagged "TravelPoint" it walks to.
    rt::Ref<rt::GameObject> travelPoint;

public:
    rt::Ref<rt::AnimationController> Anim;

private:
    int SkinsSelektor = 0;

public:
    /// One sprite per skin: skins 0, 2, 3.
    std::vector<rt::Sprite> sprites = std::vector<rt::Sprite>(3);

    void start() override;
    void update() override;
    void onContactEnter(rt::GameObject& other) override;

    static void reflect(rt::Reflect<TravellingCharacter_Mobile>& r);
};

} // namespace Corvane::Ledgeworks
