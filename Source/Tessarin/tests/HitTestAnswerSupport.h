#pragma once

// What the spatial index's tests compare between a chart's answers and the plain walks' or a
// fresh chart's: the chart laid out as a view's first update leaves it, a point test's answer
// as text, and the chart painted over a clip through the index or by the whole walk.

#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace kvx::test::hittestanswers {

/// Lays `chart` out as a view's first update leaves it: its own layout, then an update from
/// outside.
inline void layOutAsAView(CTessarin &chart)
{
    chart.Init();
    CViewUpdateInfo again;
    again.m_layoutInfo.m_scopeMask = CLayoutInfo::scExternalOnly;
    chart.Reconstruct(again);
}

/// What a point test with the filter of `flags` and `level` answers: whether it hit, the
/// element and the kind of hit.
inline std::string pointAnswer(CTessarin &chart, const CDPoint &point, CViewInfo *view,
                               int flags = hitTestDefaultFlags, int level = hitTestDetailLevel)
{
    CHitTestInfo info;
    CHitTestFilter filter(flags, level);
    const bool hit = chart.HitTest(point, info, view, &filter);
    std::ostringstream text;
    text << hit << ' ' << static_cast<const void *>(info.m_element) << ' ' << info.GetHitType();
    return text.str();
}

/// The chart painted with a clip over `clip` (in inches), through the spatial index or,
/// without it, by the whole walk.
inline QImage paintOf(CTessarin &chart, const CDRect &clip, bool indexed)
{
    const int across = int(std::min(4000.0, std::ceil(clip.right * 48) + 64));
    const int down = int(std::min(4000.0, std::ceil(clip.bottom * 48) + 64));
    QImage raster(QSize(across, down), QImage::Format_ARGB32_Premultiplied);
    raster.setDotsPerMeterX(1890);
    raster.setDotsPerMeterY(1890);
    raster.fill(Qt::white);
    chart.SetHitTestIndexEnabled(indexed);
    {
        zt::gfx::QtCanvas canvas(raster);
        chart.InitGraphics(canvas, nullptr, nullptr);
        CViewInfo view(0.5);
        view.SetClipRect(clip);
        chart.Render(&canvas, &view);
    }
    chart.SetHitTestIndexEnabled(true);
    return raster;
}

} // namespace kvx::test::hittestanswers
