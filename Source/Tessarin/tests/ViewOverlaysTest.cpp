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
#include "Corvalin/Drawings/AuxLine.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Tessarin/ChartSelection.h"
#include "Tessarin/ZTAuxLine.h"
#include "Tessarin/PageSettings.h"
#include "Tessarin/ZTPrintInfo.h"

#include <QtCore/QRegularExpression>

#include <cmath>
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

TEST_F(ViewOverlays, BoxesTooSmallOnScreenGetNoHandles)
{
    CZTBox *box = boxes[1];
    CChartSelection selection;
    selection.Select(box);
    struct Case
    {
        double widthPixels;
        double zoom;
        int handles;
    } cases[] = {{10, 1, 0}, {10, 2, 8}, {24, 1, 8}, {24, 0.25, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.widthPixels * c.zoom);
        box->SetPosition(1, 1);
        box->SetAdjustedSize(CDSize(c.widthPixels / 96.0, 0.5));
        CSelectionInfo info(&selection);
        ASSERT_TRUE(box->GetSelInfo(info));
        CViewInfo view(c.zoom);
        ChartCanvas out(chart);
        chart.DrawSelRect(&out.canvas, &view, info, box);
        EXPECT_EQ(countLines(out.canvas, "drawRectangle"), c.handles);
        EXPECT_EQ(countLines(out.canvas, "fillRectangle"), c.handles) << "no fill with handles";
        out.expectStateKept();
    }
}

TEST_F(ViewOverlays, TheViewerHostShowsTheFillClippedToTheBoxShape)
{
    BackingDouble backing;
    backing.hostKind = 2;
    org.holder.backing = &backing;
    CZTBox *box = boxes[2];
    box->SetPosition(2, 2);
    box->SetAdjustedSize(CDSize(1.5, 0.75));
    CChartSelection selection;
    selection.Select(box);
    CSelectionInfo info(&selection);
    ASSERT_TRUE(box->GetSelInfo(info));
    info.m_active = true;
    ChartCanvas out(chart);
    chart.DrawSelRect(&out.canvas, nullptr, info, box);
    const QStringList drawn = out.drawing();
    ASSERT_EQ(drawn.size(), 3) << drawn.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(drawn[0], QStringLiteral("save #1"));
    EXPECT_EQ(drawn[1], QStringLiteral("fillRectangle solid(#5000ff00) rect[2,2 1.5x0.75]"));
    EXPECT_EQ(drawn[2], QStringLiteral("restore #1"));
    bool clipped = false;
    for (const QString &line : out.canvas.log())
        clipped |= line.startsWith(QLatin1String("state ")) && !line.endsWith(QLatin1String("clip=none"));
    EXPECT_TRUE(clipped) << "the fill is cut to the box's outline";
    out.expectStateKept();

    backing.hostKind = 0;
    ChartCanvas main(chart);
    chart.DrawSelRect(&main.canvas, nullptr, info, box);
    EXPECT_EQ(countLines(main.canvas, "drawRectangle"), 8) << "the main program shows handles";
    org.holder.backing = nullptr;
}

TEST_F(ViewOverlays, LinesGetEndHandlesOnlyWhenLongEnoughEitherWay)
{
    struct Case
    {
        double widthPixels;
        double heightPixels;
        int handles;
    } cases[] = {{5, 5, 0}, {5, 7, 2}, {7, 3, 2}, {3, 3, 0}};
    // A line's drawing rectangle holds its width on each side: a point without length shows
    // how much that adds.
    CDrawing *dot = drawing(CDrawing::typeLine, CDRect(1, 1, 1, 1));
    setLine(dot, 0, 0);
    CZTFreeObjLine *probe = line(dot);
    probe->DisableOffset();
    probe->Layout();
    const double grown = probe->GetDrawRect().Width() * 96;
    ASSERT_LT(grown, 3);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.widthPixels << " x " << c.heightPixels);
        CDrawing *on = drawing(CDrawing::typeLine, CDRect(1, 1, 1 + (c.widthPixels - grown) / 96.0,
                                                          1 + (c.heightPixels - grown) / 96.0));
        setLine(on, 0, 0);
        CZTFreeObjLine *object = line(on);
        object->DisableOffset();
        object->Layout();
        CSelectionInfo info;
        ASSERT_TRUE(object->GetSelInfo(info));
        ASSERT_EQ(info.m_kind, CSelectionInfo::skLine);
        ChartCanvas out(chart);
        chart.DrawSelRect(&out.canvas, nullptr, info, object);
        EXPECT_EQ(countLines(out.canvas, "drawLine"), 1) << "the hatched line is always drawn";
        EXPECT_EQ(countLines(out.canvas, "drawRectangle"), c.handles);
    }
}

TEST_F(ViewOverlays, AuxLinesAreMarkedAlongTheirPointsWithRedEnds)
{
    // Two boxes one above the other and an aux line from the first's bottom to the second's
    // top, as the line tool makes it.
    CZTBox *from = boxes[1], *to = boxes[2];
    from->SetPosition(1, 1);
    from->SetAdjustedSize(CDSize(2, 1));
    to->SetPosition(1, 4);
    to->SetAdjustedSize(CDSize(2, 1));
    XPtr<XObj> made;
    {
        CDoingScope step(org.project.Get());
        ASSERT_TRUE(page->NewAuxLine(&made) && made);
        auto *model = dynamic_cast<CAuxLine *>(made->AsDataUnknown());
        CDataUnknown *ends = model ? model->EndsFormat() : nullptr;
        ASSERT_NE(ends, nullptr);
        XPropAuto<CAuxLineStyleProp> style(CAuxLineStyle::mFirstEnd |
                                           CAuxLineStyle::mFirstPosition |
                                           CAuxLineStyle::mSecondEnd |
                                           CAuxLineStyle::mSecondPosition);
        style.m_firstEnd = 0x14;
        style.m_secondEnd = 0x12;
        const auto recordOf = [](CZTBox *box) {
            auto *position = dynamic_cast<CPosition *>(box->GetRecord());
            return position ? position->Record() : nullptr;
        };
        style.m_firstPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(from)));
        style.m_secondPosition = XPtr<XObj>(static_cast<XDataUnknown *>(recordOf(to)));
        ends->SetProp(&style);
    }
    auto *line = new CZTAuxLine(made.Get(), &chart, nullptr, nullptr, 0, 0);
    chart.GetAuxLineList().AddTail(line);
    ASSERT_TRUE(line->PrepareEnds());
    // The route the router gives a line round an obstacle.
    line->SetPoints({{2, 2}, {2, 2.5}, {4, 2.5}, {4, 3.5}, {2, 3.5}, {2, 4}});
    CSelectionInfo info;
    ASSERT_TRUE(line->GetSelInfo(info));
    ASSERT_EQ(info.m_kind, CSelectionInfo::skAuxLine);
    std::vector<CDPoint> points;
    line->GetPointsForDrawing(points);
    ASSERT_GE(points.size(), 2u);

    ChartCanvas out(chart);
    chart.DrawSelRect(&out.canvas, nullptr, info, line);
    const QStringList drawn = out.drawing();
    ASSERT_EQ(drawn.size(), 5) << drawn.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(drawn[0].startsWith(QLatin1String("drawLines pen(")));
    EXPECT_TRUE(drawn[0].contains(QLatin1String("brush=hatch(5 "))) << drawn[0].toStdString();
    const CDPoint first = points.front(), last = points.back();
    const QString firstPoint = QStringLiteral("(%1,%2)").arg(RecordingCanvas::formatNumber(first.x),
                                                             RecordingCanvas::formatNumber(first.y));
    const QString lastPoint = QStringLiteral("(%1,%2)").arg(RecordingCanvas::formatNumber(last.x),
                                                            RecordingCanvas::formatNumber(last.y));
    EXPECT_TRUE(drawn[0].contains(firstPoint) && drawn[0].contains(lastPoint))
        << drawn[0].toStdString();
    EXPECT_TRUE(drawn[2].startsWith(QLatin1String("drawRectangle pen(#ffff0000 w=0)")));
    EXPECT_TRUE(drawn[4].startsWith(QLatin1String("drawRectangle pen(#ffff0000 w=0)")));
    out.expectStateKept();
}

/// One GDI line of a log: its ends in pixels and whether its pen was dotted.
struct GdiLine
{
    int x1, y1, x2, y2;
    bool dotted;
    bool vertical() const { return x1 == x2; }
};

/// The GDI lines and rectangles a drawing noted, in order.
struct GdiDrawing
{
    std::vector<GdiLine> lines;
    std::vector<QString> rectangles;

    explicit GdiDrawing(const RecordingCanvas &canvas)
    {
        const QRegularExpression move(QStringLiteral("^note gdi MoveTo \\((-?\\d+),(-?\\d+)\\)$"));
        const QRegularExpression to(QStringLiteral("^note gdi LineTo \\((-?\\d+),(-?\\d+)\\)$"));
        const QStringList &log = canvas.log();
        for (int i = 0; i + 1 < log.size(); ++i) {
            if (log[i].startsWith(QLatin1String("note gdi Rectangle ")))
                rectangles.push_back(log[i].mid(19));
            const auto a = move.match(log[i]);
            const auto b = to.match(log[i + 1]);
            if (!a.hasMatch() || !b.hasMatch())
                continue;
            GdiLine line{a.captured(1).toInt(), a.captured(2).toInt(), b.captured(1).toInt(),
                         b.captured(2).toInt(), false};
            // The canvas line the context drew follows its notes.
            for (int j = i + 2; j < log.size(); ++j)
                if (log[j].startsWith(QLatin1String("drawLine "))) {
                    line.dotted = log[j].contains(QLatin1String("dash=2"));
                    break;
                }
            lines.push_back(line);
        }
    }
    std::vector<GdiLine> verticals() const
    {
        std::vector<GdiLine> out;
        for (const GdiLine &line : lines)
            if (line.vertical() && line.y1 != line.y2)
                out.push_back(line);
        return out;
    }
    std::vector<GdiLine> horizontals() const
    {
        std::vector<GdiLine> out;
        for (const GdiLine &line : lines)
            if (line.y1 == line.y2 && line.x1 != line.x2)
                out.push_back(line);
        return out;
    }
};

/// Letter paper with half an inch of margin: 7.5 × 10 inches a page.
CPageSettings letter()
{
    CPageSettings settings;
    settings.m_paperId = 1;
    settings.m_paperSize = CDSize(8.5, 11);
    settings.m_margins = CDRect(0.5, 0.5, 0.5, 0.5);
    return settings;
}

TEST_F(ViewOverlays, PageLinesShowOnlyOnTheScreenWhenAskedFor)
{
    showPageLines(false);
    ChartCanvas off(chart);
    CViewInfo screen(1.0);
    chart.DrawPageLines(&off.canvas, &screen);
    EXPECT_TRUE(off.canvas.log().isEmpty());

    CViewInfo master(1.0);
    master.m_masterPageOnly = true;
    ChartCanvas masterPage(chart);
    chart.DrawPageLines(&masterPage.canvas, &master);
    EXPECT_FALSE(GdiDrawing(masterPage.canvas).rectangles.empty())
        << "the master page shows its areas whatever the setting";
    masterPage.expectStateKept();

    showPageLines(true);
    CViewInfo metafile(1.0), printing(1.0);
    metafile.m_dcMetafile = true;
    printing.m_printing = true;
    for (CViewInfo *view : {&metafile, &printing}) {
        ChartCanvas out(chart);
        chart.DrawPageLines(&out.canvas, view);
        EXPECT_TRUE(out.canvas.log().isEmpty());
        ChartCanvas grid(chart);
        showGrid(true);
        chart.DrawGrid(&grid.canvas, view);
        EXPECT_TRUE(grid.canvas.log().isEmpty());
    }
}

TEST_F(ViewOverlays, PageLinesDivideTheChartAsThePrintedPages)
{
    showPageLines(true);
    struct Case
    {
        const char *what;
        bool fit;
        int across, down;
        int scalePercent;
        bool overlap;
        int verticals, horizontals;
    } cases[] = {
        {"one page at half size", false, 1, 1, 50, false, 0, 0},
        {"fitted to 2 x 3 landscape pages", true, 2, 3, 100, false, 1, 2},
        {"3 x 2 scaled, overlapping", false, 1, 1, 200, true, 4, 2},
        {"3 x 2 scaled", false, 1, 1, 200, false, 2, 1},
    };
    const CDSize chartSize = chart.GetSizeWithoutPrintMargins();
    ASSERT_GT(chartSize.cx, 7.5 * 2 / 2) << "200 % makes three pages across";
    ASSERT_LT(chartSize.cx, 7.5 * 3 / 2 - 1);
    ASSERT_GT(chartSize.cy, 10 / 2.0) << "and two down";
    ASSERT_LT(chartSize.cy, 10 * 2 / 2.0 - 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CPageSettings settings = letter();
        settings.m_fitToPages = c.fit;
        settings.m_pagesAcross = c.across;
        settings.m_pagesDown = c.down;
        settings.m_scalePercent = c.scalePercent;
        settings.m_pageOverlap = c.overlap;
        settings.m_landscape = c.fit;
        CZTPrintInfo *info = pageSetup(settings);
        ASSERT_NE(info, nullptr);
        ChartCanvas out(chart);
        chart.DrawPageLines(&out.canvas, nullptr);
        out.expectStateKept();
        const GdiDrawing drawn(out.canvas);
        EXPECT_EQ(info->GetPageCount(), (c.verticals / (c.overlap ? 2 : 1) + 1) *
                                            (c.horizontals / (c.overlap ? 2 : 1) + 1));
        // The footer area and the printable area (the empty title area draws nothing).
        ASSERT_EQ(drawn.rectangles.size(), 2u);
        const CDRect area = chart.GetPrintArea();
        const CDRect areaPixels(std::trunc((area.left - chart.GetOrigin().x) * 96 + 0.5),
                                std::trunc((area.top - chart.GetOrigin().y) * 96 + 0.5),
                                std::trunc((area.right - chart.GetOrigin().x) * 96 + 0.5),
                                std::trunc((area.bottom - chart.GetOrigin().y) * 96 + 0.5));
        EXPECT_EQ(drawn.rectangles[1], QStringLiteral("(%1,%2)-(%3,%4)")
                                           .arg(areaPixels.left)
                                           .arg(areaPixels.top)
                                           .arg(areaPixels.right)
                                           .arg(areaPixels.bottom));
        // The header and footer separators are vertical lines of no length here (the titles
        // are empty); the page divisions run across the whole area.
        std::vector<GdiLine> verticals, horizontals;
        for (const GdiLine &line : drawn.verticals())
            if (line.y1 == int(areaPixels.top) && line.y2 == int(areaPixels.bottom))
                verticals.push_back(line);
        for (const GdiLine &line : drawn.horizontals())
            if (line.x1 == int(areaPixels.left) && line.x2 == int(areaPixels.right))
                horizontals.push_back(line);
        ASSERT_EQ(int(verticals.size()), c.verticals);
        ASSERT_EQ(int(horizontals.size()), c.horizontals);
        const double scale = info->m_scale > 0 && !c.fit ? info->m_scale : 1.0;
        if (c.overlap) {
            const double overlapPixels = info->m_overlap / scale * 96;
            ASSERT_GT(overlapPixels, 1);
            for (std::size_t i = 0; i + 1 < verticals.size(); i += 2) {
                EXPECT_NEAR(verticals[i].x1 - verticals[i + 1].x1, overlapPixels, 1)
                    << "the end of one page, then the start of the next";
            }
            EXPECT_NEAR(verticals[2].x1 - verticals[1].x1, 7.5 / scale * 96, 1)
                << "the next page's end, a whole page on";
            ASSERT_EQ(horizontals.size(), 2u);
            EXPECT_NEAR(horizontals[0].y1 - horizontals[1].y1, overlapPixels, 1);
        } else if (c.verticals == 2) {
            EXPECT_NEAR(verticals[1].x1 - verticals[0].x1, 7.5 / scale * 96, 1);
        }
        if (c.fit) {
            EXPECT_EQ(info->m_pagesDown, 3);
            EXPECT_GT(horizontals[1].y1, horizontals[0].y1);
        }
        for (const GdiLine &line : verticals) {
            EXPECT_GT(line.x1, areaPixels.left - 0.5 * 96);
            EXPECT_LT(line.x1, areaPixels.right + 0.5 * 96);
        }
    }
}

TEST_F(ViewOverlays, APageOfNoSizeDividesNothing)
{
    showPageLines(true);
    CPageSettings settings = letter();
    // The margins take the whole paper.
    settings.m_margins = CDRect(4.25, 5.5, 4.25, 5.5);
    settings.m_fitToPages = true;
    settings.m_pagesAcross = 2;
    settings.m_pagesDown = 3;
    CZTPrintInfo *info = pageSetup(settings);
    ASSERT_NE(info, nullptr);
    const CDSize real = info->GetRealPrintSize();
    ASSERT_FALSE(real.cx > 0 && real.cy > 0) << real.cx << " x " << real.cy;
    ChartCanvas out(chart);
    chart.DrawPageLines(&out.canvas, nullptr);
    out.expectStateKept();
    EXPECT_EQ(out.canvas.droppedCount(), 0);
    const GdiDrawing drawn(out.canvas);
    EXPECT_EQ(drawn.rectangles.size(), 1u) << "the footer area only (the title area is empty)";
    EXPECT_EQ(drawn.lines.size(), 5u) << "the title line and the four item separators";
}

TEST_F(ViewOverlays, TheGridKeepsItsSolidLinesAnInchOrACentimetreApart)
{
    showGrid(true);
    const CDRect background = chart.GetBackgroundRect(false);
    const double dpi = chart.GetABStoLPFactor().cx;
    ASSERT_GT(dpi, 1) << "the chart draws at the screen's resolution";
    struct Case
    {
        const char *what;
        bool inches;
        double zoom;
        double spacing; ///< inches between lines
        int major;      ///< every how many lines one is solid
    } cases[] = {
        {"inches at 1", true, 1, 0.125, 8},
        {"inches at 2.5", true, 2.5, 0.0625, 16},
        {"inches at 4", true, 4, 0.03125, 32},
        {"inches at 0.5", true, 0.5, 0.25, 4},
        {"metric at 1", false, 1, 0.19685039, 2},
        {"metric at 2", false, 2, 0.19685039 / 2, 4},
        {"metric at 0.5: every line solid", false, 0.5, 0.19685039 * 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CViewInfo view(c.zoom);
        view.SetInchUnit(c.inches);
        ChartCanvas out(chart);
        chart.DrawGrid(&out.canvas, &view);
        out.expectStateKept();
        const GdiDrawing drawn(out.canvas);
        const std::vector<GdiLine> verticals = drawn.verticals();
        const std::vector<GdiLine> horizontals = drawn.horizontals();
        ASSERT_EQ(int(verticals.size()), int(std::ceil(background.Width() / c.spacing - 1e-6)));
        ASSERT_EQ(int(horizontals.size()), int(std::ceil(background.Height() / c.spacing - 1e-6)));
        for (std::size_t i = 0; i < verticals.size(); ++i) {
            const double x = (i * c.spacing + background.left - chart.GetOrigin().x) * dpi * c.zoom;
            EXPECT_EQ(verticals[i].x1, int(std::trunc(x + 0.5))) << i;
            EXPECT_EQ(verticals[i].dotted, i % c.major != 0) << i;
        }
        for (std::size_t j = 0; j < horizontals.size(); ++j)
            EXPECT_EQ(horizontals[j].dotted, j % c.major != 0) << j;
        const int top = int(std::trunc((background.top - chart.GetOrigin().y) * dpi * c.zoom + 0.5));
        const int bottom =
            int(std::trunc((background.bottom - chart.GetOrigin().y) * dpi * c.zoom + 0.5));
        EXPECT_EQ(verticals.front().y1, top);
        EXPECT_EQ(verticals.front().y2, bottom);
    }
}

TEST_F(ViewOverlays, AGridDenserThanAPixelIsNotDrawnNorOneSwitchedOff)
{
    showGrid(true);
    for (double zoom : {0.01, 0.0, -1.0}) {
        SCOPED_TRACE(zoom);
        CViewInfo view(zoom);
        ChartCanvas out(chart);
        chart.DrawGrid(&out.canvas, &view);
        EXPECT_TRUE(out.canvas.log().isEmpty());
    }
    CViewInfo sparse(0.05); // lines 0.25 inch apart: 1.2 pixels at 96 per inch
    ChartCanvas drawn(chart);
    chart.DrawGrid(&drawn.canvas, &sparse);
    EXPECT_FALSE(GdiDrawing(drawn.canvas).lines.empty());

    showGrid(false);
    ChartCanvas off(chart);
    CViewInfo view(1.0);
    chart.DrawGrid(&off.canvas, &view);
    EXPECT_TRUE(off.canvas.log().isEmpty());
}

TEST_F(ViewOverlays, TheGridIsCutToTheWindow)
{
    showGrid(true);
    CViewInfo view(1.0);
    // 100 pixels square from (50, 40): lines in [48, 152] across and [38, 142] down.
    view.SetClientRect({50, 40, 150, 140});
    ChartCanvas out(chart);
    chart.DrawGrid(&out.canvas, &view);
    const GdiDrawing drawn(out.canvas);
    ASSERT_FALSE(drawn.verticals().empty());
    ASSERT_FALSE(drawn.horizontals().empty());
    for (const GdiLine &line : drawn.verticals()) {
        EXPECT_GE(line.x1, 48 - 12);
        EXPECT_LE(line.x1, 152);
        EXPECT_GE(line.y1, 38 - 1);
        EXPECT_LE(line.y2, 142 + 1);
    }
    EXPECT_LE(drawn.verticals().size(), 10u) << "about 104 pixels of 12-pixel spacing";
    // The lines keep the places they have in the whole grid.
    for (const GdiLine &line : drawn.verticals()) {
        const double x = (line.x1 / chart.GetABStoLPFactor().cx + chart.GetOrigin().x -
                          chart.GetBackgroundRect(false).left) /
                         0.125;
        EXPECT_NEAR(x, std::round(x), 0.05);
    }
}

} // namespace kvx::test::ViewOverlaysTest
