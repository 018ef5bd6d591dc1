#include "Corvalin/Styles/ReportStyle.h"

#include "Corvalin/Styles/FormulaStyles.h"
#include "Corvalin/Styles/StyleMembers.h"
#include "Smorvale/Expression/Expression.h"

namespace kvx {

namespace reportstylemembers {

// A copy gets a tree of its own; a source without an expression leaves the copy without one,
// so that copying a report without a filter never keeps the filter the target had.
void copyReportExpression(CReportStyle &to, const CReportStyle &from)
{
    to.m_expression = nullptr;
    to.m_expression = CopyExpression(from.m_expression);
}

bool sameReportExpression(const CReportStyle &a, const CReportStyle &b, ECompare)
{
    return a.m_expression.Get() == b.m_expression.Get();
}

// The custom size counts only for the custom paper code; any other code stands alone.
void copyReportPaper(CReportStyle &to, const CReportStyle &from)
{
    to.m_paperSize = from.m_paperSize;
    to.m_customPaperWidth = from.m_customPaperWidth;
    to.m_customPaperHeight = from.m_customPaperHeight;
}

bool sameReportPaper(const CReportStyle &a, const CReportStyle &b, ECompare)
{
    if (a.m_paperSize != b.m_paperSize)
        return false;
    return a.m_paperSize != CReportStyle::customPaper ||
           (NearlyEqual(a.m_customPaperWidth, b.m_customPaperWidth) &&
            NearlyEqual(a.m_customPaperHeight, b.m_customPaperHeight));
}

constexpr StyleMember<CReportStyle> kReportStyleMembers[] = {
    member<&CReportStyle::m_expand>(CReportStyle::mExpand),
    member<&CReportStyle::m_percentage>(CReportStyle::mPercentage),
    member<&CReportStyle::m_landscape>(CReportStyle::mLandscape),
    member<&CReportStyle::m_showGrid>(CReportStyle::mPage),
    {CReportStyle::mExpression, ECompare::Exact, ECompare::Exact, &copyReportExpression,
     &sameReportExpression},
    member<&CReportStyle::m_oddBackground>(CReportStyle::mOddRows),
    member<&CReportStyle::m_evenBackground>(CReportStyle::mEvenRows),
    {CReportStyle::mPage, ECompare::Exact, ECompare::Exact, &copyReportPaper, &sameReportPaper},
    member<&CReportStyle::m_totalWidth>(CReportStyle::mTotals),
    member<&CReportStyle::m_countWidth>(CReportStyle::mOddRows),
    member<&CReportStyle::m_fieldWidth>(CReportStyle::mEvenRows),
    member<&CReportStyle::m_lowRange>(CReportStyle::mLowBound),
    member<&CReportStyle::m_lowLevel>(CReportStyle::mLowBound),
    member<&CReportStyle::m_highRange>(CReportStyle::mHighBound),
    member<&CReportStyle::m_highLevel>(CReportStyle::mHighBound),
    member<&CReportStyle::m_includePeers>(CReportStyle::mTotals),
    member<&CReportStyle::m_extraValue>(CReportStyle::mExtraValue),
    member<&CReportStyle::m_extraFlag>(CReportStyle::mExtraFlag),
};

} // namespace reportstylemembers

using reportstylemembers::kReportStyleMembers;

CReportStyle::CReportStyle(std::int32_t members)
    : m_members(members & AllMembers)
{}

CReportStyle::CReportStyle(const CReportStyle &other)
    : CStyle(other)
    , m_members(0)
{
    AssignMembers(other);
}

CReportStyle &CReportStyle::operator=(const CReportStyle &other)
{
    AssignMembers(other);
    return *this;
}

CReportStyle::~CReportStyle() = default;

void CReportStyle::IntersectMembers(const CReportStyle &other)
{
    IntersectRecord(kReportStyleMembers, *this, other);
    m_members &= ~mExpression;
}

void CReportStyle::AssignMembers(const CReportStyle &other)
{
    AssignRecord(kReportStyleMembers, *this, other);
}

void CReportStyle::CompleteMembers(const CReportStyle &other)
{
    CompleteRecord(kReportStyleMembers, *this, other);
}

bool CReportStyle::EqualMembers(const CReportStyle &other) const
{
    return EqualRecords(kReportStyleMembers, *this, other);
}

void CReportStyle::CopyMemberValues(const CReportStyle &other, std::int32_t mask)
{
    CopyRecordValues(kReportStyleMembers, *this, other, mask);
}

} // namespace kvx
