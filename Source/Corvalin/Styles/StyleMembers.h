#pragma once

// A style record described once: a table of its members, each with its bit in the
// defined-members word, where the value lives and how two values compare (`equal` for
// EqualMembers, `intersect` for the common value of a selection, the same unless given).
// Copying, assigning, completing, intersecting and comparing records all run over that table.
//
// A style kind is written this way: its header declares the members and their bits, and its
// source holds the table, one line per member, and the five record operations in one line:
//
//   constexpr StyleMember<CShadowStyle> kShadowMembers[] = {
//       member<&CShadowStyle::m_style>(CShadowStyle::mStyle),
//       member<&CShadowStyle::m_offsetX>(CShadowStyle::mOffsetX, ECompare::Nearly),
//       member<&CTextStyle::m_font, &LogFontW::lfHeight>(mHeight, ...), // a nested value
//       bits<&CPictureStyle::m_picture, bitStretched>(mStretched),      // bits of a word
//   };
//   ZT_STYLE_RECORD_OPERATIONS(CShadowStyle, kShadowMembers)
//
// A member whose value spans several fields takes one row per field under the same bit; a
// member with a rule of its own is a row written out with its own copy and compare functions.
// A class with an operation of its own (see PropT.h) writes the five out, calling AssignRecord,
// CompleteRecord, IntersectRecord, EqualRecords and CopyRecordValues below.

#include "Smorvale/Model/XProperty.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>
#include <type_traits>

namespace kvx {

enum class ECompare : std::uint8_t {
    Exact,     ///< equal values (element by element for arrays)
    Nearly,    ///< lengths within NearlyEqual
    Close,     ///< lengths within a millionth
    Magnitude, ///< integers equal in magnitude, whatever their sign
    NoCase,    ///< zero-terminated UTF-16 texts equal without regard to case
    Own,       ///< the value type's own IsEqual
    Ignored,   ///< never differs: a value that something else decides
    AsEqual,   ///< (intersect only) the rule given for equal
};

template <class Style> struct StyleMember
{
    std::int32_t bit;
    ECompare equal;
    ECompare intersect;
    void (*copy)(Style &to, const Style &from);
    bool (*same)(const Style &a, const Style &b, ECompare rule);
};

namespace stylemembers {

template <class T> struct OwnerOf;
template <class Owner, class T> struct OwnerOf<T Owner::*>
{
    using type = Owner;
};

/// The value a path of member pointers reaches from a record.
template <auto First, auto... Rest, class Record> constexpr auto &reach(Record &record)
{
    if constexpr (sizeof...(Rest) == 0)
        return record.*First;
    else
        return reach<Rest...>(record.*First);
}

template <class T> QStringView textView(const T &units)
{
    const auto *begin = std::begin(units);
    const auto *end = std::find(begin, std::end(units), 0);
    return QStringView(begin, end);
}

template <class T> bool compareValues(const T &a, const T &b, ECompare rule)
{
    switch (rule) {
    case ECompare::Ignored:
        return true;
    case ECompare::Nearly:
        if constexpr (std::is_floating_point_v<T>) {
            return NearlyEqual(a, b);
        } else if constexpr (requires {
                                 a.size();
                                 a[0] + 0.0;
                             }) {
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (!NearlyEqual(a[i], b[i]))
                    return false;
            }
            return true;
        }
        break;
    case ECompare::Close:
        if constexpr (std::is_floating_point_v<T>)
            return std::fabs(a - b) <= 1e-6;
        break;
    case ECompare::Magnitude:
        if constexpr (std::is_integral_v<T>)
            return std::llabs(static_cast<long long>(a)) == std::llabs(static_cast<long long>(b));
        break;
    case ECompare::NoCase:
        if constexpr (std::is_array_v<T>)
            return textView(a).compare(textView(b), Qt::CaseInsensitive) == 0;
        break;
    case ECompare::Own:
        if constexpr (requires { a.IsEqual(b); })
            return a.IsEqual(b);
        break;
    case ECompare::Exact:
    case ECompare::AsEqual:
        break;
    }
    if constexpr (std::is_array_v<T>)
        return std::equal(std::begin(a), std::end(a), std::begin(b));
    else if constexpr (requires { a == b; })
        return a == b;
    else
        return a.IsEqual(b);
}

template <class Style, auto... Path> void copyMember(Style &to, const Style &from)
{
    auto &target = reach<Path...>(to);
    const auto &source = reach<Path...>(from);
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(target)>>)
        std::copy(std::begin(source), std::end(source), std::begin(target));
    else
        target = source;
}

template <class Style, auto... Path> bool sameMember(const Style &a, const Style &b, ECompare rule)
{
    return compareValues(reach<Path...>(a), reach<Path...>(b), rule);
}

} // namespace stylemembers

/// A style class's table, as the functions below take it (the class deduced from the record).
template <class Style> using TableOf = std::type_identity_t<std::span<const StyleMember<Style>>>;

/// One row of a style table: the member `Path` reaches (one member pointer, or a chain into a
/// nested value) under `bit`.
template <auto First, auto... Rest>
constexpr auto member(std::int32_t bit, ECompare equal = ECompare::Exact,
                      ECompare intersect = ECompare::AsEqual)
{
    using Style = typename stylemembers::OwnerOf<decltype(First)>::type;
    return StyleMember<Style>{bit, equal, intersect == ECompare::AsEqual ? equal : intersect,
                              &stylemembers::copyMember<Style, First, Rest...>,
                              &stylemembers::sameMember<Style, First, Rest...>};
}

/// One row for the bits `Mask` of a flags word: copied and compared as those bits alone.
template <auto Word, auto Mask>
constexpr auto bits(std::int32_t bit, ECompare rule = ECompare::Exact)
{
    using Style = typename stylemembers::OwnerOf<decltype(Word)>::type;
    return StyleMember<Style>{
        bit, rule, rule,
        [](Style &to, const Style &from) { to.*Word = (to.*Word & ~Mask) | (from.*Word & Mask); },
        [](const Style &a, const Style &b, ECompare how) {
            return how == ECompare::Ignored || ((a.*Word ^ b.*Word) & Mask) == 0;
        }};
}

/// The values of the members `mask` names, the defined-members word left alone.
template <class Style>
void CopyRecordValues(TableOf<Style> table, Style &own, const Style &other, std::int32_t mask)
{
    if (&own == &other)
        return;
    for (const StyleMember<Style> &row : table) {
        if (mask & row.bit)
            row.copy(own, other);
    }
}

/// The bits of `mask` whose values differ under the equal rule (or the intersect rule).
template <class Style>
std::int32_t DifferingRecordMembers(TableOf<Style> table, const Style &own, const Style &other,
                                    std::int32_t mask, bool forIntersect = false)
{
    std::int32_t differing = 0;
    for (const StyleMember<Style> &row : table) {
        if ((mask & row.bit) && !row.same(own, other, forIntersect ? row.intersect : row.equal))
            differing |= row.bit;
    }
    return differing;
}

/// Assigning a record: the other's word within the class's mask and every member's value.
template <class Style> void AssignRecord(TableOf<Style> table, Style &own, const Style &other)
{
    if (&own == &other)
        return;
    own.m_members = other.m_members & Style::AllMembers;
    CopyRecordValues(table, own, other, Style::AllMembers);
}

/// Assigning a record that takes the other's word whole, bits above the class's mask included.
template <class Style>
void AssignRecordWholeWord(TableOf<Style> table, Style &own, const Style &other)
{
    if (&own == &other)
        return;
    CopyRecordValues(table, own, other, Style::AllMembers);
    own.m_members = other.m_members;
}

/// Completing a record: the members the other defines and this one does not, with values.
template <class Style> void CompleteRecord(TableOf<Style> table, Style &own, const Style &other)
{
    const std::int32_t missing = other.m_members & ~own.m_members & Style::AllMembers;
    CopyRecordValues(table, own, other, missing);
    own.m_members |= missing;
}

/// Intersecting a record: a member stays defined when both define it with values the same
/// under its intersect rule.
template <class Style> void IntersectRecord(TableOf<Style> table, Style &own, const Style &other)
{
    own.m_members &= other.m_members & Style::AllMembers;
    own.m_members &= ~DifferingRecordMembers(table, own, other, own.m_members, true);
}

/// Two records are equal when they define the same members with equal values.
template <class Style> bool EqualRecords(TableOf<Style> table, const Style &own, const Style &other)
{
    return own.m_members == other.m_members &&
           DifferingRecordMembers(table, own, other, own.m_members) == 0;
}

} // namespace kvx

// The five record operations of a style class all of whose members follow its table; a class
// with an operation of its own writes the five out instead. The second form names the way the
// class assigns (AssignRecord or AssignRecordWholeWord).
#define ZT_STYLE_RECORD_OPERATIONS(Style, table)                                                   \
    ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(Style, table, AssignRecord)
#define ZT_STYLE_RECORD_OPERATIONS_ASSIGNING(Style, table, assign)                                 \
    void Style::IntersectMembers(const Style &other)                                               \
    {                                                                                              \
        IntersectRecord(table, *this, other);                                                      \
    }                                                                                              \
    void Style::AssignMembers(const Style &other)                                                  \
    {                                                                                              \
        assign(table, *this, other);                                                               \
    }                                                                                              \
    void Style::CompleteMembers(const Style &other)                                                \
    {                                                                                              \
        CompleteRecord(table, *this, other);                                                       \
    }                                                                                              \
    bool Style::EqualMembers(const Style &other) const                                             \
    {                                                                                              \
        return EqualRecords(table, *this, other);                                                  \
    }                                                                                              \
    void Style::CopyMemberValues(const Style &other, std::int32_t mask)                            \
    {                                                                                              \
        CopyRecordValues(table, *this, other, mask);                                               \
    }
