#pragma once
/// Object templates: prepared objects that the game spawns copies of.
///
/// A template is a JSON document (content/templates/*.json) holding one object tree, or an
/// existing scene object. A document is parsed once into a dormant prototype that is never
/// stepped and lives for the program's run. Spawning copies every object and component value;
/// references inside the copy point into the copy, references outside it stay as they are.
#include "rt/core/Reflect.hpp"

#include <string>

namespace rt {

class Template {
public:
    Template() = default;
    /// A template document, by path relative to the content folder.
    explicit Template(std::string path) : path_(std::move(path)) {}
    /// An existing object used as the original.
    explicit Template(GameObject* original) : original_(original) {}

    bool empty() const { return path_.empty() && !original_; }
    const std::string& path() const { return path_; }
    /// The object copies are made of (loaded on first use), or nullptr when it cannot be had.
    GameObject* prototype() const;

private:
    std::string path_;
    Ref<GameObject> original_;
};

/// Spawns a copy of a template into the active scene at a world position and rotation.
/// The copy gets awake and onEnable at once and start before its first step.
/// Returns nullptr (with a log line) when the template is empty or broken.
GameObject* instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
GameObject* instantiate(const Template& original);
GameObject* instantiate(GameObject& original, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);

/// Written as {"template": "templates/x.json"} or as {"ref": "Path"} to a scene object.
template <>
struct FieldCodec<Template> {
    static std::string read(const Json& j, Template& out, LoadContext& ctx);
    static Json write(const Template& v);
    static void copy(Template& dst, const Template& src, LoadContext& ctx);
};

} // namespace rt
