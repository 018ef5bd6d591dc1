#pragma once

// The settings of a version-5 box layout, which arranges the labels and fields of a box in a
// grid with margins:
//
//   CLSBoxLayoutStyle (kind 19)  the margins and grid of a whole layout;
//   CLSItemStyle (kind 22)       one label or field cell of such a layout.
//
// An item's horizontal and vertical lines are line styles (kinds 20 and 21).

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class CLSBoxLayoutStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1ff;
    // The top margin's bit comes before the left margin's, although left is stored first.
    enum : std::int32_t {
        mTopMargin = 0x001,
        mLeftMargin = 0x002,
        mRightMargin = 0x004,
        mBottomMargin = 0x008,
        mRows = 0x010,
        mColumns = 0x020,
        mSetting1 = 0x040,
        mSetting2 = 0x080,
        mSetting3 = 0x100,
    };
    /// Margins closer than a hundredth of a millimetre are equal records, though the
    /// intersection of a selection keeps only nearly equal ones.
    static constexpr double marginTolerance = 0.0003937;

    explicit CLSBoxLayoutStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CLSBoxLayoutStyle(const CLSBoxLayoutStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CLSBoxLayoutStyle &operator=(const CLSBoxLayoutStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CLSBoxLayoutStyle &other);
    void AssignMembers(const CLSBoxLayoutStyle &other);
    void CompleteMembers(const CLSBoxLayoutStyle &other);
    bool EqualMembers(const CLSBoxLayoutStyle &other) const;
    void CopyMemberValues(const CLSBoxLayoutStyle &other, std::int32_t mask);

    /// What a new design gives: 2-point margins, one row, one column.
    static CLSBoxLayoutStyle DesignDefault();

    std::int32_t m_members;
    CDRect m_margins; ///< inches
    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    std::int32_t m_setting1 = 0;
    std::int32_t m_setting2 = 0;
    std::int32_t m_setting3 = 0;
};

/// Bits of an item's option word.
enum ELSItemOption : std::uint32_t {
    lioValueMask = 0x07FF, ///< an 11-bit item value
    lioOptionD = 0x1000,
    lioOptionC = 0x2000,
    lioOptionB = 0x4000,
    lioOptionA = 0x8000,
};

class CLSItemStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xff;
    enum : std::int32_t {
        mOptionA = 0x01,
        mOptionB = 0x02,
        mOptionC = 0x04,
        mOptionD = 0x08,
        mSetting = 0x10,
        mValue = 0x20,
        mSize = 0x40,
        mData = 0x80,
    };

    explicit CLSItemStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CLSItemStyle(const CLSItemStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CLSItemStyle &operator=(const CLSItemStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CLSItemStyle &other);
    /// Every field, including the option bits that belong to no member.
    void AssignMembers(const CLSItemStyle &other);
    void CompleteMembers(const CLSItemStyle &other);
    bool EqualMembers(const CLSItemStyle &other) const;
    void CopyMemberValues(const CLSItemStyle &other, std::int32_t mask);

    std::uint32_t ItemValue() const { return m_options & lioValueMask; }

    std::int32_t m_members;
    std::uint32_t m_options = 0; ///< ELSItemOption bits
    std::int32_t m_setting = 0;
    CDSize m_size;
    XVariant m_data;
};

using CLSBoxLayoutStyleProp = CPropT<CLSBoxLayoutStyle, xpLSBoxLayoutStyle>;
using CLSItemStyleProp = CPropT<CLSItemStyle, xpLSItemStyle>;

} // namespace kvx
