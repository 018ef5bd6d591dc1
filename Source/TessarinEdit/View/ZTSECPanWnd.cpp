#include "TessarinEdit/View/ZTSECPanWnd.h"

#include "ImageHelper/ResLoader.h"
#include "Tessarin/Resources/TessarinResources.h"
#include "TessarinEdit/View/ZTSECPanView.h"

#include <QtCore/QMetaObject>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
/// The resource id of the cursor shown while the frame is dragged.
constexpr unsigned ztPanWndDragCursorId = 3316;

/// The drag cursor: the library's cursor picture, or the toolkit's move cursor when the
/// resource is not there.
QCursor ztPanWndDragCursor()
{
    zt::CXResLoader loader;
    if (loader.loadBuf(ztPanWndDragCursorId, "CURSOR", QStringLiteral("TessarinEdit"))) {
        const QImage picture = QImage::fromData(*loader.getHBufer());
        if (!picture.isNull())
            return QCursor(QPixmap::fromImage(picture));
    }
    return QCursor(Qt::SizeAllCursor);
}

/// Scope of the overview mapping on a view.
class CZTPanWndMapped
{
public:
    explicit CZTPanWndMapped(ZTSECPanView &view)
        : m_view(view)
    {
        m_view.PreOverview();
    }
    ~CZTPanWndMapped() { m_view.PostOverview(); }
    CZTPanWndMapped(const CZTPanWndMapped &) = delete;
    CZTPanWndMapped &operator=(const CZTPanWndMapped &) = delete;

private:
    ZTSECPanView &m_view;
};
} // namespace

ZTSECPanWnd::ZTSECPanWnd(ZTSECPanView *view)
    : QWidget(view, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint)
    , m_view(view)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
}

ZTSECPanWnd::~ZTSECPanWnd()
{
    StopDragging();
    if (m_view)
        m_view->OverviewDestroyed(this);
}

QString ZTSECPanWnd::TitleFor(const QString &documentTitle)
{
    return documentTitle.isEmpty() ? tessarinString(IDS_TS_THUMBNAIL_WINDOW) : documentTitle;
}

void ZTSECPanWnd::Create(QRect screenRect)
{
    setWindowTitle(TitleFor(m_view ? m_view->GetDocumentTitle() : QString()));
    setGeometry(screenRect);
}

void ZTSECPanWnd::FitToAspect(double aspect)
{
    const QRect client = geometry();
    const int width = client.width(), height = client.height();
    if (width < 10 || height < 10 || !(aspect > 0.0) || !std::isfinite(aspect))
        return;
    QRect placed = client;
    if (double(width) / double(height) >= aspect)
        placed.setLeft(client.left() + int(width - height * aspect + 0.5));
    else
        placed.setBottom(client.bottom() - int(height - width / aspect + 0.5));
    setGeometry(placed);
}

zt::platform::Point ZTSECPanWnd::ToLogical(const QPoint &clientPoint) const
{
    zt::platform::Point point{clientPoint.x(), clientPoint.y()};
    if (!m_view)
        return point;
    CZTPanWndMapped mapped(*m_view);
    m_view->GetMapping().DPtoLP(point);
    return point;
}

QRect ZTSECPanWnd::ToClient(const zt::platform::Rect &rect) const
{
    zt::platform::Rect device = rect;
    if (m_view) {
        CZTPanWndMapped mapped(*m_view);
        m_view->GetMapping().LPtoDP(device);
    }
    return QRect(QPoint(device.left, device.top), QPoint(device.right - 1, device.bottom - 1));
}

void ZTSECPanWnd::SetViewRect(const zt::platform::Rect &rect)
{
    if (rect == m_viewRect)
        return;
    m_viewRect = rect;
    // The picture stays; only the frame is painted again over it.
    update();
}

void ZTSECPanWnd::MoveViewRect(zt::platform::Point topLeft)
{
    const int width = int(m_viewRect.width()), height = int(m_viewRect.height());
    // The frame stays over the content (the cursor is held within it, as the pointer cannot
    // be confined to a window here).
    if (m_view) {
        const zt::platform::Size total = m_view->GetTotalSize();
        topLeft.x = std::clamp(topLeft.x, 0, std::max(0, int(total.cx) - width));
        topLeft.y = std::clamp(topLeft.y, 0, std::max(0, int(total.cy) - height));
    }
    SetViewRect({topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height});
}

void ZTSECPanWnd::StopDragging()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    releaseMouse();
    setCursor(Qt::ArrowCursor);
}

void ZTSECPanWnd::InvalidatePicture()
{
    m_pictureValid = false;
    update();
}

void ZTSECPanWnd::ShowHelp()
{
    if (m_view)
        m_view->ShowOverviewHelp(helpTopic);
}

bool ZTSECPanWnd::event(QEvent *event)
{
    // The title bar's help button asks for the window's help.
    if (event->type() == QEvent::EnterWhatsThisMode || event->type() == QEvent::WhatsThis) {
        ShowHelp();
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ZTSECPanWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_view)
        return;
    CZTPanWndMapped mapped(*m_view);
    if (!m_pictureValid || m_picture.size() != size()) {
        m_picture = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_picture.fill(palette().color(QPalette::Window));
        QPainter inPicture(&m_picture);
        m_view->DrawOverview(inPicture);
        m_pictureValid = true;
    }
    painter.drawImage(QPoint(0, 0), m_picture);
    if (m_viewRect.width() <= 0)
        return;
    // The frame, 16 logical units wide, within the client area.
    QRect frame = ToClient(m_viewRect) & rect();
    if (frame.isEmpty())
        return;
    const double penWidth = std::max(1.0, frameWidth * m_view->GetOverviewZoom());
    painter.setPen(QPen(QColor(255, 0, 0), penWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}

void ZTSECPanWnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pictureValid = false;
    if (m_view)
        m_view->UpdateOverviewRect();
}

void ZTSECPanWnd::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_buttonDown = true;
    m_downPoint = event->position().toPoint();
    event->accept();
}

void ZTSECPanWnd::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_buttonDown || !m_view) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const zt::platform::Point point = ToLogical(at);
    if (!m_dragging) {
        if (at == m_downPoint)
            return;
        const zt::platform::Rect &frame = m_viewRect;
        if (point.x < frame.left || point.x >= frame.right || point.y < frame.top ||
            point.y >= frame.bottom)
            return;
        m_dragging = true;
        grabMouse();
        setCursor(ztPanWndDragCursor());
        m_dragOffset = {point.x - frame.left, point.y - frame.top};
        m_view->SetPanAnchor(point);
    }
    MoveViewRect({point.x - m_dragOffset.cx, point.y - m_dragOffset.cy});
    if (m_view->GetPanMode() == ZTSECPanView::panInstant) {
        m_view->UpdatePanViewport(&point);
        m_view->SetPanAnchor(point);
    }
    event->accept();
}

void ZTSECPanWnd::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_view) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_buttonDown = false;
    const zt::platform::Point point = ToLogical(event->position().toPoint());
    if (!m_dragging) {
        // A click centres the view there.
        m_view->ScrollToPoint(point);
    } else {
        StopDragging();
        MoveViewRect({point.x - m_dragOffset.cx, point.y - m_dragOffset.cy});
        m_view->UpdatePanViewport(&point);
    }
    event->accept();
}

void ZTSECPanWnd::wheelEvent(QWheelEvent *event)
{
    if (!m_view) {
        QWidget::wheelEvent(event);
        return;
    }
    // The chart point under the mouse, in the view's client pixels.
    zt::platform::Point point = ToLogical(event->position().toPoint());
    m_view->GetMapping().LPtoDP(point);
    m_view->OverviewWheel(event->angleDelta().y(), event->modifiers(), point);
    event->accept();
}

void ZTSECPanWnd::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        StopDragging();
        m_buttonDown = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) {
        ShowHelp();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZTSECPanWnd::closeEvent(QCloseEvent *event)
{
    StopDragging();
    if (m_view)
        m_view->OverviewDestroyed(this);
    QWidget::closeEvent(event);
}

} // namespace kvx
