// The preview recording of a whole sub-chart: a chart of its own with the attributes its
// project's template type asks for, recorded by the chart's own metafile output.

#include "Tessarin/Outputs/PreviewMetafile.h"

#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Services/ChartStopRequest.h"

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
    if (!subChart)
        return {};
    const CTessarinAttr attributes = previewMetafileAttributes(subChart);
    CTessarin chart(subChart, &attributes);
    chart.Init();
    // A preview asked to stop (CChartStopRequest) gives no recording: its layout is unfinished.
    if (CChartStopRequest::IsStopRequested())
        return {};
    {
        // A chart of no area has no proportions to keep: it gives no recording.
        CChartOutputScope scope(chart);
        const CDSize size = chart.Geometry().GetSizeWithMargins();
        if (!(size.cx > 0.0) || !(size.cy > 0.0))
            return {};
    }
    QByteArray recording =
        chart.RenderToMetaFile(true, EEmfType::EmfPlusDual, false, false).Bytes();
    return CChartStopRequest::IsStopRequested() ? QByteArray() : recording;
}

} // namespace kvx
