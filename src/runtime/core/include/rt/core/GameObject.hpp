#pragma once
/// Scene objects: name, tag, layer, active state, hierarchy, components and placement.
///
/// A GameObject belongs to one Scene, which owns it. Its placement is stored locally (relative to
/// its parent) as position, rotation and scale; world values are derived on demand through the
/// parent chain. Rotation is a quaternion, read and written as Euler degrees where components
/// want that.
#include "rt/core/Component.hpp"
#include "rt/core/Math.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Scene;
struct TypeInfo;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    // Identity.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    Scene& scene() const { return *scene_; }
    /// Slash-separated names from the root, e.g. "Player/PlayerGraphics".
    std::string path() const;

    // Active state.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// Marked for destruction at the end of this frame.
    bool destroying() const { return destroying_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Child by name, or by a slash-separated path of names below this object.
    GameObject* findChild(std::string_view path) const;
    /// Re-parents; the world position, rotation and scale stay where they are.
    /// nullptr makes this a root object. Refuses to make an object its own descendant.
    void setParent(GameObject* parent);
    bool isDescendantOf(const GameObject* ancestor) const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren() const;
    template <class T> T* getComponentInParent() const;
    template <class T> std::vector<T*> getComponents() const;
    /// Adds a component of a registered or unregistered class, constructed in place.
    template <class T> T* addComponent();
    /// Adds a component made elsewhere (scene loading, registry factories).
    Component* addComponent(std::unique_ptr<Component> component, const TypeInfo* type,
                            uint32_t callPointMask);

    // Placement, local to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& position);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& rotation);
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(fromEuler(degrees)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& scale);

    // Placement in the world.
    Vec3 position() const;
    void setPosition(const Vec3& position);
    Quat rotation() const;
    void setRotation(const Quat& rotation);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }
    /// Product of the scales up the hierarchy (rotation ignored, as for a 2D scene).
    Vec3 lossyScale() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;
    /// Local to world, as a 4x4 matrix.
    glm::mat4 localToWorld() const;

    void translate(const Vec3& delta) { setPosition(position() + delta); }
    /// Rotates by Euler degrees about the object's own axes.
    void rotate(const Vec3& degrees) { setLocalRotation(localRotation_ * fromEuler(degrees)); }
    /// Steps the world position toward target by at most maxDistance.
    void moveTowards(const Vec3& target, float maxDistance);
    /// Turns so that forward looks along direction (world space).
    void lookAlong(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));

    /// Counts placement changes made by code, so physics knows which bodies to move.
    uint32_t placementVersion() const { return placementVersion_; }

private:
    friend class Scene;

    void markMoved();
    void refreshActiveInHierarchy(bool notify);
    /// The cached world placement, emptied when the placement version has moved on (every
    /// move of the object or of an ancestor moves it on).
    struct WorldPlacement {
        enum Part : uint8_t { Matrix = 1, Rotation = 2, Scale = 4 };
        uint32_t version = 0;
        uint8_t parts = 0;
        glm::mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    WorldPlacement& worldPlacement() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool awoken_ = false;
    bool finalized_ = false; ///< onDestroy has run; freed at the end of this flush
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    uint32_t placementVersion_ = 0;
    mutable WorldPlacement world_;
};

const TypeInfo* findTypeInfo(const std::type_info& type);

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) out.push_back(typed);
    }
    return out;
}

template <class T>
T* GameObject::getComponentInChildren() const {
    if (T* own = getComponent<T>()) return own;
    for (GameObject* child : children_) {
        if (T* found = child->getComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* found = o->getComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::addComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    addComponent(std::move(component), findTypeInfo(typeid(T)), callPointMask<T>());
    return raw;
}

} // namespace rt
