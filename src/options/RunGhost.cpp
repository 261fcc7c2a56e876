#include "options/RunGhost.hpp"

#include "options/TimeAttack.hpp"

#include "rt/core/GameObject.hpp"

namespace Quillmoor {

void RunGhost::awake() { look = rt::require(gameObject().getComponent<rt::SpriteRenderer>(), "SpriteRenderer"); }

void RunGhost::lateUpdate() {
    const RunPath* path = TimeAttack::running() ? TimeAttack::ghostPath() : nullptr;
    RunPose pose;
    const bool shown = path && path->poseAt(TimeAttack::runTime(), pose);
    look->setEnabled(shown);
    if (!shown) return;
    const rt::Vec3 at = gameObject().position();
    gameObject().setPosition({pose.position.x, pose.position.y, at.z});
    gameObject().setLocalScale({pose.facingLeft ? -pose.size : pose.size, pose.size, 1.0f});
    look->sprite = spriteOf(*path, pose);
}

rt::Sprite RunGhost::spriteOf(const RunPath& path, const RunPose& pose) const {
    const rt::AnimationControllerAssetPtr asset = source ? source->controller : nullptr;
    if (!asset || pose.state < 0) return look->sprite;
    const int index = asset->stateIndex(path.states[static_cast<size_t>(pose.state)]);
    if (index < 0) return look->sprite;
    const std::vector<rt::Sprite>& frames = asset->states[static_cast<size_t>(index)].frames;
    return frames.empty() ? look->sprite : frames[static_cast<size_t>(pose.frame) % frames.size()];
}

void RunGhost::reflect(rt::Reflect<RunGhost>& r) { r.field("source", &RunGhost::source).field("look", &RunGhost::look); }

} // namespace Quillmoor
