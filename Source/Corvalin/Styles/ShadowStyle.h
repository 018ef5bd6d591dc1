#pragma once

// The shadow of a box, a line, a text or a picture (kinds 1, 3, 5, 55 and 56).

#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

enum EShadowStyle : std::int32_t {
    ssNone = 0,
    ssDrop = 1,
    ssCont = 2,
    ssDiff = 3,
    ssPoint = 4,
    ssRLine = 5,
    ssSLine = 6,
    ssRaised = 7,
    ssSunken = 8,
    ssLine = 9,
};

// Which of the two offsets are drawn negated.
enum EShadowDir : std::int32_t {
    sdAsStored = 0,
    sdHorzNegated = 1,
    sdBothNegated = 2,
    sdVertNegated = 3,
};

class CShadowStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3f;
    enum : std::int32_t {
        mStyle = 0x01,
        mOffsetX = 0x02,
        mOffsetY = 0x04,
        mDirection = 0x08,
        mColor = 0x10,
        mHighlight = 0x20,
    };

    /// The style starts as "no shadow" when its bit is asked for.
    explicit CShadowStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {
        if (members & mStyle)
            m_style = ssNone;
    }
    CShadowStyle(const CShadowStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CShadowStyle &operator=(const CShadowStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }
    /// Only the style matters without a shadow; the highlight colour only for the raised,
    /// sunken and line effects.
    int GetActiveMembers() const override;

    void IntersectMembers(const CShadowStyle &other);
    void AssignMembers(const CShadowStyle &other);
    void CompleteMembers(const CShadowStyle &other);
    bool EqualMembers(const CShadowStyle &other) const;
    void CopyMemberValues(const CShadowStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_style = ssNone;
    double m_offsetX = 0.0; ///< inches
    double m_offsetY = 0.0; ///< inches
    std::int32_t m_direction = sdAsStored;
    std::uint32_t m_color = 0;
    std::uint32_t m_highlight = 0;
};

} // namespace kvx
