// The master-page objects of one page as an enhanced metafile file: a chart of its own on the
// sub-chart lays them out in the page rectangle and draws them as the page shows them,
// recorded at 96 dots per inch and written through a temporary file.

#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QSaveFile>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr double mpMetafileDpi = 96.0;

/// Two tiny white squares inside the corners of `rect`, so that the file's bounds cover the
/// whole page even where no object lies at its edges.
void mpMetafileCornerMarks(zt::gfx::Canvas &canvas, const CDRect &rect, double side)
{
    const auto white = zt::gfx::Brush::solid(zt::gfx::Color::fromArgb(255, 255, 255, 255));
    canvas.fillRectangle(white, {rect.left, rect.top, side, side});
    canvas.fillRectangle(white, {rect.right - side, rect.bottom - side, side, side});
}

bool mpMetafileFinite(const CDRect &r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

} // namespace

bool CChartOutput::CreateMPMetafile(const QString &path, XChSubChart *subChart,
                                    const CDRect &pageRect, bool background,
                                    const CDataInterfaceHolder &holder, int pageNumber,
                                    int pageCount)
{
    if (path.isEmpty() || !subChart || !mpMetafileFinite(pageRect) || !(pageRect.Width() > 0.0) ||
        !(pageRect.Height() > 0.0))
        return false;
    CTessarinAttr attributes;
    attributes.m_waitLinkImages = true;
    attributes.m_enableViewMargins = false;
    attributes.m_postLayoutForPublish = false;
    if (!holder.IsEmpty()) {
        if (pageCount != -1)
            attributes.m_publishPageCount = pageCount;
        if (pageNumber != -1)
            attributes.m_publishPageNumber = pageNumber;
    }

    CTessarin chart(subChart, &attributes, holder);
    CInitInfo init;
    chart.Init(nullptr, &init);
    CDRect layoutRect = pageRect;
    chart.MPOLayout(&layoutRect);
    if (chart.PageState().GetFreeMPObjList().IsEmpty())
        return false;

    // The device spans the page from the paper's corner, where the objects are placed.
    const double width = std::max(1.0, std::ceil(std::max(0.0, pageRect.right) * mpMetafileDpi));
    const double height = std::max(1.0, std::ceil(std::max(0.0, pageRect.bottom) * mpMetafileDpi));
    EmfCanvas canvas(mpMetafileDpi, mpMetafileDpi, width, height);
    CViewInfo viewInfo(1.0);
    viewInfo.m_dcMetafile = true;
    viewInfo.m_enableBackground = background;
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    canvas.setSmoothing(CTessarin::m_defaultSmoothingMode);
    chart.DrawMPO(&canvas, &viewInfo, pageRect);
    mpMetafileCornerMarks(canvas, pageRect, 0.001 * pageRect.Width());
    const QByteArray bytes = canvas.finish();

    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace kvx
