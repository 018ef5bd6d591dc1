// The preview recording of a whole sub-chart: a chart of its own with the attributes its
// project's template type asks for, recorded by the chart's own metafile output; or, for a
// chart too big for an old-format metafile of the caller's size, drawn straight as a picture.

#include "Tessarin/Outputs/PreviewMetafile.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Outputs/ThumbnailFit.h"
#include "Tessarin/Services/ChartStopRequest.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

/// The attributes of a sub-chart's preview: a template of type 2 or 0 is shown without its
/// spaces, headers, footers, title and border; type 0 also with every branch open.
CTessarinAttr previewMetafileAttributes(XChSubChart *subChart)
{
    CTessarinAttr attributes;
    auto *project = dynamic_cast<XChProject *>(XGetProject(subChart));
    XVersion *version = project ? project->GetVersion() : nullptr;
    const int templateType = version ? version->GetTemplateType() : -1;
    if (templateType == 2 || templateType == 0) {
        attributes.m_removeSpaces = true;
        attributes.m_removeHeadersFooters = true;
        attributes.m_removeTitle = true;
        attributes.m_borderRender = false;
    }
    if (templateType == 0) {
        attributes.m_ignoreCollapsed = true;
        attributes.m_publishPageCount = 3;
    }
    return attributes;
}

} // namespace

QByteArray CPreviewMetafile::RecordSubChart(XChSubChart *subChart)
{
    return PreviewSubChart(subChart, 0, 0, 0).recording;
}

CPreviewMetafile::SSubChartPreview CPreviewMetafile::PreviewSubChart(XChSubChart *subChart,
                                                                     long mostMetafileBytes,
                                                                     int width, int height)
{
    if (!subChart)
        return {};
    const CTessarinAttr attributes = previewMetafileAttributes(subChart);
    CTessarin chart(subChart, &attributes);
    chart.Init();
    // A preview asked to stop (CChartStopRequest) gives nothing: its layout is unfinished.
    if (CChartStopRequest::IsStopRequested())
        return {};
    int across = 0;
    int down = 0;
    {
        // A chart of no area has no proportions to keep: it gives nothing.
        CChartOutputScope scope(chart);
        const CDSize size = chart.Geometry().GetSizeWithMargins();
        if (!(size.cx > 0.0) || !(size.cy > 0.0))
            return {};
        across = int(std::min(2147483647.0, std::max(1.0, std::ceil(size.cx * kDpi))));
        down = int(std::min(2147483647.0, std::max(1.0, std::ceil(size.cy * kDpi))));
    }
    SSubChartPreview made;
    long boxes = 0;
    if (mostMetafileBytes > 0) {
        CZTBoxList shown;
        chart.GetBoxList(&shown, 0);
        boxes = long(shown.GetCount());
    }
    if (mostMetafileBytes > 0 && boxes > mostMetafileBytes / kLeastMetafileBytesPerBox) {
        // Its old-format metafile could not fit: the picture its recording would have given.
        int fitWidth = width;
        int fitHeight = height;
        if (CThumbnailFit::FitPreviewBitmap(across, down, fitWidth, fitHeight))
            made.picture = chart.RenderToPicture(true, fitWidth, fitHeight);
    } else {
        made.recording = chart.RenderToMetaFile(true, EEmfType::EmfPlusDual, false, false).Bytes();
    }
    if (CChartStopRequest::IsStopRequested())
        return {};
    return made;
}

} // namespace kvx
