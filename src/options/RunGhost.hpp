#pragma once
/// The ghost of the best run: a translucent copy of the character's picture that plays the best
/// run's recorded path (TimeAttack::ghostPath) at the current run's time, facing and animated as
/// the character was then. It hides once that run had reached its end, and when the current run
/// is over. TimeAttack spawns it (templates/options/run_ghost.json) and tells it the character's
/// animation, whose states the path names.
#include "options/RunPath.hpp"

#include "rt/core/Reflect.hpp"
#include "rt/render/Animation.hpp"
#include "rt/render/SpriteRenderer.hpp"

namespace Quillmoor {

class RunGhost : public rt::Component {
public:
    /// The character's animation: the recorded states are looked up in its asset.
    rt::Ref<rt::AnimationController> source;

private:
    /// The SpriteRenderer beside it.
    rt::Ref<rt::SpriteRenderer> look;

public:
    void awake() override;
    void lateUpdate() override;

    static void reflect(rt::Reflect<RunGhost>& r);

private:
    /// The sprite the character's animation showed in a pose; the one shown now if it has none.
    rt::Sprite spriteOf(const RunPath& path, const RunPose& pose) const;
};

} // namespace Quillmoor
