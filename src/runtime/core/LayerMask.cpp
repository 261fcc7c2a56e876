/*
 * Maps layer names to numbers 0..31 and turns layer masks into JSON and back. The names sit in one
 * shared list of 32 that Engine::boot() fills, and it must be filled before masks that use names
 * are read.
 */
#include "rt/core/LayerMask.hpp"

namespace rt {
namespace Layers {
namespace {
// A static inside a function is built on first use, so it is ready even for code that runs before
// main().
std::vector<std::string>& names() {
    static std::vector<std::string> list(32);
    return list;
}
}

int byName(std::string_view name) {
    const auto& list = names();
    for (size_t i = 0; i < list.size(); ++i) {
        // Unnamed layers are skipped, so an empty name gives -1 and not the first unnamed layer.
        if (!list[i].empty() && list[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& name(int layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names()[layer] : none;
}

void setNames(std::vector<std::string> list) {
    // Keeps the length at 32, which name() relies on when it indexes the list.
    list.resize(32);
    names() = std::move(list);
}
} // namespace Layers

std::string FieldCodec<LayerMask>::read(const Json& j, LayerMask& out, LoadContext&) {
    if (j.is_number_integer()) {
        const auto bits = detail::wholeNumber(j);
        // Accepts signed and unsigned spellings of the same bits: -1 and 4294967295 both select
        // all 32 layers.
        if (!bits || *bits < INT32_MIN || *bits > UINT32_MAX) return "a 32-bit layer mask, got " + detail::describe(j);
        out.bits = static_cast<uint32_t>(*bits);
        return {};
    }
    if (!j.is_array()) return "a list of layer names or numbers, got " + detail::describe(j);
    LayerMask mask;
    for (const auto& entry : j) {
        int layer = -1;
        if (entry.is_string()) {
            layer = Layers::byName(entry.get<std::string>());
            if (layer < 0) return "a layer name from project.json, got " + detail::describe(entry);
        } else if (entry.is_number_integer()) {
            const auto index = detail::wholeNumber(entry);
            if (!index || *index < 0 || *index > 31) return "a layer number 0..31, got " + detail::describe(entry);
            layer = int(*index);
        } else {
            return "a layer name or number, got " + detail::describe(entry);
        }
        // Layers 0 and 3 give 1 | 8 = 9; naming a layer twice changes nothing.
        mask.bits |= 1u << layer;
    }
    out = mask;
    return {};
}

Json FieldCodec<LayerMask>::write(const LayerMask& v) {
    Json list = Json::array();
    for (int i = 0; i < 32; ++i) {
        if (!v.contains(i)) continue;
        const auto& n = Layers::name(i);
        // An unnamed layer is written as its number, which read() accepts beside names.
        if (n.empty()) list.push_back(i); else list.push_back(n);
    }
    return list;
}

} // namespace rt
