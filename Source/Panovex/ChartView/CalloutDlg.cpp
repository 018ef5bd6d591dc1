#include "Panovex/ChartView/CalloutDlg.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/StringTable/StringTable.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxSymbolGeometry.h"
#include "Tessarin/Boxes/ZTBoxDottedRing.h"
#include "Tessarin/Views/ViewInfo.h"
#include "TessarinEdit/View/ZTView.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

const zt::platform::StringTableRegistration calloutDlgTexts("Panovex",
                                                            {{12666, "Also reports to:"}});

/// Whether `point` lies in the rectangle from (left, top) to (right, bottom), its right and
/// bottom edges outside.
bool calloutInside(QPoint point, int left, int top, int right, int bottom)
{
    return point.x() >= left && point.x() < right && point.y() >= top && point.y() < bottom;
}

} // namespace

CCalloutDlg::CCalloutDlg(CZTView *view, CZTBox *box, const QStringList &names, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_pBox(box)
    , m_pView(view)
    , m_names(names)
{
    CZTBoxDottedRing::SortStrings(m_names, m_order);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    Layout();
}

CCalloutDlg::~CCalloutDlg()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

int CCalloutDlg::DoModal()
{
    m_nSelected = -1;
    // Through the prompter: the window runs it modally, a test answers it from its script.
    zt::platform::prompter().RunModal(this);
    return m_nSelected;
}

void CCalloutDlg::Open()
{
    show();
    raise();
    activateWindow();
}

QPolygon CCalloutDlg::RegionPoints(int width, int height, int pointerWidth, int pointerHeight)
{
    const int left = 0, top = 0, right = width, bottom = height;
    const int pw = pointerWidth;
    const int dy = (height - pointerHeight - 2) / 2;
    return QPolygon({QPoint(left + pw, top), QPoint(right - 2, top), QPoint(right - 2, top + 2),
                     QPoint(right, top + 2), QPoint(right, bottom), QPoint(left + pw + 2, bottom),
                     QPoint(left + pw + 2, bottom - 2), QPoint(left + pw, bottom - 2),
                     QPoint(left + pw, bottom - dy - 2), QPoint(left, (height - 2) / 2 + top),
                     QPoint(left + pw, top + dy)});
}

QPolygon CCalloutDlg::BubblePoints(int width, int height, int pointerWidth, int pointerHeight)
{
    const int left = 0, top = 0, right = width, bottom = height;
    const int pw = pointerWidth;
    const int dy = (height - pointerHeight - 2) / 2;
    return QPolygon({QPoint(left + pw, top), QPoint(right - 2, top), QPoint(right - 2, bottom - 2),
                     QPoint(left + pw, bottom - 2), QPoint(left + pw, bottom - dy - 2),
                     QPoint(left, (height - 2) / 2 + top), QPoint(left + pw, top + dy)});
}

void CCalloutDlg::Layout()
{
    m_strCaption = panovexString(12666);
    m_textColor = QColor(0, 0, 255);
    // The fonts of the system's status bar.
    m_font = QApplication::font("QStatusBar");
    m_boldFont = m_font;
    m_boldFont.setWeight(QFont::Bold);
    m_underlineFont = m_font;
    m_underlineFont.setUnderline(true);
    m_pointerSize = QSize(kPointerWidth, kPointerHeight);

    const QFontMetrics bold(m_boldFont);
    m_lineHeight = bold.height();
    int width = bold.horizontalAdvance(m_strCaption);
    int height = m_lineHeight + 11;
    m_textOrigin = QPoint(kPointerWidth + 4, height);
    const QFontMetrics normal(m_font);
    for (const QString &name : m_names) {
        width = std::max(width, normal.horizontalAdvance(name));
        height += normal.height();
    }
    width += kPointerWidth + 8 + 2;
    height += 4 + 2;
    m_textWidth = width;
    m_size = QSize(width, height);

    // Beside the middle of the box's dotted-line symbol.
    QPoint centre;
    if (m_pView && m_pBox) {
        CViewInfo info(*m_pView);
        const CDPoint corner = m_pBox->SymbolGeometry().GetSymbolPoint(true, CZTBox::stDotReport, &info);
        zt::platform::Point device{int(std::floor(corner.x + 0.5)),
                                   int(std::floor(corner.y + 0.5))};
        m_pView->LPtoDP(device);
        const zt::platform::Size symbol = CZTBoxSymbolGeometry::GetSymbolPixelSize(&info, CZTBox::stDotReport);
        // The middle of the symbol's rectangle, from (point - size) to point.
        const QPoint middle((device.x - symbol.cx + device.x) / 2,
                            (device.y - symbol.cy + device.y) / 2);
        centre = m_pView->viewport()->mapToGlobal(middle);
    }
    setFixedSize(m_size);
    move(centre.x(), centre.y() - height / 2);
    setMask(QRegion(RegionPoints(width, height, kPointerWidth, kPointerHeight), Qt::OddEvenFill));
    update();
}

void CCalloutDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int width = this->width();
    const int height = this->height();
    const int pw = m_pointerSize.width();
    // The shadow strip, then the bubble over it.
    painter.fillRect(QRect(QPoint(pw + 2, 2), QPoint(width - 1, height - 1)), QColor(96, 96, 96));
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPolygon(BubblePoints(width, height, pw, m_pointerSize.height()));
    // The caption and the line under it.
    painter.setBackgroundMode(Qt::TransparentMode);
    const int left = m_textOrigin.x();
    painter.setFont(m_boldFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, 4, width - left, m_lineHeight), Qt::AlignLeft | Qt::AlignTop,
                     m_strCaption);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(left, m_lineHeight + 7, left + width - pw - 10, m_lineHeight + 7);
    // The names, the hot one underlined.
    painter.setPen(m_textColor);
    for (int row = 0; row < m_names.size(); ++row) {
        painter.setFont(row == m_nHot ? m_underlineFont : m_font);
        painter.drawText(
            QRect(left, m_textOrigin.y() + row * m_lineHeight, width - left, m_lineHeight),
            Qt::AlignLeft | Qt::AlignTop, m_names[row]);
    }
}

void CCalloutDlg::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    int hot = -1;
    if (m_lineHeight > 0 &&
        calloutInside(point, m_textOrigin.x(), m_textOrigin.y(), width() - 6, height() - 6))
        hot = (point.y() - m_textOrigin.y()) / m_lineHeight;
    if (hot != m_nHot) {
        m_nHot = hot;
        update();
    }
}

void CCalloutDlg::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    int row = -1;
    if (m_lineHeight > 0 &&
        calloutInside(point, m_textOrigin.x(), m_textOrigin.y(), width() - 10, height() - 10))
        row = (point.y() - m_textOrigin.y()) / m_lineHeight;
    m_nSelected = row >= 0 && row < int(m_order.size()) ? m_order[std::size_t(row)] : -1;
    endBubble(m_nSelected >= 0);
}

void CCalloutDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_nSelected = -1;
        endBubble(false);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCalloutDlg::focusOutEvent(QFocusEvent *event)
{
    QDialog::focusOutEvent(event);
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    // Closed once the focus change is through, without a choice.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_nSelected = -1;
            endBubble(false);
        },
        Qt::QueuedConnection);
}

bool CCalloutDlg::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        m_ended = false;
        grabMouse();
    }
    return handled;
}

void CCalloutDlg::endBubble(bool accepted)
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    if (m_ended || !isVisible())
        return;
    m_ended = true;
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace kvx
