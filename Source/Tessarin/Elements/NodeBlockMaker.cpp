#include "Platform/Heap/LargePageBlocks.h"
#include "Tessarin/Elements/NodeBlockMaker_p.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

namespace kvx {

CNodeBlockMaker::CNodeBlockMaker(std::size_t blockBytes, std::size_t lead, EMode mode)
    : m_blockBytes(blockBytes)
    , m_lead(lead)
{
    // The thread waits for blocks to be taken and never keeps the process from ending, as
    // the static owner of the chart's blocks is never destroyed.
    if (mode == EMode::background)
        m_worker = std::thread([this] { work(); });
}

CNodeBlockMaker::~CNodeBlockMaker()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    for (void *block : m_ready)
        Release(block);
}

void *CNodeBlockMaker::Take()
{
    void *block = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_asked = true;
        if (!m_ready.empty()) {
            block = m_ready.front();
            m_ready.pop_front();
        }
    }
    m_wake.notify_one();
    return block;
}

void CNodeBlockMaker::Release(void *block)
{
    munmap(block, m_blockBytes);
    std::lock_guard<std::mutex> guard(m_lock);
    --m_mapped;
}

bool CNodeBlockMaker::MakeNext()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_ready.size() >= m_lead)
            return false;
    }
    void *block = makeBlock();
    if (!block)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    m_ready.push_back(block);
    ++m_mapped;
    return true;
}

std::vector<const void *> CNodeBlockMaker::Ready() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return {m_ready.begin(), m_ready.end()};
}

std::size_t CNodeBlockMaker::MappedCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_mapped;
}

void CNodeBlockMaker::work()
{
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        m_wake.wait(guard,
                    [this] { return m_stopping || (m_asked && m_ready.size() < m_lead); });
        if (m_stopping)
            return;
        guard.unlock();
        void *block = makeBlock();
        guard.lock();
        if (!block)
            return; // out of memory: the takers make their own blocks
        m_ready.push_back(block);
        ++m_mapped;
    }
}

void *CNodeBlockMaker::makeBlock() const
{
    auto *block = static_cast<char *>(zt::platform::MapAlignedRegion(m_blockBytes, m_blockBytes));
    if (!block)
        return nullptr;
    // Best effort both: without huge pages the block is of small pages; where the system
    // cannot populate ahead, every page is touched here instead.
    madvise(block, m_blockBytes, MADV_HUGEPAGE);
    if (madvise(block, m_blockBytes, MADV_POPULATE_WRITE) != 0) {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (std::size_t at = 0; at < m_blockBytes; at += page)
            block[at] = 0;
    }
    return block;
}

} // namespace kvx
