#pragma once
// Counts the heap allocations made through operator new on this thread while one is alive: the
// test binary replaces the global operator new to keep the count.
#include <cstddef>

namespace test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    /// Allocations since construction.
    std::size_t count() const;

private:
    std::size_t start_;
};

} // namespace test
