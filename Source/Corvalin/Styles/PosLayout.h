#pragma once

// The kind, options and size limits of a position (kind 18, "Position Layout"). The options
// live packed in one word; each of them is a member of its own.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

/// Bits of the option word.
enum EPosOption : std::uint32_t {
    poMarks = 0x008000FF,  ///< bits 0 to 7 and 23, one member
    poClone = 0x00000004,  ///< a mark: a clone box
    poIntermediate = 0x20, ///< a mark: an intermediate box
    poCollapsed = 0x00000100,
    poHidden = 0x00000200,
    poPictureHidden = 0x00000400,
    poAutoWidth = 0x00000800,
    poAutoHeight = 0x00001000,
    poOption13 = 0x00002000,
    poFreeForm = 0x00100000,
    poOption21 = 0x00200000,
    poMultiRecord = 0x00400000,
    poFixedSize = 0x01000000,
    poOption25 = 0x02000000,
};

class CPosLayout : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3f7ff;
    /// The position kind new designs give: a box of its own (see EPositionKind).
    static constexpr std::int32_t designPosKind = 4;
    enum : std::int32_t {
        mPosKind = 0x00001,
        mMarks = 0x00002,
        mNoValue = 0x00004, ///< a bit that carries no value
        mOption13 = 0x00008,
        mHidden = 0x00010,
        mPictureHidden = 0x00020,
        mAutoWidth = 0x00040,
        mAutoHeight = 0x00080,
        mCollapsed = 0x00100,
        mBoxSize = 0x00200, ///< the box size and the maximum width together
        mOffset = 0x00400,
        mFurther = 0x01000,
        mOption21 = 0x02000,
        mFreeForm = 0x04000,
        mMultiRecord = 0x08000, ///< option bit 22 and, while it is set, the value
        mFixedSize = 0x10000,
        mOption25 = 0x20000,
    };

    explicit CPosLayout(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CPosLayout(const CPosLayout &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CPosLayout &operator=(const CPosLayout &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CPosLayout &other);
    /// Every field, including the option bits that belong to no member.
    void AssignMembers(const CPosLayout &other);
    void CompleteMembers(const CPosLayout &other);
    bool EqualMembers(const CPosLayout &other) const;
    void CopyMemberValues(const CPosLayout &other, std::int32_t mask);

    /// What a new design gives: a standard box that takes its size from its content.
    static CPosLayout DesignDefault();

    bool HasOption(std::uint32_t option) const { return (m_options & option) != 0; }

    std::int32_t m_members;
    std::int32_t m_posKind = -1; ///< a position kind, as XChPosition::GetKind answers
    std::uint32_t m_options = 0; ///< EPosOption bits
    CDSize m_boxSize;            ///< the least size of the box
    CDPoint m_offset;
    std::int32_t m_further = -1;
    double m_maxWidth = 0.0; ///< the widest the box may grow
    std::int32_t m_multiRecord = 0;
};

using CPosLayoutProp = CPropT<CPosLayout, xpPosLayout>;

} // namespace kvx
