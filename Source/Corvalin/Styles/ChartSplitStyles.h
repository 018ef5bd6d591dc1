#pragma once

// The two records a chart carries of its own: the chart style (kind 41), the chart-wide
// drawing and layout options that the chart library reads on every layout and drawing, and
// the split style (kind 52), the rule by which the split-chart tool cuts a chart into
// sub-charts.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

/// How the drill arrows of boxes leading to other sub-charts are drawn. Styles 3 and 4 share
/// one drawing and lie inside the box; the others lie outside it.
enum ChartArrowStyle : std::int32_t {
    casOutside0 = 0,
    casOutside1 = 1,
    casOutside2 = 2,
    casInside3 = 3,
    casInside4 = 4,
    casOutside5 = 5,
};

/// Whether a drill arrow of `style` lies inside its box.
constexpr bool IsArrowInsideBox(std::int32_t style)
{
    return style == casInside3 || style == casInside4;
}

/// Direction in which a chart runs from a box to the boxes below it.
enum EChartOrientation : std::int32_t {
    coDown = 0,
    coRight = 1,
    coLeft = 2,
    coUp = 3,
};

/// The orientation of a box's second drill arrow: the first one's mirrored.
constexpr std::int32_t MirroredOrientation(std::int32_t orientation)
{
    return 3 - orientation;
}

class CChartStyle : public virtual CStyle
{
public:
    /// Bit 0x8000 belongs to no member.
    static constexpr std::int32_t AllMembers = 0x17fff;
    enum : std::int32_t {
        mFlagA = 0x1,
        mFlagB = 0x2,
        mOrientation = 0x4,
        mBoxAlignment = 0x8,
        mArrowStyle = 0x10,
        mArrowColors = 0x20, ///< use box colours and both arrow colours together
        mDrillLabelType = 0x40,
        mDrillLabelPlacement = 0x80,
        mDottedReportType = 0x100,
        mDottedReferences = 0x200, ///< both references together
        mNumbering = 0x400,        ///< number base and step together
        mLayoutOptimisation = 0x800,
        mCollapseBranches = 0x1000,
        mUniformSize = 0x2000, ///< both uniform flags and the maximum width together
        mMergeFields = 0x4000,
        mChartValue = 0x10000,
    };

    /// What the label beside a drill arrow shows.
    enum DrillLabelType : std::int32_t {
        dltNone = -1,
        dltName = 0,
        dltNumber = 1,
        dltNameThenNumber = 2, ///< two lines, each placed by the caller
        dltNumberThenName = 3, ///< two lines, each placed by the caller
    };

    /// The order in which dotted-line reports are walked; other values keep the order found.
    enum DottedReportType : std::int32_t {
        drtViewOrder = 0,
        drtAlphabetical = 2,
    };

    explicit CChartStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CChartStyle(const CChartStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CChartStyle &operator=(const CChartStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CChartStyle &other);
    void AssignMembers(const CChartStyle &other);
    void CompleteMembers(const CChartStyle &other);
    bool EqualMembers(const CChartStyle &other) const;
    void CopyMemberValues(const CChartStyle &other, std::int32_t mask);

    /// The first sub-chart number as the number tag uses it: never negative.
    std::int32_t EffectiveNumberBase() const { return m_numberBase < 0 ? 0 : m_numberBase; }
    /// The step between sub-chart numbers as the number tag uses it: at least 1.
    std::int32_t EffectiveNumberStep() const { return m_numberStep < 1 ? 1 : m_numberStep; }
    /// The optimisation mode of the layout: the low four bits of the setting.
    std::int32_t OptimisationMode() const { return m_layoutOptimisation & 0xf; }

    std::int32_t m_members;
    std::uint8_t m_flagA = 0;
    std::uint8_t m_flagB = 0;
    std::int32_t m_orientation = coDown;
    std::int32_t m_boxAlignment = 5;
    std::int32_t m_arrowStyle = casOutside0;
    /// Drill arrows in their box's colours; the two colours below count only while 0.
    std::uint8_t m_useBoxColors = 1;
    std::uint32_t m_arrowFillColor = 0;
    std::uint32_t m_arrowBorderColor = 0;
    std::int32_t m_drillLabelType = dltNone;
    /// A one-line label: 0 left of the arrow (above in orientations 1 and 2), 1 right (below).
    std::uint8_t m_drillLabelPlacement = 0;
    std::int32_t m_dottedReportType = drtViewOrder;
    XPtr<XObj> m_firstDottedReference;  ///< shared, compared by identity
    XPtr<XObj> m_secondDottedReference; ///< shared, compared by identity
    std::int16_t m_numberBase = 1;
    std::int16_t m_numberStep = 1;
    std::uint8_t m_collapseBranches = 1;
    std::uint8_t m_uniformBoxSize = 0;
    std::uint8_t m_uniformMaxWidthOn = 0;
    double m_uniformMaxWidth = 0.625; ///< inches
    std::int16_t m_layoutOptimisation = 0;
    std::uint8_t m_mergeFields = 0;
    XVariant m_chartValue; ///< the template views read a byte block from it
};

/// How the split-chart tool cuts a chart into sub-charts.
enum ESplitKind : std::int32_t {
    skEveryLevels = 0,    ///< criterion: an integer
    skFieldValues = 1,    ///< criterion: a reference to the field definition
    skListedLevels = 2,   ///< criterion: a text listing level numbers
    skLevelCondition = 3, ///< criterion: a reference to the condition expression
};

class CSplitStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xf;
    enum : std::int32_t {
        mSplitKind = 0x1,
        mCriterion = 0x2,
        mNameField = 0x4,
        mBranchCount = 0x8,
    };

    explicit CSplitStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CSplitStyle(const CSplitStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CSplitStyle &operator=(const CSplitStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CSplitStyle &other);
    void AssignMembers(const CSplitStyle &other);
    void CompleteMembers(const CSplitStyle &other);
    bool EqualMembers(const CSplitStyle &other) const;
    void CopyMemberValues(const CSplitStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_splitKind = skEveryLevels;
    XVariant m_criterion; ///< what the split kind needs (see ESplitKind)
    /// The field whose value names the new sub-charts; shared, compared by identity.
    XPtr<XObj> m_nameField;
    std::int32_t m_branchCount = -1; ///< -1 when the tool's branch count is not enabled
};

using CChartStyleProp = CPropT<CChartStyle, xpChartStyle>;
using CSplitStyleProp = CPropT<CSplitStyle, xpSplitStyle>;

} // namespace kvx
