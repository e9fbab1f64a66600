#include "CountingAllocator.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};
thread_local long threadAllocations = 0;

/// Call stacks of allocations, kept in fixed storage so recording one allocates nothing.
struct AllocationTrace {
    static constexpr int maxTraces = 4096;
    static constexpr int maxDepth = 16;
    void* frames[maxTraces][maxDepth];
    int depth[maxTraces];
    int frame[maxTraces];
    std::size_t size[maxTraces];
    int wanted = 0;
    std::atomic<int> recorded{0};
    std::atomic<bool> armed{false};
    int currentFrame = 0;
};
AllocationTrace trace;
// backtrace() may itself allocate on a thread's first use; it must not record itself.
thread_local bool insideTrace = false;

[[gnu::noinline]] void count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    if (!trace.armed.load(std::memory_order_relaxed) || insideTrace)
        return;
    const int slot = trace.recorded.fetch_add(1, std::memory_order_relaxed);
    if (slot >= trace.wanted)
        return;
    insideTrace = true;
    trace.depth[slot] = backtrace(trace.frames[slot], AllocationTrace::maxDepth);
    trace.frame[slot] = trace.currentFrame;
    trace.size[slot] = size;
    insideTrace = false;
}

}  // namespace

long allocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

long threadAllocationCount() {
    return threadAllocations;
}

void armAllocationTrace(int wanted) {
    trace.wanted = std::clamp(wanted, 0, AllocationTrace::maxTraces);
    if (trace.wanted == 0)
        return;
    // The first call loads the unwinder; done here, it stays out of what is measured.
    void* warmUp[1];
    backtrace(warmUp, 1);
    trace.recorded.store(0);
    trace.armed.store(true);
}

void setAllocationTraceFrame(int frame) {
    trace.currentFrame = frame;
}

void printAllocationTrace() {
    trace.armed.store(false);
    const int shown = std::min(trace.recorded.load(), trace.wanted);
    for (int i = 0; i < shown; ++i) {
        std::fprintf(stderr, "allocation %d: frame %d, %zu bytes\n", i, trace.frame[i],
                     trace.size[i]);
        // Skips count() and the allocating entry (malloc or operator new).
        backtrace_symbols_fd(trace.frames[i] + 2, std::max(0, trace.depth[i] - 2), 2);
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define MORVALEN_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVALEN_COUNT_MALLOC 0
#endif
#endif
#ifndef MORVALEN_COUNT_MALLOC
#define MORVALEN_COUNT_MALLOC 1
#endif

#if MORVALEN_COUNT_MALLOC
// glibc lets a program replace malloc by defining these four; its own entry points do the
// work. The sanitizers keep malloc for themselves, so there only operator new is counted.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    count(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    count(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    count(size);
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
}
#endif

namespace {
// Where malloc counts, operator new (which calls it) must not count a second time.
void countNew(std::size_t size) {
    if (!MORVALEN_COUNT_MALLOC)
        count(size);
}
}  // namespace

// Every plain form is replaced, so whatever a library allocates with one form it frees
// with ours.
void* operator new(std::size_t size) {
    countNew(size);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    countNew(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
// GCC sees the replaced pairs inlined and takes free() under delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
