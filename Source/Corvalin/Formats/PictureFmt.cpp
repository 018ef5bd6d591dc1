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

// The records of a picture placement, in the order they are written: the placement word, the
// scale and, in files after pictureSizeVersion, the rectangle. Older files know no natural size:
// it is written as the rectangle mode with the rectangle's size as the scale. A scale or a
// rectangle of fewer values than it is made of is a damaged record.
std::uint16_t pictureFmtOlderPlacement(const CPictureFmt &format)
{
    std::uint16_t placement = format.m_placement;
    if ((placement & CPictureFmt::modeMask) == CPictureFmt::modeNatural)
        placement = (placement & ~CPictureFmt::modeMask) | CPictureFmt::modeRectangle;
    return placement;
}

void pictureFmtWritePlacement(const CPictureFmt &format, int tag, XAction &action)
{
    if (fieldtable::WrittenVersion(action) > pictureSizeVersion) {
        action.OnField(tag, &format.m_placement, 0);
        return;
    }
    // The shared object itself keeps its mode; the project being written must not change.
    const std::uint16_t word = pictureFmtOlderPlacement(format) & 0x7ff;
    action.OnField(tag, &word, 0);
}

bool pictureFmtReadPlacement(CPictureFmt &format, int, const void *data, int)
{
    format.m_placement = scalar<std::uint16_t>(data);
    // A word without a mode could never match an image style: it is the rectangle mode.
    if ((format.m_placement & CPictureFmt::modeMask) == 0)
        format.m_placement |= CPictureFmt::modeRectangle;
    return true;
}

void pictureFmtWriteScale(const CPictureFmt &format, int tag, XAction &action)
{
    double size[2] = {format.m_scaleX, format.m_scaleY};
    if (fieldtable::WrittenVersion(action) <= pictureSizeVersion &&
        (pictureFmtOlderPlacement(format) & CPictureFmt::modeMask) != CPictureFmt::modeScale) {
        size[0] = format.m_right - format.m_left;
        size[1] = format.m_bottom - format.m_top;
    }
    action.OnField(tag, size, 2);
}

bool pictureFmtReadScale(CPictureFmt &format, int, const void *data, int count)
{
    if (count < 2)
        return false;
    const auto *values = static_cast<const char *>(data);
    format.m_scaleX = std::fabs(finite(scalar<double>(values)));
    format.m_scaleY = std::fabs(finite(scalar<double>(values + sizeof(double))));
    format.m_left = format.m_top = 0.0;
    format.m_right = format.m_scaleX;
    format.m_bottom = format.m_scaleY;
    return true;
}

void pictureFmtWriteRect(const CPictureFmt &format, int tag, XAction &action)
{
    const double rect[4] = {format.m_left, format.m_top, format.m_right, format.m_bottom};
    action.OnField(tag, rect, 4);
}

bool pictureFmtReadRect(CPictureFmt &format, int, const void *data, int count)
{
    if (count < 4)
        return false;
    const auto *values = static_cast<const char *>(data);
    format.m_left = finite(scalar<double>(values));
    format.m_top = finite(scalar<double>(values + sizeof(double)));
    format.m_right = finite(scalar<double>(values + 2 * sizeof(double)));
    format.m_bottom = finite(scalar<double>(values + 3 * sizeof(double)));
    return true;
}

constexpr FormatField<CPictureFmt>
pictureFmtRow(int tag, int afterVersion, void (*write)(const CPictureFmt &, int, XAction &),
              bool (*read)(CPictureFmt &, int, const void *, int), int fewest, const char *xmlName)
{
    FormatField<CPictureFmt> row{tag, afterVersion, nullptr, write, read};
    row.value = fewest > 0 ? fieldtable::EFieldValue::Array : fieldtable::EFieldValue::Scalar;
    row.fewestElements = fewest;
    row.xmlName = xmlName;
    return row;
}

constexpr FormatField<CPictureFmt> kPictureFmtFields[] = {
    pictureFmtRow(tagPicturePlacement, 0, &pictureFmtWritePlacement, &pictureFmtReadPlacement, 0,
                  "placement"),
    pictureFmtRow(tagPictureScale, 0, &pictureFmtWriteScale, &pictureFmtReadScale, 2, "scale"),
    pictureFmtRow(tagPictureRect, pictureSizeVersion, &pictureFmtWriteRect, &pictureFmtReadRect, 4,
                  "rectangle"),
};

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
    WriteFieldRecords<CPictureFmt>(kPictureFmtFields, *this, action, versionOf(action));
}

void CPictureFmt::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord<CPictureFmt>(kPictureFmtFields, *this, tag, data, count);
}

ERecordFault CPictureFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CPictureFmt>(kPictureFmtFields, tag, data, count);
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
