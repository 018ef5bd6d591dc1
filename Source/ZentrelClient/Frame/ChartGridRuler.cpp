#include "ZentrelClient/Frame/ChartGridRuler.h"

#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/RulerPainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstdlib>

namespace kvx {

CChartGridRuler::CChartGridRuler(int kind, QWidget *parent)
    : QWidget(parent)
    , m_nKind(kind)
{
    // The ruler covers all of itself with its picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CChartGridRuler::~CChartGridRuler() = default;

void CChartGridRuler::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    // Drawn whole into a picture, then copied to the window in one piece.
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(CRulerPainter::ButtonFace());
    {
        // Without a chart shown the ruler stays an empty button face.
        QPainter painter(&picture);
        if (m_nKind == kCorner)
            PaintCorner(painter);
        else
            PaintScale(painter);
    }
    QPainter window(this);
    window.drawImage(0, 0, picture);
}

void CChartGridRuler::ScrollScale(int by)
{
    if (by == 0 || m_nKind == kCorner)
        return;
    const bool horizontal = m_nKind == kHorizontal;
    const int length = horizontal ? width() : height();
    // A number drawn beside a tick of the uncovered strip may reach into what moved.
    const int strip = std::abs(by) + CZTChildTabWnd::kRulerThickness;
    if (strip >= length) {
        update();
        return;
    }
    const int start = by > 0 ? 0 : length - strip;
    // Past the end of the view's client area the ruler shows only the ends of the intervals
    // the view shows, which change with the scroll: that part paints again too.
    int shown = length;
    if (CZTView *view = ActiveView()) {
        const zt::platform::Rect client = view->GetClientRect();
        shown = std::clamp(horizontal ? client.right : client.bottom, 0, length);
    }
    if (horizontal) {
        scroll(by, 0);
        update(QRect(start, 0, strip, height()));
        if (shown < length)
            update(QRect(shown, 0, length - shown, height()));
    } else {
        scroll(0, by);
        update(QRect(0, start, width(), strip));
        if (shown < length)
            update(QRect(0, shown, width(), length - shown));
    }
}

CZTView *CChartGridRuler::ActiveView() const
{
    auto *tabs = dynamic_cast<CZTChildTabWnd *>(parentWidget());
    if (!tabs)
        return nullptr;
    int active = -1;
    tabs->GetActiveTab(active);
    return tabs->PageView(active);
}

void CChartGridRuler::PaintCorner(QPainter &painter) const
{
    const int thickness = CZTChildTabWnd::kRulerThickness;
    const int half = thickness / 2;
    painter.fillRect(rect(), CRulerPainter::ButtonFace());
    painter.setPen(QPen(Qt::black, 0));
    // A frame that starts a pixel before the window shows only its right and bottom edges.
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    QPen dotted(QColor(100, 200, 255), 0, Qt::DotLine);
    painter.setPen(dotted);
    painter.drawLine(0, half - 1, thickness - 1, half - 1);
    painter.drawLine(half - 1, 0, half - 1, height() - 1);
}

bool CChartGridRuler::PaintScale(QPainter &painter) const
{
    CZTView *view = ActiveView();
    CTessarin *chart = view ? view->GetTessarin() : nullptr;
    if (!chart)
        return false;
    const zt::platform::Rect client = view->GetClientRect();
    const QRect viewRect(client.left, client.top, client.right - client.left,
                         client.bottom - client.top);
    const zt::platform::Point origin = view->GetMapping().ViewportOrg();
    CRulerPainter ruler;
    ruler.SetupRuler(chart, m_nKind == kHorizontal, &painter, QPoint(origin.x, origin.y), rect(),
                     viewRect, view->GetZoomLevel(), view->IsInchUnit());
    ruler.PaintRuler();
    return true;
}

} // namespace kvx
