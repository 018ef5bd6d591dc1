#pragma once

// The records of tables and legends drawn on a chart page:
//
//   CDrawingTableStyle (kind 45)       the table as a whole: column and row counts, two tagged
//                                      values and a flag;
//   CDrawingTableItemStyle (kind 46)   one cell: an integer, a tagged value, a model object it
//                                      refers to and its fill;
//   CDrawingLegendItemStyle (kind 47)  one legend entry: its flags and the object it stands for.
//
// All three take the other's defined-members word whole when assigned, bits above the mask
// included; completing masks what it adds.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class CDrawingTableStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1F;
    enum : std::int32_t {
        mColumnCount = 0x1,
        mFirstValue = 0x2,
        mRowCount = 0x4,
        mSecondValue = 0x8,
        mTableFlag = 0x10,
    };

    explicit CDrawingTableStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CDrawingTableStyle(const CDrawingTableStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CDrawingTableStyle &operator=(const CDrawingTableStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CDrawingTableStyle &other);
    void AssignMembers(const CDrawingTableStyle &other);
    void CompleteMembers(const CDrawingTableStyle &other);
    bool EqualMembers(const CDrawingTableStyle &other) const;
    void CopyMemberValues(const CDrawingTableStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int16_t m_columnCount = 0;
    XVariant m_firstValue;
    std::int16_t m_rowCount = 0;
    XVariant m_secondValue;
    std::uint8_t m_tableFlag = 0;
};

class CDrawingTableItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xF;
    enum : std::int32_t {
        mItemValue = 0x1,
        mItemContent = 0x2,
        mItemReference = 0x4,
        mItemBackground = 0x8,
    };

    explicit CDrawingTableItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CDrawingTableItemStyle(const CDrawingTableItemStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CDrawingTableItemStyle &operator=(const CDrawingTableItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CDrawingTableItemStyle &other);
    /// The reference is shared and compares by identity.
    void AssignMembers(const CDrawingTableItemStyle &other);
    void CompleteMembers(const CDrawingTableItemStyle &other);
    bool EqualMembers(const CDrawingTableItemStyle &other) const;
    void CopyMemberValues(const CDrawingTableItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_itemValue = 0;
    XVariant m_itemContent;
    XPtr<XObj> m_itemReference;
    CBackground m_itemBackground;
};

class CDrawingLegendItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3;
    // The bits do not follow the order of the members.
    enum : std::int32_t {
        mReference = 0x1,
        mFlags = 0x2,
    };
    /// The flag of an entry that the legend item editor tests.
    static constexpr std::uint32_t editorFlag = 0x4000;

    explicit CDrawingLegendItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CDrawingLegendItemStyle(const CDrawingLegendItemStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CDrawingLegendItemStyle &operator=(const CDrawingLegendItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CDrawingLegendItemStyle &other);
    /// The reference is shared and compares by identity.
    void AssignMembers(const CDrawingLegendItemStyle &other);
    void CompleteMembers(const CDrawingLegendItemStyle &other);
    bool EqualMembers(const CDrawingLegendItemStyle &other) const;
    void CopyMemberValues(const CDrawingLegendItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint32_t m_flags = 0;
    XPtr<XObj> m_reference; ///< the model object the entry stands for
};

using CDrawingTableStyleProp = CPropT<CDrawingTableStyle, xpDrawingTableStyle>;
using CDrawingTableItemStyleProp = CPropT<CDrawingTableItemStyle, xpDrawingTableItemStyle>;
using CDrawingLegendItemStyleProp = CPropT<CDrawingLegendItemStyle, xpDrawingLegendItemStyle>;

} // namespace kvx
