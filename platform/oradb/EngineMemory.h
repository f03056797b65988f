#pragma once

#include <cstddef>

struct sqlite3_mem_methods;

namespace oradb {

// Gives the SQLite library an allocator that keeps the blocks a statement
// run frees for the next run on the same thread.
//
// A series runs one small statement per interval, thousands in a row, and
// every run allocates and frees the same hundred-odd blocks: cursors, the
// pages of its ephemeral tables, sorter and window buffers (the system
// library is built without SQLite's own lookaside memory). Most of those are
// larger than what the C library keeps per thread, so each went through its
// general free lists, merging and splitting chunks. Here a freed block of up
// to 16 KiB goes to a per-thread list of its size class and the next
// allocation of that class takes it back; at most kCachedBytesPerThread stay
// cached per thread, the rest go back to the C library, as do larger blocks.
//
// Only effective before the library starts: returns false (and changes
// nothing) when SQLite was already in use in this process. Idempotent.
bool installEngineAllocator();

// Under AddressSanitizer the lists are off: every block SQLite frees goes
// straight back to the C library, as a block kept here for reuse would still
// be allocated in the sanitizer's eyes and a use of SQLite's memory after
// SQLite freed it would go unseen. (The engine's memory bound still holds.)
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kEngineBlockCache = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kEngineBlockCache = false;
#else
inline constexpr bool kEngineBlockCache = true;
#endif
#else
inline constexpr bool kEngineBlockCache = true;
#endif

// The process-wide settings SQLite takes only before it starts: this
// allocator and no memory statistics (a global lock on every allocation).
// Called before the first connection is opened, by the local driver and by
// whatever else opens one first (test fixtures), so that every connection of
// the process runs alike. Idempotent.
void prepareEngine();

// The allocator itself, as installEngineAllocator hands it to SQLite.
const sqlite3_mem_methods& engineAllocator();

// The bound on the engine's memory (every connection's pages, statements,
// sorters and temporary tables, cached blocks included): an allocation that
// would pass it fails, and the statement asking for it ends with SQLITE_NOMEM
// (ORA-04030). The largest need measured on a year of hourly snapshots is
// far below it (platform/oradb/README.md). Tests lower it.
inline constexpr std::size_t kEngineMemoryLimit = std::size_t{256} << 20;
void setEngineMemoryLimit(std::size_t bytes);
std::size_t engineMemoryLimit();
// Whether an allocation was refused for the bound since the last call.
bool takeEngineMemoryRefusal();

namespace engine_memory {

inline constexpr std::size_t kCachedBytesPerThread = 2u << 20;

// The class of a request of `bytes` and the usable size of its blocks; a
// class past the last means an exact block of its own (not cached).
int sizeClass(std::size_t bytes);
std::size_t classBytes(int sizeClass);
inline constexpr int kClasses = 89;

// Bytes held in the calling thread's lists.
std::size_t cachedBytes();
// Bytes the engine holds from the C library (in use and cached), and the
// most it held since the start or resetPeak().
std::size_t heldBytes();
std::size_t peakHeldBytes();
void resetPeak();

} // namespace engine_memory

} // namespace oradb
