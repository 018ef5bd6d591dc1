#pragma once

// The options of a report (kind 39): four option flags, the widths of its total, count and
// field columns, the range of hierarchy levels it covers, whether peers are included, the
// backgrounds of its odd and even rows, its paper size and the report's expression (the
// filter that selects its boxes). Every report definition carries one, and so does the
// project; the chart library's report wrapper and the report panel use the record by value.
//
// Several members share a bit of the defined-members word; a bit's group is copied, compared
// and marked as one.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

class CExpression;

namespace kvx {

class CReportStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xfff;
    enum : std::int32_t {
        mExpand = 0x1,
        mPercentage = 0x2,
        mLandscape = 0x4,
        mExpression = 0x8,
        mOddRows = 0x10,  ///< odd-row background and count width
        mEvenRows = 0x20, ///< even-row background and field width
        mPage = 0x40,     ///< show grid, paper size and custom paper size
        mTotals = 0x80,   ///< total width and include peers
        mLowBound = 0x100,
        mHighBound = 0x200,
        mExtraValue = 0x400,
        mExtraFlag = 0x800,
    };
    /// The paper code of a size of the report's own, given by the custom paper size.
    static constexpr std::int32_t customPaper = 0;

    /// Only the word is set (masked); the expression starts empty, both backgrounds with
    /// their defaults, the custom paper size 0 by 0 and the extra value empty.
    explicit CReportStyle(std::int32_t members);
    CReportStyle(const CReportStyle &other);
    CReportStyle &operator=(const CReportStyle &other);
    ~CReportStyle() override;

    int GetAllMembers() const override { return AllMembers; }

    /// An intersection never keeps an expression, even the very same object.
    void IntersectMembers(const CReportStyle &other);
    /// Every member is copied; the expression as a new tree, or none when the other has none.
    void AssignMembers(const CReportStyle &other);
    void CompleteMembers(const CReportStyle &other);
    /// Expressions are equal only as the very same object (or both none).
    bool EqualMembers(const CReportStyle &other) const;
    void CopyMemberValues(const CReportStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint8_t m_expand = 0;
    std::uint8_t m_percentage = 0;
    std::uint8_t m_landscape = 0;
    std::uint8_t m_showGrid = 0;
    XPtr<CExpression> m_expression; ///< owned: copies never share it
    CBackground m_oddBackground;
    CBackground m_evenBackground;
    /// A paper code (1 Letter, 9 A4, ...); customPaper for the custom size below.
    std::int32_t m_paperSize = 0;
    double m_customPaperWidth = 0.0;  ///< counts only while the paper size is customPaper
    double m_customPaperHeight = 0.0; ///< counts only while the paper size is customPaper
    std::int32_t m_totalWidth = 0;
    std::int32_t m_countWidth = 0;
    std::int32_t m_fieldWidth = 0;
    /// The bottom of a dynamic report's range (kind 5 bottom of the chart, 2 the box, 3 levels
    /// up, 4 levels down) and its word (up-count in the high half, down-count in the low).
    std::int32_t m_lowRange = 0;
    std::int32_t m_lowLevel = 0;
    /// The top of the range (kind 1 top of the chart, 2, 3 or 4 as above) and its word.
    std::int32_t m_highRange = 0;
    std::int32_t m_highLevel = 0;
    std::uint8_t m_includePeers = 0;
    XVariant m_extraValue;
    std::uint8_t m_extraFlag = 0;
};

using CReportStyleProp = CPropT<CReportStyle, xpReportStyle>;

} // namespace kvx
