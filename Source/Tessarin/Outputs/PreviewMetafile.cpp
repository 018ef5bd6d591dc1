#include "Tessarin/Outputs/PreviewMetafile.h"

#include "Common/Emf/EmfReader.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XProject.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Views/ViewInfo.h"

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {

constexpr double previewMetafileMarkSide = 0.001;

int previewMetafilePixels(double inches)
{
    return std::max(1, int(std::ceil(inches * CPreviewMetafile::kDpi)));
}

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

QByteArray CPreviewMetafile::RecordBox(XChPosition *position)
{
    if (!position)
        return {};
    CZTBox box(nullptr, nullptr, position, position->GetLevel());
    box.SetTemporary(true);
    box.Layout(nullptr);
    const CDRect rect = box.GetDrawRect();
    if (!(rect.Width() > 0.0) || !(rect.Height() > 0.0))
        return {};

    const int width = previewMetafilePixels(rect.Width());
    const int height = previewMetafilePixels(rect.Height());
    EmfCanvas canvas(kDpi, kDpi, width, height);
    canvas.setPageUnit(zt::gfx::PageUnit::Inch);
    canvas.setWorldTransform(zt::gfx::Matrix(1.0, 0.0, 0.0, 1.0, -rect.left, -rect.top));
    canvas.setClip(zt::gfx::RectF{rect.left, rect.top, rect.Width(), rect.Height()},
                   zt::gfx::CombineMode::Replace);
    CChartOutputScope::FillCornerMarks(canvas, rect, previewMetafileMarkSide);

    CViewInfo view(1.0);
    view.m_dcMetafile = true;
    view.m_renderChildren = false;
    view.SetRenderLayer(zrlShadows);
    box.Render(&canvas, &view);
    view.SetRenderLayer(zrlBoxes);
    box.Render(&canvas, &view);
    canvas.writer().setBounds({0, 0, width - 1, height - 1});
    return canvas.finish();
}

QByteArray CPreviewMetafile::RecordSubChart(XChSubChart *subChart)
{
    if (!subChart)
        return {};
    const CTessarinAttr attributes = previewMetafileAttributes(subChart);
    CTessarin chart(subChart, &attributes);
    chart.Init();
    {
        // A chart of no area has no proportions to keep: it gives no recording.
        CChartOutputScope scope(chart);
        const CDSize size = chart.GetSizeWithMargins();
        if (!(size.cx > 0.0) || !(size.cy > 0.0))
            return {};
    }
    return chart.RenderToMetaFile(true, EEmfType::EmfPlusDual, false, false).Bytes();
}

bool CPreviewMetafile::PixelSize(const QByteArray &metafile, int &width, int &height)
{
    if (metafile.isEmpty())
        return false;
    const zt::emf::EmfReadResult read = zt::emf::EmfReader::read(metafile);
    if (!read.ok())
        return false;
    const auto &bounds = read.header.rclBounds;
    const long long across = (long long)bounds.right - bounds.left + 1;
    const long long down = (long long)bounds.bottom - bounds.top + 1;
    if (across <= 0 || down <= 0 || across > 0x7FFFFFFF || down > 0x7FFFFFFF)
        return false;
    width = int(across);
    height = int(down);
    return true;
}

} // namespace kvx
