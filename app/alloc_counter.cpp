// Global allocation counter: every heap allocation of the game binary passes through here, so the
// headless report can state how many happened during steady running frames.
#include <cstdlib>
#include <new>

#include "app/alloc_stats.h"

namespace {
// Per thread: the report counts the frame loop's own allocations, and the profile's save writer thread
// allocates at its own pace while the frames go on (a shared counter would also be a data race).
thread_local std::size_t allocationCount = 0;
}  // namespace

std::size_t AllocStats::Count() {
    return allocationCount;
}
bool AllocStats::Enabled() {
    return true;
}

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
