#pragma once

#include <cstddef>

namespace ui {

// Room for objects of one size, taken and given back one at a time, in
// chunks of many. A grid makes and drops tens of thousands of cells at once
// (a year's series): the general heap, left fragmented by the last such
// drop, serves them slowly, and this serves them from a free list. A chunk
// whose every block is given back goes back to the heap (one empty chunk is
// kept), so that a long grid's room is not held once it is gone.
//
// Not thread-safe: the cells of the widgets live on the UI thread.
class CellPool {
public:
    explicit CellPool(std::size_t blockSize, std::size_t blocksPerChunk = 512);
    ~CellPool();
    CellPool(const CellPool&) = delete;
    CellPool& operator=(const CellPool&) = delete;

    // Room for one object of at most blockSize bytes, aligned for any type.
    void* take();
    // Gives back room that take() gave.
    void give(void* p) noexcept;

    // Chunks held (in use or the one kept empty), for tests.
    std::size_t chunks() const { return m_chunks; }

private:
    struct Chunk;
    struct Free;
    Chunk* newChunk();
    void unlink(Chunk* c) noexcept;

    std::size_t m_slot;  // a block: the owner's address, then the object
    std::size_t m_perChunk;
    Chunk* m_open = nullptr; // chunks with free blocks
    Chunk* m_spare = nullptr; // an empty chunk kept for the next take
    std::size_t m_chunks = 0;
};

} // namespace ui
