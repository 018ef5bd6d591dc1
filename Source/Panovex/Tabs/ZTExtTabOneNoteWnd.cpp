// The notebook-style tab row: its measures and its painting.

#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace kvx::nmZTUI::Tab {

namespace {

/// The application's style, less the tab bar's own scroll arrows: the row before the tabs has
/// four buttons of its own (first, previous, next, last) that drive the bar's scrolling, so
/// the bar's arrows take no room and never show beside them.
class CTabBarNoArrowsStyle final : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_TabBarScrollButtonWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

CZTExtTabOneNoteWnd::CZTExtTabOneNoteWnd(QWidget *parent)
    : QTabBar(parent)
{
    setShape(QTabBar::RoundedSouth);
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    setMouseTracking(true);
    auto *style = new CTabBarNoArrowsStyle;
    style->setParent(this);
    setStyle(style);
}

bool CZTExtTabOneNoteWnd::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_scrollersMade)
        InitTabScrollers();
    return QTabBar::event(event);
}

void CZTExtTabOneNoteWnd::InitTabScrollers()
{
    m_scrollersMade = true;
    // The width the style gives a scroll arrow, asked of the application's style: the bar's
    // own style makes its arrows take no room.
    const int button =
        QApplication::style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this);
    m_scrollers.setWidth(4 * (button + 2));
}

QSize CZTExtTabOneNoteWnd::tabSizeHint(int index) const
{
    const QSize measured = QTabBar::tabSizeHint(index);
    if (!IsHorizontalRow(shape()))
        return measured;
    QSize size = OneNoteItemSize(measured, index == count() - 1);
    size.setHeight(m_itemHeight);
    return size;
}

QSize CZTExtTabOneNoteWnd::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

SItemColors CZTExtTabOneNoteWnd::PaletteItemColors(const QPalette &palette, bool selected,
                                                   bool enabled)
{
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    SItemColors colors;
    colors.borderDark = palette.color(group, QPalette::Shadow);
    colors.borderLight = palette.color(group, QPalette::Light);
    colors.backLight = palette.color(group, QPalette::Button).lighter(115);
    colors.backDark = selected ? palette.color(group, QPalette::Base)
                               : palette.color(group, QPalette::Button).darker(110);
    colors.text = palette.color(group, QPalette::ButtonText);
    return colors;
}

SItemColors CZTExtTabOneNoteWnd::QueryItemColors(int index, bool selected, bool hover,
                                                 bool enabled) const
{
    if (m_colors)
        return m_colors(index, selected, hover, enabled);
    return PaletteItemColors(palette(), selected, enabled);
}

int CZTExtTabOneNoteWnd::HoverIndex() const
{
    if (!underMouse())
        return -1;
    return tabAt(mapFromGlobal(QCursor::pos()));
}

QRect CZTExtTabOneNoteWnd::ContentRect(int index) const
{
    QRect content = tabRect(index).adjusted(2, 0, -1, 0);
    if (tabIcon(index).isNull())
        content.setLeft(content.left() + 4);
    return content;
}

QRect CZTExtTabOneNoteWnd::TextRect(int index) const
{
    if (index < 0 || index >= count() || tabText(index).isEmpty())
        return {};
    const QRect content = ContentRect(index);
    const int iconWidth = tabIcon(index).isNull() ? 0 : iconSize().width();
    const int indent = index == 0 ? 0 : 8;
    const int gap = iconWidth > 0 ? 6 : 0;
    QRect text = content;
    text.setLeft(content.left() + indent + iconWidth + gap);
    if (text.width() < std::max(iconWidth, 16))
        return {};
    return text;
}

void CZTExtTabOneNoteWnd::DrawItem(QPainter &painter, int index, const QColor &forcedText,
                                   const QColor &forcedLight, const QColor &forcedDark) const
{
    const QRect item = tabRect(index);
    const bool selected = index == currentIndex();
    const SOneNoteShape shape =
        OneNoteShape(item, index, index == count() - 1, selected, this->shape());
    if (shape.outer.isEmpty())
        return;
    const bool enabled = isTabEnabled(index);
    const SItemColors colors =
        ForcedItemColors(QueryItemColors(index, selected, index == HoverIndex(), enabled),
                         forcedText, forcedLight, forcedDark);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.borderDark, 1));
    painter.drawPolyline(shape.outer);
    painter.setPen(QPen(colors.borderLight, 1));
    painter.drawPolyline(shape.inner);

    // Everything further stays inside the card.
    QPainterPath fill;
    fill.addPolygon(shape.fill);
    fill.closeSubpath();
    painter.setClipPath(fill, Qt::IntersectClip);
    const QRect band = item.adjusted(-20, 0, 20, 0);
    QLinearGradient gradient(0, band.top(), 0, band.bottom() + 1);
    gradient.setColorAt(0, colors.backDark); // the page side
    gradient.setColorAt(1, colors.backLight);
    painter.fillRect(band.adjusted(0, -1, 0, 0), gradient);

    const QRect content = ContentRect(index);
    const QIcon icon = tabIcon(index);
    const QRect text = TextRect(index);
    if (!icon.isNull()) {
        QRect iconRect(QPoint(content.left(), 0), iconSize());
        iconRect.moveTop(content.top() + (content.height() - iconSize().height()) / 2);
        if (text.isEmpty())
            iconRect.moveLeft(content.left() + (content.width() - iconSize().width()) / 2);
        if (iconRect.width() <= content.width())
            icon.paint(&painter, iconRect, Qt::AlignCenter,
                       enabled ? QIcon::Normal : QIcon::Disabled);
    }
    if (!text.isEmpty()) {
        painter.setPen(colors.text);
        painter.setFont(font());
        const QString shown =
            fontMetrics().elidedText(tabText(index), Qt::ElideRight, text.width());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    painter.restore();
}

void CZTExtTabOneNoteWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int selected = currentIndex();
    // From the last tab to the first, each slant under its left neighbour, the selected one
    // last on top of both of its neighbours.
    for (int index = count() - 1; index >= 0; --index)
        if (index != selected && isTabVisible(index))
            DrawItem(painter, index);
    if (selected >= 0 && isTabVisible(selected))
        DrawItem(painter, selected);
}

} // namespace kvx::nmZTUI::Tab
