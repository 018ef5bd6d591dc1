// Selection marks on a chart of a generated organisation: each kind of selection exactly
// (fills, hatched lines, handles and their colours), handles left out for boxes and lines too
// small on the screen and in the viewer host, and aux lines marked along their points; each
// putting the canvas's state back.

#include "ViewOverlaysFixture.h"

#include "Common/TestSupport/ImageCompare.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "goldens/GoldenScenes.h"

#include <QtCore/QFile>
#include <QtGui/QImage>

namespace kvx::test::ViewOverlaysTest {

using zt::gfx::RecordingCanvas;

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
    CZTSelection records(CZTSelection::stInnerBoxes);
    CZTSelection persons(CZTSelection::stPersons);
    CZTSelection pictures(CZTSelection::stPictureFields);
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
    CZTSelection selection;
    selection.AddElement(box);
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
    CZTSelection selection;
    selection.AddElement(box);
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
    chart.Items().GetAuxLineList().AddTail(line);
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

TEST(ViewOverlayGoldens, MarksPageLinesAndGridMatchTheirGoldens)
{
    const QString folder = QStringLiteral(ZT_TEST_DATA_DIR "/goldens/");
    ASSERT_FALSE(goldens::ScreenOnlyScenes().empty());
    for (const auto &scene : goldens::ScreenOnlyScenes()) {
        QFile file(folder + QString::fromLatin1(scene.name) + QStringLiteral(".log"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << scene.name << ": no golden log";
        EXPECT_EQ(goldens::RecordScene(scene).toStdString(),
                  QString::fromUtf8(file.readAll()).toStdString())
            << scene.name;
        QImage image(scene.pixels, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        {
            zt::gfx::QtCanvas canvas(image);
            scene.draw(canvas);
        }
        QString why;
        EXPECT_TRUE(zt::test::matchesGolden(
            image, folder + QString::fromLatin1(scene.name) + QStringLiteral(".png"), why))
            << scene.name << ": " << why.toStdString();
    }
}

// A tile of a large selection draws the marks that reach it and no others: a box inside, one
// across the tile's edge and one just beyond it whose handles reach in are marked as each
// mark drawn by itself marks them (pixel for pixel); a box far away is left out.
TEST_F(ViewOverlays, ATileDrawsTheMarksThatReachItAndNoOthers)
{
    const CDRect places[] = {{10.5, 10.2, 11.0, 10.6},
                             {11.8, 10.5, 12.3, 10.8},
                             {12.02, 10.2, 12.52, 10.6},
                             {20.0, 20.0, 20.5, 20.4}};
    CZTSelection selection;
    std::vector<CZTBox *> marked;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        CZTBox *box = boxes[i];
        box->SetPosition(places[i].left, places[i].top);
        box->SetAdjustedSize(CDSize(places[i].Width(), places[i].Height()));
        selection.AddElement(box);
        marked.push_back(box);
    }
    CViewInfo view(1.0, &selection);
    const zt::gfx::Matrix tileAt(1, 0, 0, 1, -10, -10); // the tile shows (10,10) to (12,11)
    auto prepared = [&](zt::gfx::Canvas &canvas) {
        canvas.setPageUnit(zt::gfx::PageUnit::Inch);
        canvas.setWorldTransform(tileAt);
    };
    // Through the selection, and each mark drawn by itself as the selection orders them.
    QImage viaSelection(192, 96, QImage::Format_ARGB32_Premultiplied);
    viaSelection.fill(Qt::white);
    QImage eachMark = viaSelection.copy();
    {
        zt::gfx::QtCanvas canvas(viaSelection);
        prepared(canvas);
        selection.Render(&canvas, &view, &chart);
    }
    {
        zt::gfx::QtCanvas canvas(eachMark);
        prepared(canvas);
        bool first = true;
        for (auto at = marked.rbegin(); at != marked.rend(); ++at) {
            CSelectionInfo info(&selection);
            info.m_active = first;
            first = false;
            ASSERT_TRUE((*at)->GetSelInfo(info));
            chart.DrawSelRect(&canvas, &view, info, *at);
        }
    }
    EXPECT_TRUE(viaSelection == eachMark);
    // The recording of a device of the tile's size: eight handles for each of the three boxes
    // that reach it.
    RecordingCanvas recording(96, 96, 192, 96);
    prepared(recording);
    selection.Render(&recording, &view, &chart);
    EXPECT_EQ(countLines(recording, "drawRectangle"), 24) << recording.text().toStdString();
    EXPECT_EQ(countLines(recording, "fillRectangle"), 24);
}

} // namespace kvx::test::ViewOverlaysTest
