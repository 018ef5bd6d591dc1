#pragma once

// Makes node blocks ahead on huge pages, on a thread of its own: each block is a mapping of its
// own, aligned to its size, asked for huge pages and populated on the maker's thread, so that
// when the system has to compact memory for a huge page it is that thread that waits, never
// the one that builds a chart. From the first Take on the maker keeps a few blocks ready (a
// process whose charts never grow past a block of each size maps none); a taker that finds
// none ready makes its block itself. A block it made goes back to the system with Release (a
// mapping of its own, so no other allocation ever faults into a huge-page region).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kvx {

class CNodeBlockMaker
{
public:
    /// On a thread of its own, started with the maker, or only when the owner calls MakeNext
    /// (tests).
    enum class EMode { background, manual };

    /// Blocks of `blockBytes`, aligned to it; `lead` of them kept ready.
    CNodeBlockMaker(std::size_t blockBytes, std::size_t lead, EMode mode = EMode::background);
    /// Stops the thread and gives back the blocks still ready.
    ~CNodeBlockMaker();
    CNodeBlockMaker(const CNodeBlockMaker &) = delete;
    CNodeBlockMaker &operator=(const CNodeBlockMaker &) = delete;

    /// The oldest block ready, its memory populated; nullptr when none is ready. The first
    /// call starts the making ahead.
    void *Take();
    /// Gives back a block Take handed out.
    void Release(void *block);
    /// Makes one block on the calling thread, when fewer than the lead are ready.
    bool MakeNext();

    std::vector<const void *> Ready() const;
    /// Blocks mapped and not yet given back, ready or taken.
    std::size_t MappedCount() const;

private:
    void work();
    void *makeBlock() const;

    const std::size_t m_blockBytes;
    const std::size_t m_lead;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<void *> m_ready;
    std::size_t m_mapped = 0;
    bool m_asked = false; ///< a block was asked for: the thread makes ahead from now on
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace kvx
