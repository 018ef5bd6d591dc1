#include "Corvalin/Styles/SubChartStyles.h"

#include "Corvalin/Styles/StyleRecord_p.h"

#include <cstddef>

namespace kvx {

namespace {

template <std::size_t N>
bool nearlyEqual(const std::array<double, N> &a, const std::array<double, N> &b)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!NearlyEqual(a[i], b[i]))
            return false;
    }
    return true;
}

} // namespace

// Sub-chart page ----------------------------------------------------------------------------

std::int32_t CSubChartStyle::differingMembers(const CSubChartStyle &other, std::int32_t mask) const
{
    const std::int32_t flagsDiffer = m_pageFlags ^ other.m_pageFlags;
    std::int32_t differing = 0;
    if ((mask & mCentreHorz) && (flagsDiffer & pfCentreHorz))
        differing |= mCentreHorz;
    if ((mask & mCentreVert) && (flagsDiffer & pfCentreVert))
        differing |= mCentreVert;
    if ((mask & mPrintOptions) && (flagsDiffer & printOptionsMask))
        differing |= mPrintOptions;
    if ((mask & mMargins) && !nearlyEqual(m_margins, other.m_margins))
        differing |= mMargins;
    if ((mask & mPageSize) && !nearlyEqual(m_pageSize, other.m_pageSize))
        differing |= mPageSize;
    if ((mask & mChartOffset) && !nearlyEqual(m_chartOffset, other.m_chartOffset))
        differing |= mChartOffset;
    if ((mask & mOrientation) && m_orientation != other.m_orientation)
        differing |= mOrientation;
    // The paper size counts only for a paper without a code.
    if ((mask & mPaper) && (m_paperCode != other.m_paperCode ||
                            (m_paperCode == 0 && !nearlyEqual(m_paperSize, other.m_paperSize))))
        differing |= mPaper;
    if ((mask & mPageMargins) && !nearlyEqual(m_pageMargins, other.m_pageMargins))
        differing |= mPageMargins;
    if ((mask & mOverlap) && !NearlyEqual(m_overlap, other.m_overlap))
        differing |= mOverlap;
    if ((mask & mPagesAcross) && m_pagesAcross != other.m_pagesAcross)
        differing |= mPagesAcross;
    if ((mask & mPagesDown) && m_pagesDown != other.m_pagesDown)
        differing |= mPagesDown;
    if ((mask & mPrintScale) && m_printScale != other.m_printScale)
        differing |= mPrintScale;
    if ((mask & mMasterScale) && m_masterScale != other.m_masterScale)
        differing |= mMasterScale;
    return differing;
}

void CSubChartStyle::IntersectMembers(const CSubChartStyle &other)
{
    IntersectRecord(*this, other, &CSubChartStyle::differingMembers);
}

void CSubChartStyle::AssignMembers(const CSubChartStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    m_pageFlags = other.m_pageFlags; // the whole word, bits of no member included
    CopyMemberValues(other, AllMembers);
}

void CSubChartStyle::CompleteMembers(const CSubChartStyle &other)
{
    CompleteRecord(*this, other);
}

bool CSubChartStyle::EqualMembers(const CSubChartStyle &other) const
{
    return EqualRecords(*this, other, &CSubChartStyle::differingMembers);
}

void CSubChartStyle::CopyMemberValues(const CSubChartStyle &other, std::int32_t mask)
{
    std::int32_t flags = 0;
    if (mask & mCentreHorz)
        flags |= pfCentreHorz;
    if (mask & mCentreVert)
        flags |= pfCentreVert;
    if (mask & mPrintOptions)
        flags |= printOptionsMask;
    m_pageFlags = (m_pageFlags & ~flags) | (other.m_pageFlags & flags);
    if (mask & mMargins)
        m_margins = other.m_margins;
    if (mask & mPageSize)
        m_pageSize = other.m_pageSize;
    if (mask & mChartOffset)
        m_chartOffset = other.m_chartOffset;
    if (mask & mOrientation)
        m_orientation = other.m_orientation;
    if (mask & mPaper) {
        m_paperCode = other.m_paperCode;
        m_paperSize = other.m_paperSize;
    }
    if (mask & mPageMargins)
        m_pageMargins = other.m_pageMargins;
    if (mask & mOverlap)
        m_overlap = other.m_overlap;
    if (mask & mPagesAcross)
        m_pagesAcross = other.m_pagesAcross;
    if (mask & mPagesDown)
        m_pagesDown = other.m_pagesDown;
    if (mask & mPrintScale)
        m_printScale = other.m_printScale;
    if (mask & mMasterScale)
        m_masterScale = other.m_masterScale;
}

void CSubChartStyle::MoveChart(double x, double y, bool horizontal, bool vertical)
{
    // "Not below zero" also turns a NaN into 0.
    m_chartOffset = {x > 0.0 ? x : 0.0, y > 0.0 ? y : 0.0};
    if (horizontal)
        m_pageFlags &= ~pfCentreHorz;
    if (vertical)
        m_pageFlags &= ~pfCentreVert;
}

// Sub-chart title ---------------------------------------------------------------------------

void CSubTitleStyle::IntersectMembers(const CSubTitleStyle &other)
{
    m_members &= other.m_members & AllMembers;
    if ((m_members & mWidth) && !NearlyEqual(m_width, other.m_width))
        m_members &= ~mWidth;
}

void CSubTitleStyle::AssignMembers(const CSubTitleStyle &other)
{
    AssignRecord(*this, other);
}

void CSubTitleStyle::CompleteMembers(const CSubTitleStyle &other)
{
    CompleteRecord(*this, other);
}

bool CSubTitleStyle::EqualMembers(const CSubTitleStyle &other) const
{
    return m_members == other.m_members &&
           (!(m_members & mWidth) || NearlyEqual(m_width, other.m_width));
}

void CSubTitleStyle::CopyMemberValues(const CSubTitleStyle &other, std::int32_t mask)
{
    if (mask & mWidth)
        m_width = other.m_width;
}

} // namespace kvx
