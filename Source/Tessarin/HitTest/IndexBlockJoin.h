#pragma once

// CIndexBlockJoin: the unions of the spatial index's blocks of ranks (see
// CChartIndexGrid::StartBlocks) joined as a pass makes the rectangles in about rank order.

#include "Corvalin/Styles/StyleGeometry.h"
#include "Tessarin/HitTest/ChartIndexGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx::spatial_index {

#if defined(__SSE2__)
/// Whether every edge of `least` and `most` is finite: each less itself is 0, and a sum with a
/// NaN is none (nor is it equal to 0).
inline bool edgesFinite(__m128d least, __m128d most)
{
    const __m128d zeros = _mm_add_pd(_mm_sub_pd(least, least), _mm_sub_pd(most, most));
    return _mm_movemask_pd(_mm_cmpneq_pd(zeros, _mm_setzero_pd())) == 0;
}

/// Joins the union of block `block` of a pass, its lesser edges `least` and greater edges
/// `most` kept in registers, to the grid's block (CChartIndexGrid::JoinOrderedBlock).
inline void joinBlockEdges(CChartIndexGrid &grid, std::size_t block, __m128d least, __m128d most)
{
    CDRect joined;
    _mm_storeu_pd(&joined.left, least);
    _mm_storeu_pd(&joined.right, most);
    grid.JoinOrderedBlock(block * CChartIndexGrid::blockSize, joined);
}
#endif

/// The union of the finite rectangles of one block of ranks as a pass makes them, kept here
/// while the ranks stay in the block and joined to the grid's block when they leave it
/// (CChartIndexGrid::JoinOrderedBlock): the grid's block is not read and written again at
/// every rectangle, which made each wait on the one before. A block's union is only ever
/// tested against queries (Intersects), so the order of the joins, which can only choose
/// between a zero and a zero of the other sign, changes no answer.
class CIndexBlockJoin
{
public:
    explicit CIndexBlockJoin(CChartIndexGrid &grid)
        : m_grid(grid)
    {
        clear();
    }
    CIndexBlockJoin(const CIndexBlockJoin &) = delete;
    CIndexBlockJoin &operator=(const CIndexBlockJoin &) = delete;
    ~CIndexBlockJoin() { flush(); }

    /// Joins a finite rectangle whose left and top edges are not past its right and bottom
    /// ones (see CChartIndexGrid::JoinOrderedBlock).
    void JoinOrdered(std::size_t rank, const CDRect &rect)
    {
        enter(rank);
#if defined(__SSE2__)
        m_least = _mm_min_pd(_mm_loadu_pd(&rect.left), m_least);
        m_most = _mm_max_pd(_mm_loadu_pd(&rect.right), m_most);
#else
        m_union.left = std::min(m_union.left, rect.left);
        m_union.top = std::min(m_union.top, rect.top);
        m_union.right = std::max(m_union.right, rect.right);
        m_union.bottom = std::max(m_union.bottom, rect.bottom);
#endif
    }
    /// Joins a finite rectangle by its lesser and greater edges (see
    /// CChartIndexGrid::JoinBlock).
    void Join(std::size_t rank, const CDRect &rect)
    {
        enter(rank);
#if defined(__SSE2__)
        const __m128d leftTop = _mm_loadu_pd(&rect.left), rightBottom = _mm_loadu_pd(&rect.right);
        m_least = _mm_min_pd(_mm_min_pd(leftTop, rightBottom), m_least);
        m_most = _mm_max_pd(_mm_max_pd(leftTop, rightBottom), m_most);
#else
        m_union.left = std::min(m_union.left, std::min(rect.left, rect.right));
        m_union.top = std::min(m_union.top, std::min(rect.top, rect.bottom));
        m_union.right = std::max(m_union.right, std::max(rect.left, rect.right));
        m_union.bottom = std::max(m_union.bottom, std::max(rect.top, rect.bottom));
#endif
    }

private:
    void enter(std::size_t rank)
    {
        const std::size_t block = rank / CChartIndexGrid::blockSize;
        if (block != m_block) {
            flush();
            m_block = block;
        }
        m_any = true;
    }
    void clear()
    {
#if defined(__SSE2__)
        m_least = _mm_set1_pd(HUGE_VAL);
        m_most = _mm_set1_pd(-HUGE_VAL);
#else
        m_union = CDRect(HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
#endif
        m_any = false;
    }
    void flush()
    {
        if (!m_any)
            return;
#if defined(__SSE2__)
        joinBlockEdges(m_grid, m_block, m_least, m_most);
#else
        m_grid.JoinOrderedBlock(m_block * CChartIndexGrid::blockSize, m_union);
#endif
        clear();
    }

    CChartIndexGrid &m_grid;
    std::size_t m_block = 0;
    bool m_any = false;
#if defined(__SSE2__)
    __m128d m_least, m_most;
#else
    CDRect m_union;
#endif
};

} // namespace kvx::spatial_index
