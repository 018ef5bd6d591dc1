// The chart written as an enhanced metafile file: recorded by EmfCanvas at 96 dots per inch
// (the reference device of the file) and written through a temporary file, so that a write
// that fails leaves what was at the path and answers false.

#include "Common/Emf/EmfReader.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XObject.h"
#include "Smorvale/Model/XVariant.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "Tessarin/Outputs/ChartOutput.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Pages/ZTPrintInfo.h"
#include "Tessarin/Views/LayoutInfo.h"
#include "Tessarin/Views/PubDataInterface.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtCore/QSaveFile>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
constexpr double metafileDpi = 96.0;
/// The publishing run's fitting mode (2: fit the chart to its place in the publication) and
/// the percentage the place is scaled by.
constexpr int publishFitParameter = 1119;
constexpr int publishFitPercentParameter = 1268;
constexpr int publishFitToPlace = 2;

/// An integer publishing setting of the project, `absent` when it is not set.
int metafilePublishSetting(XChSubChart *subChart, int parameter, int absent)
{
    XProject *project = subChart ? XGetProject(subChart) : nullptr;
    CProjectServices *services = project ? ProjectOf(static_cast<XObj *>(project)) : nullptr;
    XVariant value;
    if (!services || !services->Parameters().GetParamValue(parameter, -1, value) ||
        value.GetKind() == xvEmpty)
        return absent;
    return value.GetInt();
}

} // namespace

CTessarin &CChartOutput::chart()
{
    return static_cast<CTessarin &>(*this);
}

bool CChartOutput::SaveAsMetafile(const QString &path, bool background, bool pdfPage, CZTView *view,
                                  CDSize *outSize, const CDSize *fitSize)
{
    CTessarin &self = chart();
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    {
        CChartOutputScope scope(self);
        const CDPoint origin = self.Geometry().GetOrigin();
        const CDSize size = self.Geometry().GetSizeWithMargins();
        CDRect rect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);

        // The page frame of a publication's page: the page is drawn round the chart, a PDF
        // page over the whole paper at the scale that lets the chart fit its place.
        IZTPubAdvancedDataInterface *data = self.GetZTPubAdvancedDataInterface().Get();
        const bool pageFrame = data && !data->IsNoPageBackground();
        CDRect frame;
        double frameScale = 1.0;
        if (pageFrame) {
            frame = self.GetPublishRect();
            if (data->GetTarget() == iptPdf) {
                const double sx = size.cx / (frame.Width() + 1e-6);
                const double sy = size.cy / (frame.Height() + 1e-6);
                if (std::isfinite(sx) && std::isfinite(sy))
                    frameScale = std::max(1.0, std::max(sx, sy));
                const CZTPrintInfo *info = self.GetZTPrintInfo(false);
                frame = info ? CDRect(0.0, 0.0, info->m_paperSize.cx, info->m_paperSize.cy)
                             : CDRect(0.0, 0.0, frame.right, frame.bottom);
            }
        }
        const CDSize extent = pageFrame ? CDSize(std::max(0.0, frame.right) * frameScale,
                                                 std::max(0.0, frame.bottom) * frameScale)
                                        : size;
        const double width = std::max(1.0, std::ceil(extent.cx * metafileDpi));
        const double height = std::max(1.0, std::ceil(extent.cy * metafileDpi));
        EmfCanvas canvas(metafileDpi, metafileDpi, width, height);

        CViewInfo viewInfo(1.0);
        viewInfo.m_dcMetafile = true;
        viewInfo.m_enableBackground = background;
        viewInfo.m_fixedLineWidths = self.GetAttributes().m_fixedLineWidths;
        viewInfo.m_pdfPage = pdfPage;
        (void)view; // the pass draws no view state (selection, edit rectangles) into files

        if (pageFrame) {
            self.CZTPrintElem::InitGraphics(canvas, nullptr, nullptr);
            if (data->GetTarget() == iptPdf) {
                self.SetPageScale(frameScale);
                canvas.setPageScale(frameScale);
                if (!fitSize && metafilePublishSetting(self.GetXSubChart(), publishFitParameter,
                                                       0) == publishFitToPlace)
                    viewInfo.m_clipped = true;
            }
            canvas.setClip(zt::gfx::RectF{frame.left, frame.top, frame.Width(), frame.Height()},
                           zt::gfx::CombineMode::Intersect);
            self.DrawPage(&canvas, &viewInfo);
            viewInfo.m_enableBackground = false; // the page has drawn it
        }

        self.InitGraphics(canvas, nullptr, nullptr);
        canvas.setClip(zt::gfx::RectF{rect.left, rect.top, rect.Width(), rect.Height()},
                       zt::gfx::CombineMode::Intersect);

        if (fitSize) {
            const double dw = size.cx - fitSize->cx;
            const double dh = size.cy - fitSize->cy;
            if (dw > 0 || dh > 0) {
                if (dw > 0) {
                    rect.left += dw / 2;
                    rect.right -= dw / 2;
                }
                if (dh > 0)
                    rect.bottom -= dh;
                canvas.setClip(zt::gfx::RectF{rect.left, rect.top, rect.Width(), rect.Height()},
                               zt::gfx::CombineMode::Intersect);
                viewInfo.m_clipped = true;
            }
        }

        self.Render(&canvas, &viewInfo);
        const auto pixel = [](double inches) { return int(std::lround(inches * metafileDpi)); };
        if (pageFrame) {
            // The bounds are the page, as its frame was drawn.
            canvas.writer().setBounds(
                {pixel(frame.left * frameScale), pixel(frame.top * frameScale),
                 pixel(frame.right * frameScale) - 1, pixel(frame.bottom * frameScale) - 1});
        } else {
            CChartOutputScope::FillCornerMarks(canvas, rect, 0.001 * rect.Width());
            // The bounds are the chart rectangle as clipped: drawing cut off by the clip (the
            // page background of a fitted chart) leaves nothing outside it.
            canvas.writer().setBounds({pixel(rect.left - origin.x), pixel(rect.top - origin.y),
                                       pixel(rect.right - origin.x) - 1,
                                       pixel(rect.bottom - origin.y) - 1});
        }
        bytes = canvas.finish();
        self.SetPageScale(1.0);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;

    if (outSize) {
        const zt::emf::EmfReadResult read = zt::emf::EmfReader::read(bytes);
        if (read.ok()) {
            const auto &bounds = read.header.rclBounds;
            *outSize = CDSize((bounds.right - bounds.left + 1) / metafileDpi,
                              (bounds.bottom - bounds.top + 1) / metafileDpi);
        }
    }
    return true;
}

bool CChartOutput::CreateMetafile(const QString &path, XChSubChart *subChart, bool background,
                                  CTessarinAttr *attributes, CDSize *outSize, double *outRatio,
                                  const CDataInterfaceHolder &holder)
{
    if (!subChart)
        return false;
    CTessarinAttr own;
    CTessarinAttr &attr = attributes ? *attributes : own;
    attr.m_waitLinkImages = true;
    attr.m_postLayoutForPublish = false;

    CTessarin chart(subChart, &attr, holder);
    chart.Init();
    std::int64_t subChartId = 0;
    chart.GetSubchartId(&subChartId);
    if (chart.IsSubchartToOptimizeLayout()) {
        const bool changed = chart.LayoutSteps().OptimizeLayout(nullptr);
        chart.RemoveSubchartFromOptimizeLayout();
        if (changed) {
            CLayoutInfo info;
            info.m_scopeMask = 63;
            chart.Layout(info);
        }
    }

    // The place the publication keeps for the chart, when the run measures one. Without it
    // there is nothing to fit to: a fit size of nothing would clip the whole chart away.
    const bool fit = metafilePublishSetting(subChart, publishFitParameter, 0) == publishFitToPlace;
    IZTPubAdvancedDataInterface *data = holder.Get();
    CDSize place;
    bool measured = false;
    if (data) {
        chart.SetPubAdvancedDataInterface(holder);
        chart.HeaderFooterLayout();
        measured = data->MeasureSubChart(subChartId, place);
        chart.SetPubAdvancedDataInterface(CDataInterfaceHolder());
        chart.Flags().SetRecalcPageFlags(true);
    }
    const bool fitToPlace = fit && measured && place.cx > 0 && place.cy > 0;
    if (fitToPlace) {
        const int percent = metafilePublishSetting(subChart, publishFitPercentParameter, 100);
        const double scale = std::max(percent * 0.01, 1e-6);
        place = CDSize(place.cx / scale, place.cy / scale);
    }

    CDSize size;
    const bool written = chart.SaveAsMetafile(path, background, false, nullptr, &size,
                                              fitToPlace ? &place : nullptr);
    if (outSize)
        *outSize = size;
    chart.Flags().SetRecalcPageFlags(false);
    if (outRatio)
        *outRatio = chart.BoxExtents().GetBoxRatio(false);
    if (data) {
        chart.SetPubAdvancedDataInterface(holder);
        chart.HeaderFooterLayout();
    }
    return written;
}

} // namespace kvx
