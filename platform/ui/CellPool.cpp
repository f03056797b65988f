#include "CellPool.h"

#include <cstdlib>
#include <new>

namespace ui {
namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);

constexpr std::size_t roundUp(std::size_t n)
{
    return (n + kAlign - 1) / kAlign * kAlign;
}

} // namespace

struct CellPool::Free {
    Free* next;
};

// A chunk's blocks follow its header. Each block starts with its chunk's
// address (written when the block is first handed out), then the object.
struct CellPool::Chunk {
    Chunk* prev = nullptr; // in the list of chunks with free blocks
    Chunk* next = nullptr;
    bool open = false;     // in that list
    Free* free = nullptr;  // blocks given back
    std::size_t used = 0;  // blocks handed out at least once
    std::size_t live = 0;  // blocks handed out now

    char* blocks() { return reinterpret_cast<char*>(this) + roundUp(sizeof(Chunk)); }
};

CellPool::CellPool(std::size_t blockSize, std::size_t blocksPerChunk)
    : m_slot(roundUp(sizeof(Chunk*)) + roundUp(blockSize)), m_perChunk(blocksPerChunk == 0 ? 1 : blocksPerChunk)
{
}

CellPool::~CellPool()
{
    // Only empty chunks are known here; a pool is destroyed with nothing taken.
    while (m_open) {
        Chunk* c = m_open;
        unlink(c);
        std::free(c);
    }
    std::free(m_spare);
}

CellPool::Chunk* CellPool::newChunk()
{
    void* room = std::malloc(roundUp(sizeof(Chunk)) + m_perChunk * m_slot);
    if (!room)
        throw std::bad_alloc();
    ++m_chunks;
    return new (room) Chunk;
}

void CellPool::unlink(Chunk* c) noexcept
{
    if (c->prev)
        c->prev->next = c->next;
    else
        m_open = c->next;
    if (c->next)
        c->next->prev = c->prev;
    c->prev = c->next = nullptr;
    c->open = false;
}

void* CellPool::take()
{
    Chunk* c = m_open;
    if (!c) {
        c = m_spare ? m_spare : newChunk();
        m_spare = nullptr;
        c->next = m_open;
        if (m_open)
            m_open->prev = c;
        m_open = c;
        c->open = true;
    }
    void* object;
    if (c->free) {
        object = c->free;
        c->free = c->free->next;
    } else {
        char* block = c->blocks() + c->used++ * m_slot;
        *reinterpret_cast<Chunk**>(block) = c;
        object = block + roundUp(sizeof(Chunk*));
    }
    ++c->live;
    if (!c->free && c->used == m_perChunk)
        unlink(c);
    return object;
}

void CellPool::give(void* p) noexcept
{
    if (!p)
        return;
    Chunk* c = *reinterpret_cast<Chunk**>(static_cast<char*>(p) - roundUp(sizeof(Chunk*)));
    if (--c->live == 0) {
        if (c->open)
            unlink(c);
        if (m_spare) {
            --m_chunks;
            std::free(c);
        } else {
            c->free = nullptr;
            c->used = 0;
            m_spare = c;
        }
        return;
    }
    auto* f = static_cast<Free*>(p);
    f->next = c->free;
    c->free = f;
    if (!c->open) {
        c->next = m_open;
        if (m_open)
            m_open->prev = c;
        m_open = c;
        c->open = true;
    }
}

} // namespace ui
