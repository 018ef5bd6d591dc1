// CZTBoxPicture: the picture a box's layout places in a cell: its framed size with the
// picture's shadow, its place inside its cell, and its drawing.

#include "Tessarin/BoxContent/ZTBoxPicture.h"

#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include <algorithm>

namespace kvx {

namespace {

/// A cell grows its picture's place only by more than this (inches).
constexpr double kPictureGrowth = 1e-6;

CZtImageStyle pictureStyleOf(kvxl6::ILSItem *item)
{
    CZtImageStyle style(CZtImageStyle::AllMembers);
    if (!item || !item->GetImageStyle(style))
        style = CZtImageStyle(0);
    return style;
}

CShadowStyle pictureShadowOf(kvxl6::ILSItem *item)
{
    CShadowStyle shadow(CShadowStyle::AllMembers);
    if (!item || !item->GetImageShadow(shadow))
        shadow = CShadowStyle(0);
    return shadow;
}

} // namespace

CZTBoxPicture::CZTBoxPicture(CZTContentBox *box, kvxl6::ILSItem *item, CZTBoxLayoutInfo *info)
    : CZTLabel(box, item, info)
{}

kvxpu::IPUPicture *CZTBoxPicture::GetPicture() const
{
    kvxl6::ILSItem *item = GetLSItem6();
    XPropAuto<CL6ItemStyleProp> style(CL6ItemStyle::mPicture);
    if (!item || !item->GetStyle(&style) || !(style.m_members & CL6ItemStyle::mPicture))
        return nullptr;
    // The item's style keeps its own reference; the copy read here gives its one back.
    return style.m_picture.Get();
}

CDSize CZTBoxPicture::GetPictureFrame(CDSize *frame, CDSize *outer, bool keepShadow)
{
    kvxl6::ILSItem *item = GetLSItem6();
    const CZtImageStyle style = pictureStyleOf(item);
    const CShadowStyle shadow = pictureShadowOf(item);
    kvxpu::IPUPicture *picture = GetPicture();
    zt::IZtImage *image = picture ? picture->GetImage() : nullptr;
    CDSize withShadow, framed;
    CDPoint offset;
    CZTBoxStyle::GetPictureSizes(image, style, &shadow, withShadow, framed, offset);
    const double border = 2.0 * CZTBoxStyle::GetBorderWidth(style.m_frameStyle);
    if (frame)
        *frame = framed;
    if (outer)
        *outer = withShadow;
    if (keepShadow) {
        // The shadow before the frame moves the frame in; after it, it only takes room.
        const CDSize lead(-offset.x, -offset.y);
        const CDSize trail(std::max(withShadow.cx - framed.cx - offset.x, 0.0),
                           std::max(withShadow.cy - framed.cy - offset.y, 0.0));
        SetShadowReach(lead, trail);
    }
    return {framed.cx - border, framed.cy - border};
}

CDSize CZTBoxPicture::GetItemSize(bool &wrapped, double width, ILayoutInfo *request)
{
    (void)width;
    (void)request;
    wrapped = false;
    CDSize frame, outer;
    GetPictureFrame(&frame, &outer, true);
    const CDPoint origin = GetOrigin();
    CZTLabel::SetItemRect(CDRect(origin.x, origin.y, origin.x + outer.cx, origin.y + outer.cy));
    SetTextArea(GetTextOrigin(), frame);
    return outer;
}

void CZTBoxPicture::SetItemRect(const CDRect &rect)
{
    const CDSize before = GetTextSize();
    CZTLabel::SetItemRect(rect);
    CZtImageStyle style = pictureStyleOf(GetLSItem6());
    CorrectImageStyle(style);
    CDPoint origin = GetTextOrigin();
    CDSize size = GetTextSize();
    const double wider = size.cx - before.cx;
    if (wider > kPictureGrowth) {
        const std::uint8_t across = style.m_alignment & alignHorzMask;
        if (across == alignRight)
            origin.x += wider;
        else if (across == alignCentre)
            origin.x += wider / 2.0;
        size.cx = before.cx;
    }
    const double higher = size.cy - before.cy;
    if (higher > kPictureGrowth) {
        const std::uint8_t down = style.m_alignment & alignVertMask;
        if (down == alignBottom)
            origin.y += higher;
        else if (down == alignMiddle)
            origin.y += higher / 2.0;
        size.cy = before.cy;
    }
    SetTextArea(origin, size);
}

void CZTBoxPicture::Render(zt::gfx::Canvas *canvas, CViewInfo *view)
{
    if (!canvas)
        return;
    if (IsHasBackground())
        DrawCellBackground(canvas, view);
    kvxpu::IPUPicture *picture = GetPicture();
    if (!picture)
        return;
    kvxl6::ILSItem *item = GetLSItem6();
    CZtImageStyle style = pictureStyleOf(item);
    CorrectImageStyle(style);
    const CShadowStyle shadow = pictureShadowOf(item);
    const CDPoint at(GetTextOrigin().x + GetCellOrigin().x, GetTextOrigin().y + GetCellOrigin().y);
    const CDSize size = GetTextSize();
    CZTBoxStyle::DrawPicture(*canvas, view, CDRect(at.x, at.y, at.x + size.cx, at.y + size.cy),
                             picture->GetImage(), style, &shadow, GetContentBox());
}

} // namespace kvx
