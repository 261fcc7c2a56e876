#pragma once
// Copying object trees (template spawning) and the library of template prototypes.
#include "rt/core/SceneLoader.hpp"

#include <map>
#include <memory>
#include <string>

namespace rt {

/// Copies original and its children into scene under parent, with every component value;
/// references inside the copy are mapped into it. The copy wakes when the caller's batch closes
/// (or at once when there is none).
GameObject* cloneObject(GameObject& original, Scene& scene, GameObject* parent);

/// Template documents parsed once into dormant prototypes; one library per engine context
/// (Engine::templates), cleared at every boot. instance() is the active engine's.
class TemplateLibrary {
public:
    static TemplateLibrary& instance();
    /// The prototype of a template file (content-relative). Faults of the file are added to
    /// report every time it is asked for; nullptr when the file gives no object.
    GameObject* prototype(const std::string& file, LoadReport& report);
    /// Whether this file is being built right now (a field naming its own template).
    bool building(const std::string& file) const;
    void clear();

private:
    struct Entry {
        GameObject* root = nullptr;
        std::vector<LoadFault> faults;
    };
    std::unique_ptr<Scene> prototypes_;
    std::map<std::string, Entry> entries_;
    std::vector<std::string> building_; ///< files being built, to catch cycles
};

} // namespace rt
