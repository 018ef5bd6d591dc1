// CZTBoxStyle's framed pictures: a picture sized by its style (percentages, a fixed frame
// with the picture inside, or the style's rectangle), kept to its proportions or not, drawn
// over an optional background inside a frame border, with an optional shadow; and the
// samples of box and picture styles that the style pickers show, with room for the shadow.

#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include "Corvalin/Factory/ObjectFactory.h"
#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/ImgPlacement.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Smorvale/Model/XChChart.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kvx {

namespace {

using zt::gfx::Canvas;
using zt::gfx::PageUnit;
using zt::gfx::RectF;

/// Below this a length counts as none.
constexpr double pictureTolerance = 1e-6;
/// Opacity of pictures in an intermediate box.
constexpr double pictureIntermediateOpacity = 0.2;

bool pictureFinite(const CDRect &r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

RectF pictureRectF(const CDRect &r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

CDRect pictureCDRect(const RectF &r)
{
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

/// The style's size members as the image's sizing record.
zt::ImgSizing pictureSizing(const CZtImageStyle &style)
{
    zt::ImgSizing sizing;
    sizing.mode = style.m_sizeMode;
    sizing.widthPercent = style.m_scale.cx;
    sizing.heightPercent = style.m_scale.cy;
    sizing.rect = {style.m_rect.left, style.m_rect.top, style.m_rect.right, style.m_rect.bottom};
    return sizing;
}

/// A picture's own size, or the base size when it does not know it.
CDSize pictureNaturalSize(zt::IZtImage &picture)
{
    double width = 0;
    double height = 0;
    if (!picture.getSizeInches(width, height) || !(width > 0) || !(height > 0))
        return {CZtImageStyle::baseWidth, CZtImageStyle::baseHeight};
    return {width, height};
}

bool pictureHasBackground(const CZtImageStyle &style)
{
    return (style.m_members & CZtImageStyle::mBackground) &&
           (style.m_background.m_type & 0x3F) != bkTransparent;
}

/// The default picture of the image manager of `chart`'s project; null without one.
const QImage *pictureDefaultImage(IElementHost *chart)
{
    XChSubChart *subChart = chart ? chart->GetXSubChart() : nullptr;
    CDataUnknown *object = subChart ? subChart->AsDataUnknown() : nullptr;
    auto *factory = object ? dynamic_cast<CDataFactory *>(object->GetFactory()) : nullptr;
    zt::IZtImgMgr *manager = factory ? factory->GetImageMgr() : nullptr;
    return manager ? manager->getDefaultPicture(0) : nullptr;
}

/// The comment balloon, which a sample shows as a rectangle.
constexpr std::int32_t pictureCommentShape = 100;

/// The share of a sample's width and height a shadow offset may take, by shadow kind.
void previewOffsetLimits(std::int32_t kind, double &fx, double &fy)
{
    fx = 0.5;
    fy = 0.5;
    if (kind >= ssRLine && kind <= ssSunken) {
        fx = 0.25;
        fy = 0.26;
    } else if (kind == ssDiff) {
        fx = 1.0;
    } else if (kind == ssPoint) {
        fx = 0.25;
    }
}

/// `value` cut to `limit` in magnitude, keeping its sign.
double previewCut(double value, double limit)
{
    return value < 0 ? -std::min(-value, limit) : std::min(value, limit);
}

/// Makes room for the shadow of `style` inside `sample` (pixels) and draws the shadow, with
/// the offsets cut to the sample's size; answers whether the box was painted whole (the
/// inner shadows, drawn between the fill and the border).
bool previewShadowRoom(Canvas &canvas, CZTBoxStyle &style, CDRect &sample)
{
    const std::int32_t kind = style.m_style;
    double fx = 0;
    double fy = 0;
    previewOffsetLimits(kind, fx, fy);
    const double dpiX = canvas.dpiX();
    const double dpiY = canvas.dpiY();
    CDSize o = CChartUnits::GetShadowOffset(style);
    o.cx = previewCut(o.cx, sample.Width() * fx / dpiX) * dpiX;
    o.cy = previewCut(o.cy, sample.Height() * fy / dpiY) * dpiY;

    auto vertical = [&] {
        if (o.cy >= 0)
            sample.bottom -= o.cy;
        else
            sample.top -= o.cy;
    };
    if (kind == ssDrop || kind == ssCont || kind == 9 || kind == 10) {
        if (o.cx >= 0)
            sample.right -= o.cx;
        else
            sample.left -= o.cx;
        vertical();
    } else if (kind >= ssRLine && kind <= ssSunken) {
        sample.DeflateRect(std::fabs(o.cx), std::fabs(o.cy));
    } else if (kind == ssDiff) {
        vertical();
    } else if (kind == ssPoint) {
        vertical();
        sample.DeflateRect(std::fabs(o.cx), 0);
    }
    if (!(sample.Width() > 0) || !(sample.Height() > 0))
        return false;
    // The style's own copy of the offsets takes the cut ones; the direction stays.
    style.m_offsetX = std::fabs(o.cx) / dpiX;
    style.m_offsetY = std::fabs(o.cy) / dpiY;
    const bool exclude = style.m_shape != 0;
    CViewInfo shadowPass;
    shadowPass.SetRenderLayer(zrlShadows);
    style.Draw(canvas, &shadowPass, sample, true, exclude);
    if (!style.IsInnerShadow())
        return false;
    CViewInfo boxPass;
    style.Draw(canvas, &boxPass, sample, true, exclude);
    return true;
}

} // namespace

RectF CZTBoxStyle::GetAspectRatioRect(const CDRect &rect, const CDSize &size,
                                      const CZtImageStyle *style)
{
    const RectF whole = pictureRectF(rect);
    // A size without area has no proportions to keep.
    if (!(size.cx > pictureTolerance) || !(size.cy > pictureTolerance) ||
        !std::isfinite(size.cx) || !std::isfinite(size.cy))
        return whole;
    const double sy = rect.Height() / size.cy;
    const double sx = rect.Width() / size.cx;
    const std::uint8_t alignment =
        style ? style->m_alignment : std::uint8_t(alignCentre | alignMiddle);
    RectF result = whole;
    if (sy > sx) {
        result.height = size.cy * sx;
        const std::uint8_t vertical = alignment & alignVertMask;
        if (vertical == alignBottom)
            result.y = rect.bottom - result.height;
        else if (vertical == alignMiddle)
            result.y = rect.top + (rect.Height() - result.height) / 2;
    } else if (sy < sx) {
        result.width = size.cx * sy;
        const std::uint8_t horizontal = alignment & alignHorzMask;
        if (horizontal == alignRight)
            result.x = rect.right - result.width;
        else if (horizontal == alignCentre)
            result.x = rect.left + (rect.Width() - result.width) / 2;
    }
    return result;
}

void CZTBoxStyle::GetPictureStyleSize(const CZtImageStyle &style, double &width, double &height)
{
    if (style.m_sizeMode == ismAutoFrame) {
        width = CZtImageStyle::baseWidth * style.m_scale.cx / 100;
        height = CZtImageStyle::baseHeight * style.m_scale.cy / 100;
        return;
    }
    width = style.m_rect.Width();
    height = style.m_rect.Height();
}

void CZTBoxStyle::GetPictureSizes(zt::IZtImage *picture, const CZtImageStyle &style,
                                  const CShadowStyle *shadow, CDSize &withShadow,
                                  CDSize &framed, CDPoint &offset)
{
    if (picture) {
        picture->getSizingSize(pictureSizing(style), framed.cx, framed.cy);
    } else if (style.m_sizeMode == ismAutoFrame) {
        framed = {CZtImageStyle::baseWidth, CZtImageStyle::baseHeight};
    } else {
        framed = style.m_rect.Size();
    }
    const double border = 2 * GetBorderWidth(style.m_frameStyle);
    framed.cx += border;
    framed.cy += border;
    withShadow = framed;
    offset = {0, 0};
    CDRect shadowRect(0, 0, framed.cx, framed.cy);
    if (!shadow || shadow->m_style == ssNone || !CChartUnits::GetShadowRect(shadowRect, *shadow))
        return;
    offset = {-std::min(0.0, shadowRect.left), -std::min(0.0, shadowRect.top)};
    shadowRect.UnionRect(CDRect(0, 0, framed.cx, framed.cy));
    withShadow = shadowRect.Size();
}

void CZTBoxStyle::DrawPicture(Canvas &canvas, CViewInfo *view, const CDRect &rect,
                              zt::IZtImage *picture, const CZtImageStyle &style,
                              const CShadowStyle *shadow, CZTContentBox *box)
{
    if (!pictureFinite(rect) || !(rect.Width() > 0) || !(rect.Height() > 0))
        return;
    CViewInfo own;
    if (!view)
        view = &own;
    IElementHost *chart = box ? box->GetChart() : nullptr;
    CZTBoxStyle frame(style, shadow, chart);

    if (pictureHasBackground(style)) {
        CDRect fill = rect;
        if (chart && style.m_background.m_flags == refChartArea)
            fill = chart->Geometry().GetBackgroundRect(false);
        else if (box && style.m_background.m_flags == refOwnerBox)
            fill = box->GetBorderRect(false);
        DrawBackground(canvas, style.m_background, fill, rect, view);
    }

    // Inch sizes in the canvas's units: pixels on pixel and display units.
    const bool inPixels =
        canvas.pageUnit() == PageUnit::Pixel || canvas.pageUnit() == PageUnit::Display;
    const double unit = inPixels ? canvas.dpiX() : 1.0;
    const double b = frame.GetBorderWidth() * unit;
    CDRect inner = rect;
    inner.DeflateRect(b, b);

    CDRect frameRect = rect;
    RectF target = pictureRectF(inner);
    RectF clip;
    bool clipped = false;
    if (style.m_sizeMode == ismManual) {
        CDSize frameSize;
        if (picture)
            picture->getSizingSize(pictureSizing(style), frameSize.cx, frameSize.cy);
        else
            GetPictureStyleSize(style, frameSize.cx, frameSize.cy);
        frameSize = {frameSize.cx * unit, frameSize.cy * unit};
        const RectF f = GetAspectRatioRect(inner, frameSize, &style);
        frameRect = pictureCDRect(f);
        frameRect.InflateRect(b, b);
        CDSize size = frameSize;
        if (picture) {
            picture->getSizingSize2(pictureSizing(style), size.cx, size.cy);
            size = {size.cx * unit, size.cy * unit};
        }
        // Smaller than the frame: centred; larger: from the frame's left or top edge, cut off.
        target = {size.cx < f.width ? f.x + (f.width - size.cx) / 2 : f.x,
                  size.cy < f.height ? f.y + (f.height - size.cy) / 2 : f.y, size.cx, size.cy};
        clipped = size.cx > f.width + pictureTolerance || size.cy > f.height + pictureTolerance;
        clip = f;
    } else if (style.m_keepAspect) {
        CDSize size;
        if (picture)
            size = pictureNaturalSize(*picture);
        else
            GetPictureStyleSize(style, size.cx, size.cy);
        target = GetAspectRatioRect(inner, {size.cx * unit, size.cy * unit}, &style);
    }

    if (shadow && shadow->m_style != ssNone) {
        const int layer = view->GetRenderLayer();
        const std::int32_t fillType = frame.m_background.m_type;
        view->SetRenderLayer(zrlShadows);
        frame.m_background.m_type = bkSimple;
        frame.Draw(canvas, view, frameRect, true, true);
        frame.m_background.m_type = fillType;
        view->SetRenderLayer(layer);
    }

    // A framed picture reaches under the frame's line so that no seam shows.
    if (b > pictureTolerance) {
        target.width += unit / 72;
        target.height += unit / 72;
    }
    const int token = clipped ? canvas.save() : 0;
    if (clipped)
        canvas.setClip(clip, zt::gfx::CombineMode::Intersect);
    const double opacity = view->IsIntermediate() ? pictureIntermediateOpacity : 1.0;
    QImage image;
    if (picture)
        image = picture->getGdiImage();
    else if (const QImage *fallback = pictureDefaultImage(chart))
        image = *fallback;
    if (!image.isNull())
        canvas.drawImage(std::make_shared<const QImage>(std::move(image)), target, RectF{},
                         opacity);
    if (clipped)
        canvas.restore(token);

    // The inner shadow lies over the picture, the frame over both.
    frame.SetSolidShadow(true);
    frame.SetFill(false);
    frame.SetDrawMode(zbdmBackgroundOnly);
    frame.Draw(canvas, view, frameRect, true, false);
    if (style.m_frameStyle != brNone) {
        frame.SetDrawMode(zbdmBorderOnly);
        frame.Draw(canvas, view, frameRect, true, false);
    }
}

void CZTBoxStyle::DrawPicture(zt::gfx::GdiDc &dc, const CDRect &rect, zt::IZtImage *picture,
                              const CZtImageStyle &style, const CShadowStyle *shadow,
                              CZTContentBox *box)
{
    CViewInfo view(1.0);
    view.m_printing = dc.isPrinting();
    DrawPicture(dc.canvas(), &view, rect, picture, style, shadow, box);
}

void CZTBoxStyle::DrawPreview(zt::gfx::GdiDc &dc, const zt::platform::Rect &rect,
                              CBoxStyle &style, CShadowStyle *shadow)
{
    Canvas &canvas = dc.canvas();
    const int token = canvas.save();
    canvas.setPageUnit(PageUnit::Pixel);
    const std::int32_t shape = style.m_shape;
    if (style.m_shape == pictureCommentShape)
        style.m_shape = bsRectangle;
    CDRect sample(rect);
    bool painted = false;
    if (shadow && shadow->m_style != ssNone) {
        CZTBoxStyle withShadow(style, *shadow, nullptr);
        painted = previewShadowRoom(canvas, withShadow, sample);
    }
    if (!painted)
        DrawShape(canvas, style, sample, sample, true, true, nullptr);
    style.m_shape = shape;
    canvas.restore(token);
}

void CZTBoxStyle::DrawPreview(zt::gfx::GdiDc &dc, const zt::platform::Rect &rect,
                              CZtImageStyle &style, zt::IZtImage *picture, CShadowStyle *shadow)
{
    Canvas &canvas = dc.canvas();
    const int token = canvas.save();
    canvas.setPageUnit(PageUnit::Pixel);
    CZTBoxStyle frame(style, nullptr, nullptr);
    CDRect sample(rect);
    bool painted = false;
    if (shadow && shadow->m_style != ssNone) {
        CZTBoxStyle withShadow(style, shadow, nullptr);
        painted = previewShadowRoom(canvas, withShadow, sample);
    }
    if (!painted && pictureHasBackground(style))
        DrawShape(canvas, frame, sample, sample, true, false, nullptr);
    if (picture) {
        // Inside the frame's lines (points taken as pixels, as the dialogs show them).
        CDRect place = sample;
        place.DeflateRect(frame.GetOuter(), frame.GetOuter());
        if (frame.GetInner() != 0)
            place.DeflateRect(frame.GetInner() + 2, frame.GetInner() + 2);
        RectF target = pictureRectF(place);
        if (style.m_keepAspect)
            target = GetAspectRatioRect(place, pictureNaturalSize(*picture), &style);
        QImage image = picture->getGdiImage();
        if (!image.isNull() && !target.isEmpty())
            canvas.drawImage(std::make_shared<const QImage>(std::move(image)), target, RectF{},
                             1.0);
    }
    if (!painted && style.m_frameStyle != brNone)
        DrawShape(canvas, frame, sample, sample, false, true, nullptr);
    canvas.restore(token);
}

} // namespace kvx
