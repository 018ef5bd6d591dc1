// The glossy tab row: its margins, its shapes and its painting.

#include "Panovex/Tabs/ZTTabWhidbeyWnd.h"

#include "ImageHelper/ResLoader.h"
#include "Panovex/Resources/PanovexResources.h"

#include <QtGui/QCursor>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace kvx::nmZTUI::Tab {

namespace {

QImage whidbeyGloss(unsigned id)
{
    QImage picture;
    if (!loadPanovexPicture(zt::ResName(id), zt::ResName("PNG"), picture))
        return {};
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool whidbeyBelowPage(QTabBar::Shape orientation)
{
    return orientation == QTabBar::RoundedSouth || orientation == QTabBar::TriangularSouth ||
           orientation == QTabBar::RoundedEast || orientation == QTabBar::TriangularEast;
}

} // namespace

CZTTabWhidbeyWnd::CZTTabWhidbeyWnd(QWidget *parent)
    : QTabBar(parent)
    , m_gloss1(whidbeyGloss(kGlossTopImage))
    , m_gloss2(whidbeyGloss(kGlossBottomImage))
{
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setMouseTracking(true);
    // The space before the tabs and after them.
    setContentsMargins(6, 0, 4, 0);
}

QSize CZTTabWhidbeyWnd::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    // The first tab's slant starts 9 pixels further in.
    if (index == 0) {
        if (IsHorizontalRow(shape()))
            size.rwidth() += 9;
        else
            size.rheight() += 9;
    }
    return size;
}

QRect CZTTabWhidbeyWnd::NearBorderRect() const
{
    const QRect all = rect();
    switch (shape()) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return {all.left(), all.bottom() - 1, all.width(), 2};
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return {all.right() - 1, all.top(), 2, all.height()};
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return {all.left(), all.top(), 2, all.height()};
    default:
        return {all.left(), all.top(), all.width(), 2};
    }
}

QRect CZTTabWhidbeyWnd::WorkRect() const
{
    const QRect all = rect();
    switch (shape()) {
    case QTabBar::RoundedNorth:
    case QTabBar::TriangularNorth:
        return all.adjusted(-1, 3, 1, 0);
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return all.adjusted(0, -1, 1, 1);
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return all.adjusted(-1, -1, -4, 1);
    default:
        return all.adjusted(-1, 0, 1, -2);
    }
}

QRect CZTTabWhidbeyWnd::ShiftedItem(int index) const
{
    QRect item = tabRect(index);
    switch (shape()) {
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return item.translated(3, 0);
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return item.translated(-1, 0);
    default:
        return item.translated(0, 2);
    }
}

SGlossyShape CZTTabWhidbeyWnd::ItemShape(int index) const
{
    return GlossyShape(tabRect(index), index, index == currentIndex(), IsLeading(index), shape());
}

QRect CZTTabWhidbeyWnd::TextRect(int index) const
{
    if (!IsHorizontalRow(shape()) || index < 0 || index >= count() || tabText(index).isEmpty())
        return {};
    QRect content = ShiftedItem(index).adjusted(3, 0, -4, -1);
    if (shape() == QTabBar::RoundedNorth || shape() == QTabBar::TriangularNorth)
        content.setTop(content.top() + 1);
    if (index == 0)
        content.setLeft(content.left() + 9);
    const int iconWidth = tabIcon(index).isNull() ? 0 : iconSize().width();
    if (iconWidth == 0)
        content.setLeft(content.left() + 6);
    QRect text = content;
    text.setLeft(content.left() + iconWidth + (iconWidth > 0 ? 6 : 0));
    if (text.width() < std::max(iconWidth, 16))
        return {};
    return text;
}

void CZTTabWhidbeyWnd::DrawItem(QPainter &painter, int index) const
{
    const bool selected = index == currentIndex();
    const bool enabled = isTabEnabled(index);
    const SGlossyShape shape = ItemShape(index);
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor border = palette().color(group, QPalette::Mid);
    const QColor light = palette().color(group, QPalette::Button).lighter(112);
    const QColor dark = palette().color(group, QPalette::Button).darker(108);
    const bool below = whidbeyBelowPage(this->shape());

    painter.save();
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    if (selected)
        painter.drawPolyline(shape.outline); // open towards the page
    else
        painter.drawPolygon(shape.outline);

    QPainterPath fill;
    fill.addPolygon(shape.fill);
    fill.closeSubpath();
    painter.setClipPath(fill, Qt::IntersectClip);
    const QRect work = WorkRect();
    if (selected) {
        painter.fillRect(work, palette().color(group, QPalette::Window));
        const QRect nearBorder = NearBorderRect();
        const QPolygon strip = GlossyStrip(nearBorder, shape.fill.boundingRect(), this->shape());
        QPainterPath stripPath;
        stripPath.addPolygon(strip);
        painter.setClipPath(fill.united(stripPath), Qt::ReplaceClip);
        QRect glossRect = nearBorder;
        if (below) {
            glossRect.setBottom(work.bottom());
            glossRect.setTop(nearBorder.top() - 1);
        } else {
            glossRect.setTop(work.top());
            glossRect.setBottom(nearBorder.bottom() + 1);
        }
        const QImage &gloss = GlossImage(below);
        if (!gloss.isNull())
            painter.drawImage(glossRect, gloss);
        painter.setClipPath(fill, Qt::ReplaceClip);
    } else {
        const bool horizontal = IsHorizontalRow(this->shape());
        QLinearGradient gradient = horizontal
                                       ? QLinearGradient(0, work.top(), 0, work.bottom() + 1)
                                       : QLinearGradient(work.left(), 0, work.right() + 1, 0);
        // Dark at the side that adjoins the page.
        const bool pageAtStart = below; // bottom and right rows have the page before them
        gradient.setColorAt(0, pageAtStart ? dark : light);
        gradient.setColorAt(1, pageAtStart ? light : dark);
        painter.fillRect(work, gradient);
    }

    const QRect text = TextRect(index);
    if (!text.isEmpty()) {
        painter.setPen(palette().color(group, QPalette::ButtonText));
        const QString shown =
            fontMetrics().elidedText(tabText(index), Qt::ElideRight, text.width());
        const Qt::Alignment align =
            tabData(index).toInt() & 0x40 ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.drawText(text, align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    painter.restore();

    if (selected) {
        // The strip's edge along the tabs stays open across the selected tab.
        const QPolygon strip =
            GlossyStrip(NearBorderRect(), shape.fill.boundingRect(), this->shape());
        painter.save();
        painter.setPen(QPen(border, 1));
        painter.drawPolyline(strip.mid(0, 5));
        painter.drawPolyline(strip.mid(5, 5));
        painter.restore();
    }
}

void CZTTabWhidbeyWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int selected = currentIndex();
    for (int index = count() - 1; index >= 0; --index)
        if (index != selected && isTabVisible(index))
            DrawItem(painter, index);
    if (selected >= 0 && isTabVisible(selected))
        DrawItem(painter, selected);
}

} // namespace kvx::nmZTUI::Tab
