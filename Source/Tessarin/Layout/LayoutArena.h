#pragma once

// CLayoutArena: the memory of one maker tree. Makers and their child arrays come from one
// growing buffer (most makers from a block of it in their tree's order), outline nodes from
// one pool; the tree is destroyed by destroying the arena, which frees the buffer and the pool
// at once: no walk of the tree, however deep. A maker holds nothing but memory of its arena
// (child arrays, outline nodes), so its destructor is not run: the storage goes with the arena.

#include "Tessarin/Layout/BoundPool.h"
#include "Tessarin/Layout/ConnectPoints.h"
#include "Tessarin/Layout/MakerSpacing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kvx::nsLayout {

class CLayoutContext;
class CLayoutMaker;
class IContour;
class ISegment;
struct SContourChoice;

/// One frame of a pass's walk over the makers; each pass reads the fields it needs.
struct SWalkFrame
{
    CLayoutMaker *maker;
    int next;
    int dx = 0;
    int dy = 0;
    bool deeper = false;
    int points = 0; ///< the connecting walk: the point stack's size when the maker was entered
    /// The building walk: the sub-makers to build (buildSubCount), counted as the maker is
    /// entered (nothing below it changes them).
    int count = 0;
    /// The building walk: where the maker's sub-makers still to build begin in the walk's list
    /// of them (-1: the maker's own sub-makers are walked, see CLayoutMaker::Build).
    int firstLeft = -1;
};

class CLayoutArena
{
public:
    CLayoutArena();
    ~CLayoutArena();
    CLayoutArena(const CLayoutArena &) = delete;
    CLayoutArena &operator=(const CLayoutArena &) = delete;

    template<class Maker, class... Args>
    Maker *Make(Args &&...args)
    {
        void *memory = takeTreePlace(sizeof(Maker), alignof(Maker));
        if (!memory)
            memory = m_buffer.allocate(sizeof(Maker), alignof(Maker));
        Maker *maker = new (memory) Maker(std::forward<Args>(args)...);
        adopt(maker);
        return maker;
    }

    /// The bytes of a place in the tree's order: the empty maker's and the plain tree's fit.
    static constexpr size_t kTreePlaceBytes = 304;
    static constexpr size_t kPlacesAhead = 4;
    /// The next maker made takes place `order` of `count` in the tree's order
    /// (SContourChoice::treeOrder), so that the walks over the makers, which take them in
    /// that order, step forward through memory: the children a maker makes in one go would
    /// otherwise lie side by side, and the walk would come back to each sibling after a branch.
    /// A maker larger than a place, a second maker of one place or an order beyond the count
    /// comes from the buffer as before.
    void PlaceNextInTreeOrder(std::uint32_t order, std::uint32_t count)
    {
        m_nextPlace = order;
        if (!m_treePlaces && count != 0 && order < count)
            makeTreePlaces(count);
    }

    /// Asks for the lines of the place kPlacesAhead after the maker's, to be written, where the
    /// maker has a place in the tree's order: the walks that take the makers in that order
    /// (the building and laying out of a kept tree, the connecting walk) enter that one a few
    /// steps later, and its lines come in meanwhile.
    void AskPlaceAhead(const CLayoutMaker *maker) const { PlacesAhead().Ask(maker); }
    /// The places AskPlaceAhead asks within, read once by a walk that asks for many makers.
    struct SPlacesAhead
    {
        std::uintptr_t first = 0;
        std::uintptr_t end = 0;
        void Ask(const CLayoutMaker *maker) const
        {
            const auto at = reinterpret_cast<std::uintptr_t>(maker);
            const std::uintptr_t ahead = at + kPlacesAhead * kTreePlaceBytes;
            if (at < first || ahead >= end)
                return;
            for (size_t line = 0; line < kTreePlaceBytes; line += 64)
                __builtin_prefetch(reinterpret_cast<const char *>(ahead + line), 1);
        }
    };
    SPlacesAhead PlacesAhead() const
    {
        const auto first = reinterpret_cast<std::uintptr_t>(m_treePlaces);
        return {first, first + size_t(m_treePlaceCount) * kTreePlaceBytes};
    }

    CBoundPool &Pool() { return m_pool; }
    /// The connection points of the makers the connecting walk still needs.
    CConnectPointStack &ConnectPoints() { return m_points; }
    /// The makers' spacing records (shared by the makers with the same values).
    CMakerSpacings &Spacings() { return m_spacings; }
    /// Counts a maker whose finishing step does something of its own (a free-form maker);
    /// while there is none, finishing a tree of the arena has nothing to do.
    void NoteFinishingMaker() { ++m_finishingMakers; }
    bool HasFinishingMakers() const { return m_finishingMakers != 0; }
    std::pmr::memory_resource *Resource() { return &m_buffer; }
    /// The context of the pass that builds and lays out the tree (set as the pass builds it),
    /// one for all its makers.
    CLayoutContext *Context() const { return m_context; }
    void SetContext(CLayoutContext *context) { m_context = context; }
    /// Keeps a copy of `context` as the tree's context from now on: a tree handed back by the
    /// run that built it outlives that run's own context.
    void KeepContext(const CLayoutContext &context);
    size_t MakerCount() const { return m_makerCount; }
    /// Whether the tree's last pass was a final building pass, which asked every maker's
    /// spacing as it placed the box: the layout after it measures with the spacing kept.
    bool SpacingKept() const { return m_spacingKept; }
    void SetSpacingKept(bool kept) { m_spacingKept = kept; }
    /// Whether a building walk went over the whole tree (its root's Build ended): every maker
    /// of it has made its children, and one walk more needs not ask.
    bool TreeBuilt() const { return m_treeBuilt; }
    void SetTreeBuilt() { m_treeBuilt = true; }
    /// Whether a first pass's building walk went over the whole tree: every contour of it
    /// holds its maker's style and place.
    bool TreeStyled() const { return m_treeStyled; }
    void SetTreeStyled() { m_treeStyled = true; }
    /// Whether every maker of the tree so far was chosen from answers its contour gave from
    /// its kept styles alone (SContourChoice::keptStylesOnly).
    bool ChosenFromKeptStyles() const { return m_chosenFromKeptStyles; }
    void NoteChoice(bool keptStylesOnly) { m_chosenFromKeptStyles &= keptStylesOnly; }
    /// Whether the tree's final pass follows a first pass left out (SFirstPassMemo): its
    /// placing asks each contour for what that pass's reset would have done.
    bool ResetsAsKept() const { return m_resetsAsKept; }
    void SetResetsAsKept() { m_resetsAsKept = true; }
    /// Whether every maker of the tree begins its laying out anew when it is built again (an
    /// empty maker, a plain tree or a one-column assistants' block, without a demoted group,
    /// see CreateMaker): what a run left in the makers is then all set again by the next
    /// building and laying out, and the tree may serve a later run's final pass over the same
    /// contours (see MakeOutlineAgain).
    bool MayBeBuiltAgain() const { return m_mayBeBuiltAgain; }
    void NoteNotBuiltAgain() { m_mayBeBuiltAgain = false; }
    /// The tree is kept for a later run: that run's building styles every contour again, as
    /// it would style those of a tree made for it.
    void KeepForLaterRun() { m_treeStyled = false; }

    /// The storage of an outline's CLayoutRects given up (CMakerOutline::Restart), for the next
    /// one made; null when there is none.
    void KeepSpareOutline(void *storage) { m_spareOutlines.push_back(storage); }
    void *TakeSpareOutline()
    {
        if (m_spareOutlines.empty())
            return nullptr;
        void *storage = m_spareOutlines.back();
        m_spareOutlines.pop_back();
        return storage;
    }

    /// A further chain that ends in `segment` (branches of connectors meeting in it).
    void JoinChain(ISegment *segment, ISegment *other);
    bool HasJoins() const { return !m_joined.empty(); }
    /// Appends the chains joined to `segment` to `out`. Every segment of every shown chain
    /// asks; a bit per hashed segment, set by JoinChain, answers most of them without a
    /// look-up in the map.
    void JoinedChains(ISegment *segment, std::vector<ISegment *> &out) const
    {
        if (!m_joined.empty() && mayBeJoined(segment))
            appendJoined(segment, out);
    }
    /// The walk stack of showing a chain, kept from walk to walk.
    std::vector<ISegment *> &ChainStack() { return m_chainStack; }
    /// The answers the maker made next was chosen by (CreateMaker): its base takes them once,
    /// instead of asking its contour again what the choice already asked.
    void SetChoiceAnswers(const SContourChoice *answers) { m_choiceAnswers = answers; }
    const SContourChoice *TakeChoiceAnswers()
    {
        const SContourChoice *answers = m_choiceAnswers;
        m_choiceAnswers = nullptr;
        return answers;
    }
    /// Slots of the scratch lists kept from use to use (see CKeptList): the passes' walk
    /// stack (taken from the thread's last tree and handed on to its next), a maker's child
    /// contours while it makes their makers, the building walk's sub-makers still to build, a
    /// tree's columns.
    std::vector<SWalkFrame> &WalkStackSlot() { return m_walkStack; }
    std::vector<IContour *> &ContourListSlot() { return m_contourList; }
    std::vector<CLayoutMaker *> &MakerListSlot() { return m_makerList; }
    std::vector<std::pair<int, int>> &RangeListSlot() { return m_rangeList; }

    /// The bytes of the blocks the thread keeps for its next tree (beside the buffer's first
    /// two, which stay for the small trees) whose pages are held (a check for tests).
    static size_t KeptBytesHeld();

private:
    void adopt(CLayoutMaker *maker);
    void makeTreePlaces(std::uint32_t count);
    /// The place the next maker was given, taken once, or null.
    void *takeTreePlace(size_t bytes, size_t alignment)
    {
        const std::uint32_t order = m_nextPlace;
        m_nextPlace = ~std::uint32_t(0);
        if (order >= m_treePlaceCount || bytes > kTreePlaceBytes ||
            alignment > alignof(std::max_align_t))
            return nullptr;
        std::uint64_t &word = m_treePlacesTaken[order / 64];
        const std::uint64_t bit = std::uint64_t(1) << (order % 64);
        if (word & bit)
            return nullptr;
        word |= bit;
        return m_treePlaces + size_t(order) * kTreePlaceBytes;
    }
    /// The filter's bit of a segment: the high bits of its address times an odd constant.
    size_t joinBit(const ISegment *segment) const
    {
        return size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(segment)) *
                       0x9E3779B97F4A7C15ull) >>
                      m_joinShift);
    }
    bool mayBeJoined(const ISegment *segment) const
    {
        const size_t bit = joinBit(segment);
        return (m_joinFilter[bit / 64] >> (bit % 64)) & 1;
    }
    void appendJoined(ISegment *segment, std::vector<ISegment *> &out) const;

    /// Hands the blocks of the run before to the next run of the thread: fresh pages cost a
    /// fault each, and a chart is laid out again and again. A block keeps its pages while each
    /// tree comes about the size of one of the two before (a chart laid out again); any other
    /// tree (a chart's first layout, one much smaller) gives the pages of every block kept
    /// but the buffer's first two back to the system, the blocks' addresses kept for the
    /// next tree.
    class CBlockCache
    {
    public:
        ~CBlockCache();
        void *Take(size_t bytes, size_t alignment);
        void Keep(void *block, size_t bytes);
        /// A tree whose blocks took `bytes` in all has ended and its blocks are back; `small`:
        /// it took the buffer's first blocks alone.
        void TreeEnded(size_t bytes, bool small);
        size_t BytesHeld() const;

    private:
        struct SKept
        {
            size_t bytes;
            void *block;
            bool resident; ///< its pages are held (not given back since it was last used)
        };
        std::vector<SKept> m_kept;
        size_t m_keptBytes = 0;
        /// The blocks' bytes of the thread's last two trees that were not small ones, the last
        /// first.
        size_t m_lastTreeBytes[2] = {0, 0};
    };
    static CBlockCache &blockCache();
    /// The blocks of one tree, from the thread's cache and back to it as the tree goes: it
    /// counts their bytes for the cache's choice of what to keep.
    class CTreeBlocks : public std::pmr::memory_resource
    {
    public:
        ~CTreeBlocks() override;

    private:
        void *do_allocate(size_t bytes, size_t alignment) override;
        void do_deallocate(void *block, size_t bytes, size_t alignment) override;
        bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override
        {
            return this == &other;
        }
        size_t m_bytes = 0;
        size_t m_largestBlock = 0;
    };
    /// The walk stack a thread's last tree left for its next.
    static std::vector<SWalkFrame> &keptWalkStack();

    /// Before the buffer, so that it goes after the buffer has handed its blocks back.
    CTreeBlocks m_blocks;
    std::pmr::monotonic_buffer_resource m_buffer;
    CBoundPool m_pool;
    CConnectPointStack m_points{&m_buffer};
    CMakerSpacings m_spacings{&m_buffer};
    size_t m_makerCount = 0;
    size_t m_finishingMakers = 0;
    bool m_spacingKept = false;
    bool m_treeBuilt = false;
    bool m_treeStyled = false;
    bool m_chosenFromKeptStyles = true;
    bool m_resetsAsKept = false;
    bool m_mayBeBuiltAgain = true;
    /// The places in the tree's order (PlaceNextInTreeOrder), from the buffer, and which are
    /// taken.
    char *m_treePlaces = nullptr;
    std::uint32_t m_treePlaceCount = 0;
    std::uint32_t m_nextPlace = ~std::uint32_t(0);
    std::pmr::vector<std::uint64_t> m_treePlacesTaken{&m_buffer};
    /// Its nodes come from the buffer too: no heap call per join, none freed one by one.
    std::pmr::unordered_multimap<ISegment *, ISegment *> m_joined{&m_buffer};
    std::pmr::vector<std::uint64_t> m_joinFilter{&m_buffer}; ///< made with the first join
    int m_joinShift = 64;
    std::vector<ISegment *> m_chainStack;
    const SContourChoice *m_choiceAnswers = nullptr;
    CLayoutContext *m_context = nullptr;
    std::unique_ptr<CLayoutContext> m_keptContext;
    std::vector<SWalkFrame> m_walkStack;
    std::vector<void *> m_spareOutlines;
    std::vector<IContour *> m_contourList;
    std::vector<CLayoutMaker *> m_makerList;
    std::vector<std::pair<int, int>> m_rangeList;
};

} // namespace kvx::nsLayout
