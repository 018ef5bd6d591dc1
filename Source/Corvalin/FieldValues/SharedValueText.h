#pragma once

// CSharedValueText: a long text of a box's value table, counted, so that equal texts of a
// field share one block. Boxes read one after the other often hold the same text in a field
// (a department, a place): a new text is compared with the last one made for its field that
// is still in use and shares it when equal, which costs no index of all texts. A reader that
// keeps the last text of each field itself makes its texts with MakeOwn and shares them with
// Share, without the texts' lock.

#include <atomic>
#include <cstdint>

namespace kvx {

class CSharedValueText
{
public:
    /// A text of `length` units with one reference for the caller; null when memory is
    /// refused.
    static CSharedValueText *Make(int fieldDefId, const char16_t *units, std::uint32_t length);
    /// Make for a caller that keeps the text to compare with itself: the text is not offered
    /// to later Makes (nor is the last one made asked), so the texts' lock is not taken.
    static CSharedValueText *MakeOwn(int fieldDefId, const char16_t *units, std::uint32_t length);
    /// One more reference to `text`, asked by a holder of one.
    static CSharedValueText *Share(CSharedValueText &text)
    {
        text.m_refs.fetch_add(1, std::memory_order_relaxed);
        return &text;
    }
    /// Drops one reference; the last frees the block. Null does nothing.
    static void Release(CSharedValueText *text);

    /// The units follow the block's head.
    const char16_t *Units() const { return reinterpret_cast<const char16_t *>(this + 1); }
    std::uint32_t Length() const { return m_length; }
    /// Whether the text holds `length` units equal to `units`.
    bool Holds(const char16_t *units, std::uint32_t length) const;

private:
    CSharedValueText(int fieldDefId, std::uint32_t length)
        : m_fieldDefId(fieldDefId)
        , m_length(length)
    {}

    /// Counted without the lock by holders (Share, Release); a text whose count reached 0 is
    /// never shared again, and only the texts' lock takes it out of the last texts.
    std::atomic<std::uint32_t> m_refs{1};
    std::int32_t m_fieldDefId;
    std::uint32_t m_length;
};

} // namespace kvx
