#include "Corvalin/Styles/SubChartStyles.h"

#include "Corvalin/Styles/StyleMembers.h"

#include <cstddef>

namespace kvx {

// Sub-chart page ----------------------------------------------------------------------------

namespace {

constexpr StyleMember<CSubChartStyle> kSubChartMembers[] = {
    bits<&CSubChartStyle::m_pageFlags, CSubChartStyle::pfCentreHorz>(CSubChartStyle::mCentreHorz),
    bits<&CSubChartStyle::m_pageFlags, CSubChartStyle::pfCentreVert>(CSubChartStyle::mCentreVert),
    bits<&CSubChartStyle::m_pageFlags, CSubChartStyle::printOptionsMask>(
        CSubChartStyle::mPrintOptions),
    member<&CSubChartStyle::m_margins>(CSubChartStyle::mMargins, ECompare::Nearly),
    member<&CSubChartStyle::m_pageSize>(CSubChartStyle::mPageSize, ECompare::Nearly),
    member<&CSubChartStyle::m_chartOffset>(CSubChartStyle::mChartOffset, ECompare::Nearly),
    member<&CSubChartStyle::m_orientation>(CSubChartStyle::mOrientation),
    member<&CSubChartStyle::m_paperCode>(CSubChartStyle::mPaper),
    // The paper size counts only for a paper without a code.
    {CSubChartStyle::mPaper, ECompare::Own, ECompare::Own,
     [](CSubChartStyle &to, const CSubChartStyle &from) { to.m_paperSize = from.m_paperSize; },
     [](const CSubChartStyle &a, const CSubChartStyle &b, ECompare) {
         return a.m_paperCode != 0 ||
                stylemembers::compareValues(a.m_paperSize, b.m_paperSize, ECompare::Nearly);
     }},
    member<&CSubChartStyle::m_pageMargins>(CSubChartStyle::mPageMargins, ECompare::Nearly),
    member<&CSubChartStyle::m_overlap>(CSubChartStyle::mOverlap, ECompare::Nearly),
    member<&CSubChartStyle::m_pagesAcross>(CSubChartStyle::mPagesAcross),
    member<&CSubChartStyle::m_pagesDown>(CSubChartStyle::mPagesDown),
    member<&CSubChartStyle::m_printScale>(CSubChartStyle::mPrintScale),
    member<&CSubChartStyle::m_masterScale>(CSubChartStyle::mMasterScale),
};

} // namespace

void CSubChartStyle::IntersectMembers(const CSubChartStyle &other)
{
    IntersectRecord(kSubChartMembers, *this, other);
}

void CSubChartStyle::AssignMembers(const CSubChartStyle &other)
{
    if (this == &other)
        return;
    m_pageFlags = other.m_pageFlags; // the whole word, bits of no member included
    AssignRecord(kSubChartMembers, *this, other);
}

void CSubChartStyle::CompleteMembers(const CSubChartStyle &other)
{
    CompleteRecord(kSubChartMembers, *this, other);
}

bool CSubChartStyle::EqualMembers(const CSubChartStyle &other) const
{
    return EqualRecords(kSubChartMembers, *this, other);
}

void CSubChartStyle::CopyMemberValues(const CSubChartStyle &other, std::int32_t mask)
{
    CopyRecordValues(kSubChartMembers, *this, other, mask);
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

namespace {

constexpr StyleMember<CSubTitleStyle> kSubTitleMembers[] = {
    member<&CSubTitleStyle::m_width>(CSubTitleStyle::mWidth, ECompare::Nearly),
};

} // namespace

ZT_STYLE_RECORD_OPERATIONS(CSubTitleStyle, kSubTitleMembers)

} // namespace kvx
