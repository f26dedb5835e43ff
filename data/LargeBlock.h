#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace plotwise {

// Allocator for the big point arrays of graph building. Blocks of 2 MiB and more are mapped on
// their own, aligned to 2 MiB and marked for huge pages: filling hundreds of megabytes of fresh
// memory page by page costs more than parsing the file, and huge pages take that cost away.
// Small blocks come from the ordinary heap.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;
    static constexpr std::size_t kHuge = std::size_t{2} << 20;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHuge) return std::allocator<T>().allocate(n);
        // Map one huge page more than needed and cut the ends off so the block starts aligned.
        const std::size_t length = RoundUp(bytes);
        void* raw = mmap(nullptr, length + kHuge, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) throw std::bad_alloc();
        auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + kHuge - 1) & ~(kHuge - 1);
        if (aligned > start) munmap(raw, aligned - start);
        const std::uintptr_t end = start + length + kHuge;
        if (end > aligned + length) {
            munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
        }
        madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kHuge) {
            std::allocator<T>().deallocate(p, n);
        } else {
            munmap(p, RoundUp(bytes));
        }
    }

    template <class U>
    bool operator==(const LargeBlockAllocator<U>&) const noexcept {
        return true;
    }

private:
    static std::size_t RoundUp(std::size_t bytes) { return (bytes + kHuge - 1) & ~(kHuge - 1); }
};

template <class T>
using LargeVector = std::vector<T, LargeBlockAllocator<T>>;

}  // namespace plotwise
