#pragma once

// The two records that describe a picture: how it is shown in its place (kind 6: size, aspect,
// alignment, frame and background) and where it comes from (kind 32: a file, an address or
// data held in the chart).

#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleGeometry.h"
#include "Smorvale/Model/XProperty.h"
#include "Smorvale/Model/XVariant.h"

#include <cstdint>

namespace kvx {

/// Picture size modes of the image style.
enum EImageSizeMode : std::int32_t {
    ismAutoScale = 0, ///< the size of the rectangle member (also any unknown value)
    ismAutoFrame = 1, ///< the base size scaled by the scale member
    ismManual = 2,    ///< the picture's own size, centred and cut off
};

/// Fields of the alignment byte.
inline constexpr std::uint8_t alignHorzMask = 0x06;
inline constexpr std::uint8_t alignRight = 0x02;
inline constexpr std::uint8_t alignCentre = 0x06;
inline constexpr std::uint8_t alignVertMask = 0x18;
inline constexpr std::uint8_t alignBottom = 0x08;
inline constexpr std::uint8_t alignMiddle = 0x18;

class CZtImageStyle : public virtual CStyle
{
public:
    static constexpr std::int32_t AllMembers = 0x1fe;
    enum : std::int32_t {
        mSize = 0x002, ///< size mode, scale and rectangle together
        mKeepAspect = 0x004,
        mAlignment = 0x008,
        mFrameStyle = 0x010,
        mFrameColor = 0x020,
        mFramePattern = 0x040,
        mBackground = 0x080,
        mSecondFlag = 0x100,
    };
    /// Base size that the scale percentages refer to, in inches.
    static constexpr double baseWidth = 20.0 / 72.0;
    static constexpr double baseHeight = 25.0 / 72.0;

    explicit CZtImageStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CZtImageStyle(const CZtImageStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CZtImageStyle &operator=(const CZtImageStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CZtImageStyle &other);
    /// Takes the other's word whole, bits outside the mask included.
    void AssignMembers(const CZtImageStyle &other);
    void CompleteMembers(const CZtImageStyle &other);
    bool EqualMembers(const CZtImageStyle &other) const;
    void CopyMemberValues(const CZtImageStyle &other, std::int32_t mask);

    /// Horizontal offset of a picture `width` wide in a place `placeWidth` wide: left for
    /// 0 and for the undefined value 0x04, right for 0x02, centred for 0x06.
    static double HorizontalOffset(std::uint8_t alignment, double width, double placeWidth);
    /// Vertical offset likewise: top for 0 and 0x10, bottom for 0x08, middle for 0x18.
    static double VerticalOffset(std::uint8_t alignment, double height, double placeHeight);

    std::int32_t m_members;
    std::int32_t m_sizeMode = ismAutoScale;
    CDSize m_scale;
    CDRect m_rect;
    std::uint8_t m_keepAspect = 0;
    std::uint8_t m_secondFlag = 0;
    std::int32_t m_frameStyle = brNone;
    std::uint32_t m_frameColor = 0;
    std::int32_t m_framePattern = 0;
    CBackground m_background;
    std::uint8_t m_alignment = 0;
};

/// Where a picture comes from.
enum EPictureSource : std::int32_t {
    psNone = 0,
    psFile = 1,
    psAddress = 2,
    psData = 3,
};

class CPictureImage : public virtual CStyle
{
public:
    /// One bit covers all members. The class answers 0 for GetAllMembers all the same.
    static constexpr std::int32_t AllMembers = 0x1;
    static constexpr std::int32_t mSource = 0x1;

    explicit CPictureImage(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CPictureImage(const CPictureImage &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CPictureImage &operator=(const CPictureImage &other)
    {
        AssignMembers(other);
        return *this;
    }

    void IntersectMembers(const CPictureImage &other);
    void AssignMembers(const CPictureImage &other);
    void CompleteMembers(const CPictureImage &other);
    bool EqualMembers(const CPictureImage &other) const;
    void CopyMemberValues(const CPictureImage &other, std::int32_t mask);

    std::int32_t m_members;
    std::int32_t m_sourceKind = psNone;
    std::int32_t m_dataFormat = 0;
    XVariant m_data;
    XVariant m_sourceText;

private:
    bool sameSource(const CPictureImage &other) const;
};

// The compact form in which the picture part of a background and the image style are
// exchanged: fitting bits packed in one word, a size pair and a background colour.
class CPictureStyle : public virtual CStyle
{
public:
    /// The colour's bit 0x10 lies outside the mask: it travels only by assignment and by
    /// direct access.
    static constexpr std::int32_t AllMembers = 0x2f;
    enum : std::int32_t {
        mStretched = 0x01,
        mScaleMode = 0x02,
        mAlignment = 0x04,
        mSize = 0x08,
        mColor = 0x10,
        mFrameUnlocked = 0x20,
    };
    /// Bits of the picture word.
    static constexpr std::uint32_t bitStretched = 0x100;
    static constexpr std::uint32_t bitScaleMode = 0x200;
    static constexpr std::uint32_t bitFrameUnlocked = 0x800;
    static constexpr std::uint32_t alignmentMask = 0xff;

    explicit CPictureStyle(std::int32_t members)
        : m_members(members & AllMembers)
    {}
    CPictureStyle(const CPictureStyle &other)
        : CStyle(other)
    {
        AssignMembers(other);
    }
    CPictureStyle &operator=(const CPictureStyle &other)
    {
        AssignMembers(other);
        return *this;
    }

    int GetAllMembers() const override { return AllMembers; }

    void IntersectMembers(const CPictureStyle &other);
    /// Copies the whole picture word, the size pair and the colour.
    void AssignMembers(const CPictureStyle &other);
    void CompleteMembers(const CPictureStyle &other);
    bool EqualMembers(const CPictureStyle &other) const;
    /// Copies only the picture word bits of the members named, leaving the others.
    void CopyMemberValues(const CPictureStyle &other, std::int32_t mask);

    std::int32_t m_members;
    std::uint32_t m_picture = 0;
    double m_sizeX = 0.0;
    double m_sizeY = 0.0;
    std::uint32_t m_color = noColor;
};

using CImageStyleProp = CPropT<CZtImageStyle, xpImageStyle>;
using CPictureImageProp = CPropT<CPictureImage, xpPictureImage>;
using CPictureStyleProp = CPropT<CPictureStyle, xpPictureStyle>;

/// The image style `picture` stands for, with the members the picture style defines (size,
/// aspect, alignment and the second flag, each bit by bit from the packed word).
void ImageStyleFromPicture(const CPictureStyle &picture, CZtImageStyle &image);

} // namespace kvx
