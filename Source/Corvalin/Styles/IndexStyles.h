#pragma once

// The two records that give a directory of people (an index) its look:
//
//   CIndexStyle (kind 43)      carried by an index: the fills of its odd and even rows and
//                              whether the grid draws its lines;
//   CIndexItemStyle (kind 42)  carried by each column (index item): a flag, the column width
//                              and two fills.

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

class CIndexStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7;
    enum : std::int32_t {
        mOddRows = 0x1,
        mEvenRows = 0x2,
        mGridLines = 0x4,
    };

    explicit CIndexStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CIndexStyle(const CIndexStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CIndexStyle &operator=(const CIndexStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CIndexStyle &other);
    void AssignMembers(const CIndexStyle &other);
    void CompleteMembers(const CIndexStyle &other);
    bool EqualMembers(const CIndexStyle &other) const;
    void CopyMemberValues(const CIndexStyle &other, std::int32_t mask);

    std::int32_t m_members;
    CBackground m_oddRows;
    CBackground m_evenRows;
    std::uint8_t m_gridLines = 0; ///< non-zero: the grid draws its horizontal and vertical lines
};

class CIndexItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xF;
    // The bits do not follow the order of the members.
    enum : std::int32_t {
        mColumnWidth = 0x1,
        mFirstBackground = 0x2,
        mSecondBackground = 0x4,
        mItemFlag = 0x8,
    };
    /// The width a column gets when its own is 0 or less.
    static constexpr std::int32_t fallbackColumnWidth = 100;

    explicit CIndexItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CIndexItemStyle(const CIndexItemStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CIndexItemStyle &operator=(const CIndexItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    /// The width the directory grid gives the column.
    std::int32_t ShownColumnWidth() const
    {
        return m_columnWidth > 0 ? m_columnWidth : fallbackColumnWidth;
    }

    void IntersectMembers(const CIndexItemStyle &other);
    void AssignMembers(const CIndexItemStyle &other);
    void CompleteMembers(const CIndexItemStyle &other);
    bool EqualMembers(const CIndexItemStyle &other) const;
    void CopyMemberValues(const CIndexItemStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint8_t m_itemFlag = 0;
    std::int32_t m_columnWidth = 0;
    CBackground m_firstBackground;
    CBackground m_secondBackground;
};

using CIndexItemStyleProp = CPropT<CIndexItemStyle, xpIndexItemStyle>;
using CIndexStyleProp = CPropT<CIndexStyle, xpIndexStyle>;

} // namespace kvx
