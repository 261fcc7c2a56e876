#include "rt/render/Sprite.hpp"

#include "rt/core/Log.hpp"
#include "rt/core/FieldCodecs.hpp"
#include "rt/core/SceneLoader.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace rt {
namespace {
struct Catalog {
    std::map<std::string, std::shared_ptr<const SpriteData>, std::less<>> sprites;
    std::map<std::string, std::vector<std::string>, std::less<>> animations;
    std::set<std::string, std::less<>> reportedMissing;
    std::string assetDir;
};
Catalog& catalog() {
    static Catalog c;
    return c;
}

/// A trim box [x, y, w, h] of whole numbers inside the sprite's rectangle.
std::optional<std::array<int, 4>> readTrim(const Json& j, const SpriteData& s) {
    if (!j.is_array() || j.size() != 4) return std::nullopt;
    std::array<int64_t, 4> box{};
    for (size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer()) return std::nullopt;
        box[i] = j[i].get<int64_t>();
    }
    const bool inside = box[2] > 0 && box[3] > 0 && box[0] >= s.x && box[1] >= s.y &&
                        box[0] + box[2] <= int64_t{s.x} + s.w && box[1] + box[3] <= int64_t{s.y} + s.h;
    if (!inside) return std::nullopt;
    return std::array<int, 4>{static_cast<int>(box[0]), static_cast<int>(box[1]), static_cast<int>(box[2]),
                              static_cast<int>(box[3])};
}
}

Sprite Sprite::find(std::string_view name) {
    auto& c = catalog();
    if (auto it = c.sprites.find(name); it != c.sprites.end()) return Sprite(it->second);
    // insert reports whether the name is new, so each missing name is logged once. An empty
    // catalogue logs nothing, as every name would be missing.
    if (!c.sprites.empty() && c.reportedMissing.insert(std::string(name)).second) {
        log("sprite '" + std::string(name) + "' is not in the sprite catalogue");
    }
    return {};
}

const std::string& Sprite::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

namespace SpriteCatalog {

std::vector<std::string> load(const std::string& manifestFile) {
    LoadReport report;
    const Json manifest = SceneLoader::readJson(manifestFile, manifestFile, report);
    if (manifest.is_null()) return report.lines();
    auto& c = catalog();
    c.assetDir = std::filesystem::path(manifestFile).parent_path().string();
    const auto ppuField = manifest.find("pixelsPerUnit");
    const float ppu = ppuField != manifest.end() ? detail::finiteFloat(*ppuField).value_or(64.0f) : 64.0f;
    if (!manifest.contains("sprites") || !manifest["sprites"].is_object()) {
        report.addLine(manifestFile + ": expected \"sprites\": {name: {...}}");
        return report.lines();
    }
    for (auto it = manifest["sprites"].begin(); it != manifest["sprites"].end(); ++it) {
        const Json& s = it.value();
        auto data = std::make_shared<SpriteData>();
        data->name = it.key();
        data->pixelsPerUnit = ppu > 0.0f ? ppu : 64.0f;
        const bool good = s.is_object() && s.contains("atlas") && s["atlas"].is_string() && s.contains("rect") &&
                          s["rect"].is_array() && s["rect"].size() == 4;
        if (!good) {
            report.addLine(manifestFile + ": sprite '" + it.key() + "': expected {\"atlas\", \"rect\": [x, y, w, h]}");
            continue;
        }
        data->atlas = s["atlas"].get<std::string>();
        const Json& r = s["rect"];
        if (!r[0].is_number_integer() || !r[1].is_number_integer() || !r[2].is_number_integer() || !r[3].is_number_integer()) {
            report.addLine(manifestFile + ": sprite '" + it.key() + "': rect needs whole numbers");
            continue;
        }
        data->x = r[0].get<int>();
        data->y = r[1].get<int>();
        data->w = r[2].get<int>();
        data->h = r[3].get<int>();
        if (s.contains("pivot")) {
            float pivot[2] = {0.0f, 0.0f};
            if (detail::readFloats(s["pivot"], pivot, 2, 2).empty()) data->pivot = Vec2(pivot[0], pivot[1]);
        }
        if (const auto opaque = s.find("opaque"); opaque != s.end() && opaque->is_boolean()) data->opaque = opaque->get<bool>();
        if (const auto trim = s.find("trim"); trim != s.end()) {
            const auto box = readTrim(*trim, *data);
            if (!box) {
                report.addLine(manifestFile + ": sprite '" + it.key() + "': trim needs whole numbers [x, y, w, h] inside its rect");
            } else {
                data->visibleX = (*box)[0];
                data->visibleY = (*box)[1];
                data->visibleW = (*box)[2];
                data->visibleH = (*box)[3];
            }
        }
        c.sprites[it.key()] = std::move(data);
    }
    if (manifest.contains("animations") && manifest["animations"].is_object()) {
        for (auto it = manifest["animations"].begin(); it != manifest["animations"].end(); ++it) {
            std::vector<std::string> frames;
            if (it.value().is_array()) {
                for (const Json& f : it.value()) {
                    if (f.is_string()) frames.push_back(f.get<std::string>());
                }
            }
            c.animations[it.key()] = std::move(frames);
        }
    }
    return report.lines();
}

bool has(std::string_view name) {
    auto& c = catalog();
    return c.sprites.count(name) > 0 || c.animations.count(name) > 0;
}

std::vector<Sprite> animation(std::string_view name) {
    std::vector<Sprite> frames;
    auto& c = catalog();
    if (auto it = c.animations.find(name); it != c.animations.end()) {
        // An unknown frame gives an empty sprite and keeps its place, so the other frames hold
        // their positions.
        for (const auto& f : it->second) frames.push_back(Sprite::find(f));
    }
    return frames;
}

const std::string& assetDir() { return catalog().assetDir; }

// Also forgets the asset folder and which missing names were logged, so those can be logged again.
void clear() { catalog() = Catalog{}; }

} // namespace SpriteCatalog

std::string FieldCodec<Sprite>::read(const Json& j, Sprite& out, LoadContext&) {
    if (j.is_null()) {
        out = Sprite();
        return {};
    }
    if (!j.is_string()) return "a sprite name, got " + detail::describe(j);
    const auto name = j.get<std::string>();
    Sprite sprite = Sprite::find(name);
    // Without a catalogue (content checks before the art is built) names cannot be confirmed.
    if (sprite.empty() && !catalog().sprites.empty()) {
        return "a sprite from the sprite catalogue, got '" + name + "'";
    }
    out = sprite;
    return {};
}

// An empty sprite becomes null, which read turns back into an empty sprite.
Json FieldCodec<Sprite>::write(const Sprite& v) { return v.empty() ? Json() : Json(v.name()); }

} // namespace rt
