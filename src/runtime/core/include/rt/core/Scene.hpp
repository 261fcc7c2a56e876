#pragma once
/// Scenes: the objects of one screen or level, stepped in scene order, and the lookups and
/// lifecycle operations components call.
///
/// Scene order is depth-first document order, components in their order on the object; objects
/// created later (spawned copies) come after. A scene's loaded objects all get awake and onEnable
/// before any start; start runs before a component's first step. Destruction is applied at the end
/// of the frame. Only objects active in the hierarchy are found by name, tag or type.
#include "rt/core/GameObject.hpp"
#include "rt/core/Reflect.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Scene {
public:
    /// A dormant scene (template prototypes) never wakes or steps its objects.
    Scene(std::string name, int buildIndex, bool dormant = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool dormant() const { return dormant_; }
    /// The document's "settings" block (per-scene values such as gravity or music).
    const Json& settings() const { return settings_; }
    void setSettings(Json settings) { settings_ = std::move(settings); }
    /// File the scene came from (for messages).
    const std::string& file() const { return file_; }
    void setFile(std::string file) { file_ = std::move(file); }

    /// Creates an object; it wakes when the scene does, or at once in a running scene.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    const std::vector<GameObject*>& roots() const { return roots_; }
    /// Every object, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Lookups over objects active in the hierarchy.
    /// By name, or by a path "Root/Child"; a leading '/' anchors at a root.
    GameObject* find(std::string_view nameOrPath) const;
    /// By path regardless of active state (scene loading, references).
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType() const;
    template <class T> std::vector<T*> findObjectsOfType() const;

    /// Marks an object (with its children) for destruction at the end of the frame, or after a
    /// delay in scaled seconds.
    void destroy(GameObject* object, float delaySeconds = 0.0f);
    void destroy(Component* component);

    // Engine side.
    /// Wakes every loaded object: awake and onEnable of all, before any start.
    void wake();
    /// While a batch is open (a copy being built), new objects wait to wake until it closes, so
    /// awake sees every field of the whole copy already set.
    void beginBatch();
    void endBatch();
    bool awake() const { return awake_; }
    /// Runs start for components that are due for it.
    void runPendingStarts();
    /// Calls update, fixedUpdate, lateUpdate or onGUI on every component that has it.
    void step(CallPoint point);
    /// Runs before each component's onGUI: the GUI pass installs it so that one component's
    /// drawing state does not carry into the next one's. Null removes it.
    static void setBeforeEachGui(void (*hook)());
    /// Applies destruction that is due.
    void flushDestroyed();

    /// Called by GameObject when it or a component is added, activated or deactivated.
    void componentAdded(Component& component);
    void objectActivated(GameObject& object);
    void componentEnabled(Component& component);

private:
    friend class GameObject;
    void destroyNow(const std::vector<GameObject*>& roots);
    void collectDestruction(GameObject* object, std::vector<GameObject*>& out);
    static int stepListIndex(CallPoint point);

    std::string name_;
    int buildIndex_;
    bool dormant_;
    bool awake_ = false;
    int batchDepth_ = 0;
    size_t batchFirstObject_ = 0;
    Json settings_ = Json::object();
    std::string file_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> stepLists_[4];
    std::vector<Ref<Component>> pendingStarts_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        float dueTime;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
};

template <class T>
T* Scene::findObjectOfType() const {
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        if (T* c = o->getComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy() || o->destroying()) continue;
        for (T* c : o->getComponents<T>()) out.push_back(c);
    }
    return out;
}

/// The scene being played.
Scene& activeScene();

// Shorthands on the active scene.
inline GameObject* find(std::string_view nameOrPath) { return activeScene().find(nameOrPath); }
inline GameObject* findWithTag(std::string_view tag) { return activeScene().findWithTag(tag); }
template <class T> T* findObjectOfType() { return activeScene().findObjectOfType<T>(); }
template <class T> std::vector<T*> findObjectsOfType() { return activeScene().findObjectsOfType<T>(); }
void destroy(GameObject* object, float delaySeconds = 0.0f);
void destroy(Component* component);

} // namespace rt
