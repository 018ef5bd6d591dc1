#pragma once

// The page of a sub-chart and its print setup (kind 7), and the width of a sub-chart's title
// (kind 8). Lengths are in inches.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"

#include <array>
#include <cstdint>

namespace kvx {

class CSubChartStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1ff73;
    enum : std::int32_t {
        mCentreHorz = 0x00001,   ///< page flags bit 0
        mCentreVert = 0x00002,   ///< page flags bit 1
        mMargins = 0x00010,      ///< print margins
        mPageSize = 0x00020,     ///< the chart's page, as the page is oriented
        mChartOffset = 0x00040,  ///< where the chart lies on its page
        mPrintOptions = 0x00100, ///< page flags bits of printOptionsMask
        mOrientation = 0x00200,
        mPaper = 0x00400, ///< paper code, and the paper size while the code is 0
        mPageMargins = 0x00800,
        mOverlap = 0x01000,
        mPagesAcross = 0x02000,
        mPagesDown = 0x04000,
        mPrintScale = 0x08000,
        mMasterScale = 0x10000,
    };
    // Bits of the page flags word.
    enum : std::int32_t {
        pfCentreHorz = 0x1,           ///< the chart is centred left to right on its page
        pfCentreVert = 0x2,           ///< the chart is centred top to bottom on its page
        pfMinimumMargins = 0x8,       ///< page margins are the printer's minimum margins
        pfPrintCentredHorz = 0x10,    ///< the printout is centred horizontally
        pfPrintCentredVert = 0x20,    ///< the printout is centred vertically
        pfDownThenOver = 0x40,        ///< page order: down, then over
        pfScaled = 0x80,              ///< printed at the print scale; else fitted to pages
        pfUniformScaling = 0x100,     ///< while fitting: one scale for every sub-chart
        pfUniformMasterScale = 0x200, ///< while fitting: master page elements at their scale
        pfCommentsAsDisplayed = 0x1000,
        printOptionsMask = 0x13f8,
    };
    enum : std::int32_t {
        orientPortrait = 1,
        orientLandscape = 2,
    };

    /// Lengths start at zero; the other members are given the safe value zero as well.
    explicit CSubChartStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CSubChartStyle(const CSubChartStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CSubChartStyle &operator=(const CSubChartStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CSubChartStyle &other);
    void AssignMembers(const CSubChartStyle &other);
    void CompleteMembers(const CSubChartStyle &other);
    bool EqualMembers(const CSubChartStyle &other) const;
    /// Copies the values of the members named by `mask`; the word is left alone. Page flags
    /// bits outside the three flag members are never copied.
    void CopyMemberValues(const CSubChartStyle &other, std::int32_t mask);

    /// Places the chart on its page at (x, y), negative coordinates raised to 0. Each
    /// direction the move concerns stops being centred.
    void MoveChart(double x, double y, bool horizontal, bool vertical);

    std::int32_t m_members;
    std::int32_t m_pageFlags = 0;
    std::array<double, 4> m_margins{}; ///< left, top, right, bottom
    std::array<double, 2> m_pageSize{};
    std::array<double, 2> m_chartOffset{}; ///< never negative
    std::int32_t m_orientation = 0;
    /// The printer's paper code; 0 means a paper of m_paperSize.
    std::int32_t m_paperCode = 0;
    std::array<double, 2> m_paperSize{};
    std::array<double, 4> m_pageMargins{}; ///< left, top, right, bottom
    double m_overlap = 0.0;
    std::int32_t m_pagesAcross = 0;
    std::int32_t m_pagesDown = 0;
    std::int32_t m_printScale = 0;  ///< percent, in force while pfScaled is set
    std::int32_t m_masterScale = 0; ///< percent, in force while pfUniformMasterScale is set

};

class CSubTitleStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1;
    enum : std::int32_t {
        mWidth = 0x1,
    };

    explicit CSubTitleStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CSubTitleStyle(const CSubTitleStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CSubTitleStyle &operator=(const CSubTitleStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CSubTitleStyle &other);
    void AssignMembers(const CSubTitleStyle &other);
    void CompleteMembers(const CSubTitleStyle &other);
    bool EqualMembers(const CSubTitleStyle &other) const;
    void CopyMemberValues(const CSubTitleStyle &other, std::int32_t mask);

    std::int32_t m_members;
    double m_width = 0.0;
};

using CSubChartStyleProp = CPropT<CSubChartStyle, xpSubChartStyle>;
using CSubTitleStyleProp = CPropT<CSubTitleStyle, xpSubTitleStyle>;

} // namespace kvx
