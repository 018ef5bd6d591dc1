#pragma once

// CConstantStyle: the property record of a chart constant (its name and the kind of its value).
// A caller fills the request mask, hands the record to the constant and reads the members it
// asked for. The style work extends it into a full property style.

#include <cstdint>

#include "Smorvale/Model/XVariant.h"

namespace kvx {

struct CConstantStyle
{
    enum EMask : std::uint32_t {
        maskName = 0x1, ///< the name, a text value
        maskKind = 0x2, ///< the kind word
    };

    explicit CConstantStyle(std::uint32_t requestMask = maskName | maskKind)
        : m_mask(requestMask)
    {}

    /// The XVariant kind of the constant's value: the low four bits of the kind word.
    std::int32_t ValueKind() const { return m_kindWord & 0xF; }

    std::uint32_t m_mask;
    XVariant m_name;
    /// Bits 0-3 the value kind, bits 4 and up the constant's flag byte.
    std::int32_t m_kindWord = 0;
};

} // namespace kvx
