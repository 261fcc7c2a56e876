#pragma once
/// Sprites: named pictures cut from the generated atlases (assets/sprites.json).
///
/// A Sprite is a cheap handle; an empty one draws nothing. Fields of type Sprite are written in
/// documents as the sprite's name ("player/skin0/run/3"), or null.
#include "rt/core/Reflect.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rt {

struct SpriteData {
    std::string name;
    std::string atlas;     ///< atlas file name, relative to the asset folder
    int x = 0, y = 0, w = 0, h = 0; ///< rectangle in the atlas, pixels, y down
    Vec2 pivot{0.5f, 0.5f}; ///< 0..1 from the bottom-left of the rectangle
    float pixelsPerUnit = 64.0f;
    /// Every texel a filtered draw of it reaches is fully opaque: it hides what lies behind it.
    bool opaque = false;
    /// The box in the atlas (pixels, y down, inside the rectangle) outside which every texel a
    /// filtered draw reaches is fully transparent; zero size: the whole rectangle.
    int visibleX = 0, visibleY = 0, visibleW = 0, visibleH = 0;
    /// Size in world units.
    Vec2 size() const { return Vec2(w, h) / pixelsPerUnit; }
};

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}
    /// The sprite with this name, or an empty one (the catalogue logs unknown names once).
    static Sprite find(std::string_view name);

    bool empty() const { return !data_; }
    explicit operator bool() const { return !empty(); }
    const SpriteData* data() const { return data_.get(); }
    const std::string& name() const;
    bool operator==(const Sprite& other) const { return data_ == other.data_; }

private:
    std::shared_ptr<const SpriteData> data_;
};

namespace SpriteCatalog {
/// Loads a manifest {"pixelsPerUnit", "sprites": {name: {"atlas", "rect", "pivot", "opaque", "trim"}},
/// "animations": {name: [frame names]}}; returns the faults found.
std::vector<std::string> load(const std::string& manifestFile);
/// Whether a sprite or an animation of this name exists.
bool has(std::string_view name);
/// Frames of a named animation (empty when unknown).
std::vector<Sprite> animation(std::string_view name);
/// Folder holding the atlases.
const std::string& assetDir();
void clear();
}

template <>
struct FieldCodec<Sprite> {
    static std::string read(const Json& j, Sprite& out, LoadContext&);
    static Json write(const Sprite& v);
    static void copy(Sprite& dst, const Sprite& src, LoadContext&) { dst = src; }
};

} // namespace rt
