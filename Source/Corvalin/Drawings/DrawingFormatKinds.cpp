// How a drawing answers and applies the looks it keeps in shared format objects: its box and
// box shadow, its line, arrows and line shadow, its text and text shadow, its date format, its
// picture's shadow and the label of a line.

#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingFormats.h"
#include "Corvalin/Drawings/DrawingGeometry.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/Formats/LogFont.h"
#include "Corvalin/Formats/TextFmt.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/LineLabelStyles.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "ImageHelper/ZtImage.h"

#include <cmath>

namespace kvx {

namespace drawing_format_kinds {

/// The shape a comment is always drawn with.
constexpr std::int32_t commentShape = 100;
/// The colour a transparent background answers (it draws nothing).
constexpr std::uint32_t transparentColour = 128;
constexpr std::int32_t lineFormatMembers = 0x0F;
constexpr std::int32_t lineEnabledMembers = 0x3F;
constexpr std::int32_t boxFormatMembers = 0x3D;

/// Fills the requested members of a one-format kind (the shadows) from `format`.
bool fillWholeFrom(CDataUnknown *format, XProperty *property, std::int32_t all)
{
    return drawing_formats::FillKindFrom(property, all, all, {format});
}

/// Which box-style member each framing member of a picture's image style stands for.
struct ImageBoxMember
{
    std::int32_t image;
    std::int32_t box;
};
constexpr ImageBoxMember imageBoxMembers[] = {
    {CZtImageStyle::mFrameStyle, CBoxStyle::mBorderStyle},
    {CZtImageStyle::mFrameColor, CBoxStyle::mBorderColor},
    {CZtImageStyle::mFramePattern, CBoxStyle::mBorderPattern},
    {CZtImageStyle::mBackground, CBoxStyle::mBackground},
};
constexpr std::int32_t imageFrameMembers = 0xF0;
constexpr std::int32_t imageFormatMembers = CZtImageStyle::mKeepAspect | CZtImageStyle::mSecondFlag;
constexpr std::int32_t imageFormatMask = 0x10E;
constexpr std::int32_t imageEnabledMembers = 0x1F6;
/// The alignment a picture drawing answers: centred both ways.
constexpr std::uint8_t imageCentred = 30;

std::int32_t boxMembersOfImage(std::int32_t imageMembers)
{
    std::int32_t box = 0;
    for (const ImageBoxMember &pair : imageBoxMembers) {
        if (imageMembers & pair.image)
            box |= pair.box;
    }
    return box;
}

bool isZeroDistance(double value)
{
    return DrawingNearlyEqual(value, 0.0);
}

/// The size an image style gives a picture drawing now `current` in size, whose picture is
/// `natural` in size: scaled from the natural size, the style's own size, or the style's size
/// with the natural size scaled wherever the style gives none.
CDSize imageTargetSize(const CZtImageStyle &image, const CDSize &current, const CDSize &natural)
{
    auto scaled = [](double base, double percent) {
        return isZeroDistance(percent) ? base : base * percent / 100.0;
    };
    const CDSize own{image.m_rect.right - image.m_rect.left,
                     image.m_rect.bottom - image.m_rect.top};
    switch (image.m_sizeMode) {
    case ismAutoFrame:
        return {scaled(natural.cx, image.m_scale.cx), scaled(natural.cy, image.m_scale.cy)};
    case ismAutoScale:
        return {isZeroDistance(own.cx) ? current.cx : own.cx,
                isZeroDistance(own.cy) ? current.cy : own.cy};
    default:
        return {isZeroDistance(own.cx) ? scaled(natural.cx, image.m_scale.cx) : own.cx,
                isZeroDistance(own.cy) ? scaled(natural.cy, image.m_scale.cy) : own.cy};
    }
}

} // namespace drawing_format_kinds

using namespace drawing_format_kinds;

bool CDrawing::pictureNaturalSize(double &cx, double &cy)
{
    cx = 0.0;
    cy = 0.0;
    auto *picture =
        m_type == typePicture ? dynamic_cast<kvxpu::IPUPicture *>(m_picture.Get()) : nullptr;
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    if (!image || !image->getSizeInches(cx, cy) || !std::isfinite(cx) || !std::isfinite(cy) ||
        !(cx > 0.0) || !(cy > 0.0)) {
        cx = 0.0;
        cy = 0.0;
        return false;
    }
    return true;
}

CDRect CDrawing::reportedRect()
{
    if (m_type != typePicture || !m_fmt[5])
        return m_rect;
    XPropAuto<CImageStyleProp> format(CZtImageStyle::mKeepAspect);
    drawing_formats::FillFromFormat(m_fmt[5].Get(), &format);
    if (!(format.GetMembers() & CZtImageStyle::mKeepAspect) || !format.m_keepAspect)
        return m_rect;
    double cx = 0.0;
    double cy = 0.0;
    if (!pictureNaturalSize(cx, cy))
        return m_rect;
    return DrawingAspectRect(m_rect, cx, cy); // no usable area: the stored one stands
}

bool CDrawing::fillFormatKind(XProperty *property, bool /*mode*/)
{
    property->SetApplicableMembers(0);
    CDataUnknown *fmt1 = m_fmt[0].Get();
    switch (property->GetPropId()) {
    case xpBoxStyle: {
        auto *box = ExactCast<CBoxStyle>(property);
        if (!box)
            break;
        const std::int32_t requested =
            drawing_formats::RequestedMembers(property, CBoxStyle::AllMembers);
        property->SetMembers(requested);
        drawing_formats::FillFromFormat(m_fmt[1].Get(), property);
        property->SetMembers(requested);
        drawing_formats::FillFromFormat(m_fmt[2].Get(), property);
        property->SetMembers(requested);
        // Only a transparent fill gets the fixed colour: a plain fill keeps its own.
        if ((requested & CBoxStyle::mBackground) && box->m_background.m_type == bkTransparent)
            box->m_background.m_color = transparentColour;
        std::int32_t enabled = CBoxStyle::AllMembers;
        if (m_type == typeComment)
            enabled &= ~CBoxStyle::mShape;
        property->SetApplicableMembers(enabled);
        return true;
    }
    case xpBoxShadow:
    case xpPictureShadow:
        return fillWholeFrom(fmt1, property, CShadowStyle::AllMembers);
    case xpLineStyle: {
        auto *line = ExactCast<CLineStyle>(property);
        if (!line)
            break;
        const std::int32_t requested =
            drawing_formats::RequestedMembers(property, CLineStyle::AllMembers);
        drawing_formats::FillMembersFrom(fmt1, property, requested & CLineStyle::mStartArrow);
        drawing_formats::FillMembersFrom(m_fmt[1].Get(), property,
                                         requested & CLineStyle::mEndArrow);
        drawing_formats::FillMembersFrom(m_fmt[2].Get(), property, requested & lineFormatMembers);
        if (requested & CLineStyle::mConnectorCode)
            line->m_connectorCode = 0;
        property->SetMembers(requested);
        property->SetApplicableMembers(lineEnabledMembers);
        return true;
    }
    case xpLineShadow:
    case xpTextShadow:
        return fillWholeFrom(m_fmt[3].Get(), property, CShadowStyle::AllMembers);
    case xpTextStyle:
        return drawing_formats::FillKindFrom(property, CTextStyle::AllMembers,
                                             CTextStyle::AllMembers,
                                             {m_fmt[4].Get(), m_fmt[5].Get()});
    case xpDateTimeStyle: {
        auto *date = ExactCast<CDateTimeStyle>(property);
        if (!date)
            break;
        const std::int32_t requested =
            drawing_formats::RequestedMembers(property, CDateTimeStyle::AllMembers);
        if (requested & 0x1)
            date->m_format.SetText(m_dateFormat);
        property->SetMembers(requested);
        property->SetApplicableMembers(CDateTimeStyle::AllMembers);
        return true;
    }
    case xpLineLabelStyle:
        return fillLineLabel(property);
    case xpImageStyle:
        return fillImage(property);
    default:
        break;
    }
    property->SetMembers(0);
    return false;
}

bool CDrawing::fillImage(XProperty *property)
{
    auto *image = ExactCast<CZtImageStyle>(property);
    if (!image) {
        property->SetMembers(0);
        return false;
    }
    const std::int32_t requested =
        drawing_formats::RequestedMembers(property, CZtImageStyle::AllMembers);
    std::int32_t filled = 0;
    if (requested & imageFrameMembers) {
        // The frame and the fill are the drawing's box.
        XPropAuto<CBoxStyleProp> box(boxMembersOfImage(requested));
        if (GetProp(&box, false)) {
            image->m_frameStyle = box.m_borderStyle;
            image->m_frameColor = box.m_borderColor;
            image->m_framePattern = box.m_borderPattern;
            image->m_background = box.m_background;
            filled |= requested & imageFrameMembers;
        }
    }
    filled |=
        drawing_formats::FillMembersFrom(m_fmt[5].Get(), property, requested & imageFormatMembers);
    if (requested & CZtImageStyle::mSize) {
        image->m_sizeMode = ismAutoScale;
        image->m_rect = CDRect{0.0, 0.0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
        filled |= CZtImageStyle::mSize;
    }
    if (requested & CZtImageStyle::mAlignment) {
        image->m_alignment = imageCentred;
        filled |= CZtImageStyle::mAlignment;
    }
    property->SetMembers(filled);
    property->SetApplicableMembers(imageEnabledMembers);
    return true;
}

void CDrawing::applyImage(XProperty *property)
{
    auto *image = ExactCast<CZtImageStyle>(property);
    if (!image)
        return;
    const std::int32_t members = property->GetMembers();
    if (members & imageFrameMembers) {
        XPropAuto<CBoxStyleProp> box(boxMembersOfImage(members));
        box.m_borderStyle = image->m_frameStyle;
        box.m_borderColor = image->m_frameColor;
        box.m_borderPattern = image->m_framePattern;
        box.m_background = image->m_background;
        applyFormatKind(&box);
    }
    if (members & CZtImageStyle::mSize) {
        const double width = m_rect.right - m_rect.left;
        const double height = m_rect.bottom - m_rect.top;
        // Without a picture that tells its own size the drawing's size stands for it.
        double naturalWidth = width;
        double naturalHeight = height;
        if (double cx = 0.0, cy = 0.0; pictureNaturalSize(cx, cy)) {
            naturalWidth = cx;
            naturalHeight = cy;
        }
        const CDSize newSize =
            imageTargetSize(*image, CDSize{width, height}, CDSize{naturalWidth, naturalHeight});
        const CDRect rect{m_rect.left, m_rect.top, m_rect.left + newSize.cx,
                          m_rect.top + newSize.cy};
        SetFieldValue(tagRect, &rect, 4);
    }
    if (const std::int32_t own = members & imageFormatMembers) {
        property->SetMembers(own);
        ApplyFormatProp(property, m_fmt[5].Get(), tagFmt6, fciPictureFmt, imageFormatMask);
        property->SetMembers(members);
    }
}

bool CDrawing::fillLineLabel(XProperty *property)
{
    auto *style = ExactCast<CLineLabelStyle>(property);
    if (!style) {
        property->SetMembers(0);
        return false;
    }
    const std::int32_t requested =
        drawing_formats::RequestedMembers(property, CLineLabelStyle::AllMembers);
    CDrawing *label = FirstBoundOfType(typeLineLabel);
    if (requested & 0x1)
        style->m_labelMode = label ? CLineLabelStyle::labelShown : 0;
    if (requested & 0x2)
        style->m_labelText = drawing_labels::LabelText(label);
    property->SetMembers(requested);
    property->SetApplicableMembers(CLineLabelStyle::AllMembers);
    return true;
}

void CDrawing::applyFormatKind(XProperty *property)
{
    const std::int32_t members = property->GetMembers();
    switch (property->GetPropId()) {
    case xpBoxStyle: {
        auto *box = ExactCast<CBoxStyle>(property);
        if (!box)
            return;
        // A comment keeps its own shape whatever the style says; the caller's style is given
        // back unchanged.
        const bool forceShape =
            m_type == typeComment && (members & CBoxStyle::mShape) && box->m_shape != commentShape;
        const std::int32_t callersShape = box->m_shape;
        if (forceShape)
            box->m_shape = commentShape;
        ApplyFormatProp(property, m_fmt[1].Get(), tagFmt2, fciBckFmt, CBoxStyle::mBackground);
        ApplyFormatProp(property, m_fmt[2].Get(), tagFmt3, fciBoxFmt, boxFormatMembers);
        if (forceShape)
            box->m_shape = callersShape;
        property->SetMembers(members);
        return;
    }
    case xpBoxShadow:
    case xpPictureShadow:
        ApplyFormatProp(property, m_fmt[0].Get(), tagFmt1, fciShadow, CShadowStyle::AllMembers);
        return;
    case xpLineStyle: {
        struct LinePart
        {
            std::int32_t bits;
            int index;
            int tag;
            int classId;
        };
        const LinePart parts[] = {
            {CLineStyle::mStartArrow, 0, tagFmt1, fciArrowFmt},
            {CLineStyle::mEndArrow, 1, tagFmt2, fciArrowFmt},
            {lineFormatMembers, 2, tagFmt3, fciLineFmt},
        };
        for (const LinePart &part : parts) {
            if (!(members & part.bits))
                continue;
            property->SetMembers(members & part.bits);
            ApplyFormatProp(property, m_fmt[static_cast<std::size_t>(part.index)].Get(), part.tag,
                            part.classId, static_cast<std::uint32_t>(part.bits));
        }
        property->SetMembers(members);
        return;
    }
    case xpLineShadow:
    case xpTextShadow:
        ApplyFormatProp(property, m_fmt[3].Get(), tagFmt4, fciShadow, CShadowStyle::AllMembers);
        return;
    case xpTextStyle:
        ApplyFormatProp(property, m_fmt[4].Get(), tagFmt5, fciLogFont, CLogFont::Covered);
        ApplyFormatProp(property, m_fmt[5].Get(), tagFmt6, fciTextFmt, CTextFmt::Covered);
        return;
    case xpDateTimeStyle:
        if (auto *date = ExactCast<CDateTimeStyle>(property); date && (members & 0x1)) {
            const QString format =
                date->m_format.GetKind() == xvText ? date->m_format.GetText() : QString();
            SetFieldValue(tagDateFormat, drawingUtf16(format), static_cast<int>(format.size()));
        }
        return;
    case xpLineLabelStyle:
        applyLineLabel(property);
        return;
    case xpImageStyle:
        applyImage(property);
        return;
    default:
        return;
    }
}

void CDrawing::applyLineLabel(XProperty *property)
{
    auto *style = ExactCast<CLineLabelStyle>(property);
    CDrawing *label = FirstBoundOfType(typeLineLabel);
    if (style && style->m_labelMode == 0) {
        if (label)
            drawing_labels::DeleteLabel(label);
        return;
    }
    if (!label && GetHolder())
        label = drawing_labels::CreateLabel(this, bindDrawing, GetHolder());
    if (style && label)
        drawing_labels::SetLabelText(label, style->m_labelText);
}

} // namespace kvx
