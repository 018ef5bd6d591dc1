#pragma once

// CAuxLineStyle (kind 33): what ties an auxiliary line to the chart. An auxiliary line joins
// two boxes outside the reporting hierarchy; the record names both positions, the side of each
// box where the line attaches, the displacement of its route, a flag and the path style.

#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

namespace nmAux {

/// How an auxiliary line finds its way through the chart; lines keep only the low two bits.
enum EPath : std::int32_t {
    pathAroundBoxes = 0, ///< around the other boxes of the chart
    pathUnderBoxes = 1,  ///< underneath the other boxes
    pathCustom = 2,      ///< keeps the manual adjustments made to it
};

} // namespace nmAux

class CAuxLineStyle : public virtual CStyle
{
public:
    /// Bit 0x2000 has no member: it is defined, copied and compared as part of the word alone.
    static constexpr std::int32_t AllMembers = 0x3f81;
    enum : std::int32_t {
        mLineFlag = 0x0001,
        mDisplacement = 0x0080,
        mFirstEnd = 0x0100,
        mFirstPosition = 0x0200,
        mSecondEnd = 0x0400,
        mSecondPosition = 0x0800,
        mLineMode = 0x1000,
        mWordOnly = 0x2000,
    };
    /// The fields of an end byte.
    static constexpr std::uint8_t endSideMask = 0x0f;
    static constexpr std::uint8_t endAttachMask = 0x70;

    explicit CAuxLineStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CAuxLineStyle(const CAuxLineStyle &other)
        : CStyle(other)
        , m_members(0)
    {
        AssignMembers(other);
    }
    CAuxLineStyle &operator=(const CAuxLineStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CAuxLineStyle &other);
    /// Positions are shared, never copied, and compare by identity.
    void AssignMembers(const CAuxLineStyle &other);
    void CompleteMembers(const CAuxLineStyle &other);
    bool EqualMembers(const CAuxLineStyle &other) const;
    void CopyMemberValues(const CAuxLineStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint8_t m_lineFlag = 0;
    XVariant m_displacement;     ///< a list of doubles (the XML format reads d1, d2 and d3)
    std::uint8_t m_firstEnd = 0; ///< bits 0-3 the side, bits 4-6 a further attachment setting
    XPtr<XObj> m_firstPosition;
    std::uint8_t m_secondEnd = 0;
    XPtr<XObj> m_secondPosition;
    std::int32_t m_lineMode = nmAux::pathAroundBoxes; ///< an nmAux::EPath
};

using CAuxLineStyleProp = CPropT<CAuxLineStyle, xpAuxLineStyle>;

} // namespace kvx
