#pragma once

// CSharedValueText: a long text of a box's value table, counted, so that equal texts of a
// field share one block. Boxes read one after the other often hold the same text in a field
// (a department, a place): a new text is compared with the last one made for its field that
// is still in use and shares it when equal, which costs no index of all texts.

#include <cstdint>

namespace kvx {

class CSharedValueText
{
public:
    /// A text of `length` units with one reference for the caller; null when memory is
    /// refused.
    static CSharedValueText *Make(int fieldDefId, const char16_t *units, std::uint32_t length);
    /// Drops one reference; the last frees the block. Null does nothing.
    static void Release(CSharedValueText *text);

    /// The units follow the block's head.
    const char16_t *Units() const { return reinterpret_cast<const char16_t *>(this + 1); }
    std::uint32_t Length() const { return m_length; }

private:
    CSharedValueText(int fieldDefId, std::uint32_t length)
        : m_fieldDefId(fieldDefId)
        , m_length(length)
    {}

    std::uint32_t m_refs = 1; ///< changed under the texts' lock only
    std::int32_t m_fieldDefId;
    std::uint32_t m_length;
};

} // namespace kvx
