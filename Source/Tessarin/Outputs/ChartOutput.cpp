// The chart as metafiles in memory and as an old-format metafile file. The enhanced metafile
// is recorded by EmfCanvas at 96 dots per inch; the old format is converted from it by our
// own converter, text encoded in the code page of the character set each text's comment
// names.

#include "Tessarin/Outputs/ChartOutput.h"

#include "Common/Emf/EmfToWmf.h"
#include "Platform/CodePage/CharSets.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/CodePage/CodePage.h"
#include "Tessarin/Drawing/EmfCanvas.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/Outputs/ChartOutputHost.h"
#include "Tessarin/Outputs/ChartOutputScope.h"
#include "Tessarin/Outputs/EnhMetaFileHandle.h"
#include "Tessarin/Outputs/MetaFileHandle.h"
#include "Tessarin/Pages/ZTPrintElem.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/Views/ViewInfo.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>

namespace kvx {

namespace {
constexpr double metaFileOutputDpi = 96.0;
constexpr uint8_t metaFileOutputSymbolCharSet = 2;

/// Text into the code page of its character set (the ANSI one for the default set); what the
/// platform has no converter for goes out as the converter's own default gives it.
QByteArray metaFileOutputEncode(QStringView text, uint8_t charSet)
{
    if (charSet == metaFileOutputSymbolCharSet)
        return zt::emf::EmfToWmf::defaultEncode(text, charSet);
    const QByteArray bytes =
        zt::platform::unicodeToCodePage(text, zt::platform::codePageOfCharSet(charSet));
    return bytes.isNull() ? zt::emf::EmfToWmf::defaultEncode(text, charSet) : bytes;
}
} // namespace

CEnhMetaFileHandle CChartOutput::RenderToMetaFile(bool background, EEmfType type, bool wmf,
                                                  bool halfScale)
{
    IChartOutputHost &self = m_output;
    IFreeObjectHost &bands = m_chart.FreeObjectHost();
    (void)type; // every kind is written with the enhanced records alone
    QByteArray bytes;
    {
        CChartOutputScope scope(self);
        const CDPoint origin = bands.Geometry().GetOrigin();
        const CDSize size = bands.Geometry().GetSizeWithMargins();
        const CDRect rect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
        const double scale = halfScale ? 0.5 : 1.0;
        const double width = std::max(1.0, std::ceil(size.cx * metaFileOutputDpi * scale));
        const double height = std::max(1.0, std::ceil(size.cy * metaFileOutputDpi * scale));
        EmfCanvas canvas(metaFileOutputDpi, metaFileOutputDpi, width, height);
        self.PrintPage().InitGraphics(canvas, nullptr, nullptr);
        if (halfScale)
            canvas.setPageScale(0.5);
        canvas.setClip(zt::gfx::RectF{rect.left, rect.top, rect.Width(), rect.Height()},
                       zt::gfx::CombineMode::Intersect);

        CViewInfo viewInfo(1.0);
        viewInfo.m_dcMetafile = true;
        viewInfo.m_wmf = wmf;
        viewInfo.m_enableBackground = background;
        viewInfo.m_fixedLineWidths = self.GetAttributes().m_fixedLineWidths;

        CChartOutputScope::OutlineCornerMarks(canvas, rect, 0.001);
        self.PrintPage().Render(&canvas, &viewInfo);
        // The bounds are the chart rectangle: what is drawn past it is clipped away.
        canvas.writer().setBounds({0, 0, int(width) - 1, int(height) - 1});
        bytes = canvas.finish();
    }
    return CEnhMetaFileHandle(bytes);
}

QImage CChartOutput::RenderToPicture(bool background, int width, int height)
{
    IChartOutputHost &self = m_output;
    IFreeObjectHost &bands = m_chart.FreeObjectHost();
    if (width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    const int dotsPerMeter = int(std::lround(metaFileOutputDpi / 0.0254));
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    picture.fill(Qt::white);
    CChartOutputScope scope(self);
    const CDPoint origin = bands.Geometry().GetOrigin();
    const CDSize size = bands.Geometry().GetSizeWithMargins();
    const CDRect rect(origin.x, origin.y, origin.x + size.cx, origin.y + size.cy);
    // The recording's pixels, as RenderToMetaFile bounds them, shrunk onto the picture.
    const double across = std::max(1.0, std::ceil(size.cx * metaFileOutputDpi));
    const double down = std::max(1.0, std::ceil(size.cy * metaFileOutputDpi));
    const double scale = std::min(width / across, height / down);
    {
        zt::gfx::QtCanvas canvas(picture);
        self.PrintPage().InitGraphics(canvas, nullptr, nullptr);
        canvas.setPageScale(scale);
        canvas.setClip(zt::gfx::RectF{rect.left, rect.top, rect.Width(), rect.Height()},
                       zt::gfx::CombineMode::Intersect);
        // Drawn as a view at that zoom draws: texts and boxes too small to show are left out.
        CViewInfo viewInfo(scale);
        viewInfo.m_enableBackground = background;
        viewInfo.m_fixedLineWidths = self.GetAttributes().m_fixedLineWidths;
        self.PrintPage().Render(&canvas, &viewInfo);
    }
    return picture;
}

CMetaFileHandle CChartOutput::RenderToWMF(bool background)
{
    const CEnhMetaFileHandle enhanced =
        RenderToMetaFile(background, EEmfType::EmfOnly, true, false);
    if (enhanced.IsNull())
        return {};
    return CMetaFileHandle(zt::emf::EmfToWmf::convert(enhanced.Bytes(), &metaFileOutputEncode));
}

bool CChartOutput::SaveAsWMF(const QString &path, bool background)
{
    if (path.isEmpty())
        return false;
    const CMetaFileHandle metafile = RenderToWMF(background);
    return !metafile.IsNull() && metafile.Save(path);
}

bool CChartOutput::SaveAsFileType(const QString &path, int fileType, bool background)
{
    constexpr int oldMetafileType = 265;
    constexpr int enhancedMetafileType = 266;
    if (fileType == oldMetafileType)
        return SaveAsWMF(path, background);
    if (fileType == enhancedMetafileType)
        return SaveAsMetafile(path, background, false, nullptr, nullptr, nullptr);
    return CreatePicture(path, m_chart.GetXSubChart(), fileType, background, nullptr, nullptr,
                         nullptr);
}

} // namespace kvx
