#pragma once

// The records of a chart's summaries and of its change tracking:
//
//   CSummaryStyle (kind 57)      a summary as a whole: whether its grid is shown;
//   CSummaryItemStyle (kind 58)  one row of a summary: the backgrounds of its two cells, a
//                                flag that draws the first cell like the second, its caption;
//   CTrackingStyle (kind 59)     the settings of change tracking and the chart it tracks.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class CSummaryStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1;
    enum : std::int32_t {
        mGridSwitch = 0x1,
    };
    /// The window style bits the summary panel adds to its grid while the switch is on.
    static constexpr std::uint32_t gridWindowStyle = 0x0c000000u;

    explicit CSummaryStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CSummaryStyle(const CSummaryStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CSummaryStyle &operator=(const CSummaryStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CSummaryStyle &other);
    void AssignMembers(const CSummaryStyle &other);
    void CompleteMembers(const CSummaryStyle &other);
    bool EqualMembers(const CSummaryStyle &other) const;
    void CopyMemberValues(const CSummaryStyle &other, std::int32_t mask);

    std::int32_t m_members;
    /// 0 off, any other value on; compared as the whole byte.
    std::uint8_t m_gridSwitch = 0;
};

/// How the summary panel draws one cell of an item's row.
struct SummaryCellLook
{
    EXProperty textKind;           ///< the item's text style of this kind
    const CBackground *background; ///< whose colour the cell is drawn on
};

class CSummaryItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xf;
    enum : std::int32_t {
        mFirstBackground = 0x1,
        mSecondBackground = 0x2,
        mRowFlag = 0x4,
        mCaption = 0x8,
    };

    explicit CSummaryItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CSummaryItemStyle(const CSummaryItemStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CSummaryItemStyle &operator=(const CSummaryItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CSummaryItemStyle &other);
    void AssignMembers(const CSummaryItemStyle &other);
    void CompleteMembers(const CSummaryItemStyle &other);
    bool EqualMembers(const CSummaryItemStyle &other) const;
    void CopyMemberValues(const CSummaryItemStyle &other, std::int32_t mask);

    /// What a new summary item starts with, every member defined: row flag 0, a light grey
    /// first cell, a white second cell and an empty caption.
    void SetNewItemValues();

    /// The look of cell 0 (the label) or cell 1 of the row: with the row flag set, the first
    /// cell is drawn like the second.
    SummaryCellLook CellLook(int cell) const;

    std::int32_t m_members;
    std::uint8_t m_rowFlag = 0;
    CBackground m_firstBackground;
    CBackground m_secondBackground;
    XVariant m_caption; ///< labels the row, converted to text
};

class CTrackingStyle : public virtual CStyle
{
public:
    /// Bits 0x2, 0x4 and 0x8 belong to no member.
    static constexpr std::int32_t AllMembers = 0xf1;
    enum : std::int32_t {
        mTrackingSwitch = 0x1,
        mFirstSetting = 0x10,
        mSecondSetting = 0x20,
        mThirdSetting = 0x40,
        mTrackedChart = 0x80,
    };
    /// The tracked chart callers take when the tracking cannot say.
    static constexpr std::int32_t noTrackedChart = -1;

    explicit CTrackingStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CTrackingStyle(const CTrackingStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CTrackingStyle &operator=(const CTrackingStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CTrackingStyle &other);
    void AssignMembers(const CTrackingStyle &other);
    void CompleteMembers(const CTrackingStyle &other);
    bool EqualMembers(const CTrackingStyle &other) const;
    void CopyMemberValues(const CTrackingStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint8_t m_trackingSwitch = 0; ///< 0 off, 1 on
    std::int32_t m_firstSetting = -2;
    std::int32_t m_secondSetting = -2;
    std::int32_t m_thirdSetting = -2;
    std::int32_t m_trackedChart = noTrackedChart; ///< id of the chart whose changes are tracked
};

using CSummaryStyleProp = CPropT<CSummaryStyle, xpSummaryStyle>;
using CSummaryItemStyleProp = CPropT<CSummaryItemStyle, xpSummaryItemStyle>;
using CTrackingStyleProp = CPropT<CTrackingStyle, xpTrackingStyle>;

} // namespace kvx
