#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace plotwise {

namespace large_block {
// Blocks of 2 MiB and more, mapped from the system; freed blocks are kept (up to 512 MiB) for
// the next build. nullptr when the system has no memory left. (No huge pages: right after
// another program gave its memory back, filling huge pages took twice as long as small ones.)
void* Allocate(std::size_t bytes);
void Release(void* p, std::size_t bytes) noexcept;
// Gives the pages of a block from Allocate(capacity) after its first used bytes back to the
// system, without moving anything: they read as zeros when written again.
void ReleaseUnused(void* block, std::size_t used, std::size_t capacity) noexcept;
// Makes the pages of [from, from + bytes) present in one call, where writing them one at a
// time would fault on each. Does nothing where the system cannot.
void Prefault(void* from, std::size_t bytes) noexcept;
}  // namespace large_block

// Allocator for the big point arrays of graph building. Filling hundreds of megabytes of fresh
// memory costs as much as parsing the file: large blocks are kept and reused by the next build.
// Small blocks come from the ordinary heap.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    static constexpr std::size_t kLarge = std::size_t{2} << 20;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge) return std::allocator<T>().allocate(n);
        void* p = large_block::Allocate(bytes);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLarge) {
            std::allocator<T>().deallocate(p, n);
        } else {
            large_block::Release(p, bytes);
        }
    }

    // resize() leaves new elements of trivial types uninitialised: graph building writes every
    // point it keeps, and zeroing hundreds of megabytes first would cost as much as the writing.
    template <class U>
    void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

// Gives back what an estimate left unused when it is a sizeable part of the vector: a large
// block keeps its place and returns the pages past the elements (a copy into a smaller block
// would take as much fresh memory again), a small vector shrinks.
template <class T>
void TrimUnused(LargeVector<T>& v) {
    const std::size_t n = v.size();
    if (v.capacity() <= n + n / 8 + 1024) return;
    const std::size_t capacity = v.capacity() * sizeof(T);
    if (capacity >= LargeBlockAllocator<T>::kLarge) {
        large_block::ReleaseUnused(v.data(), n * sizeof(T), capacity);
    } else {
        v.shrink_to_fit();
    }
}

}  // namespace plotwise
