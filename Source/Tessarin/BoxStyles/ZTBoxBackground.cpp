// CZTBoxStyle's background painter: plain colours, the linear, mirrored and path gradients,
// textures and pictures, dimmed while an intermediate box is drawn.

#include "Tessarin/BoxStyles/ZTBoxStyle.h"

#include "Corvalin/Styles/PictureStyle.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/GdiDc.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <algorithm>
#include <memory>

namespace kvx {

namespace {

using zt::gfx::Brush;
using zt::gfx::Canvas;
using zt::gfx::Color;
using zt::gfx::PageUnit;
using zt::gfx::PointF;
using zt::gfx::RectF;

constexpr double backgroundTolerance = 1e-6;

RectF backgroundRectF(const CDRect &r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

bool backgroundDimmed(const CViewInfo *view)
{
    return view && view->IsIntermediate();
}

/// A stored colour (0x00BBGGRR, high byte ignored) as drawn in this pass: opaque, or dimmed
/// while an intermediate box is drawn (light grey on metafiles and printers, where
/// translucency does not survive; a faint tint on screens).
Color backgroundColor(std::uint32_t stored, const CViewInfo *view)
{
    const Color opaque = Color::fromColorRef(stored & 0xFFFFFFu);
    if (!backgroundDimmed(view))
        return opaque;
    if (view->IsMetafileOrPrinting())
        return Color{0xFFD3D3D3u};
    return opaque.withAlpha(32);
}

/// The overlap of two rectangles; false when they share no area.
bool backgroundOverlap(const CDRect &a, const CDRect &b, CDRect &out)
{
    out = CDRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom));
    return out.right > out.left && out.bottom > out.top;
}

bool backgroundSameRect(const CDRect &a, const CDRect &b)
{
    return std::abs(a.left - b.left) <= backgroundTolerance &&
           std::abs(a.top - b.top) <= backgroundTolerance &&
           std::abs(a.right - b.right) <= backgroundTolerance &&
           std::abs(a.bottom - b.bottom) <= backgroundTolerance;
}

/// The zoom of the pass; a missing view, or a zoom that is not a positive number, counts 1.
double backgroundZoom(const CViewInfo *view)
{
    const double zoom = view ? view->GetViewZoom() : 1.0;
    return zoom > 0.0 ? zoom : 1.0;
}

/// The forms of the gradient kinds (style bits 8 to 14).
enum class GradientForm { None, Vertical, Horizontal, Forward, Backward, Corner, Centre };

GradientForm gradientForm(std::int32_t style)
{
    switch (style & CBackground::gradientDirectionMask) {
    case 0: return GradientForm::Vertical;
    case 256: return GradientForm::Horizontal;
    case 512: return GradientForm::Forward;
    case 768: return GradientForm::Backward;
    case 1024: return GradientForm::Corner;
    case 1280: return GradientForm::Centre;
    default: return GradientForm::None;
    }
}

/// The linear brush of `form` across `r` from `a` to `b`.
Brush linearAcross(GradientForm form, const CDRect &r, Color a, Color b)
{
    switch (form) {
    case GradientForm::Horizontal:
        return Brush::linear({r.left, r.top}, {r.right, r.top}, a, b);
    case GradientForm::Forward:
        return Brush::linear({r.left, r.top}, {r.right, r.bottom}, a, b);
    case GradientForm::Backward:
        return Brush::linear({r.right, r.top}, {r.left, r.bottom}, a, b);
    default:
        return Brush::linear({r.left, r.top}, {r.left, r.bottom}, a, b);
    }
}

/// The mirrored vertical or horizontal gradient: A to B up to the middle, B to A after it,
/// the halves overlapping by four device pixels so that no seam shows.
void drawMirroredLinear(Canvas &canvas, GradientForm form, const CDRect &reference,
                        const CDRect &fill, Color a, Color b, const CViewInfo *view)
{
    const bool horizontal = form == GradientForm::Horizontal;
    const double zoom = backgroundZoom(view);
    const double dpi = horizontal ? canvas.dpiX() : canvas.dpiY();
    const double e = canvas.pageUnit() == PageUnit::Inch ? 4.0 / (dpi * zoom) : 4.0 / zoom;
    const double start = horizontal ? reference.left : reference.top;
    const double end = horizontal ? reference.right : reference.bottom;
    const double half = (end - start) / 2;
    auto withSpan = [&](double from, double to) {
        CDRect r = reference;
        (horizontal ? r.left : r.top) = from;
        (horizontal ? r.right : r.bottom) = to;
        return r;
    };
    CDRect part;
    CDRect first = withSpan(start, start + half + e);
    if (backgroundOverlap(first, fill, part)) {
        const Brush brush = linearAcross(form, first, a, b);
        first = withSpan(start, start + half + e / 2);
        if (backgroundOverlap(first, fill, part))
            canvas.fillRectangle(brush, backgroundRectF(part));
    }
    CDRect second = withSpan(end - half - e, end);
    if (backgroundOverlap(second, fill, part)) {
        const Brush brush = linearAcross(form, second, b, a);
        second = withSpan(end - half - e / 2, end);
        if (backgroundOverlap(second, fill, part))
            canvas.fillRectangle(brush, backgroundRectF(part));
    }
}

/// The mirrored diagonal gradients: one brush over the whole fill, the second over the far
/// triangle, and a line of B over the seam.
void drawMirroredDiagonal(Canvas &canvas, GradientForm form, const CDRect &reference,
                          const CDRect &fill, Color a, Color b, std::int32_t referenceMode)
{
    const double x = reference.left, y = reference.top;
    const double w = reference.Width(), h = reference.Height();
    const bool forward = form == GradientForm::Forward;
    const CDRect quarter1 = forward ? CDRect(x, y, x + w / 2, y + h / 2)
                                    : CDRect(x, y + h / 2, x + w / 2, y + h);
    const CDRect quarter2 = forward ? CDRect(x + w / 2, y + h / 2, x + w, y + h)
                                    : CDRect(x + w / 2, y, x + w, y + h / 2);
    canvas.fillRectangle(linearAcross(form, quarter1, forward ? a : b, forward ? b : a),
                         backgroundRectF(fill));
    const int token = referenceMode == CZTBoxStyle::refChartArea ? canvas.save() : 0;
    if (token)
        canvas.setClip(backgroundRectF(fill), zt::gfx::CombineMode::Intersect);
    const std::vector<PointF> triangle =
        forward ? std::vector<PointF>{{x + w, y}, {x + w, y + h}, {x, y + h}}
                : std::vector<PointF>{{x, y}, {x + w, y}, {x + w, y + h}};
    canvas.fillPolygon(linearAcross(form, quarter2, forward ? b : a, forward ? a : b), triangle);
    zt::gfx::Pen seam;
    seam.color = b;
    seam.width = canvas.pageUnit() == PageUnit::Inch ? 1.0 / 72 : 1.0;
    if (forward)
        canvas.drawLine(seam, {x, y + h}, {x + w, y});
    else
        canvas.drawLine(seam, {x, y}, {x + w, y + h});
    if (token)
        canvas.restore(token);
}

/// The picture style a texture or picture is drawn with, taken from the background: only
/// the members the style's mask names (all of them for an empty mask), and always the colour.
CPictureStyle backgroundPictureStyle(const CBackground &background, std::int32_t mask)
{
    CPictureStyle style(mask);
    const std::int32_t take = mask == 0 ? CPictureStyle::AllMembers : mask;
    const std::uint32_t options = std::uint32_t(background.m_fitting);
    std::int32_t taken = CPictureStyle::mColor;
    auto takeBit = [&](std::int32_t member, std::uint32_t bit) {
        if (!(take & member))
            return;
        style.m_picture = (style.m_picture & ~bit) | (options & bit);
        taken |= member;
    };
    takeBit(CPictureStyle::mStretched, CPictureStyle::bitStretched);
    takeBit(CPictureStyle::mFrameUnlocked, CPictureStyle::bitFrameUnlocked);
    takeBit(CPictureStyle::mScaleMode, CPictureStyle::bitScaleMode);
    takeBit(CPictureStyle::mAlignment, CPictureStyle::alignmentMask);
    if (take & CPictureStyle::mSize) {
        const bool scaled = (options & CPictureStyle::bitScaleMode) != 0;
        style.m_sizeX = scaled ? 0.0 : background.m_sizeX;
        style.m_sizeY = scaled ? 0.0 : background.m_sizeY;
        taken |= CPictureStyle::mSize;
    }
    style.m_color = background.m_color;
    style.m_members = taken;
    return style;
}

/// The picture of the background's source as the canvas draws it; null without one.
std::shared_ptr<const QImage> backgroundImage(const CBackground &background)
{
    if (!background.m_picture)
        return nullptr;
    zt::IZtImage *image = background.m_picture->GetImage();
    if (!image)
        return nullptr;
    QImage pixels = image->getGdiImage();
    if (pixels.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(pixels));
}

} // namespace

void CZTBoxStyle::DrawBackground(Canvas &canvas, const CBackground &background,
                                 const CDRect &reference, const CDRect &fill,
                                 const CViewInfo *view)
{
    switch (background.m_type & 0x3f) {
    case bkSimple:
        DrawSolidBackground(canvas, background, reference, fill, view);
        break;
    case bkGradient:
        DrawGradientBackground(canvas, background, reference, fill, view);
        break;
    case bkTexture:
        DrawTextureBackground(canvas, background, reference, fill, view);
        break;
    case bkPicture:
        DrawPictureBackground(canvas, background, reference, fill, view);
        break;
    default:
        break;
    }
}

void CZTBoxStyle::DrawBackground(zt::gfx::GdiDc &dc, const CBackground &background,
                                 const zt::platform::Rect &reference,
                                 const zt::platform::Rect &fill, const CViewInfo *view)
{
    // A graphics made on a device context draws in its device pixels from a fresh state.
    Canvas &canvas = dc.canvas();
    const int token = canvas.save();
    canvas.setPageUnit(PageUnit::Pixel);
    canvas.setPageScale(1.0);
    canvas.setWorldTransform({});
    DrawBackground(canvas, background, CDRect(reference), CDRect(fill), view);
    canvas.restore(token);
}

void CZTBoxStyle::DrawSolidBackground(Canvas &canvas, const CBackground &background,
                                      const CDRect &, const CDRect &fill, const CViewInfo *view)
{
    canvas.fillRectangle(Brush::solid(backgroundColor(background.m_color, view)),
                         backgroundRectF(fill));
}

void CZTBoxStyle::DrawGradientBackground(Canvas &canvas, const CBackground &background,
                                         const CDRect &reference, const CDRect &fill,
                                         const CViewInfo *view)
{
    const GradientForm form = gradientForm(background.m_gradientStyle);
    if (form == GradientForm::None)
        return;
    const int variant = background.m_gradientVariant;
    bool swapped = false;
    bool mirrored = false;
    switch (form) {
    case GradientForm::Vertical:
    case GradientForm::Horizontal:
        swapped = variant == 1 || variant == 3;
        mirrored = variant == 2 || variant == 3;
        break;
    case GradientForm::Forward:
    case GradientForm::Backward:
        swapped = variant == 2 || variant == 3;
        mirrored = variant == 1 || variant == 3;
        break;
    case GradientForm::Centre:
        swapped = variant != 0;
        break;
    default:
        break;
    }
    Color a = backgroundColor(background.m_color, view);
    Color b = backgroundColor(background.m_secondColor, view);
    if (swapped)
        std::swap(a, b);

    const RectF ref = backgroundRectF(reference);
    switch (form) {
    case GradientForm::Corner: {
        PointF centre{reference.left, reference.top};
        if (variant == 1 || variant == 3)
            centre.y = reference.bottom;
        if (variant == 2 || variant == 3)
            centre.x = reference.right;
        canvas.fillRectangle(Brush::pathGradient(ref, centre, a, b), backgroundRectF(fill));
        return;
    }
    case GradientForm::Centre: {
        const CDPoint middle = reference.CenterPoint();
        canvas.fillRectangle(Brush::pathGradient(ref, {middle.x, middle.y}, a, b),
                             backgroundRectF(fill));
        return;
    }
    default:
        break;
    }
    if (!mirrored) {
        canvas.fillRectangle(linearAcross(form, reference, a, b), backgroundRectF(fill));
        return;
    }
    if (form == GradientForm::Vertical || form == GradientForm::Horizontal)
        drawMirroredLinear(canvas, form, reference, fill, a, b, view);
    else
        drawMirroredDiagonal(canvas, form, reference, fill, a, b, background.m_flags);
}

void CZTBoxStyle::DrawTextureBackground(Canvas &canvas, const CBackground &background,
                                        const CDRect &reference, const CDRect &fill,
                                        const CViewInfo *view)
{
    if (!background.m_picture)
        return;
    const CPictureStyle style = backgroundPictureStyle(background, 0);
    (void)style; // the tiles are drawn at the picture's own size, whatever the fitting
    const std::shared_ptr<const QImage> image = backgroundImage(background);
    const bool differ = !backgroundSameRect(reference, fill);
    if (!image) {
        if (view && view->IsPageBackground()) {
            const int token = differ ? canvas.save() : 0;
            if (token)
                canvas.setClip(backgroundRectF(fill), zt::gfx::CombineMode::Intersect);
            canvas.fillRectangle(Brush::solid(Color{0xFFFFFFFFu}), backgroundRectF(reference));
            if (token)
                canvas.restore(token);
        }
        return;
    }
    // One picture pixel covers 1/dpi of a drawing unit; a printer tiles at the screen's
    // resolution, scaled back by the pass's scale factor outside the print preview.
    double dpiX = canvas.dpiX(), dpiY = canvas.dpiY();
    if (canvas.pageUnit() == PageUnit::Pixel || canvas.pageUnit() == PageUnit::Display)
        dpiX = dpiY = 1.0;
    const double s = 1.0;
    const bool chartOrigin = background.m_flags == refChartArea;
    const double ox = chartOrigin ? reference.left : fill.left;
    const double oy = chartOrigin ? reference.top : fill.top;
    const zt::gfx::Matrix tile(1.0 / (s * dpiX), 0, 0, 1.0 / (s * dpiY), ox, oy);
    zt::gfx::Matrix inverse;
    if (!tile.inverted(inverse))
        return;
    const int token = canvas.save();
    if (differ)
        canvas.setClip(backgroundRectF(fill), zt::gfx::CombineMode::Intersect);
    // The tiles start at the origin: the rectangle is filled in picture pixels under the
    // tile transform.
    canvas.setWorldTransform(tile.then(canvas.worldTransform()));
    Brush brush;
    brush.kind = Brush::Kind::Texture;
    brush.texture = image;
    const RectF inPixels = inverse.mapRect(backgroundRectF(reference));
    if (backgroundDimmed(view)) {
        canvas.fillRectangle(brush, inPixels);
        canvas.fillRectangle(Brush::solid(Color{0x80FFFFFFu}), inPixels);
    } else {
        canvas.fillRectangle(brush, inPixels);
    }
    canvas.restore(token);
}

void CZTBoxStyle::DrawPictureBackground(Canvas &canvas, const CBackground &background,
                                        const CDRect &reference, const CDRect &fill,
                                        const CViewInfo *view)
{
    if (!background.m_picture)
        return;
    const std::shared_ptr<const QImage> image = backgroundImage(background);
    if (!image)
        return;
    const bool differ = !backgroundSameRect(reference, fill);
    const int token = differ ? canvas.save() : 0;
    if (token)
        canvas.setClip(backgroundRectF(fill), zt::gfx::CombineMode::Intersect);
    RectF target = backgroundRectF(reference);
    if (canvas.pageUnit() == PageUnit::Inch) {
        // Half a layout unit more, so that no seam shows at the right and bottom edges.
        target.width += 1.0 / 144;
        target.height += 1.0 / 144;
    }
    RectF source;
    if (background.m_rectFlags & 1) {
        const auto &crop = background.m_rect;
        source = {double(crop[0]), double(crop[1]), double(crop[2] - crop[0]),
                  double(crop[3] - crop[1])};
        if (source.isEmpty())
            source = {};
    }
    canvas.drawImage(image, target, source, backgroundDimmed(view) ? 0.2 : 1.0);
    if (token)
        canvas.restore(token);
}

} // namespace kvx
