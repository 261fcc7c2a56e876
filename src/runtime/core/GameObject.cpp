#include "rt/core/GameObject.hpp"

#include "rt/core/Log.hpp"
#include "rt/core/Reflect.hpp"
#include "rt/core/Scene.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace rt {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// A number outside 0..31 falls back to layer 0.
void GameObject::setLayer(int layer) { layer_ = layer >= 0 && layer < 32 ? layer : 0; }

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy(true);
}

// An object is active when its own flag is set and its parent is active. If the result hasn't
// changed, the children's can't have either, so the walk stops there. The scene hears of a parent
// before its children.
void GameObject::refreshActiveInHierarchy(bool notify) {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (notify) scene_->objectActivated(*this);
    // awake and onEnable may add, move or re-parent children: walk the children as they were,
    // skipping any that left meanwhile (those that joined took their state as they joined).
    const std::vector<GameObject*> children = children_;
    for (GameObject* child : children) {
        if (child->parent_ == this) child->refreshActiveInHierarchy(notify);
    }
}

// Takes one name per slash: "Arm/Hand" finds the child Arm, then Hand below it. The first child
// with a matching name wins and later namesakes aren't tried; an empty path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : at->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// An object doesn't count as its own descendant, so setParent() tests for that case separately.
bool GameObject::isDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isDescendantOf(this))) {
        log("'" + path() + "' cannot become a child of its own descendant '" + parent->path() + "'");
        return;
    }
    if (parent && &parent->scene() != scene_) {
        log("'" + path() + "' cannot be parented to an object of another scene");
        return;
    }
    // Read before the links change, since these values depend on the old parent; they are put back
    // below so that the object stays where it is in the world.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(oldSiblings, this);
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_->roots_).push_back(this);

    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
        // World scale 2 under a parent of scale 4 becomes 0.5. On an axis where the parent's scale
        // is zero, the world value is kept instead of dividing.
        localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
    // Comes after the placement, so callbacks that run on activation find the object where it
    // belongs.
    refreshActiveInHierarchy(true);
    markMoved();
}

// Takes ownership and returns a plain pointer that stays good when the list grows. Owner, type,
// mask and named references are filled in before the scene is told, because the scene may use them
// at once.
Component* GameObject::addComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                                    uint32_t mask) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->type_ = type;
    raw->mask_ = mask;
    if (type) {
        for (const auto& field : type->fields) {
            if (field.nameRef) field.nameRef(*raw);
        }
    }
    components_.push_back(std::move(component));
    scene_->componentAdded(*raw);
    return raw;
}

// The children's world placement moves with the parent, so their versions must rise as well.
void GameObject::markMoved() {
    ++placementVersion_;
    for (GameObject* child : children_) child->markMoved();
}

void GameObject::setLocalPosition(const Vec3& position) {
    localPosition_ = position;
    markMoved();
}

void GameObject::setLocalRotation(const Quat& rotation) {
    // Normalised so that rounding from repeated products doesn't build up.
    localRotation_ = glm::normalize(rotation);
    markMoved();
}

void GameObject::setLocalScale(const Vec3& scale) {
    localScale_ = scale;
    markMoved();
}

GameObject::WorldPlacement& GameObject::worldPlacement() const {
    if (world_.version != placementVersion_) {
        world_.version = placementVersion_;
        world_.parts = 0;
    }
    return world_;
}

// Sprites, colliders and scripts ask for world placements many times a frame; each is worked out
// up the hierarchy once per placement version.
glm::mat4 GameObject::localToWorld() const {
    WorldPlacement& cache = worldPlacement();
    if (!(cache.parts & WorldPlacement::Matrix)) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        cache.matrix = parent_ ? parent_->localToWorld() * local : local;
        cache.parts |= WorldPlacement::Matrix;
    }
    return cache.matrix;
}

Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return Vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f));
}

void GameObject::setPosition(const Vec3& position) {
    if (!parent_) {
        setLocalPosition(position);
        return;
    }
    const glm::mat4 parentMatrix = parent_->localToWorld();
    if (glm::determinant(parentMatrix) == 0.0f) {
        // A parent scaled to zero has no inverse; keep the offset from its origin instead.
        setLocalPosition(position - parent_->position());
        return;
    }
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    setLocalPosition(Vec3(glm::inverse(parentMatrix) * glm::vec4(position, 1.0f)));
}

Quat GameObject::rotation() const {
    if (!parent_) return localRotation_;
    WorldPlacement& cache = worldPlacement();
    if (!(cache.parts & WorldPlacement::Rotation)) {
        cache.rotation = glm::normalize(parent_->rotation() * localRotation_);
        cache.parts |= WorldPlacement::Rotation;
    }
    return cache.rotation;
}

// Undoes the product in rotation(): the parent's inverse on the left leaves just the local part.
void GameObject::setRotation(const Quat& rotation) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 GameObject::lossyScale() const {
    if (!parent_) return localScale_;
    WorldPlacement& cache = worldPlacement();
    if (!(cache.parts & WorldPlacement::Scale)) {
        cache.scale = parent_->lossyScale() * localScale_;
        cache.parts |= WorldPlacement::Scale;
    }
    return cache.scale;
}

Vec3 GameObject::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 GameObject::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 GameObject::forward() const { return rotation() * Vec3(0, 0, 1); }

void GameObject::moveTowards(const Vec3& target, float maxDistance) {
    setPosition(rt::moveTowards(position(), target, maxDistance));
}

void GameObject::lookAlong(const Vec3& direction, const Vec3& up) {
    // Without a direction the rotation stays; lookRotation() would return the identity and turn
    // the object back.
    if (length(direction) == 0.0f) return;
    setRotation(lookRotation(direction, up));
}

} // namespace rt
