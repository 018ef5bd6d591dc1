#pragma once

// kvxutils::Field::FieldValInheritor: copies the values of inherited fields from one box to
// another, for a box made under a manager, a box pasted from the clipboard or a branch moved
// to a new place. Callers make one on the stack with the box to copy from, the box to copy to
// and the field-definition flags of their situation, and call DoCopy: every field definition
// of the source's project whose option word carries those flags and the inherit flag gets its
// value copied, one undoable command per value. GetCutPasteFlags tells a paste whether it is
// a move inside one chart or a copy.

#include "Smorvale/Model/XPtr.h"

#include <cstdint>

namespace kvx {
class XChPosition;
}

namespace kvxutils::Field {

/// Option flags of a field definition (its style's option word) that inheritance looks at.
enum EFieldDefFlags : std::int32_t {
    fdfLinkText = 0x8,   ///< the field's value style text is copied with its value
    fdfInherit = 0x100,  ///< the field's value is inherited at all; required in every case
    fdfOnCopy = 0x400,   ///< inherited when boxes are pasted as a copy
    fdfOnMove = 0x800,   ///< inherited when boxes are moved inside one chart
};

/// How the target box came about, as the caller says; stored and copied, read nowhere here.
enum ENewPosition : std::int32_t {
    npUnknown = 0,
    npPasted = 2,
};

class FieldValInheritor
{
public:
    /// The number of the project's stored data block that the clipboard's cut-and-paste
    /// record lives in: a 32-bit word, the 16-byte identifier of the chart the boxes come
    /// from, a 32-bit mode (2 a cut, 1 a copy).
    static constexpr int cutPasteBlock = 1290;
    /// The bytes that block holds at least; a shorter block is no cut-and-paste record.
    static constexpr int cutPasteBlockSize = 24;
    static constexpr std::int32_t cutMode = 2;

    /// Either box may be null (DoCopy then does nothing).
    FieldValInheritor(kvx::XChPosition *source, ENewPosition how, kvx::XChPosition *target,
                      EFieldDefFlags flags);
    FieldValInheritor(const FieldValInheritor &other) = default;
    FieldValInheritor &operator=(const FieldValInheritor &other) = default;
    ~FieldValInheritor() = default;

    /// Copies every qualifying field's value to the target; with `recursive` also to every box
    /// below the target, hidden ones and those of the sub-charts boxes lead to included.
    void DoCopy(bool recursive);

    /// fdfOnMove when the clipboard's record in the pasted box's project says the boxes were
    /// cut from the chart of the target box's project; fdfOnCopy otherwise (no record, a
    /// record of another kind or too short, a copy, another chart).
    static EFieldDefFlags GetCutPasteFlags(kvx::XChPosition *pasted, kvx::XChPosition *target);

    kvx::XChPosition *Source() const { return m_source.Get(); }
    kvx::XChPosition *Target() const { return m_target.Get(); }
    EFieldDefFlags Flags() const { return m_flags; }
    ENewPosition NewPosition() const { return m_newPosition; }

protected:
    /// The value of field `fieldDefId` of `from` set on `to`, with its value style text when
    /// the field's definition carries fdfLinkText; nothing when either box lacks the field.
    void DoCopyValue(kvx::XChPosition *to, kvx::XChPosition *from, std::int32_t fieldDefId);
    /// DoCopyValue on `to` and every box below it (all children, into sub-charts).
    void RecursiveCopy(kvx::XChPosition *to, kvx::XChPosition *from, std::int32_t fieldDefId);

private:
    kvx::XPtr<kvx::XChPosition> m_target;
    EFieldDefFlags m_flags;
    kvx::XPtr<kvx::XChPosition> m_source;
    ENewPosition m_newPosition;
};

} // namespace kvxutils::Field
