#include "EngineMemory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

namespace oradb {
namespace engine_memory {

// Classes: 16-byte steps to 1 KiB (1-64), 256-byte steps to 4 KiB (65-76),
// 1 KiB steps to 16 KiB (77-88).
int sizeClass(std::size_t bytes)
{
    if (bytes <= 1024)
        return bytes == 0 ? 1 : static_cast<int>((bytes + 15) / 16);
    if (bytes <= 4096)
        return 64 + static_cast<int>((bytes - 1024 + 255) / 256);
    if (bytes <= 16384)
        return 76 + static_cast<int>((bytes - 4096 + 1023) / 1024);
    return kClasses;
}

std::size_t classBytes(int c)
{
    if (c <= 64)
        return static_cast<std::size_t>(c) * 16;
    if (c <= 76)
        return 1024 + static_cast<std::size_t>(c - 64) * 256;
    return 4096 + static_cast<std::size_t>(c - 76) * 1024;
}

} // namespace engine_memory

namespace {

using namespace engine_memory;

// Every block starts with this header; the caller's memory follows it, so it
// keeps malloc's 16-byte alignment.
struct alignas(16) Header {
    std::int64_t sizeClass; // kClasses: an exact block of `bytes`
    std::int64_t bytes;
};

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that it stays usable while a thread ends: a block freed
// after the drain below goes straight back to the C library.
struct Cache {
    FreeBlock* lists[kClasses] = {};
    std::size_t cachedBytes = 0;
    bool drained = false;
};

thread_local Cache t_cache;

// What the engine holds from the C library, in use or cached, across every
// thread and connection; counted where a block is taken from or given back
// to the C library, so that a block reused from a thread's lists costs
// nothing more.
std::atomic<std::size_t> g_held{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_limit{kEngineMemoryLimit};
std::atomic<bool> g_refused{false};

void* takeFromLibrary(std::size_t bytes)
{
    const std::size_t held = g_held.load(std::memory_order_relaxed);
    if (held + bytes > g_limit.load(std::memory_order_relaxed)) {
        g_refused.store(true, std::memory_order_relaxed);
        return nullptr; // SQLITE_NOMEM: the statement ends, the connection stays usable
    }
    void* p = std::malloc(bytes);
    if (!p)
        return nullptr;
    const std::size_t now = g_held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void giveToLibrary(void* p, std::size_t bytes)
{
    g_held.fetch_sub(bytes, std::memory_order_relaxed);
    std::free(p);
}

// Hands the cached blocks of an ending thread back to the C library.
struct Drain {
    bool armed = true;
    ~Drain()
    {
        Cache& cache = t_cache;
        for (FreeBlock*& list : cache.lists)
            while (FreeBlock* block = list) {
                list = block->next;
                Header* h = reinterpret_cast<Header*>(block) - 1;
                giveToLibrary(h, sizeof(Header) + classBytes(static_cast<int>(h->sizeClass)));
            }
        cache.cachedBytes = 0;
        cache.drained = true;
    }
};

thread_local Drain t_drain;

Header* headerOf(void* p) { return static_cast<Header*>(p) - 1; }

std::size_t usableBytes(const Header* h)
{
    return h->sizeClass < kClasses ? classBytes(static_cast<int>(h->sizeClass)) : static_cast<std::size_t>(h->bytes);
}

void* allocate(int n)
{
    const std::size_t bytes = n < 0 ? 0 : static_cast<std::size_t>(n);
    const int c = sizeClass(bytes);
    if (c < kClasses) {
        Cache& cache = t_cache;
        if (FreeBlock* block = cache.lists[c]) {
            cache.lists[c] = block->next;
            cache.cachedBytes -= classBytes(c);
            return block;
        }
    }
    const std::size_t usable = c < kClasses ? classBytes(c) : bytes;
    auto* h = static_cast<Header*>(takeFromLibrary(sizeof(Header) + usable));
    if (!h)
        return nullptr;
    h->sizeClass = c;
    h->bytes = static_cast<std::int64_t>(usable);
    return h + 1;
}

void release(void* p)
{
    if (!p)
        return;
    Header* h = headerOf(p);
    if (kEngineBlockCache && h->sizeClass < kClasses) {
        Cache& cache = t_cache;
        const std::size_t usable = classBytes(static_cast<int>(h->sizeClass));
        // Reading t_drain constructs it on the thread's first cached block,
        // which registers the drain for the thread's end.
        if (!cache.drained && t_drain.armed && cache.cachedBytes + usable <= kCachedBytesPerThread) {
            auto* block = static_cast<FreeBlock*>(p);
            block->next = cache.lists[h->sizeClass];
            cache.lists[h->sizeClass] = block;
            cache.cachedBytes += usable;
            return;
        }
    }
    giveToLibrary(h, sizeof(Header) + usableBytes(h));
}

void* resize(void* p, int n)
{
    if (!p)
        return allocate(n);
    const Header* h = headerOf(p);
    const std::size_t old = usableBytes(h);
    const std::size_t bytes = n < 0 ? 0 : static_cast<std::size_t>(n);
    if (h->sizeClass < kClasses && sizeClass(bytes) == h->sizeClass)
        return p;
    void* q = allocate(n);
    if (!q)
        return nullptr; // the old block stays the caller's, as realloc leaves it
    std::memcpy(q, p, old < bytes ? old : bytes);
    release(p);
    return q;
}

int blockSize(void* p) { return p ? static_cast<int>(usableBytes(headerOf(p))) : 0; }

int roundUp(int n)
{
    const std::size_t bytes = n < 0 ? 0 : static_cast<std::size_t>(n);
    const int c = sizeClass(bytes);
    return c < kClasses ? static_cast<int>(classBytes(c)) : (n + 7) & ~7;
}

int noInit(void*) { return SQLITE_OK; }
void noShutdown(void*) {}

} // namespace

std::size_t engine_memory::cachedBytes() { return t_cache.cachedBytes; }
std::size_t engine_memory::heldBytes() { return g_held.load(std::memory_order_relaxed); }
std::size_t engine_memory::peakHeldBytes() { return g_peak.load(std::memory_order_relaxed); }
void engine_memory::resetPeak() { g_peak.store(g_held.load(std::memory_order_relaxed), std::memory_order_relaxed); }

void setEngineMemoryLimit(std::size_t bytes) { g_limit.store(bytes, std::memory_order_relaxed); }
std::size_t engineMemoryLimit() { return g_limit.load(std::memory_order_relaxed); }
bool takeEngineMemoryRefusal() { return g_refused.exchange(false, std::memory_order_relaxed); }

const sqlite3_mem_methods& engineAllocator()
{
    static const sqlite3_mem_methods methods{allocate, release, resize, blockSize, roundUp, noInit, noShutdown, nullptr};
    return methods;
}

bool installEngineAllocator()
{
    static const bool installed = sqlite3_config(SQLITE_CONFIG_MALLOC, &engineAllocator()) == SQLITE_OK;
    return installed;
}

void prepareEngine()
{
    static const bool prepared = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        installEngineAllocator();
        return true;
    }();
    (void)prepared;
}

} // namespace oradb
