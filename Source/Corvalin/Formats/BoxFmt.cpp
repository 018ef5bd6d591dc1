#include "Corvalin/Formats/BoxFmt.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagShape = 0x40,
    tagBorderStyle = 0x14,
    tagBorderColor = 0x24,
    tagBorderPattern = 0x34,
    tagBoxFlags = 0x50,
};

// Shape, flags and pattern as the box format keeps them: a shape of 0 is a rectangle, the old
// solid pattern is the solid pen.
std::int8_t boxShapeOf(const CBoxStyle &box)
{
    return static_cast<std::int8_t>(box.m_shape == 0 ? bsRectangle : box.m_shape);
}

std::int32_t boxPatternOf(std::int32_t pattern)
{
    return pattern == CBoxFmt::oldSolidPattern ? lsSolid : pattern;
}

std::uint8_t boxFlagsOf(const CBoxStyle &box)
{
    return box.m_outerFigure ? CBoxFmt::bfOuterFigure : 0;
}

std::size_t borderHash(std::int32_t style, std::uint32_t color, std::int32_t pattern)
{
    return mix(mix(mix(0, static_cast<std::uint32_t>(style)), color),
               static_cast<std::uint32_t>(pattern));
}

constexpr FormatField<CBoxFmt> kBoxFmtFields[] = {
    field<&CBoxFmt::m_shape>(tagShape),
    field<&CBoxFmt::m_borderStyle>(tagBorderStyle),
    field<&CBoxFmt::m_borderColor>(tagBorderColor),
    field<&CBoxFmt::m_borderPattern>(tagBorderPattern),
    field<&CBoxFmt::m_boxFlags>(tagBoxFlags, boxFlagsVersion),
};

} // namespace

bool CBoxFmt::CanTake(const XProperty *property)
{
    if (const CBoxStyle *box = styleOf<CBoxStyle>(property))
        return (box->m_members & BoxCovered) == BoxCovered;
    const CZtImageStyle *image = styleOf<CZtImageStyle>(property);
    return image && (image->m_members & ImageCovered) == ImageCovered;
}

bool CBoxFmt::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CBoxFmt>(prototype, classId, hash))
        return *own;
    if (const CBoxStyle *box = styleOf<CBoxStyle>(prototype)) {
        hash =
            borderHash(box->m_borderStyle, box->m_borderColor, boxPatternOf(box->m_borderPattern));
        return true;
    }
    if (const CZtImageStyle *image = styleOf<CZtImageStyle>(prototype)) {
        hash = borderHash(image->m_frameStyle, image->m_frameColor, image->m_framePattern);
        return true;
    }
    return false;
}

bool CBoxFmt::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CBoxFmt>(other))
        return format->m_shape == m_shape && format->m_borderStyle == m_borderStyle &&
               format->m_borderColor == m_borderColor &&
               format->m_borderPattern == m_borderPattern && format->m_boxFlags == m_boxFlags;
    if (const CBoxStyle *box = styleOf<CBoxStyle>(other))
        return boxShapeOf(*box) == m_shape && boxFlagsOf(*box) == (m_boxFlags & bfOuterFigure) &&
               box->m_borderStyle == m_borderStyle && box->m_borderColor == m_borderColor &&
               boxPatternOf(box->m_borderPattern) == m_borderPattern;
    if (const CZtImageStyle *image = styleOf<CZtImageStyle>(other))
        return m_shape == bsRectangle && image->m_frameStyle == m_borderStyle &&
               image->m_frameColor == m_borderColor && image->m_framePattern == m_borderPattern;
    return false;
}

std::size_t CBoxFmt::HashKey()
{
    return borderHash(m_borderStyle, m_borderColor, m_borderPattern);
}

void CBoxFmt::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kBoxFmtFields, *this, action, versionOf(action));
}

void CBoxFmt::ReadField(int tag, const void *data, int count)
{
    if (!ReadFieldRecord(kBoxFmtFields, *this, tag, data, count))
        return;
    // Only a chart file being read carries the old forms of shape and pattern.
    CDataHolder *factory = GetFactory();
    if (!factory || !factory->IsReadingRecords())
        return;
    if (tag == tagShape && m_shape == 0)
        m_shape = bsRectangle;
    else if (tag == tagBorderPattern)
        m_borderPattern = boxPatternOf(m_borderPattern);
}

ERecordFault CBoxFmt::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CBoxFmt>(kBoxFmtFields, tag, data, count);
}

void CBoxFmt::SetValue(const XVariant &value)
{
    const XProperty *property = propertyOf(value);
    if (!CanTake(property)) {
        reportTakeError();
        return;
    }
    if (const CBoxStyle *box = styleOf<CBoxStyle>(property)) {
        m_shape = boxShapeOf(*box);
        m_boxFlags = boxFlagsOf(*box);
        m_borderStyle = box->m_borderStyle;
        m_borderColor = box->m_borderColor;
        m_borderPattern = boxPatternOf(box->m_borderPattern);
        return;
    }
    const CZtImageStyle *image = styleOf<CZtImageStyle>(property);
    m_shape = bsRectangle;
    m_boxFlags = 0;
    m_borderStyle = image->m_frameStyle;
    m_borderColor = image->m_frameColor;
    m_borderPattern = image->m_framePattern;
}

bool CBoxFmt::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    if (CBoxStyle *box = styleOf<CBoxStyle>(out)) {
        const std::int32_t asked = box->m_members & BoxCovered;
        box->m_members = (box->m_members & CBoxStyle::mBackground) | asked;
        if (asked & CBoxStyle::mShape)
            box->m_shape = m_shape;
        if (asked & CBoxStyle::mBorderStyle)
            box->m_borderStyle = m_borderStyle;
        if (asked & CBoxStyle::mBorderColor)
            box->m_borderColor = m_borderColor;
        if (asked & CBoxStyle::mBorderPattern)
            box->m_borderPattern = m_borderPattern;
        if (asked & CBoxStyle::mOuterFigure)
            box->m_outerFigure = (m_boxFlags & bfOuterFigure) ? 1 : 0;
        property->SetApplicableMembers((property->GetApplicableMembers() & CBoxStyle::mBackground) |
                                       BoxCovered);
        return true;
    }
    if (CZtImageStyle *image = styleOf<CZtImageStyle>(out)) {
        const std::int32_t asked = image->m_members & ImageCovered;
        image->m_members = (image->m_members & 0x18e) | asked;
        if (asked & CZtImageStyle::mFrameStyle)
            image->m_frameStyle = m_borderStyle;
        if (asked & CZtImageStyle::mFrameColor)
            image->m_frameColor = m_borderColor;
        if (asked & CZtImageStyle::mFramePattern)
            image->m_framePattern = m_borderPattern;
        property->SetApplicableMembers(ImageCovered);
        return true;
    }
    return false;
}
} // namespace kvx
