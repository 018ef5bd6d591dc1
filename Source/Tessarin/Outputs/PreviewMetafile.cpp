#include "Tessarin/Outputs/PreviewMetafile.h"

#include "Common/Emf/EmfReader.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChPosition.h"
#include "Tessarin/Boxes/ZTBox.h"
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

bool CPreviewMetafile::PixelSize(const QByteArray &metafile, int &width, int &height)
{
    if (metafile.isEmpty())
        return false;
    return PixelSize(zt::emf::EmfReader::read(metafile), width, height);
}

bool CPreviewMetafile::PixelSize(const zt::emf::EmfReadResult &read, int &width, int &height)
{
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
