#pragma once

// The record operations that style classes share word for word, for their sources only. A
// style class supplies `AllMembers`, its defined-members word `m_members` and
// CopyMemberValues (see PropT.h); intersecting and comparing also take the class's own
// comparison of its members.

#include <cstdint>

namespace kvx {

/// Assigning a record: the other's word within the class's mask and the values of every
/// member. Nothing happens for the record itself.
template <class Style> void AssignRecord(Style &own, const Style &other)
{
    if (&own == &other)
        return;
    own.m_members = other.m_members & Style::AllMembers;
    own.CopyMemberValues(other, Style::AllMembers);
}

/// Completing a record: the members the other defines and this one does not are taken, with
/// their values.
template <class Style> void CompleteRecord(Style &own, const Style &other)
{
    const std::int32_t missing = other.m_members & ~own.m_members & Style::AllMembers;
    own.CopyMemberValues(other, missing);
    own.m_members |= missing;
}

/// A class's own comparison of the members a mask names: the bits whose values differ.
template <class Style>
using DifferingMembers = std::int32_t (Style::*)(const Style &, std::int32_t) const;

/// Intersecting a record: a member stays defined when both define it with equal values.
template <class Style>
void IntersectRecord(Style &own, const Style &other, DifferingMembers<Style> differing)
{
    own.m_members &= other.m_members & Style::AllMembers;
    own.m_members &= ~(own.*differing)(other, own.m_members);
}

/// Two records are equal when they define the same members with equal values.
template <class Style>
bool EqualRecords(const Style &own, const Style &other, DifferingMembers<Style> differing)
{
    return own.m_members == other.m_members && (own.*differing)(other, own.m_members) == 0;
}

} // namespace kvx
