#pragma once

// What the number and money formats share, for their sources only: the value both are
// compared and hashed by, and the records both write and read.

#include "Corvalin/Formats/AmountFmt.h"
#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/ValueFormatSupport_p.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XAction.h"

#include <cstddef>
#include <cstdint>

namespace kvx::numberformats {

using namespace formatsupport;
using namespace valueformats;

// The records both classes write under the same tags: field number times 16 plus the type.
enum : int {
    tagGrouping = 0x12,
    tagThousandsSeparator = 0x23,
    tagDecimals = 0x32,
    tagDecimalSeparator = 0x43,
    tagNegativeFormat = 0x52,
};

// The value of a number or money format, built alike from a style (normalised as a take
// would store it) and from a format object, so that matching and hashing agree.
struct NumberValue
{
    std::uint16_t display = 0;
    std::int16_t grouping = 0;
    CSeparatorText thousands{};
    std::int16_t decimals = 0;
    CSeparatorText decimal{};
    std::int16_t negative = 0;
    std::int16_t positive = 0; ///< money only
    CCurrencyText symbol{};    ///< money only
    std::int16_t leading = 0;

    bool operator==(const NumberValue &) const = default;

    std::size_t Hash() const
    {
        std::size_t hash = mix(mix(0, display), static_cast<std::uint16_t>(grouping));
        hash = mixUnits(hash, thousands);
        hash = mix(hash, static_cast<std::uint16_t>(decimals));
        hash = mixUnits(hash, decimal);
        hash = mix(mix(hash, static_cast<std::uint16_t>(negative)),
                   static_cast<std::uint16_t>(positive));
        hash = mixUnits(hash, symbol);
        return mix(hash, static_cast<std::uint16_t>(leading));
    }
};

template <class Style> NumberValue numberValueOf(const Style &style)
{
    NumberValue value;
    value.display = displayOf(style.m_trailingZeros);
    value.grouping = style.m_grouping;
    value.thousands = terminated(style.m_thousandsSeparator);
    value.decimals = style.m_decimals;
    value.decimal = terminated(style.m_decimalSeparator);
    value.negative = style.m_negativeFormat;
    value.leading = leadingDigitsOf(style.m_leadingDigits);
    return value;
}

template <class Format> NumberValue numberValueOfFormat(const Format &format)
{
    NumberValue value;
    value.display = format.m_display;
    value.grouping = format.m_grouping;
    value.thousands = format.m_thousandsSeparator;
    value.decimals = format.m_decimals;
    value.decimal = format.m_decimalSeparator;
    value.negative = format.m_negativeFormat;
    value.leading = format.m_leadingDigits;
    return value;
}

template <class Format> void takeNumberValue(Format &format, const NumberValue &value)
{
    format.m_display = value.display;
    format.m_grouping = value.grouping;
    format.m_thousandsSeparator = value.thousands;
    format.m_decimals = value.decimals;
    format.m_decimalSeparator = value.decimal;
    format.m_negativeFormat = value.negative;
    format.m_leadingDigits = value.leading;
}

// Writes the asked-for members shared by amounts and money into a style.
template <class Style, class Format>
void fillNumberMembers(Style &style, const Format &format, std::int32_t asked)
{
    if (asked & Style::mGrouping)
        style.m_grouping = format.m_grouping;
    if (asked & Style::mThousandsSeparator)
        style.m_thousandsSeparator = format.m_thousandsSeparator;
    if (asked & Style::mDecimals)
        style.m_decimals = format.m_decimals;
    if (asked & Style::mDecimalSeparator)
        style.m_decimalSeparator = format.m_decimalSeparator;
    if (asked & Style::mLeadingDigits)
        style.m_leadingDigits = format.m_leadingDigits;
    if (asked & Style::mTrailingZeros)
        style.m_trailingZeros = static_cast<std::int16_t>((format.m_display / 2) & 3);
    if (asked & Style::mNegativeFormat)
        style.m_negativeFormat = format.m_negativeFormat;
}

// The rows both classes' record tables share.

/// The display word, which also carries whether a plain zero is written before the separator.
template <class Format> constexpr FormatField<Format> displayField(int tag)
{
    return {tag, 0, nullptr,
            [](const Format &format, int fieldTag, XAction &action) {
                const std::uint16_t display =
                    storedDisplay(format.m_display, format.m_leadingDigits);
                action.OnField(fieldTag, &display, 0);
            },
            [](Format &format, int, const void *data, int) {
                const auto stored = scalar<std::uint16_t>(data);
                format.m_display = static_cast<std::uint16_t>(stored & ~1u);
                format.m_leadingDigits = (stored & 1u) ? -1 : 0;
                return true;
            }};
}

/// A text array written whole (or as its first `Written` units) and read up to `Limit` units.
template <auto Member, int Limit, int Written = 0> constexpr auto unitsField(int tag)
{
    using Format = typename formatfields::OwnerOf<decltype(Member)>::type;
    return FormatField<Format>{tag, 0, nullptr,
                               [](const Format &format, int fieldTag, XAction &action) {
                                   const auto &units = format.*Member;
                                   action.OnField(fieldTag, units.data(),
                                                  Written > 0 ? Written
                                                              : static_cast<int>(units.size()));
                               },
                               [](Format &format, int, const void *data, int count) {
                                   readUnits(format.*Member, data, count, Limit);
                                   return true;
                               }};
}

/// A count of leading digits, written only when there is one and the file knows the record
/// (-1 and 0 travel in the display word).
template <class Format> constexpr FormatField<Format> leadingDigitsField(int tag)
{
    return {tag, leadingDigitsVersion, nullptr,
            [](const Format &format, int fieldTag, XAction &action) {
                if (format.m_leadingDigits > 0)
                    action.OnField(fieldTag, &format.m_leadingDigits, 0);
            },
            [](Format &format, int, const void *data, int) {
                format.m_leadingDigits = leadingDigitsOf(scalar<std::int16_t>(data));
                return true;
            }};
}

} // namespace kvx::numberformats
