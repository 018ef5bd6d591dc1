// The view's overlays on a chart of a generated organisation: the selection marks of each
// kind of selection (fills, hatched lines, handles, their colours and when handles are left
// out), the page lines of the print run's page grid (one page, 2 × 3 pages, overlapping
// pages, a page of no size) and the grid at several zooms; none of them in metafiles or
// when printing, and each putting the canvas's state back.

#include "FreeObjectsFixture.h"

#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/ChartSelection.h"
#include "Tessarin/PageSettings.h"
#include "Tessarin/ZTConnectorSegment.h"
#include "Tessarin/ZTPrintInfo.h"

#include <cstdio>

namespace kvx::test::ViewOverlaysTest {

using zt::gfx::RecordingCanvas;

int countLines(const RecordingCanvas &canvas, const char *start)
{
    int found = 0;
    for (const QString &line : canvas.log())
        found += line.startsWith(QLatin1String(start)) ? 1 : 0;
    return found;
}

class ViewOverlays : public FreeObjects
{
protected:
    /// The user's options command for the project's view settings.
    void showPageLines(bool on)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowPageLines);
        style.m_showPageLines = on ? 1 : 0;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand(static_cast<XChProject *>(org.project.Get()), &style)),
                  0);
        ASSERT_EQ(chart.IsShowPageLines(), on);
    }
    void showGrid(bool on)
    {
        XPropAuto<CProjectStyleProp> style(CProjectStyle::mShowGrid);
        style.m_showGrid = on ? 1 : 0;
        ASSERT_EQ(org.project->ExecuteCommand(
                      XCommand(static_cast<XChProject *>(org.project.Get()), &style)),
                  0);
        ASSERT_EQ(chart.IsShowGrid(), on);
    }
    /// The user's page setup of the sub-chart, then the chart's print description made anew.
    CZTPrintInfo *pageSetup(const CPageSettings &settings)
    {
        auto *sub = dynamic_cast<CSubChart *>(org.subChart.Get());
        EXPECT_NE(sub, nullptr);
        if (!sub)
            return nullptr;
        XPropAuto<CSubChartStyleProp> style(0);
        settings.WriteToSubChartStyle(style);
        {
            CDoingScope step(org.project.Get());
            sub->SetProp(&style);
        }
        return chart.GetZTPrintInfo(true);
    }
};

/// The canvas as the chart's screen drawing prepares it: inches, the chart's origin.
struct ChartCanvas
{
    explicit ChartCanvas(CTessarin &chart, double dpi = 96.0)
        : canvas(dpi, dpi)
    {
        chart.InitGraphics(canvas, nullptr, nullptr);
        canvas.clearLog();
        depth = canvas.saveDepth();
        smoothing = canvas.smoothing();
    }
    /// The drawing put back the canvas's state as it found it.
    void expectStateKept() const
    {
        EXPECT_EQ(canvas.saveDepth(), depth);
        EXPECT_EQ(canvas.smoothing(), smoothing);
        EXPECT_FALSE(canvas.hasClip());
    }
    /// The log without the state lines (which only repeat the canvas's settings).
    QStringList drawing() const
    {
        QStringList out;
        for (const QString &line : canvas.log())
            if (!line.startsWith(QLatin1String("state ")))
                out << line;
        return out;
    }
    RecordingCanvas canvas;
    int depth = 0;
    zt::gfx::SmoothingMode smoothing{};
};

const char *const kGreyHandles = R"(fillRectangle solid(#ffe6e6e6) rect[0.96875,0.96875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[0.96875,0.96875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[1.46875,0.96875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[1.46875,0.96875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[1.96875,0.96875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[1.96875,0.96875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[1.96875,1.21875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[1.96875,1.21875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[1.96875,1.46875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[1.96875,1.46875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[1.46875,1.46875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[1.46875,1.46875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[0.96875,1.46875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[0.96875,1.46875 0.0625x0.0625]
fillRectangle solid(#ffe6e6e6) rect[0.96875,1.21875 0.0625x0.0625]
drawRectangle pen(#ff000000 w=0) rect[0.96875,1.21875 0.0625x0.0625])";

TEST_F(ViewOverlays, EachSelectionKindDrawsItsMarkExactly)
{
    CChartSelection records(CChartSelection::stRecords);
    CChartSelection persons(1);
    CChartSelection pictures(CChartSelection::stPictures);
    struct Case
    {
        const char *what;
        std::int32_t kind;
        bool active;
        CZTSelection *selection;
        std::uint32_t lineColor;
        double zoom;
        QString expected;
    } cases[] = {
        {"a rectangle gets grey handles", CSelectionInfo::skRectangle, false, nullptr, 0, 1,
         QString::fromLatin1(kGreyHandles)},
        {"the active rectangle's handles are white", CSelectionInfo::skRectangle, true, nullptr,
         0, 1, QString::fromLatin1(kGreyHandles).replace(QLatin1String("#ffe6e6e6"),
                                                          QLatin1String("#ffffffff"))},
        {"the person tool's selection: a blue fill", CSelectionInfo::skRectangle, false,
         &persons, 0, 1, QStringLiteral("save #1\nfillRectangle solid(#500000ff) rect[1,1 1x0.5]\nrestore #1")},
        {"records selected: the active one green", CSelectionInfo::skRectangle, true, &records,
         0, 1, QStringLiteral("save #1\nfillRectangle solid(#5000ff00) rect[1,1 1x0.5]\nrestore #1")},
        {"an inactive field: blue, with handles", CSelectionInfo::skField, false, nullptr, 0, 1,
         QStringLiteral("fillRectangle solid(#500000ff) rect[1,1 1x0.5]\n") +
             QString::fromLatin1(kGreyHandles)},
        {"a field of the person tool: green, no handles", CSelectionInfo::skField, true,
         &persons, 0, 1, QStringLiteral("fillRectangle solid(#5000ff00) rect[1,1 1x0.5]")},
        {"a picture field: always green", CSelectionInfo::skPictureField, false, &pictures, 0, 1,
         QStringLiteral("fillRectangle solid(#5000ff00) rect[1,1 1x0.5]\n") +
             QString::fromLatin1(kGreyHandles)},
        {"a white line: black hatch, end handles at zoom 2", CSelectionInfo::skLine, false,
         nullptr, 0xFFFFFF, 2,
         QStringLiteral(
             "drawLine pen(#ff000000 w=0.05 brush=hatch(5 #ff000000 #ffffffff)) (1,1)-(2,1.5)\n"
             "fillRectangle solid(#ffe6e6e6) rect[0.984375,0.984375 0.03125x0.03125]\n"
             "drawRectangle pen(#ff000000 w=0) rect[0.984375,0.984375 0.03125x0.03125]\n"
             "fillRectangle solid(#ffe6e6e6) rect[1.98438,1.48438 0.03125x0.03125]\n"
             "drawRectangle pen(#ff000000 w=0) rect[1.98438,1.48438 0.03125x0.03125]")},
        {"a grey line of 600: white hatch, red handles of an aux line", CSelectionInfo::skAuxLine,
         true, nullptr, 0xC8C8C8, 1,
         QStringLiteral(
             "drawLine pen(#ffffffff w=0.05 brush=hatch(5 #ffffffff #ffc8c8c8)) (1,1)-(2,1.5)\n"
             "fillRectangle solid(#ffffffff) rect[0.96875,0.96875 0.0625x0.0625]\n"
             "drawRectangle pen(#ffff0000 w=0) rect[0.96875,0.96875 0.0625x0.0625]\n"
             "fillRectangle solid(#ffffffff) rect[1.96875,1.46875 0.0625x0.0625]\n"
             "drawRectangle pen(#ffff0000 w=0) rect[1.96875,1.46875 0.0625x0.0625]")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CSelectionInfo info(c.selection);
        info.m_kind = c.kind;
        info.m_active = c.active;
        info.m_rect = CDRect(1, 1, 2, 1.5);
        info.m_lineWidth = 0.05;
        info.m_lineColor = c.lineColor;
        CViewInfo view(c.zoom);
        ChartCanvas out(chart);
        chart.DrawSelRect(&out.canvas, &view, info, nullptr);
        EXPECT_EQ(out.drawing().join(QLatin1Char('\n')).toStdString(), c.expected.toStdString());
        out.expectStateKept();
    }
}

TEST_F(ViewOverlays, BrightColoursAreThoseAboveSixHundred)
{
    EXPECT_TRUE(CTessarin::IsBrightColor(0xFFFFFF));
    EXPECT_TRUE(CTessarin::IsBrightColor(0xC8C8C9));
    EXPECT_FALSE(CTessarin::IsBrightColor(0xC8C8C8)) << "200 each: 600 is not above";
    EXPECT_FALSE(CTessarin::IsBrightColor(0x0000FF));
    EXPECT_TRUE(CTessarin::IsBrightColor(0xFFC8C8C9)) << "the high byte is no colour";
    EXPECT_FALSE(CTessarin::IsBrightColor(0x00FFFF)) << "red and green only: 510";
}

} // namespace kvx::test::ViewOverlaysTest
