#pragma once

// The look of a box (kind 0): its shape, its background and its border. The background record
// is shared by the other styles that fill an area (drawings, layout items, reports, indexes,
// summaries, profile items, tables).

#include "Corvalin/Styles/PUPicture.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XPtr.h"

#include <array>
#include <cstdint>

namespace kvx {

enum EBackground : std::int32_t {
    bkTransparent = 0,
    bkSimple = 1,
    bkGradient = 2,
    bkTexture = 3,
    bkPicture = 4,
};

enum EBoxShape : std::int32_t {
    bsRectangle = 1,
    bsRoundRect = 2,
    bsOctagon = 3,
    bsTriangle = 4,
    bsCircle = 5,
    bsTriangleInRect = 6,
    bsCircleInSquare = 7,
    bsCircleInTriangle = 8,
    bsInvTriangleInRect = 9,
    bsRhombus = 101,
};

enum EBorderStyle : std::int32_t {
    brNone = 0,
    brHairline = 1,
    brSingle = 2,
    brDouble = 3,
    brTriple = 4,
    brQuadruple = 5,
    brSingleSingle = 6,
    brDoubleSingle = 7,
    brTripleSingle = 8,
    brQuadSingle = 9,
    brSingleDouble = 10,
    brSingleTriple = 11,
    brSingleQuad = 12,
};

// Pen style words in the layout of geometric pens (type, join and dash bits). Any other value
// is drawn solid.
enum ELineStyle : std::int32_t {
    lsSolid = 0x12000,
    lsDashed = 0x12001,
    lsDotted = 0x12002,
};

/// A 32-bit colour value that means "no colour".
inline constexpr std::uint32_t noColor = 0xff000000u;

// The fill of a box or another element. A plain record: every member is copied by a copy, and
// the picture source is shared by reference.
class CBackground
{
public:
    /// The fill is aligned to the box.
    static constexpr std::int32_t flagAligned = 0x80;
    /// Stored and compared with the alignment bit.
    static constexpr std::int32_t flagAligned2 = 0x40;
    static constexpr std::int32_t gradientDirectionMask = 0x7f00;
    static constexpr std::int32_t gradientDouble = 0x8000;
    /// Fitting word given to textures and pictures by SetType.
    static constexpr std::int32_t textureFitting = 0x21e;
    static constexpr std::int32_t pictureFitting = 0x1e;

    CBackground() = default;

    /// Stores the type and gives that type's defaults; a value outside 0 to 4 becomes simple.
    void SetType(std::int32_t type);

    /// Equal as the drawing sees them: the members compared depend on the type; a background
    /// of a type outside 0 to 4 compares its flags and colour.
    bool IsEqual(const CBackground &other) const;

    std::int32_t m_type = bkTransparent;
    std::int32_t m_flags = 0;
    std::uint32_t m_color = noColor;
    std::int32_t m_gradientStyle = 0;
    std::int32_t m_gradientFlags = 0;
    std::uint8_t m_gradientVariant = 0;
    std::uint32_t m_secondColor = 0;
    /// Packed fitting bits of a texture or picture: alignment in the low 8 bits, bit 8 the
    /// aspect ratio not kept, bit 9 the size mode, bit 11 the second picture flag inverted.
    std::int32_t m_fitting = 0;
    /// Bit 0: m_rect is in force.
    std::int32_t m_rectFlags = 0;
    std::array<std::int32_t, 4> m_rect{};
    /// Width and height in inches, or a scale when bit 9 of the fitting word is set.
    double m_sizeX = 0.0;
    double m_sizeY = 0.0;
    XPtr<kvxpu::IPUPicture> m_picture;
};

class CBoxStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x3f;
    enum : std::int32_t {
        mShape = 0x01,
        mBackground = 0x02,
        mBorderStyle = 0x04,
        mBorderColor = 0x08,
        mBorderPattern = 0x10,
        mOuterFigure = 0x20,
    };

    explicit CBoxStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CBoxStyle(const CBoxStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CBoxStyle &operator=(const CBoxStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CBoxStyle &other);
    void AssignMembers(const CBoxStyle &other);
    void CompleteMembers(const CBoxStyle &other);
    bool EqualMembers(const CBoxStyle &other) const;
    /// Copies the values of the members named by `mask`; the word is left alone.
    void CopyMemberValues(const CBoxStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_shape = 0;
    CBackground m_background;
    std::int32_t m_borderStyle = 0;
    std::uint32_t m_borderColor = 0;
    std::int32_t m_borderPattern = 0;
    std::uint8_t m_outerFigure = 0;
};

} // namespace kvx
