#include "rt/core/Routine.hpp"

#include <array>
#include <new>

namespace rt::detail {
namespace {

// Frames are rounded up to 64 bytes; larger than the last class they go to the heap directly.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

// Routines run on the main thread; a list per thread keeps any other thread's frames apart.
thread_local std::array<FreeFrame*, kClasses> freeLists{};

std::size_t sizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}

void* allocateRoutineFrame(std::size_t size) {
    const std::size_t index = sizeClass(size);
    if (index >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = freeLists[index]) {
        freeLists[index] = frame->next;
        return frame;
    }
    return ::operator new((index + 1) * kGrain);
}

void freeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t index = sizeClass(size);
    if (index >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = freeLists[index];
    freeLists[index] = free;
}

} // namespace rt::detail
