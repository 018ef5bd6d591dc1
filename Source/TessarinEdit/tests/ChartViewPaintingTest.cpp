// What the chart's painting takes from the view it is drawn for: the in-place edit rectangle
// left out of the clip (of the page background only, or of everything), the selection's marks
// drawn over the chart at the end, and the page numbers of the view's book on the pages.

#include "ChartViewTestSupport.h"

#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Pages/ZTContent.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/Pages/ZTIndex.h"
#include "Tessarin/Views/ViewInfo.h"
#include "Tessarin/tests/BookPagesFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace kvx::test::ChartViewPaintingTest {

using zt::gfx::CombineMode;
using zt::gfx::RecordingCanvas;
using zt::gfx::RectF;

/// The chart drawn for the view as its window is: the clip the visible rectangle.
QStringList paintFor(CTessarin &chart, CViewInfo &info)
{
    RecordingCanvas canvas;
    chart.InitGraphics(canvas, nullptr, &info);
    chart.Render(&canvas, &info);
    return canvas.log();
}

/// How the recording names `rect` (inches) cut out of the clip, with the chart placed as
/// Render places it.
QString excludedAs(CTessarin &chart, const CDRect &rect)
{
    RecordingCanvas canvas;
    CViewInfo none;
    chart.InitGraphics(canvas, nullptr, &none);
    canvas.setClip(RectF{rect.left, rect.top, rect.Width(), rect.Height()}, CombineMode::Exclude);
    const QString state = RecordingCanvas::formatState(canvas.state());
    static const QRegularExpression step(QStringLiteral("exclude [^|}]*"));
    return step.match(state).captured(0).trimmed();
}

/// The state lines (the clip in force for the drawing that follows) before and after the
/// first walk of the tree.
struct SStates
{
    QStringList beforeTree, inTree;
};

SStates statesOf(const QStringList &log)
{
    SStates states;
    bool tree = false;
    for (const QString &line : log) {
        if (line.startsWith(QStringLiteral("note layer")))
            tree = true;
        if (line.startsWith(QStringLiteral("state ")))
            (tree ? states.inTree : states.beforeTree) << line;
    }
    return states;
}

TEST(ChartViewPainting, TheEditRectangleIsLeftOutAsTheViewAsks)
{
    CShownChartView shown(12, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    CZTBox *box = shown.FirstBox();
    ASSERT_NE(box, nullptr);
    CDRect edit = box->GetDrawRect();
    const QString cut = excludedAs(*chart, edit);
    ASSERT_FALSE(cut.isEmpty());
    const CDRect visible(-1.0, -1.0, 40.0, 40.0);

    struct Case
    {
        ZTEditRenderExclude exclude;
        bool offscreen;
        bool pan;
        bool inBackground, inTree;
        const char *why;
    };
    const Case cases[] = {
        {zreNone, false, false, false, false, "nothing left out"},
        {zrePageBackground, false, false, true, false, "the page background only"},
        {zreAllPainting, false, false, true, true, "everything: the view paints the element"},
        {zreAllPainting, true, false, false, false, "the offscreen picture is whole"},
        {zrePageBackground, true, false, false, false, "the offscreen picture is whole"},
        {zreAllPainting, false, true, true, false,
         "the overview window keeps its clip: only the page background leaves it out"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        view.SetEditElem(box, c.exclude);
        CViewInfo info(view);
        info.SetClipRect(visible);
        info.SetEditRect(edit);
        info.m_offscreen = c.offscreen;
        info.SetPanMode(c.pan);
        EXPECT_EQ(info.GetEditExclude(), c.exclude);
        const SStates states = statesOf(paintFor(*chart, info));
        const bool background = states.beforeTree.filter(cut).size() > 0;
        EXPECT_EQ(background, c.inBackground);
        if (c.inTree) {
            ASSERT_FALSE(states.inTree.isEmpty());
            EXPECT_EQ(states.inTree.filter(cut).size(), states.inTree.size())
                << "every drawing of the tree is clipped";
        } else {
            EXPECT_TRUE(states.inTree.filter(cut).isEmpty());
        }
    }
    view.SetEditElem(nullptr);
    CViewInfo info(view);
    info.SetEditRect(edit);
    EXPECT_EQ(info.GetEditExclude(), zreNone);
    EXPECT_TRUE(statesOf(paintFor(*chart, info)).beforeTree.filter(cut).isEmpty());
}

TEST(ChartViewPainting, TheSelectionMarksComeLastOnTheScreenOnly)
{
    CShownChartView shown(9, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CTessarin *chart = view.GetTessarin();
    CZTBox *box = shown.FirstBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(view.GetSelection(), nullptr);

    struct Case
    {
        bool pan, metafile, printing;
        bool marks;
    };
    const Case cases[] = {
        {false, false, false, true},
        {true, false, false, false},
        {false, true, false, false},
        {false, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pan << c.metafile << c.printing);
        auto paint = [&] {
            CViewInfo info(view);
            info.SetPanMode(c.pan);
            info.m_dcMetafile = c.metafile;
            info.m_printing = c.printing;
            return paintFor(*chart, info);
        };
        view.GetSelection()->Clear();
        const QStringList plain = paint();
        view.GetSelection()->AddElement(box);
        const QStringList marked = paint();
        if (!c.marks) {
            EXPECT_EQ(marked, plain);
            continue;
        }
        // The same painting, then the marks before the canvas is put back.
        ASSERT_GT(marked.size(), plain.size());
        int common = 0;
        while (common < plain.size() && plain[common] == marked[common])
            ++common;
        const QStringList tail = plain.mid(common);
        for (const QString &line : tail) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("restore")) ||
                        line.startsWith(QStringLiteral("state")))
                << "only the final restore follows the marks: " << line.toStdString();
        }
        EXPECT_GT(marked.size() - common, 1);
    }
}

TEST(ChartViewPainting, BookPagesNumberThemselvesFromTheView)
{
    CBookPubData data;
    const CDataInterfaceHolder holder(&data);
    CGeneratedChart org(10, COrgGenerator::EShape::Organisation, false, COrgGenerator::defaultSeed,
                        COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    CZTView view;
    view.OnInitialUpdate();
    auto *cover = new CZTCover(holder);
    auto *contents = new CZTContent(holder);
    auto *chart = new CTessarin(org.subChart.Get());
    chart->Init();
    auto *index = new CZTIndex(holder);
    for (CZTPrintElem *element : {static_cast<CZTPrintElem *>(cover),
                                  static_cast<CZTPrintElem *>(contents),
                                  static_cast<CZTPrintElem *>(chart),
                                  static_cast<CZTPrintElem *>(index)})
        view.AddRenderObject(element);
    std::int64_t id = -1;
    chart->GetSubchartId(&id);
    const int chartPages = chart->GetPageCount(false);
    data.lines = {{4, QStringLiteral("Cover"), 1, {}},
                  {1, QStringLiteral("Organisation"), 1, {id}},
                  {6, QStringLiteral("Index"), 1, {}}};

    view.SetPageNumber(1);
    CViewInfo info(view);
    info.m_printing = true;
    ASSERT_EQ(info.GetBookView(), static_cast<IZTBookView *>(&view));
    RecordingCanvas canvas;
    contents->InitGraphics(canvas, nullptr, &info);
    contents->DrawPage(&canvas, &info);
    contents->Render(&canvas, &info);
    const std::vector<SDrawn> drawn = drawnTexts(canvas);
    QStringList texts;
    for (const SDrawn &d : drawn)
        texts << d.text;
    // Cover on page 1, contents 2, the chart 3, the index after the chart's pages.
    EXPECT_TRUE(texts.contains(QStringLiteral("1"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("3"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QString::number(3 + chartPages)))
        << texts.join('|').toStdString();
}

} // namespace kvx::test::ChartViewPaintingTest
