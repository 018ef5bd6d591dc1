#include "Tessarin/NodeBlockCollapser_p.h"

#include <sys/mman.h>

#include <algorithm>

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

namespace kvx {

CNodeBlockCollapser::CNodeBlockCollapser(std::size_t blockBytes, EMode mode)
    : m_blockBytes(blockBytes)
    , m_mode(mode)
{}

CNodeBlockCollapser::~CNodeBlockCollapser()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void CNodeBlockCollapser::Enqueue(void *block)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_queue.push_back(block);
        // The thread is started on first use: a process that never makes a chart has none.
        // It waits for blocks and never keeps the process from ending, as the static owner
        // of the chart's blocks is never destroyed.
        if (m_mode == EMode::background && !m_worker.joinable())
            m_worker = std::thread([this] { work(); });
    }
    m_wake.notify_one();
}

void CNodeBlockCollapser::Drop(const void *block)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = std::find(m_queue.begin(), m_queue.end(), block);
    if (found != m_queue.end())
        m_queue.erase(found);
}

bool CNodeBlockCollapser::CollapseNext()
{
    std::unique_lock<std::mutex> guard(m_lock);
    if (m_queue.empty())
        return false;
    collapseTaken(guard);
    return true;
}

std::vector<const void *> CNodeBlockCollapser::Queued() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return {m_queue.begin(), m_queue.end()};
}

std::size_t CNodeBlockCollapser::CollapsedCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_collapsed;
}

void CNodeBlockCollapser::work()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_wake.wait(guard, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        collapseTaken(guard);
    }
}

void CNodeBlockCollapser::collapseTaken(std::unique_lock<std::mutex> &guard)
{
    // Only the address leaves the queue: the block may be freed while the system copies it
    // (then the call fails on memory given back, or copies memory nobody reads).
    void *block = m_queue.front();
    m_queue.pop_front();
    guard.unlock();
    const bool collapsed = madvise(block, m_blockBytes, MADV_COLLAPSE) == 0;
    guard.lock();
    if (collapsed)
        ++m_collapsed;
}

} // namespace kvx
