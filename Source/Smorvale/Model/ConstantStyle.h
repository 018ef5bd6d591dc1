#pragma once

// CConstantStyle: the record of a chart constant (property kind 44): its name, a text value,
// and its type word, whose low four bits give the XVariant kind of the constant's value. A
// caller sets the defined-members word to the members it asks for, hands the record to the
// constant and reads those members; the same record travels as a property of kind 44.

#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

class CConstantStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3;
    enum EMask : std::int32_t {
        maskName = 0x1, ///< the name, a text value
        maskKind = 0x2, ///< the type word
    };

    explicit CConstantStyle(std::int32_t members = maskName | maskKind)
        : m_members(members & AllMembers)
    {}
    CConstantStyle(const CConstantStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CConstantStyle &operator=(const CConstantStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    /// The XVariant kind of the constant's value: the low four bits of the type word.
    std::int32_t ValueKind() const { return m_kindWord & 0xF; }

    void IntersectMembers(const CConstantStyle &other);
    void AssignMembers(const CConstantStyle &other);
    void CompleteMembers(const CConstantStyle &other);
    bool EqualMembers(const CConstantStyle &other) const;
    void CopyMemberValues(const CConstantStyle &other, std::int32_t mask);

    /// The defined-members word: on a request the members asked for.
    std::int32_t m_members;
    XVariant m_name;
    /// Bits 0-3 the value kind, bits 4 and up the constant's flag byte.
    std::int32_t m_kindWord = 0;
};

} // namespace kvx
