#pragma once
/// Safe references between scene objects and components.
///
/// Every GameObject and Component owns a lifeline; a Ref shares it. Destroying the target clears
/// the lifeline, so every Ref to it reads as null from then on. Using a null Ref through -> or *
/// raises MissingReference, naming the designer field the Ref sits in; the engine's call-point
/// guard turns that into one log line and ends only the call in progress.
#include <memory>
#include <stdexcept>
#include <string>

namespace rt {

class Object;

/// Raised when code uses a Ref whose target is missing or destroyed.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const char* field);
    const char* field() const { return field_; }

private:
    const char* field_;
};

/// Shared between an object and all Refs to it; cleared when the object is destroyed.
struct Lifeline {
    Object* target;
};

/// Base of GameObject and Component: anything a Ref can point at.
class Object {
public:
    Object() : lifeline_(std::make_shared<Lifeline>(Lifeline{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifeline_->target = nullptr; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

private:
    std::shared_ptr<Lifeline> lifeline_;
};

/// A handle to a T that reads as null once the T is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        lifeline_.reset();
        return *this;
    }
    /// Copying a Ref copies its target, never its field name.
    Ref(const Ref& other) : lifeline_(other.lifeline_) {}
    Ref& operator=(const Ref& other) {
        lifeline_ = other.lifeline_;
        return *this;
    }

    /// The target, or nullptr when missing or destroyed.
    T* get() const {
        return lifeline_ && lifeline_->target ? static_cast<T*>(lifeline_->target) : nullptr;
    }
    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    /// Names the designer field holding this Ref, for the missing-reference message.
    void setFieldName(const char* field) { field_ = field; }
    const char* fieldName() const { return field_; }

private:
    void reset(T* target) {
        if (target) {
            lifeline_ = static_cast<const Object*>(target)->lifeline();
        } else {
            lifeline_.reset();
        }
    }
    T* require() const {
        T* target = get();
        if (!target) throw MissingReference(field_);
        return target;
    }

    std::shared_ptr<Lifeline> lifeline_;
    const char* field_ = nullptr;
};

/// A partner that level data must supply: found returned as is, or MissingReference naming what
/// was looked for, so the call in progress ends with one log line instead of dereferencing null.
template <class T>
T* require(T* found, const char* what) {
    if (!found) throw MissingReference(what);
    return found;
}

} // namespace rt
