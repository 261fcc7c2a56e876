#pragma once
/// Class-wide pools of lists, one per element type, for scratch lists that are needed for a
/// moment and then given back. A list comes back empty but keeps its capacity, so once the pool
/// is warm, filling a borrowed list to a size seen before allocates nothing.
#include "ui_effects/ObjectPool_Mobile.hpp"

#include <vector>

template <class T>
class ListPool_Mobile {
public:
    static std::vector<T>* Get() { return pool().Get(); }
    static void Release(std::vector<T>* toRelease) { pool().Release(toRelease); }

    /// The shared pool, made on first use; it lives for the program's run.
    static ObjectPool_Mobile<std::vector<T>>& pool() {
        static ObjectPool_Mobile<std::vector<T>> s_ListPool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return s_ListPool;
    }
};
