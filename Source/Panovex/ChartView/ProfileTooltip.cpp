#include "Panovex/ChartView/ProfileTooltip.h"

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Platform/Canvas/CanvasPath.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XObject.h"
#include "Tessarin/BoxContent/ZTLabel.h"
#include "Tessarin/BoxStyles/ZTBoxShadow.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kvx {
namespace {

/// Screen pixels of `inches` at `dpi`, rounded half up and cut towards zero.
int tooltipPixels(double inches, double dpi)
{
    return int(inches * dpi + 0.5);
}

QColor tooltipColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

/// The seven points of a balloon on `r` with its pointer on `side`.
QPolygon tooltipBalloon(const QRect &r, int side)
{
    const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
    const int m = t + r.height() / 2;
    const int p = CProfileTooltip::kPointerSize;
    if (side == CProfileTooltip::psLeft)
        return QPolygon({QPoint(l, t), QPoint(rr, t), QPoint(rr, b), QPoint(l, b),
                         QPoint(l, std::min(m + p, b)), QPoint(l - p, m),
                         QPoint(l, std::max(m - p, t))});
    return QPolygon({QPoint(l, t), QPoint(rr, t), QPoint(rr, std::min(m - p, b)),
                     QPoint(rr + p, m), QPoint(rr, std::max(m + p, t)), QPoint(rr, b),
                     QPoint(l, b)});
}

} // namespace

CProfileTooltip::CProfileTooltip()
    : CZTBaseTooltip(tkField)
{}

CProfileTooltip::~CProfileTooltip() = default;

void CProfileTooltip::SetProfile(XChProfile *profile)
{
    m_profile = profile;
    m_profileSignature = signatureOf(profile);
}

QString CProfileTooltip::signatureOf(XChProfile *profile)
{
    if (!profile)
        return {};
    CProfileStyle style(CProfileStyle::AllMembers);
    profile->GetStyle(style);
    int items = 0;
    XPtr<XIterator> all;
    profile->GetItems(&all);
    if (all) {
        all->xiRestart();
        for (XPtr<XObj> each; all->Next(each);)
            ++items;
    }
    const QString data =
        style.m_profileData.GetKind() == xvText ? style.m_profileData.GetText() : QString();
    return QStringLiteral("%1|%2|%3|%4")
        .arg(profile->GetProfileKind())
        .arg(style.m_options)
        .arg(items)
        .arg(data);
}

int CProfileTooltip::BorderWidthPx(std::int32_t borderKind)
{
    switch (borderKind) {
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5:
    case 6: return 4;
    case 7:
    case 10: return 5;
    case 8:
    case 11: return 6;
    case 9:
    case 12: return 7;
    default: return 0;
    }
}

QMargins CProfileTooltip::ShadowMargins(int kind, int direction, int a, int b)
{
    switch (kind) {
    case 4:
        return direction == 2 || direction == 3 ? QMargins(a, b, a, 0) : QMargins(a, 0, a, b);
    case 5:
    case 6: return QMargins(2 * a, 2 * b, 2 * a, 2 * b);
    case 7:
    case 8: return QMargins(a, b, a, b);
    default: break;
    }
    const int a1 = a - 1, b1 = b - 1;
    switch (direction) {
    case 0: return QMargins(0, 0, a1, b1);
    case 1: return QMargins(a1, 0, 0, b1);
    case 2: return QMargins(a1, b1, 0, 0);
    case 3: return QMargins(0, b1, a1, 0);
    default: return {};
    }
}

int CProfileTooltip::VerticalInset(int height)
{
    return height < 2 * kPointerSize ? (2 * kPointerSize - height) / 2 : 0;
}

void CProfileTooltip::GetContentSize(QSize &size, const QSize *)
{
    size = QSize(0, 0);
}

void CProfileTooltip::ReadStyles(CBoxStyle &box, CShadowStyle &shadow) const
{
    if (!m_profile)
        return;
    m_profile->GetBoxStyle(box, GetPosition());
    m_profile->GetShadowStyle(shadow, GetPosition());
}

QMargins CProfileTooltip::ProfileShadowMargins() const
{
    CBoxStyle box(CBoxStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    ReadStyles(box, shadow);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    const int a = tooltipPixels(shadow.m_offsetX, dpiX);
    const int b = tooltipPixels(shadow.m_offsetY, dpiY);
    const QMargins margins = ShadowMargins(shadow.m_style, shadow.m_direction, a, b);
    return QMargins(std::abs(margins.left()), std::abs(margins.top()), std::abs(margins.right()),
                    std::abs(margins.bottom()));
}

int CProfileTooltip::ProfileBorderWidth() const
{
    CBoxStyle box(CBoxStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    ReadStyles(box, shadow);
    return BorderWidthPx(box.m_borderStyle);
}

void CProfileTooltip::getSizeForRendering(QSize &size, const QSize *limit)
{
    GetContentSize(size, limit);
    m_verticalInset = VerticalInset(size.height());
    size.rheight() += 2 * m_verticalInset;
    const QMargins shadow = ProfileShadowMargins();
    const int border = ProfileBorderWidth();
    size.rwidth() += shadow.left() + shadow.right() + 2 * border + kPointerSize;
    size.rheight() += shadow.top() + shadow.bottom() + 2 * border;
}

QColor CProfileTooltip::backgroundColor() const
{
    QColor color(Qt::white);
    XPtr<XIterator> items;
    if (m_profile)
        m_profile->GetItems(&items);
    if (!items)
        return color;
    items->xiRestart();
    XPtr<XObj> first;
    if (!items->Next(first))
        return color;
    XPtr<XChProfileItem> item(first.Get());
    if (!item)
        return color;
    CProfileItemStyle style(CProfileItemStyle::mFirstBackground);
    item->GetItemStyle(style, nullptr);
    if ((style.m_members & CProfileItemStyle::mFirstBackground) &&
        style.m_firstBackground.m_color != noColor)
        color = tooltipColor(style.m_firstBackground.m_color);
    return color;
}

void CProfileTooltip::Blur7(QImage &image)
{
    if (image.isNull())
        return;
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    QImage out(source.size(), QImage::Format_RGB32);
    const int w = source.width(), h = source.height();
    // Sums over a box of 7 by 7, clipped at the edges, through a table of running sums.
    std::vector<long> sums(std::size_t(w + 1) * std::size_t(h + 1) * 3, 0);
    auto at = [&](int x, int y, int c) -> long & {
        return sums[(std::size_t(y) * std::size_t(w + 1) + std::size_t(x)) * 3 + std::size_t(c)];
    };
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int parts[3] = {qBlue(line[x]), qGreen(line[x]), qRed(line[x])};
            for (int c = 0; c < 3; ++c)
                at(x + 1, y + 1, c) =
                    parts[c] + at(x, y + 1, c) + at(x + 1, y, c) - at(x, y, c);
        }
    }
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const int y0 = std::max(0, y - 3), y1 = std::min(h, y + 4);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - 3), x1 = std::min(w, x + 4);
            const long count = long(x1 - x0) * long(y1 - y0);
            int parts[3];
            for (int c = 0; c < 3; ++c)
                parts[c] = int((at(x1, y1, c) - at(x0, y1, c) - at(x1, y0, c) + at(x0, y0, c)) /
                               count);
            line[x] = qRgb(parts[2], parts[1], parts[0]);
        }
    }
    image = out;
}

QRegion CProfileTooltip::Shape(const QRect &rect) const
{
    QRect content = rect;
    if (m_pointerSide == psLeft)
        content.setLeft(content.left() + kPointerSize);
    else
        content.setRight(content.right() - kPointerSize);
    const QMargins shadow = ProfileShadowMargins();
    const QRect inner = content.marginsRemoved(shadow);
    const QRegion body = QRegion(tooltipBalloon(inner, m_pointerSide))
                             .united(QRegion(tooltipBalloon(inner.adjusted(0, 0, 1, 1),
                                                            m_pointerSide)));
    return shadow.isNull() ? body : body.united(QRegion(content));
}

void CProfileTooltip::renderToolTip(QPainter *painter, const QRect &rect)
{
    CZTBaseTooltip::renderToolTip(painter, rect);
    QRect content = rect;
    if (m_pointerSide == psLeft)
        content.setLeft(content.left() + kPointerSize);
    else
        content.setRight(content.right() - kPointerSize);
    if (!m_labelHighlighted)
        highlight(true);
    const QMargins shadowMargins = ProfileShadowMargins();
    const int border = ProfileBorderWidth();
    const QRect inner = content.marginsRemoved(shadowMargins).adjusted(border, border, -border,
                                                                       -border);
    PlaceContent(inner.adjusted(0, m_verticalInset, 0,
                                -(m_verticalInset >= 2 ? m_verticalInset - 1 : 0)));
    if (!painter)
        return;
    CBoxStyle box(CBoxStyle::AllMembers);
    CShadowStyle shadow(CShadowStyle::AllMembers);
    ReadStyles(box, shadow);

    // The shadow: drawn on white, blurred and multiplied in (white leaves the background).
    if (!content.isEmpty()) {
        QImage layer(content.size(), QImage::Format_RGB32);
        layer.fill(Qt::white);
        {
            QPainter onLayer(&layer);
            zt::gfx::QtCanvas canvas(onLayer);
            const QRect local = QRect(QPoint(0, 0), content.size())
                                    .marginsRemoved(shadowMargins)
                                    .adjusted(3, 3, -3, -3);
            const CDRect frame(local.left(), local.top(), local.right() + 1, local.bottom() + 1);
            CZTBoxShadow drop(canvas, nullptr, box, shadow, frame, false, false);
            drop.Draw(canvas, nullptr);
        }
        Blur7(layer);
        painter->save();
        painter->setCompositionMode(QPainter::CompositionMode_Multiply);
        painter->drawImage(content.topLeft(), layer);
        painter->restore();
    }

    const QRect filled = inner.adjusted(-border, -border, border, border);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(backgroundColor());
    painter->drawPolygon(tooltipBalloon(filled, m_pointerSide));
    painter->restore();
    if (border > 0) {
        const int half = (border + 1) / 2;
        const QPolygon outline =
            tooltipBalloon(inner.adjusted(-half, -half, half, half), m_pointerSide);
        std::vector<zt::gfx::PointF> points;
        for (const QPoint &point : outline)
            points.push_back({double(point.x()), double(point.y())});
        zt::gfx::CanvasPath path;
        path.addPolygon(points);
        zt::gfx::QtCanvas canvas(*painter);
        CZTBoxStyle::DrawShapeBorder(canvas, box, path);
    }
}

void CProfileTooltip::highlight(bool on)
{
    CZTLabel *label = GetLabel();
    if (!label)
        return;
    label->SetHighlight(on);
    m_labelHighlighted = on;
    auto *view = dynamic_cast<CZTView *>(m_view.data());
    if (!view)
        return;
    CDRect edit;
    if (label->GetEditRect(edit)) {
        view->ABStoDP(edit);
        view->InvalidateRect({int(std::floor(edit.left)) - 1, int(std::floor(edit.top)) - 1,
                              int(std::ceil(edit.right)) + 1, int(std::ceil(edit.bottom)) + 1},
                             true);
    }
}

void CProfileTooltip::OnHide()
{
    CZTBaseTooltip::OnHide();
    if (!m_labelHighlighted)
        return;
    if (GetLabel())
        highlight(false);
    m_labelHighlighted = false;
    SetLabel(nullptr);
}

void CProfileTooltip::OnItemsChanged(XUpdator *updator)
{
    auto *element = dynamic_cast<XObject *>(m_profile.Get());
    if (m_profile && (!element || element->IsDeleted() ||
                      signatureOf(m_profile.Get()) != m_profileSignature)) {
        SetProfile(nullptr);
        return;
    }
    CZTBaseTooltip::OnItemsChanged(updator);
    if (IsShown() && m_labelHighlighted)
        highlight(true);
}

} // namespace kvx
