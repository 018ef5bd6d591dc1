#pragma once

// A line: reporting lines, connectors, auxiliary and drawn lines (kind 2) and the horizontal
// and vertical lines of version-5 layout items (kinds 20 and 21).

#include "Smorvale/Model/XProperty.h"

#include <cstdint>

namespace kvx {

/// The pattern of a line that is not drawn (beside the pen style words of ELineStyle).
inline constexpr std::int32_t lineStyleNoLine = 5;

// A head at one end of a line.
struct CArrowSpec
{
    enum : std::int32_t { akNone = 0, akArrow = 1, akSquare = 2 };

    /// Heads of kind 0 are equal whatever their sizes; heads of any other kind (an unknown one
    /// too) compare their sizes.
    bool IsEqual(const CArrowSpec &other) const;

    std::int32_t m_kind = akNone;
    double m_height = 0.0; ///< inches
    double m_length = 0.0; ///< inches
    double m_offset = 0.0; ///< inches
};

class CLineStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x7f;
    enum : std::int32_t {
        mPattern = 0x01,
        mDirection = 0x02,
        mColor = 0x04,
        mWidth = 0x08,
        mStartArrow = 0x10,
        mEndArrow = 0x20,
        mConnectorCode = 0x40,
    };

    explicit CLineStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CLineStyle(const CLineStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CLineStyle &operator=(const CLineStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CLineStyle &other);
    void AssignMembers(const CLineStyle &other);
    void CompleteMembers(const CLineStyle &other);
    bool EqualMembers(const CLineStyle &other) const;
    void CopyMemberValues(const CLineStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_pattern = 0;
    /// Codes 2, 4, 6 and 8 run from left-bottom to right-top, every other code from left-top
    /// to right-bottom; version-5 layout lines use 3 (horizontal) and 5 (vertical).
    std::int32_t m_direction = 0;
    std::uint32_t m_color = 0;
    double m_width = 0.0; ///< inches
    CArrowSpec m_startArrow;
    CArrowSpec m_endArrow;
    /// Connectors keep the low two bits of their flags word here; other lines 0.
    std::int32_t m_connectorCode = 0;
};

} // namespace kvx
