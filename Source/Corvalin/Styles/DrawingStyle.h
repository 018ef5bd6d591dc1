#pragma once

// What every drawing on a chart page shares (kind 9): its kind and option words, the position
// it is anchored to, its rectangle on the page, two flags and two values.

#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

/// Drawing kinds read from the XML chart format.
enum EDrawingKind : std::int32_t {
    dkLine = 1,
    dkBox = 2,
    dkText = 4,
    dkPicture = 6,
};

/// The anchor mode of a drawing tied to a position.
inline constexpr std::int32_t drawingAnchoredToPosition = 512;

class CDrawingStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1fff;
    // The top coordinate's bit comes before the left one's, although left is stored first.
    enum : std::int32_t {
        mKind = 0x0001,
        mOptions1 = 0x0002,
        mOptions2 = 0x0004,
        mAnchor = 0x0008, ///< the anchor mode and the anchor together
        mTop = 0x0010,
        mLeft = 0x0020,
        mRight = 0x0040,
        mBottom = 0x0080,
        mFlag1 = 0x0100,
        mFlag2 = 0x0200,
        mValue1 = 0x0400,
        mValue2 = 0x0800,
        mNoValue = 0x1000, ///< a bit that carries no value
    };

    explicit CDrawingStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CDrawingStyle(const CDrawingStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CDrawingStyle &operator=(const CDrawingStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CDrawingStyle &other);
    /// Shares the other's anchor: one more reference to it, the old one released.
    void AssignMembers(const CDrawingStyle &other);
    void CompleteMembers(const CDrawingStyle &other);
    /// Anchors are equal only when they name the very same position.
    bool EqualMembers(const CDrawingStyle &other) const;
    void CopyMemberValues(const CDrawingStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_kind = 0; ///< an EDrawingKind value
    std::int32_t m_options1 = 0;
    std::int32_t m_options2 = 0;
    std::int32_t m_anchorMode = 0;
    XPtr<XObj> m_anchor; ///< the position the drawing is tied to
    CDRect m_rect;       ///< inches on the page
    std::uint8_t m_flag1 = 0;
    std::uint8_t m_flag2 = 0;
    XVariant m_value1;
    XVariant m_value2;
};

using CDrawingStyleProp = CPropT<CDrawingStyle, xpDrawingStyle>;

} // namespace kvx
