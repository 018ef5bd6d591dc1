#pragma once

// The formats of field values: dates and times (kind 11), plain numbers (kind 12), currency
// amounts (kind 13), person names (kind 15), and the link and settings of one field value
// (kind 14). The number and money records follow the fields of the locale's number and
// currency formats (grouping, separators, digits, sign and symbol placement), so that the
// formatting code can fill those formats member by member.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <array>
#include <cstdint>

namespace kvx {

/// A separator of a number format: at most 3 characters and a terminating zero.
using CSeparatorText = std::array<char16_t, 4>;
/// A currency symbol: at most 6 characters and a terminating zero.
using CCurrencyText = std::array<char16_t, 7>;

class CDateTimeStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1;
    enum : std::int32_t {
        mFormat = 0x1,
    };

    explicit CDateTimeStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CDateTimeStyle(const CDateTimeStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CDateTimeStyle &operator=(const CDateTimeStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CDateTimeStyle &other);
    void AssignMembers(const CDateTimeStyle &other);
    void CompleteMembers(const CDateTimeStyle &other);
    bool EqualMembers(const CDateTimeStyle &other) const;
    void CopyMemberValues(const CDateTimeStyle &other, std::int32_t mask);

    std::int32_t m_members;
    /// A text: a date pattern, optionally a line feed and a time pattern, in % tokens ("%x"
    /// the user's short date, "%X" the user's time).
    XVariant m_format;
};

class CAmountStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7f;
    // The bits do not follow the order of the members.
    enum : std::int32_t {
        mGrouping = 0x01,
        mThousandsSeparator = 0x02,
        mDecimals = 0x04,
        mDecimalSeparator = 0x08,
        mLeadingDigits = 0x10,
        mTrailingZeros = 0x20,
        mNegativeFormat = 0x40,
    };
    // Trailing zero modes.
    enum : std::int16_t {
        tzKeep = 0,      ///< the decimals as formatted
        tzKeepOne = 1,   ///< trailing zeros removed, one digit after the separator kept
        tzRemoveAll = 2, ///< trailing zeros removed, and the separator when left bare
    };

    explicit CAmountStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CAmountStyle(const CAmountStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CAmountStyle &operator=(const CAmountStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CAmountStyle &other);
    void AssignMembers(const CAmountStyle &other);
    void CompleteMembers(const CAmountStyle &other);
    bool EqualMembers(const CAmountStyle &other) const;
    void CopyMemberValues(const CAmountStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int16_t m_grouping = 0; ///< as the number format's grouping (3: by thousands)
    CSeparatorText m_thousandsSeparator{};
    std::int16_t m_decimals = 0;
    CSeparatorText m_decimalSeparator{};
    std::int16_t m_trailingZeros = tzKeep;
    std::int16_t m_negativeFormat = 0; ///< as the number format's negative order, 0 to 4
    /// 0: a number below 1 has a zero before the separator; -1: none; above 0: the minimum
    /// number of digits before the separator.
    std::int16_t m_leadingDigits = 0;
};

class CMoneyStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1ff;
    // The bits do not follow the order of the members.
    enum : std::int32_t {
        mGrouping = 0x001,
        mThousandsSeparator = 0x002,
        mDecimals = 0x004,
        mDecimalSeparator = 0x008,
        mLeadingDigits = 0x010,
        mTrailingZeros = 0x020,
        mNegativeFormat = 0x040,
        mPositiveFormat = 0x080,
        mCurrencySymbol = 0x100,
    };

    explicit CMoneyStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CMoneyStyle(const CMoneyStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CMoneyStyle &operator=(const CMoneyStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CMoneyStyle &other);
    void AssignMembers(const CMoneyStyle &other);
    void CompleteMembers(const CMoneyStyle &other);
    bool EqualMembers(const CMoneyStyle &other) const;
    void CopyMemberValues(const CMoneyStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int16_t m_grouping = 0;
    CSeparatorText m_thousandsSeparator{};
    std::int16_t m_decimals = 0;
    CSeparatorText m_decimalSeparator{};
    std::int16_t m_trailingZeros = CAmountStyle::tzKeep;
    /// As the currency format's negative order, 0 to 15 (2: symbol, minus, number).
    std::int16_t m_negativeFormat = 0;
    /// As the currency format's positive order, 0 to 3 (0: symbol before the number).
    std::int16_t m_positiveFormat = 0;
    CCurrencyText m_currencySymbol{};
    std::int16_t m_leadingDigits = 0; ///< as in CAmountStyle
};

class CFieldValStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0xf;
    enum : std::int32_t {
        mLink = 0x1,
        mFlag = 0x2,
        mMode = 0x4,
        mSecondValue = 0x8,
    };

    explicit CFieldValStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CFieldValStyle(const CFieldValStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CFieldValStyle &operator=(const CFieldValStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CFieldValStyle &other);
    void AssignMembers(const CFieldValStyle &other);
    void CompleteMembers(const CFieldValStyle &other);
    bool EqualMembers(const CFieldValStyle &other) const;
    void CopyMemberValues(const CFieldValStyle &other, std::int32_t mask);

    std::int32_t m_members;
    XVariant m_link; ///< the value's hyperlink, as text
    std::uint8_t m_flag = 0;
    std::int32_t m_mode = 0;
    XVariant m_secondValue;
};

class CNameStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1;
    enum : std::int32_t {
        mNameFormat = 0x1,
    };
    /// The codes run from 0 ("As Typed") to 62; 20, 21, 27 and 28 are not used.
    static constexpr std::int32_t lastNameFormat = 62;
    static bool IsNameFormat(std::int32_t code);

    explicit CNameStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CNameStyle(const CNameStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CNameStyle &operator=(const CNameStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CNameStyle &other);
    void AssignMembers(const CNameStyle &other);
    void CompleteMembers(const CNameStyle &other);
    bool EqualMembers(const CNameStyle &other) const;
    void CopyMemberValues(const CNameStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_nameFormat = 0;
};

using CDateTimeStyleProp = CPropT<CDateTimeStyle, xpDateTimeStyle>;
using CAmountStyleProp = CPropT<CAmountStyle, xpAmountStyle>;
using CMoneyStyleProp = CPropT<CMoneyStyle, xpMoneyStyle>;
using CFieldValStyleProp = CPropT<CFieldValStyle, xpFieldValStyle>;
using CNameStyleProp = CPropT<CNameStyle, xpNameStyle>;

} // namespace kvx
