// The scroll tab: its geometry, the grip's drag and the row's layout.

#include "Panovex/Tabs/ScrollTab.h"

#include "Panovex/Tabs/ITabMsgr.h"
#include "Panovex/Tabs/SpinButton.h"
#include "Panovex/Tabs/ZTExtScrollBar.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>

namespace kvx::nmZTUI::View {

namespace {

/// "First" or "last": an arrow head against a bar, so that the outer buttons do not look like
/// "previous" and "next".
QIcon scrollTabEdgeIcon(bool toStart, const QColor &color)
{
    QPixmap picture(10, 10);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal bar = toStart ? 1.0 : 7.0;
        const qreal tip = toStart ? 3.0 : 7.0;
        const qreal back = toStart ? 9.0 : 1.0;
        painter.fillRect(QRectF(bar, 1.0, 2.0, 8.0), color);
        QPainterPath head;
        head.moveTo(tip, 5.0);
        head.lineTo(back, 1.0);
        head.lineTo(back, 9.0);
        head.closeSubpath();
        painter.fillPath(head, color);
    }
    return QIcon(picture);
}

} // namespace

CScrollTab::CScrollTab(ITabMsgr *container, bool lock, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_lock(lock)
{
    setAutoFillBackground(true);
    const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::LeftArrow, Qt::RightArrow, Qt::RightArrow};
    const int steps[] = {-1000, -1, 1, 1000};
    for (int at = 0; at < 4; ++at) {
        auto *button = new QToolButton(this);
        if (at == 0 || at == 3)
            button->setIcon(scrollTabEdgeIcon(at == 0, palette().color(QPalette::ButtonText)));
        else
            button->setArrowType(arrows[at]);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        const int step = steps[at];
        connect(button, &QToolButton::clicked, this, [this, step] { ScrollTabs(step); });
        m_scrollButtons[at] = button;
    }
    m_tabs = new Tab::CZTExtTabOneNoteWnd(this);
    m_tabs->SetItemColorSource([this](int, bool selected, bool, bool enabled) {
        return ItemColors(palette(), selected, enabled);
    });
    m_bar = new CZTExtScrollBar(Qt::Horizontal, this);
    if (m_container)
        m_container->OnScrollCreated(m_bar);
    m_grip = new CSpinButton(this, this);
    m_tabs->SetItemHeight(ItemHeightFor(ScrollBarExtent()));
}

CScrollTab::~CScrollTab()
{
    // The grip reports to this row: it goes first, then the bar.
    delete m_grip;
    delete m_bar;
}

int CScrollTab::MinimumScrollWidth(int extent)
{
    return static_cast<int>(extent * 3.5);
}

int CScrollTab::ScrollWidthFor(int clientWidth, double spinPos, int extent)
{
    const int minimum = MinimumScrollWidth(extent);
    const int upper = clientWidth - kGripWidth;
    // Bounded while still a real number: a share that is not a number counts as none, and
    // anything beyond the row stops at the row.
    double wanted = clientWidth * spinPos + 0.5;
    if (std::isnan(wanted))
        wanted = minimum;
    wanted = std::clamp(wanted, static_cast<double>(std::min(minimum, upper)) - 1.0,
                        static_cast<double>(std::max(minimum, upper)) + 1.0);
    int width = static_cast<int>(wanted);
    if (width <= minimum)
        width = minimum;
    if (width >= upper)
        width = upper;
    return width;
}

QRect CScrollTab::ScrollRectFor(const QRect &client, double spinPos, int extent)
{
    const int right = client.x() + client.width();
    const int width = ScrollWidthFor(client.width(), spinPos, extent);
    return QRect(QPoint(right - width, client.y()),
                 QPoint(right - extent - 1, client.y() + extent - 1));
}

QRect CScrollTab::SpinRectFor(const QRect &client, double spinPos, int extent)
{
    const int right = client.x() + client.width();
    const int left = right - ScrollWidthFor(client.width(), spinPos, extent) - kGripWidth;
    return {left, client.y(), kGripWidth, extent};
}

int CScrollTab::ItemHeightFor(int extent)
{
    return std::max(extent, Tab::kOneNoteItemHeight);
}

int CScrollTab::ScrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_bar);
}

QRect CScrollTab::GetScrollRect() const
{
    return ScrollRectFor(rect(), m_spinPos, ScrollBarExtent());
}

QRect CScrollTab::GetSpinRect() const
{
    return SpinRectFor(rect(), m_spinPos, ScrollBarExtent());
}

int CScrollTab::GetScrollWidth() const
{
    return ScrollWidthFor(width(), m_spinPos, ScrollBarExtent());
}

QSize CScrollTab::sizeHint() const
{
    return {200, ItemHeightFor(ScrollBarExtent()) + 2};
}

void CScrollTab::TabCalcLayout()
{
    m_bar->setGeometry(GetScrollRect());
    m_grip->setGeometry(GetSpinRect());
    const int before = m_tabs->GetScrollersRect().width();
    const int buttonWidth = before / 4;
    const int height = ItemHeightFor(ScrollBarExtent());
    for (int at = 0; at < 4; ++at)
        m_scrollButtons[at]->setGeometry(at * buttonWidth, 0, buttonWidth, height);
    // The tabs end where the grip begins.
    m_tabs->setGeometry(before, 0, std::max(0, GetSpinRect().left() - before), height);
    UpdateTabWnd();
}

void CScrollTab::SetSpinPos(double position)
{
    m_spinPos = position;
    TabCalcLayout();
}

void CScrollTab::UpdateTabWnd()
{
    if (m_lock)
        return;
    m_tabs->update();
    update();
}

void CScrollTab::NormalizeData()
{
    if (width() <= 0)
        return; // a row not laid out yet has no share to keep
    m_spinPos =
        std::max(m_spinPos, static_cast<double>(MinimumScrollWidth(ScrollBarExtent())) / width());
}

void CScrollTab::BeginDragSplitter()
{
    NormalizeData();
}

void CScrollTab::SetSpinDeltaPos(int delta)
{
    if (width() <= 0)
        return;
    m_spinPos += static_cast<double>(delta) / width();
    TabCalcLayout();
    if (m_container)
        m_container->OnSpinPosChanged();
}

void CScrollTab::EndDragSplitter()
{
    NormalizeData();
}

void CScrollTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TabCalcLayout();
}

void CScrollTab::contextMenuEvent(QContextMenuEvent *event)
{
    OnContextMenu(event->globalPos());
    QWidget::contextMenuEvent(event);
}

Tab::SItemColors CScrollTab::ItemColors(const QPalette &palette, bool selected, bool enabled)
{
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const Tab::SItemColors notebook =
        Tab::CZTExtTabOneNoteWnd::PaletteItemColors(palette, selected, enabled);
    Tab::SItemColors colors;
    colors.backLight = palette.color(group, QPalette::Button).lighter(112);
    colors.backDark = selected ? palette.color(group, QPalette::Base)
                               : palette.color(group, QPalette::Button).darker(108);
    colors.text = palette.color(group, QPalette::ButtonText);
    colors.borderLight = notebook.borderLight;
    colors.borderDark = notebook.borderDark;
    return colors;
}

void CScrollTab::ScrollTabs(int steps)
{
    // The tab bar keeps its own scroll offset; its arrows are the way to move it.
    auto *arrow = m_tabs->findChild<QToolButton *>(steps < 0 ? QStringLiteral("ScrollLeftButton")
                                                             : QStringLiteral("ScrollRightButton"));
    if (!arrow)
        return;
    for (int step = 0; step < std::abs(steps) && step < m_tabs->count(); ++step) {
        if (!arrow->isEnabled() || !arrow->isVisible())
            break;
        arrow->click();
    }
}

} // namespace kvx::nmZTUI::View
