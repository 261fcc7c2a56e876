#pragma once
/// FieldCodec specialisations for the value types every component uses: numbers, bools, strings,
/// vectors and colours, enumerations, lists and references. Included by rt/core/Reflect.hpp.
#include "rt/core/GameObject.hpp"
#include "rt/core/Math.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace rt {

/// Specialise for an enumeration whose values run 0..N-1 to read and write it by name:
///     template <> struct EnumNames<BodyType> { static constexpr const char* names[] = {...}; };
template <class E>
struct EnumNames;

namespace detail {
std::string describe(const Json& j);
/// Whether j is a number with no fraction (3 and 3.0 alike, 1e40 too).
bool isWholeNumber(const Json& j);
/// A whole number that fits in 64 bits; nullopt for anything else, so a huge value is refused
/// instead of wrapping.
std::optional<int64_t> wholeNumber(const Json& j);
/// A number that a float holds without becoming infinite; nullopt for anything else.
std::optional<float> finiteFloat(const Json& j);
std::string readFloats(const Json& j, float* out, int minCount, int maxCount);
/// Object path written into documents and dumps, or null.
Json writeObjectRef(const GameObject* object, const Component* component);
/// Resolves {"ref": "Path"} (or null); the error names what was expected.
std::string resolveObjectRef(const Json& j, LoadContext& ctx, GameObject*& out);
/// The component on a copy that sits where original sits on its object.
Component* mapComponent(const Component* original, LoadContext& ctx);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_same_v<T, int> || std::is_same_v<T, float> ||
                                      std::is_same_v<T, bool> || std::is_same_v<T, std::string> ||
                                      std::is_same_v<T, uint32_t>>> {
    static std::string read(const Json& j, T& out, LoadContext&) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return "true or false, got " + detail::describe(j);
            out = j.get<bool>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return "a string, got " + detail::describe(j);
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) return "a number, got " + detail::describe(j);
            const auto v = detail::finiteFloat(j);
            if (!v) return "a number from -3.4e38 to 3.4e38, got " + detail::describe(j);
            out = *v;
        } else {
            if (!detail::isWholeNumber(j)) return "a whole number, got " + detail::describe(j);
            const auto v = detail::wholeNumber(j);
            if (std::is_same_v<T, int> && (!v || *v < INT32_MIN || *v > INT32_MAX)) return "a 32-bit whole number, got " + detail::describe(j);
            if (std::is_same_v<T, uint32_t> && (!v || *v < 0 || *v > UINT32_MAX)) return "a non-negative 32-bit whole number, got " + detail::describe(j);
            out = static_cast<T>(*v);
        }
        return {};
    }
    static Json write(const T& v) { return v; }
    static void copy(T& dst, const T& src, LoadContext&) { dst = src; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string read(const Json& j, V& out, LoadContext&) {
        float values[N];
        for (int i = 0; i < N; ++i) values[i] = out[i];
        // Vectors may leave out trailing components (a 2D position for a 3D vector, an opaque
        // colour without alpha).
        auto error = detail::readFloats(j, values, N == 4 ? 3 : 2, N);
        if (!error.empty()) return error;
        for (int i = 0; i < N; ++i) out[i] = values[i];
        return {};
    }
    static Json write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void copy(V& dst, const V& src, LoadContext&) { dst = src; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string read(const Json& j, E& out, LoadContext&) {
        const auto& names = EnumNames<E>::names;
        const int count = static_cast<int>(std::size(names));
        if (j.is_string()) {
            for (int i = 0; i < count; ++i) {
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<E>(i);
                    return {};
                }
            }
        } else if (const auto index = j.is_number_integer() ? detail::wholeNumber(j) : std::nullopt;
                   index && *index >= 0 && *index < count) {
            out = static_cast<E>(*index);
            return {};
        }
        std::string expected = "one of";
        for (int i = 0; i < count; ++i) expected += std::string(i ? ", " : " ") + names[i];
        return expected + "; got " + detail::describe(j);
    }
    static Json write(const E& v) {
        const int i = static_cast<int>(v);
        if (i >= 0 && i < static_cast<int>(std::size(EnumNames<E>::names))) return EnumNames<E>::names[i];
        return i;
    }
    static void copy(E& dst, const E& src, LoadContext&) { dst = src; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return "a list, got " + detail::describe(j);
        std::vector<T> values(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto error = FieldCodec<T>::read(j[i], values[i], ctx);
            if (!error.empty()) return "entry " + std::to_string(i) + ": " + error;
        }
        out = std::move(values);
        return {};
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldCodec<T>::write(x));
        return a;
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, LoadContext& ctx) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(dst[i], src[i], ctx);
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        GameObject* object = nullptr;
        auto error = detail::resolveObjectRef(j, ctx, object);
        if (!error.empty()) return error;
        if (!object) {
            out = nullptr;
            return {};
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else {
            T* component = object->getComponent<T>();
            if (!component) return "object '" + object->path() + "' to carry the component this field needs";
            out = component;
        }
        return {};
    }
    static Json write(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::writeObjectRef(v.get(), nullptr);
        } else {
            T* c = v.get();
            return detail::writeObjectRef(c ? &c->gameObject() : nullptr, c);
        }
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, GameObject>) {
            dst = ctx.mapClone(src.get());
        } else {
            dst = static_cast<T*>(detail::mapComponent(src.get(), ctx));
        }
    }
};

} // namespace rt
