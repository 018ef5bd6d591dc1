#pragma once

// Turns the small pages of whole node blocks into huge pages, on a thread of its own: a block
// is populated with small pages when taken, so that the thread that builds a chart never waits
// while the system compacts memory for a huge page, and the collapser then asks the system to
// copy each queued block into one huge page (on a layout's walks over scattered nodes nearly
// every visit to a small page misses the address cache). The copy keeps the memory's contents
// and its users may read and write it meanwhile; where the system cannot collapse, the block
// simply stays on small pages. The owner of the blocks drops a block it frees; a collapse of a
// block freed while it was being collapsed fails or copies memory nobody reads, and the
// collapser never reads a block's memory itself.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kvx {

class CNodeBlockCollapser
{
public:
    /// On a thread of its own, started with the first block queued, or only when the owner
    /// calls CollapseNext (tests).
    enum class EMode { background, manual };

    /// Blocks of `blockBytes`, aligned to it.
    explicit CNodeBlockCollapser(std::size_t blockBytes, EMode mode = EMode::background);
    /// Stops the thread; blocks still queued stay on small pages.
    ~CNodeBlockCollapser();
    CNodeBlockCollapser(const CNodeBlockCollapser &) = delete;
    CNodeBlockCollapser &operator=(const CNodeBlockCollapser &) = delete;

    void Enqueue(void *block);
    /// Takes `block` out of the queue; the owner calls it before it frees the block.
    void Drop(const void *block);
    /// Collapses the oldest queued block on the calling thread; false when none is queued.
    bool CollapseNext();

    std::vector<const void *> Queued() const;
    /// Collapses the system carried out.
    std::size_t CollapsedCount() const;

private:
    void work();
    void collapseTaken(std::unique_lock<std::mutex> &guard);

    const std::size_t m_blockBytes;
    const EMode m_mode;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<void *> m_queue;
    std::size_t m_collapsed = 0;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace kvx
