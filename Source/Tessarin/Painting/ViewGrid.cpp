// A chart's background grid: lines every eighth of an inch (a solid one every inch) for a
// view in inches, every 5 mm (a solid one every centimetre) otherwise, denser when zoomed in
// and sparser when zoomed out, so that the solid lines keep their distance. Drawn with GDI in
// whole pixels on the canvas's device context, on the screen only.

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Platform/Canvas/Canvas.h"
#include "Platform/Canvas/GdiDc.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ChartPaintHost.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/Painting/ChartPainting.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

using zt::gfx::GdiDc;
using zt::platform::Point;

namespace {

constexpr double kInchGridSpacing = 0.125;
constexpr int kInchGridMajor = 8;
constexpr double kMetricGridSpacing = 0.19685039; // 5 mm
constexpr int kMetricGridMajor = 2;
constexpr std::uint32_t kGridColor = 0x606060; // red, green and blue 96
/// Grid lines closer than this many pixels are not drawn: they would fill the view.
constexpr double kDensestGridPixels = 1.0;

int gridWhole(double v)
{
    return int(std::trunc(v + 0.5));
}

} // namespace

bool CChartPainting::IsShowGrid() const
{
    const IElementHost &self = chart();
    XProject *project = self.GetXSubChart() ? XGetProject(self.GetXSubChart()) : nullptr;
    CProjectStyle style(CProjectStyle::mShowGrid);
    return project && project->GetProjectStyle(style) &&
           (style.m_members & CProjectStyle::mShowGrid) && style.m_showGrid != 0;
}

void CChartPainting::DrawGrid(zt::gfx::Canvas *graphics, CViewInfo *viewInfo)
{
    IElementHost &self = chart();
    if (!graphics)
        return;
    if (viewInfo && (viewInfo->IsDCMetafile() || viewInfo->IsPrinting()))
        return;
    if (!IsShowGrid())
        return;
    const bool inches = viewInfo ? viewInfo->IsInchUnit() : true;
    const double zoom = viewInfo ? viewInfo->GetViewZoom() : 1.0;
    if (!(zoom > 0) || !std::isfinite(zoom))
        return;
    double spacing = inches ? kInchGridSpacing : kMetricGridSpacing;
    int major = inches ? kInchGridMajor : kMetricGridMajor;
    if (zoom >= 4) {
        spacing /= 4;
        major *= 4;
    } else if (zoom >= 2) {
        spacing /= 2;
        major *= 2;
    } else if (zoom <= 0.5) {
        spacing *= 2;
        major /= 2; // whole numbers: a metric grid then has every line solid
    }
    major = std::max(1, major);
    const CDSize factor = self.GetABStoLPFactor();
    if (spacing * std::min(factor.cx, factor.cy) * zoom < kDensestGridPixels)
        return;

    CDRect rect = self.Geometry().GetBackgroundRect(false);
    const CDPoint origin(rect.left, rect.top);
    GdiDc dc(*graphics);
    if (const zt::platform::Rect *client = viewInfo ? viewInfo->GetClientRect() : nullptr) {
        CDRect window(client->left - 2, client->top - 2, client->right + 2, client->bottom + 2);
        self.DPtoABS(window, &dc);
        rect = CDRect(std::max(rect.left, window.left), std::max(rect.top, window.top),
                      std::min(rect.right, window.right), std::min(rect.bottom, window.bottom));
    }
    rect = CDRect(rect.left - origin.x, rect.top - origin.y, rect.right - origin.x,
                  rect.bottom - origin.y);

    const int level = dc.saveDc();
    dc.setMapMode(GdiDc::MmText);
    const GdiDc::GdiPen majorPen{GdiDc::PsSolid, 0, kGridColor, {}};
    const GdiDc::GdiPen minorPen{GdiDc::PsGeometric | GdiDc::PsDot, 1, kGridColor, {}};
    const auto toPixels = [&](double x, double y) {
        const CDPoint p = self.ABStoLP(CDPoint(x, y));
        return Point{gridWhole(p.x * zoom), gridWhole(p.y * zoom)};
    };
    for (int i = int(std::trunc(rect.left / spacing)); rect.right / spacing > i; ++i) {
        dc.selectPen(i % major == 0 ? majorPen : minorPen);
        const double x = double(float(i * spacing + origin.x));
        dc.moveTo(toPixels(x, rect.top + origin.y));
        dc.lineTo(toPixels(x, rect.bottom + origin.y));
    }
    for (int j = int(std::trunc(rect.top / spacing)); rect.bottom / spacing > j; ++j) {
        dc.selectPen(j % major == 0 ? majorPen : minorPen);
        const double y = double(float(j * spacing + origin.y));
        dc.moveTo(toPixels(rect.left + origin.x, y));
        dc.lineTo(toPixels(rect.right + origin.x, y));
    }
    dc.restoreDc(level);
}

} // namespace kvx
