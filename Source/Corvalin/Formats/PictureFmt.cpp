#include "Corvalin/Formats/PictureFmt.h"

#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagPicturePlacement = 0x12,
    tagPictureScale = 0x29,
    tagPictureRect = 0x39,
};

// The placement mode of an image style's size mode; a size mode the drawing does not know is
// drawn as the rectangle mode and kept as such, so that it finds itself again.
std::uint16_t modeOf(std::int32_t sizeMode)
{
    switch (sizeMode) {
    case ismAutoFrame:
        return CPictureFmt::modeScale;
    case ismManual:
        return CPictureFmt::modeNatural;
    default:
        return CPictureFmt::modeRectangle;
    }
}

std::int32_t sizeModeOf(std::uint16_t placement)
{
    switch (placement & CPictureFmt::modeMask) {
    case CPictureFmt::modeScale:
        return ismAutoFrame;
    case CPictureFmt::modeNatural:
        return ismManual;
    default:
        return ismAutoScale;
    }
}

// The placement word an image style takes, before its doubles.
std::uint16_t placementOf(const CZtImageStyle &style)
{
    std::uint16_t placement = modeOf(style.m_sizeMode) | style.m_alignment;
    if (!style.m_keepAspect)
        placement |= CPictureFmt::aspectNotKept;
    if (!style.m_secondFlag)
        placement |= CPictureFmt::secondFlagOff;
    return placement;
}

// The exactly compared part of a placement word: the rectangle mode ignores the second flag.
std::size_t placementHash(std::uint16_t placement)
{
    if ((placement & CPictureFmt::modeMask) == CPictureFmt::modeRectangle)
        placement &= ~CPictureFmt::secondFlagOff;
    return mix(0, placement & 0xfff);
}

} // namespace

bool CPictureFmt::CanTake(const XProperty *property)
{
    const CZtImageStyle *style = styleOf<CZtImageStyle>(property);
    return style && (style->m_members & Covered) == Covered;
}

bool CPictureFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CPictureFmt>(prototype, classId, hash))
        return *own;
    const CZtImageStyle *style = styleOf<CZtImageStyle>(prototype);
    if (!style)
        return false;
    hash = placementHash(placementOf(*style));
    return true;
}

bool CPictureFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CPictureFmt>(other))
        return matchesFormat<CImageStyleProp>(*this, *format, Covered);
    const CZtImageStyle *style = styleOf<CZtImageStyle>(other);
    if (!style)
        return false;
    const std::uint16_t mode = m_placement & modeMask;
    if (modeOf(style->m_sizeMode) != mode || style->m_alignment != (m_placement & alignmentMask) ||
        (style->m_keepAspect != 0) == ((m_placement & aspectNotKept) != 0))
        return false;
    const bool sameScale = NearlyEqual(finite(style->m_scale.cx), m_scaleX) &&
                           NearlyEqual(finite(style->m_scale.cy), m_scaleY);
    const bool sameRect = NearlyEqual(finite(style->m_rect.left), m_left) &&
                          NearlyEqual(finite(style->m_rect.top), m_top) &&
                          NearlyEqual(finite(style->m_rect.right), m_right) &&
                          NearlyEqual(finite(style->m_rect.bottom), m_bottom);
    if (mode == modeRectangle)
        return sameRect;
    if ((style->m_secondFlag != 0) == ((m_placement & secondFlagOff) != 0))
        return false;
    return mode == modeScale ? sameScale : sameScale && sameRect;
}

std::size_t CPictureFmt::HashKey()
{
    return placementHash(m_placement);
}

void CPictureFmt::WriteOwnFields(XAction &action)
{
    if (versionOf(action) > pictureSizeVersion) {
        const double scale[2] = {m_scaleX, m_scaleY};
        const double rect[4] = {m_left, m_top, m_right, m_bottom};
        action.OnField(tagPicturePlacement, &m_placement, 0);
        action.OnField(tagPictureScale, scale, 2);
        action.OnField(tagPictureRect, rect, 4);
        return;
    }
    // Older files know no natural size: it is written as the rectangle mode with the
    // rectangle's size. The shared object itself keeps its mode; the project being written
    // must not change.
    std::uint16_t placement = m_placement;
    if ((placement & modeMask) == modeNatural)
        placement = (placement & ~modeMask) | modeRectangle;
    double size[2] = {m_right - m_left, m_bottom - m_top};
    if ((placement & modeMask) == modeScale) {
        size[0] = m_scaleX;
        size[1] = m_scaleY;
    }
    const std::uint16_t word = placement & 0x7ff;
    action.OnField(tagPicturePlacement, &word, 0);
    action.OnField(tagPictureScale, size, 2);
}

void CPictureFmt::ReadField(int tag, const void *data, int count)
{
    if (!data)
        return;
    switch (tag) {
    case tagPicturePlacement:
        m_placement = scalar<std::uint16_t>(data);
        // A word without a mode could never match an image style: it is the rectangle mode.
        if ((m_placement & modeMask) == 0)
            m_placement |= modeRectangle;
        break;
    case tagPictureScale:
        if (count >= 2) {
            const auto *values = static_cast<const char *>(data);
            m_scaleX = std::fabs(finite(scalar<double>(values)));
            m_scaleY = std::fabs(finite(scalar<double>(values + sizeof(double))));
            m_left = m_top = 0.0;
            m_right = m_scaleX;
            m_bottom = m_scaleY;
        }
        break;
    case tagPictureRect:
        if (count >= 4) {
            const auto *values = static_cast<const char *>(data);
            m_left = finite(scalar<double>(values));
            m_top = finite(scalar<double>(values + sizeof(double)));
            m_right = finite(scalar<double>(values + 2 * sizeof(double)));
            m_bottom = finite(scalar<double>(values + 3 * sizeof(double)));
        }
        break;
    default:
        break;
    }
}

ERecordFault CPictureFmt::CheckField(int tag, const void *data, int count)
{
    // The records this class reads, with the fewest elements each value takes.
    static constexpr FormatRecordShape kPictureFmtShapes[] = {
        {tagPicturePlacement, 0}, {tagPictureScale, 2}, {tagPictureRect, 4}};
    return CheckFormatRecordShape(kPictureFmtShapes, tag, data, count);
}

void CPictureFmt::SetValue(const XVariant &value)
{
    const CZtImageStyle *style = styleOf<CZtImageStyle>(value);
    if (!style || (style->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_placement = placementOf(*style);
    switch (m_placement & modeMask) {
    case modeRectangle:
        m_scaleX = m_scaleY = 100.0;
        m_left = finite(style->m_rect.left);
        m_top = finite(style->m_rect.top);
        m_right = finite(style->m_rect.right);
        m_bottom = finite(style->m_rect.bottom);
        break;
    case modeScale:
        m_scaleX = finite(style->m_scale.cx);
        m_scaleY = finite(style->m_scale.cy);
        m_left = m_top = 0.0;
        m_right = CZtImageStyle::baseWidth;
        m_bottom = CZtImageStyle::baseHeight;
        break;
    default:
        m_scaleX = finite(style->m_scale.cx);
        m_scaleY = finite(style->m_scale.cy);
        m_left = finite(style->m_rect.left);
        m_top = finite(style->m_rect.top);
        m_right = finite(style->m_rect.right);
        m_bottom = finite(style->m_rect.bottom);
        break;
    }
}

bool CPictureFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CZtImageStyle *style = styleOf<CZtImageStyle>(out);
    if (!style)
        return false;
    const std::int32_t asked = style->m_members & Covered;
    style->m_members &= 0xf0;
    if (asked & CZtImageStyle::mSize) {
        style->m_sizeMode = sizeModeOf(m_placement);
        style->m_scale = {m_scaleX, m_scaleY};
        style->m_rect = {m_left, m_top, m_right, m_bottom};
    }
    if (asked & CZtImageStyle::mKeepAspect)
        style->m_keepAspect = (m_placement & aspectNotKept) ? 0 : 1;
    if (asked & CZtImageStyle::mSecondFlag)
        style->m_secondFlag = (m_placement & secondFlagOff) ? 0 : 1;
    if (asked & CZtImageStyle::mAlignment)
        style->m_alignment = static_cast<std::uint8_t>(m_placement & alignmentMask);
    style->m_members |= asked;
    property->SetApplicableMembers(property->GetApplicableMembers() | Covered);
    return true;
}

int PictureFmtIdIn(XProperty &imageStyle, CDataHolder &factory)
{
    return InternFormatId(factory, imageStyle, fciPictureFmt);
}

} // namespace kvx
