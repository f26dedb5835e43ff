/*
 * Hands out anonymous private mappings in steps of kGrain and keeps freed ones in one
 * process-wide, mutex-guarded cache of at most kCacheLimit bytes. Allocate first takes a cached
 * block that fits, trimming its tail, and maps fresh memory only when none fits; Release puts a
 * block back while the cache stays under its limit and unmaps it otherwise. Both round sizes with
 * RoundUp, so the length Release records matches the mapping Allocate made for the same byte
 * count. ReleaseUnused and Prefault only advise the kernel about pages and keep the mapping in
 * place.
 */
#include "base/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace plotwise::large_block {
namespace {

constexpr std::size_t kGrain = std::size_t{2} << 20;  // blocks come in steps of 2 MiB
constexpr std::uintptr_t kPage = 4096;
// Freed blocks kept for the next graph building: a rebuild then finds its memory already
// mapped instead of waiting for hundreds of megabytes of fresh pages.
constexpr std::size_t kCacheLimit = std::size_t{512} << 20;

struct Cache {
    std::mutex mutex;
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::size_t bytes = 0;
};

// A function-local static: built on first use and shared by every thread, which is why each access
// takes its mutex.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Gives nullptr instead of MAP_FAILED, so callers test a single value.
void* Map(std::size_t length) {
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

// The mask works only because kGrain is a power of two: 3 MiB gives 4 MiB, 4 MiB stays 4 MiB.
std::size_t RoundUp(std::size_t bytes) {
    return (bytes + kGrain - 1) & ~(kGrain - 1);
}

void ReleaseUnused(void* block, std::size_t used, std::size_t capacity) noexcept {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // from is the first page boundary after the used bytes: with used = 5000 it lies 8192 bytes
    // past start, so the partly used page stays.
    const std::uintptr_t from = (start + used + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = start + RoundUp(capacity);  // the whole mapping
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void Prefault(void* from, std::size_t bytes) noexcept {
#if defined(MADV_POPULATE_WRITE)
    // Rounded down because madvise needs a page-aligned address; the end needs no rounding.
    const auto start = reinterpret_cast<std::uintptr_t>(from) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(from) + bytes;
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)bytes;
#endif
}

void* Allocate(std::size_t bytes) {
    const std::size_t length = RoundUp(bytes);
    {
        Cache& c = TheCache();
        std::lock_guard lock(c.mutex);
        // The smallest cached block that fits and wastes at most half of itself.
        std::size_t best = c.blocks.size();
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            const std::size_t have = c.blocks[i].second;
            if (have >= length && have <= 2 * length &&
                (best == c.blocks.size() || have < c.blocks[best].second)) {
                best = i;
            }
        }
        if (best < c.blocks.size()) {
            void* p = c.blocks[best].first;
            const std::size_t have = c.blocks[best].second;
            // The surplus tail is unmapped so the block is exactly length bytes, the size Release
            // will compute; 6 MiB taken for 4 MiB frees 2 MiB.
            if (have > length) munmap(static_cast<char*>(p) + length, have - length);
            c.bytes -= have;
            c.blocks.erase(c.blocks.begin() + static_cast<std::ptrdiff_t>(best));
            return p;
        }
    }
    // Mapping happens after the lock is released, so other threads are not held up by the system
    // call.
    return Map(length);
}

void Release(void* p, std::size_t bytes) noexcept {
    const std::size_t length = RoundUp(bytes);
    Cache& c = TheCache();
    std::lock_guard lock(c.mutex);
    // A block that would push the cache past its limit is unmapped at once.
    if (c.bytes + length <= kCacheLimit) {
        c.blocks.emplace_back(p, length);
        c.bytes += length;
        return;
    }
    munmap(p, length);
}

}  // namespace plotwise::large_block
