#include "ZentrelClient/Frame/ChartGridRuler.h"

#include "Tessarin/Chart/Tessarin.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Frame/ZTChildTabWnd.h"
#include "ZentrelClient/View/RulerPainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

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
    auto *tabs = dynamic_cast<CZTChildTabWnd *>(parentWidget());
    if (!tabs)
        return false;
    int active = -1;
    tabs->GetActiveTab(active);
    CZTView *view = tabs->PageView(active);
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
