#pragma once
/// A pool of reusable objects: Get hands out a released element when there is one and makes a
/// new one only when the pool is empty, so steady use allocates nothing.
///
/// The pool owns every element it made and frees them when it goes; callers borrow them between
/// Get and Release. Releasing the element that was released last reports the mistake and keeps it
/// out of the pool a second time (it would otherwise be handed to two borrowers at once); a
/// repeated release of an element deeper in the pool is not looked for.
#include "rt/core/Log.hpp"

#include <functional>
#include <memory>
#include <vector>

template <class T>
class ObjectPool_Mobile {
public:
    using Action = std::function<void(T&)>;

private:
    /// The released elements, the last released on top.
    std::vector<T*> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;

public:
    /// Elements ever made by this pool.
    int countAll = 0;

    ObjectPool_Mobile(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool_Mobile(const ObjectPool_Mobile&) = delete;
    ObjectPool_Mobile& operator=(const ObjectPool_Mobile&) = delete;

    int countActive() const { return countAll - countInactive(); }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }

    T* Get() {
        T* element;
        if (!m_Stack.empty()) {
            element = m_Stack.back();
            m_Stack.pop_back();
        } else {
            owned_.push_back(std::make_unique<T>());
            element = owned_.back().get();
            ++countAll;
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    void Release(T* element) {
        if (!m_Stack.empty() && m_Stack.back() == element) {
            rt::log("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

private:
    std::vector<std::unique_ptr<T>> owned_;
};
