// A picture of a sub-chart: a chart of its own, laid out and drawn by QtCanvas at 96 dots per
// inch (the resolution the chart's metafiles are rasterised at), its longer side kept to 2048
// pixels, and saved by the chart's picture writer (ChartOutputPicture.cpp).

#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Resources/ZTWaitCursor.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
constexpr double subChartPictureDpi = 96.0;
constexpr double subChartPictureLongestSide = 2048.0;
} // namespace

bool CChartOutput::CreatePicture(const QString &path, XChSubChart *subChart, int fileType,
                                 bool background, CTessarinAttr *attributes, CDSize *outSize,
                                 double *outRatio)
{
    if (path.isEmpty() || !subChart)
        return false;
    CZTWaitCursor wait;
    CTessarin chart(subChart, attributes);
    chart.Init();

    QImage picture;
    {
        const bool symbols = chart.GetAttributes().m_enableShowSymbols;
        chart.Geometry().RemoveViewMargins();
        chart.Attributes().m_enableShowSymbols = false;
        const CDPoint origin = chart.Geometry().GetOrigin();
        const CDSize size = chart.Geometry().GetSizeWithMargins();
        const double longest = subChartPictureDpi * std::max(size.cx, size.cy);
        const double scale = longest > subChartPictureLongestSide ? subChartPictureLongestSide / longest : 1.0;
        const int width = std::max(1, int(std::ceil(size.cx * subChartPictureDpi * scale)));
        const int height = std::max(1, int(std::ceil(size.cy * subChartPictureDpi * scale)));

        picture = QImage(width, height, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(subChartPictureDpi / 0.0254));
        picture.setDotsPerMeterX(dotsPerMeter);
        picture.setDotsPerMeterY(dotsPerMeter);
        picture.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(picture);
            chart.InitGraphics(canvas, nullptr, nullptr);
            if (scale < 1.0)
                canvas.setPageScale(scale);
            canvas.setClip(zt::gfx::RectF{origin.x, origin.y, size.cx, size.cy},
                           zt::gfx::CombineMode::Intersect);
            CViewInfo viewInfo(1.0);
            viewInfo.m_dcMetafile = true;
            viewInfo.m_enableBackground = background;
            chart.Render(&canvas, &viewInfo);
            CChartOutputScope::FillCornerMarks(
                canvas, CDRect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy), 0.001);
        }
        chart.Attributes().m_enableShowSymbols = symbols;
        chart.Geometry().RestoreViewMargins();
    }

    const bool saved = savePictureFile(picture, path, PictureTypeOfFileType(fileType));

    if (outSize)
        *outSize = chart.Geometry().GetSizeWithMargins();
    if (outRatio)
        *outRatio = chart.BoxExtents().GetBoxRatio(false);
    return saved;
}

} // namespace kvx
