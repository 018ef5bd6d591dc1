#include "Tessarin/Layout/LayoutArena.h"

#include "Tessarin/Layout/LayoutContext.h"
#include "Tessarin/Layout/LayoutMaker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kvx::nsLayout {

namespace {
/// What a thread keeps for its next layout at most.
constexpr size_t keptBytesAtMost = size_t(512) << 20;
/// The largest walk stack a thread keeps (about 64 MB).
constexpr size_t keptWalkFramesAtMost = (size_t(64) << 20) / sizeof(SWalkFrame);
/// Blocks of this size and more lie on large pages where the system has them: the passes
/// over a large chart read its makers and bounds all over hundreds of megabytes, and with
/// small pages nearly every read outside the cache misses the address cache too.
constexpr size_t arenaLargePage = size_t(2) << 20;
/// The first block of a tree's buffer.
constexpr size_t firstBlockBytes = 64 * 1024;
/// The buffer's first two blocks, which every tree takes, hold their pages for the small
/// trees: a block of more bytes than this gives them back, and a tree that took none is a
/// small one.
constexpr size_t stayingBlockBytes = 2 * firstBlockBytes;

bool arenaOnLargePages(size_t bytes)
{
    return bytes >= arenaLargePage;
}

/// The bytes a block of `bytes` spans: a block on large pages takes whole large pages.
size_t arenaBlockSpan(size_t bytes)
{
    if (!arenaOnLargePages(bytes))
        return bytes;
    return (bytes + arenaLargePage - 1) / arenaLargePage * arenaLargePage;
}

void *arenaBlockNew(size_t bytes)
{
    if (!arenaOnLargePages(bytes))
        return ::operator new(bytes, std::align_val_t(alignof(std::max_align_t)));
    const size_t rounded = arenaBlockSpan(bytes);
    void *block = std::aligned_alloc(arenaLargePage, rounded);
    if (!block)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a wish: without large pages the block is ordinary memory.
    ::madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void arenaBlockDelete(void *block, size_t bytes)
{
    if (arenaOnLargePages(bytes))
        std::free(block);
    else
        ::operator delete(block, std::align_val_t(alignof(std::max_align_t)));
}

/// Gives the whole pages of `block` back to the system: the block stays where it is, its
/// pages come fresh (zero) at their next touch. A block on large pages gives back all it
/// spans: the large page under its last bytes was faulted in whole, beyond them too, and
/// what of it lay past the block's bytes stayed resident.
void arenaBlockGiveBack(void *block, size_t bytes)
{
#if defined(__linux__)
    const auto page = size_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + arenaBlockSpan(bytes)) / page * page;
    if (end > first)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_DONTNEED);
#else
    (void)block;
    (void)bytes;
#endif
}

/// Whether a tree whose blocks took `bytes` follows one of `lastBytes` of about its size.
bool aboutTheSameTree(size_t bytes, size_t lastBytes)
{
    return lastBytes != 0 && bytes <= 2 * lastBytes && lastBytes <= 2 * bytes;
}
} // namespace

CLayoutArena::CBlockCache::~CBlockCache()
{
    for (const SKept &kept : m_kept)
        arenaBlockDelete(kept.block, kept.bytes);
}

void *CLayoutArena::CBlockCache::Take(size_t bytes, size_t alignment)
{
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept)
        if (kept->bytes == bytes && alignment <= alignof(std::max_align_t)) {
            void *block = kept->block;
            m_keptBytes -= bytes;
            m_kept.erase(kept);
            return block;
        }
    return arenaBlockNew(bytes);
}

void CLayoutArena::CBlockCache::Keep(void *block, size_t bytes)
{
    if (m_keptBytes + bytes <= keptBytesAtMost && m_kept.size() < 64) {
        m_kept.push_back({bytes, block, true});
        m_keptBytes += bytes;
        return;
    }
    arenaBlockDelete(block, bytes);
}

void CLayoutArena::CBlockCache::TreeEnded(size_t bytes, bool small)
{
    // A tree of the first blocks alone says nothing of the next large one (and holds little).
    if (small)
        return;
    // Two sizes remembered: a chart laid out again between the layouts of another keeps both.
    const bool again =
        aboutTheSameTree(bytes, m_lastTreeBytes[0]) || aboutTheSameTree(bytes, m_lastTreeBytes[1]);
    m_lastTreeBytes[1] = m_lastTreeBytes[0];
    m_lastTreeBytes[0] = bytes;
    if (again)
        return;
    for (SKept &kept : m_kept)
        if (kept.resident && kept.bytes > stayingBlockBytes) {
            arenaBlockGiveBack(kept.block, kept.bytes);
            kept.resident = false;
        }
}

size_t CLayoutArena::CBlockCache::BytesHeld() const
{
    size_t held = 0;
    for (const SKept &kept : m_kept)
        if (kept.resident && kept.bytes > stayingBlockBytes)
            held += kept.bytes;
    return held;
}

size_t CLayoutArena::KeptBytesHeld()
{
    return blockCache().BytesHeld();
}

CLayoutArena::CTreeBlocks::~CTreeBlocks()
{
    blockCache().TreeEnded(m_bytes, m_largestBlock <= stayingBlockBytes);
}

void *CLayoutArena::CTreeBlocks::do_allocate(size_t bytes, size_t alignment)
{
    m_bytes += bytes;
    m_largestBlock = std::max(m_largestBlock, bytes);
    return blockCache().Take(bytes, alignment);
}

void CLayoutArena::CTreeBlocks::do_deallocate(void *block, size_t bytes, size_t)
{
    blockCache().Keep(block, bytes);
}

CLayoutArena::CBlockCache &CLayoutArena::blockCache()
{
    thread_local CBlockCache cache;
    return cache;
}

std::vector<SWalkFrame> &CLayoutArena::keptWalkStack()
{
    thread_local std::vector<SWalkFrame> stack;
    return stack;
}

CLayoutArena::CLayoutArena()
    : m_buffer(firstBlockBytes, &m_blocks)
    , m_pool(&m_buffer)
{
    m_walkStack.swap(keptWalkStack());
}

void CLayoutArena::KeepContext(const CLayoutContext &context)
{
    auto kept = std::make_unique<CLayoutContext>(context);
    // The candidates are makers of the run's trials, none of which outlives it.
    kept->m_candidateMakers.clear();
    m_keptContext = std::move(kept);
    m_context = m_keptContext.get();
}

CLayoutArena::~CLayoutArena()
{
    m_pool.SetClosing();
    std::vector<SWalkFrame> &kept = keptWalkStack();
    if (m_walkStack.capacity() > kept.capacity() &&
        m_walkStack.capacity() <= keptWalkFramesAtMost) {
        m_walkStack.clear();
        kept.swap(m_walkStack);
    }
}

void CLayoutArena::JoinChain(ISegment *segment, ISegment *other)
{
    if (m_joinFilter.empty()) {
        // About eight bits a maker (each maker joins a few chains at most): most segments
        // asked about find their bit clear.
        int bits = 16;
        while (bits < 30 && (size_t(1) << bits) < 8 * m_makerCount)
            ++bits;
        m_joinShift = 64 - bits;
        m_joinFilter.assign((size_t(1) << bits) / 64, 0);
    }
    const size_t bit = joinBit(segment);
    m_joinFilter[bit / 64] |= std::uint64_t(1) << (bit % 64);
    m_joined.emplace(segment, other);
}

void CLayoutArena::appendJoined(ISegment *segment, std::vector<ISegment *> &out) const
{
    const auto [first, last] = m_joined.equal_range(segment);
    for (auto at = first; at != last; ++at)
        out.push_back(at->second);
}

void CLayoutArena::makeTreePlaces(std::uint32_t count)
{
    m_treePlaces = static_cast<char *>(
        m_buffer.allocate(size_t(count) * kTreePlaceBytes, alignof(std::max_align_t)));
    m_treePlacesTaken.assign((size_t(count) + 63) / 64, 0);
    m_treePlaceCount = count;
}

void CLayoutArena::adopt(CLayoutMaker *maker)
{
    maker->m_arena = this;
    ++m_makerCount;
}

} // namespace kvx::nsLayout
