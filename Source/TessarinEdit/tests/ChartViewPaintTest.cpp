// The chart view painting its window: the chart's page where the view's zoom and scroll put
// it, the window's grey around it, and the offscreen picture that shows the same chart.

#include "ChartViewCycleOwner.h"
#include "ChartViewTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PosLayout.h"
#include "Corvalin/Styles/PropT.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/RecordingCanvas.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Pages/ZTCover.h"
#include "Tessarin/tests/BookPagesFixture.h"
#include "TessarinEdit/View/ZTViewScroll.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace kvx::test::ChartViewPaintTest {

QImage grabbed(CZTView &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool isGrey160(QRgb pixel)
{
    return qRed(pixel) == 160 && qGreen(pixel) == 160 && qBlue(pixel) == 160;
}

/// The device rectangle of the chart's page.
zt::platform::Rect pageOnWindow(CZTView &view)
{
    CTessarin *chart = view.GetTessarin();
    IZTEditView &edit = view;
    return edit.ABStoDP(chart->Geometry().GetBackgroundRect(false));
}

/// Where the window shows the chart's boxes, each widened by a few pixels for its frame and
/// shadow.
std::vector<QRect> boxesOnWindow(CZTView &view)
{
    CZTBoxList list;
    view.GetTessarin()->GetBoxList(&list, 0);
    IZTEditView &edit = view;
    std::vector<QRect> rects;
    for (CZTBox *box : list) {
        const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
        rects.push_back(
            QRect(QPoint(int(at.left), int(at.top)), QPoint(int(at.right), int(at.bottom)))
                .adjusted(-4, -4, 4, 4));
    }
    return rects;
}

/// The line between `low` and `high` nearest `from` that `isClear`, or `from` when none is.
int nearestClear(int from, int low, int high, const std::function<bool(int)> &isClear)
{
    for (int step = 0; step <= high - low; ++step)
        for (const int at : {from - step, from + step})
            if (at >= low && at <= high && isClear(at))
                return at;
    return from;
}

TEST(ChartViewPaint, ThePageLiesWhereZoomAndScrollPutIt)
{
    // Boxes that show their persons' fields; the page's white is probed beside them.
    CShownChartView shown(25);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    struct Case
    {
        bool fit;
        float zoom;
        zt::platform::Point scroll;
    };
    const Case cases[] = {
        {true, 0.0f, {}}, {false, 0.5f, {0, 0}}, {false, 1.0f, {0, 0}}, {false, 1.0f, {8, 6}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        if (c.fit) {
            view.ZoomCommands().DoZoomToFit();
        } else {
            view.ZoomCommands().DoSetZoomLevel(c.zoom);
            view.ScrollToDevicePosition(c.scroll);
        }
        const QImage image = grabbed(view);
        ASSERT_FALSE(image.isNull());
        const zt::platform::Rect page = pageOnWindow(view);
        // Across the middle of what the window shows of the page, moved to the nearest line
        // where no box (with a few pixels for its frame and shadow) lies at the page's edges.
        const std::vector<QRect> boxes = boxesOnWindow(view);
        const auto clear = [&boxes](int x, int y) {
            return std::none_of(boxes.begin(), boxes.end(),
                                [&](const QRect &box) { return box.contains(x, y); });
        };
        const int midX =
            nearestClear(std::clamp(image.width() / 2, page.left + 6, page.right - 7),
                         page.left + 6, page.right - 7, [&](int x) {
                             return clear(x, page.top + 4) && clear(x, page.bottom - 4);
                         });
        const int midY =
            nearestClear(std::clamp(image.height() / 2, page.top + 6, page.bottom - 7),
                         page.top + 6, page.bottom - 7, [&](int y) {
                             return clear(page.left + 4, y) && clear(page.right - 4, y);
                         });
        // The window's grey left of and above the page, the page's white inside it, and the
        // page's shadow (drawn by the chart) in a band along its right and bottom edges.
        enum EExpect { grey, white, shadow };
        struct Probe
        {
            int x, y;
            EExpect expected;
        };
        const Probe probes[] = {
            {page.left + 4, midY, white},   {page.left - 3, midY, grey},
            {midX, page.top + 4, white},    {midX, page.top - 3, grey},
            {page.right - 4, midY, white},  {page.right + 1, midY, shadow},
            {midX, page.bottom - 4, white}, {midX, page.bottom + 1, shadow},
        };
        int checked = 0, shadows = 0;
        for (const Probe &p : probes) {
            if (!image.rect().contains(p.x, p.y))
                continue;
            ++checked;
            shadows += p.expected == shadow;
            const QRgb pixel = image.pixel(p.x, p.y);
            const QRgb wanted = p.expected == grey    ? qRgb(160, 160, 160)
                                : p.expected == white ? qRgb(255, 255, 255)
                                                      : qRgb(64, 64, 64);
            EXPECT_EQ(QColor(pixel).name().toStdString(), QColor(wanted).name().toStdString())
                << p.x << "," << p.y << " in " << page.left << "," << page.top << "-" << page.right
                << "," << page.bottom;
        }
        if (c.fit) {
            EXPECT_GE(shadows, 1) << "the page's right or bottom edge is in the window";
        }
        EXPECT_GE(checked, 2) << page.left << "," << page.top << "-" << page.right << ","
                              << page.bottom;
    }
}

TEST(ChartViewPaint, TheOffscreenPictureShowsTheSameChart)
{
    CShownChartView shown(18, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.ZoomCommands().DoSetZoomLevel(0.75);
    const QImage direct = grabbed(view);
    view.SetOffscreen(true);
    const QImage offscreen = grabbed(view);
    view.SetOffscreen(false);
    ASSERT_EQ(direct.size(), offscreen.size());
    const zt::platform::Rect page = pageOnWindow(view);
    // Every pixel is the same, the page's and the window's grey beside it (a window painted
    // partly one way and partly the other shows one picture).
    int inPage = 0, grey = 0, differing = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const bool inside =
                x >= page.left && x < page.right && y >= page.top && y < page.bottom;
            inPage += inside;
            grey += !inside && isGrey160(direct.pixel(x, y));
            differing += direct.pixel(x, y) != offscreen.pixel(x, y);
        }
    EXPECT_GT(inPage, 1000);
    EXPECT_GT(grey, 1000) << "the window shows its grey beside the page";
    EXPECT_EQ(differing, 0);
}

} // namespace kvx::test::ChartViewPaintTest

namespace kvx::test::ChartViewPaintTest {

TEST(ChartViewPaint, TheOffscreenPictureKeepsNothingOfThePaintBefore)
{
    // The shared picture is cleared only where the paint before drew: painted at a larger
    // zoom first, the picture at a smaller one shows nothing of the larger page (at 0.3 and
    // 0.25 the page is smaller than the window, scroll bars or none).
    CShownChartView shown(18, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    view.SetOffscreen(true);
    const QRgb grey = qRgb(160, 160, 160);
    for (float zoom : {1.0f, 0.3f, 0.25f, 0.3f}) {
        SCOPED_TRACE(zoom);
        view.ZoomCommands().DoSetZoomLevel(zoom);
        const QImage offscreen = grabbed(view);
        view.SetOffscreen(false);
        const QImage direct = grabbed(view);
        view.SetOffscreen(true);
        const zt::platform::Rect page = pageOnWindow(view);
        int inside = 0, insideDiffering = 0, outside = 0, outsideStale = 0;
        for (int y = 0; y < offscreen.height(); ++y)
            for (int x = 0; x < offscreen.width(); ++x) {
                // The page with its shadow band along the right and bottom edges.
                if (x >= page.left + 2 && x < page.right - 2 && y >= page.top + 2 &&
                    y < page.bottom - 2) {
                    ++inside;
                    insideDiffering += offscreen.pixel(x, y) != direct.pixel(x, y);
                } else if (x < page.left - 2 || x > page.right + 12 || y < page.top - 2 ||
                           y > page.bottom + 12) {
                    ++outside;
                    outsideStale += offscreen.pixel(x, y) != grey;
                }
            }
        EXPECT_GT(inside, 1000);
        EXPECT_EQ(insideDiffering, 0);
        if (zoom < 0.5f) {
            EXPECT_GT(outside, 1000) << "the page is smaller than the window";
        }
        EXPECT_EQ(outsideStale, 0) << "outside the page only the window's grey";
    }
    view.SetOffscreen(false);
}

TEST(ChartViewPaint, StoredPicturesStandUntilSwitchedOff)
{
    CShownChartView first(14, nullptr, false, COrgGenerator::EDesign::Default),
        second(9, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(first.org.built && second.org.built);
    CZTView &a = *first.view;
    CZTView &b = *second.view;
    a.ZoomCommands().DoSetZoomLevel(0.5);
    const QImage before = grabbed(a);
    std::vector<CZTView *> views{&a, &b};
    CZTView::SetStoredOffscreenMode(true, views);
    EXPECT_TRUE(a.IsStoredOffscreen() && b.IsStoredOffscreen());
    const QImage stored = grabbed(a);
    // The view changes; its window shows the stored picture all the same.
    a.ZoomCommands().DoSetZoomLevel(1.0);
    EXPECT_EQ(grabbed(a), stored);
    EXPECT_EQ(grabbed(a), stored) << "however often it is repainted";
    // Inside the page the stored picture is the chart as it was painted.
    EXPECT_EQ(stored.pixel(stored.width() / 2, stored.height() / 2),
              before.pixel(before.width() / 2, before.height() / 2));
    CZTView::SetStoredOffscreenMode(false, views);
    EXPECT_FALSE(a.IsStoredOffscreen());
    EXPECT_NE(grabbed(a), stored) << "painting again at the new zoom";
}

TEST(ChartViewPaint, APreviewDrawsTheWholeChartAndLeavesTheCanvasAsItWas)
{
    CShownChartView shown(10, nullptr, false, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(shown.org.built);
    CTessarin *chart = shown.view->GetTessarin();
    zt::gfx::RecordingCanvas canvas;
    zt::gfx::GdiDc dc(canvas);
    dc.setMapMode(zt::gfx::GdiDc::MmAnisotropic);
    dc.setWindowExt({200, 200});
    dc.setViewportExt({50, 50});
    CZTView::DrawChartPreview(dc, *chart);
    const QStringList log = canvas.log();
    EXPECT_FALSE(log.filter(QStringLiteral("note layer")).isEmpty()) << "the tree was drawn";
    EXPECT_EQ(canvas.saveDepth(), 0);
}

} // namespace kvx::test::ChartViewPaintTest

namespace kvx::test::ChartViewPaintTest {

/// A publication on printed pages.
class CPagedBook final : public CBookPubData
{
public:
    int GetPublishTarget() override { return target; }
    bool IsPublishOptionOff(int option) override { return option == 1048 && pdfOptionOff; }
    int target = 2;
    bool pdfOptionOff = false;
};

TEST(ChartViewPaint, APublishedPageShowsOnItsPaperFitted)
{
    CPagedBook data;
    data.coverTexts[0] = QStringLiteral("Organisation Book");
    CZTView view;
    view.resize(420, 320);
    view.show();
    view.OnInitialUpdate();
    view.SetPublishMode(true);
    view.AddRenderObject(new CZTCover(CDataInterfaceHolder(&data)));

    struct Case
    {
        int target;
        bool optionOff;
        bool paged;
    };
    for (const Case c :
         {Case{2, false, true}, Case{3, false, true}, Case{4, false, true}, Case{8, false, true},
          Case{8, true, false}, Case{7, false, false}, Case{-1, false, false}}) {
        data.target = c.target;
        data.pdfOptionOff = c.optionOff;
        EXPECT_EQ(view.IsPagePublishTarget(), c.paged) << c.target << c.optionOff;
    }
    data.target = 2;
    view.DoInit();
    const zt::platform::Size dpi = CChartUnits::GetDCResolution();
    EXPECT_EQ(view.GetTotalSize(), (zt::platform::Size{int(data.paper.cx * dpi.cx + 0.5),
                                                       int(data.paper.cy * dpi.cy + 0.5)}));
    EXPECT_EQ(view.GetZoomMode(), CZTZoomView::zmFit);

    const QImage image = grabbed(view);
    zt::platform::Rect paper{0, 0, view.GetTotalSize().cx, view.GetTotalSize().cy};
    view.LPtoDP(paper);
    // Grey around the paper, white paper, and the cover's title drawn on it.
    const int midY = int((paper.top + paper.bottom) / 2);
    EXPECT_EQ(QColor(image.pixel(int(paper.left + 6), midY)).name(), QStringLiteral("#ffffff"));
    if (paper.left > 4) {
        EXPECT_TRUE(isGrey160(image.pixel(int(paper.left - 4), midY)));
    }
    int dark = 0;
    for (int y = std::max(0, paper.top + 4); y < std::min(image.height(), paper.bottom - 4); ++y)
        for (int x = std::max(0, paper.left + 4); x < std::min(image.width(), paper.right - 4); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 20) << "the cover's title is drawn on the paper";
}

TEST(ChartViewPaint, APublishedPagesContentStartsAtItsPageMargins)
{
    // The page source places its content inside the printable area, which starts at the
    // printer's smallest margins: on the paper the content starts at the page margins.
    CPagedBook data;
    data.background.SetType(bkSimple);
    data.background.m_color = 0x00C000;
    const auto isContent = [](QRgb pixel) {
        return qRed(pixel) < 8 && std::abs(qGreen(pixel) - 0xC0) < 8 && qBlue(pixel) < 8;
    };
    struct Case
    {
        CDRect margins, smallest;
    };
    for (const Case c : {Case{{1.0, 1.0, 1.0, 1.0}, {0.25, 0.25, 0.25, 0.25}},
                         Case{{1.5, 0.75, 1.0, 1.0}, {0.5, 0.25, 0.25, 0.25}},
                         Case{{0.5, 0.5, 0.5, 0.5}, {0.0, 0.0, 0.0, 0.0}}}) {
        data.margins = c.margins;
        data.minMargins = c.smallest;
        CZTView view;
        view.resize(420, 320);
        view.show();
        view.OnInitialUpdate();
        view.SetPublishMode(true);
        view.AddRenderObject(new CZTCover(CDataInterfaceHolder(&data)));
        view.DoInit();
        const QImage image = grabbed(view);
        zt::platform::Rect paper{0, 0, view.GetTotalSize().cx, view.GetTotalSize().cy};
        view.LPtoDP(paper);
        const double perInch = CChartUnits::GetDCResolution().cx * view.GetZoomLevel();
        const int midY = (paper.top + paper.bottom) / 2;
        const int midX = (paper.left + paper.right) / 2;
        int left = -1, top = -1;
        for (int x = std::max(0, paper.left); x < image.width() && left < 0; ++x)
            if (isContent(image.pixel(x, midY)))
                left = x;
        for (int y = std::max(0, paper.top); y < image.height() && top < 0; ++y)
            if (isContent(image.pixel(midX, y)))
                top = y;
        EXPECT_NEAR(left, paper.left + c.margins.left * perInch, 2.0) << c.margins.left;
        EXPECT_NEAR(top, paper.top + c.margins.top * perInch, 2.0) << c.margins.top;
    }
}

} // namespace kvx::test::ChartViewPaintTest

namespace kvx::test::ChartViewPaintTest {

TEST(ChartViewPaint, TheOffscreenPictureFollowsEditsWindowSizesAndOtherViews)
{
    // Where the page covers the window, its background is the offscreen picture's first
    // drawing over the whole of it, and the picture is cleared only where the paint before
    // drew. After boxes made larger and smaller by the user's commands (the selected box kept
    // where it was on the window, the boxes around it moved), the window made another size,
    // another view of another size painted through the same picture, and a zoom that shows
    // the window's grey beside the page, each offscreen picture is the direct painting.
    // Bare boxes still: a chart of 400 designed boxes is wider than the window at the least
    // zoom, so the case of the window's grey beside the page cannot be made on it.
    CShownChartView shown(400, nullptr, false, COrgGenerator::EDesign::Bare),
        other(20, nullptr, false, COrgGenerator::EDesign::Bare);
    ASSERT_TRUE(shown.org.built && other.org.built);
    CZTView &view = *shown.view;
    other.view->resize(300, 260);
    view.ZoomCommands().DoSetZoomLevel(1.0f);
    CZTBoxList list;
    view.GetTessarin()->GetBoxList(&list, 0);
    std::vector<CZTBox *> boxes(list.begin(), list.end());
    ASSERT_GE(boxes.size(), 100u);
    // The box nearest the page's middle, apart from the boxes the user resizes (the first
    // ones made under the top box).
    const CDRect page = view.GetTessarin()->Geometry().GetBackgroundRect(false);
    const auto fromMiddle = [&page](CZTBox *box) {
        const CDRect rect = box->GetDrawRect();
        return std::hypot((rect.left + rect.right - page.left - page.right) / 2,
                          (rect.top + rect.bottom - page.top - page.bottom) / 2);
    };
    XChPosition *const kept =
        (*std::min_element(boxes.begin() + 12, boxes.end(), [&](CZTBox *a, CZTBox *b) {
            return fromMiddle(a) < fromMiddle(b);
        }))->GetRecord();
    const std::vector<CPosition *> &made = shown.org.generator->Boxes();
    ASSERT_GE(made.size(), 12u);
    const std::vector<CPosition *> resized(made.begin() + 1, made.begin() + 12);
    ASSERT_EQ(std::count(resized.begin(), resized.end(), kept), 0);
    // The kept box as the chart has it now.
    const auto toKept = [&] {
        auto *node = dynamic_cast<CZTGroupBox *>(view.GetTessarin()->Finder().Find(kept, true));
        CZTBox *box = node ? node->AsBox() : nullptr;
        ASSERT_NE(box, nullptr);
        view.Scrolling().ScrollToBox(box, false, false);
        view.GetSelection()->Clear();
        view.GetSelection()->AddElement(box);
    };
    toKept();
    CChartViewCycleOwner owner(*shown.org.project, {&view});
    const auto resize = [&](CDSize size) {
        const auto decision = owner.Edit([&] {
            for (CPosition *position : resized) {
                XPropAuto<CPosLayoutProp> layout(CPosLayout::mBoxSize);
                layout.m_boxSize = size;
                position->SetProp(&layout);
            }
        });
        EXPECT_TRUE(decision.reconstructed);
    };
    struct Case
    {
        const char *why;
        std::function<void()> change;
        bool pageCovers;
        /// The window shows another picture than in the case before (same size).
        bool shownChanges;
    };
    const Case cases[] = {
        {"boxes made larger: the page over the window",
         [&] {
             resize({2.2, 1.3});
         },
         true, false},
        {"painted again as it was", [] {}, true, false},
        {"boxes made larger still",
         [&] {
             resize({2.6, 1.5});
         },
         true, true},
        {"boxes made smaller",
         [&] {
             resize({0.9, 0.5});
         },
         true, true},
        {"the window made wider and lower", [&] { view.resize(520, 280); }, true, false},
        {"another view painted between",
         [&] {
             other.view->SetOffscreen(true);
             EXPECT_FALSE(grabbed(*other.view).isNull());
             other.view->SetOffscreen(false);
         },
         true, false},
        {"the page smaller than the window", [&] { view.ZoomCommands().DoSetZoomLevel(0.05f); },
         false, false},
        {"the page over the window again",
         [&] {
             view.ZoomCommands().DoSetZoomLevel(1.0f);
             toKept();
         },
         true, false},
    };
    QImage before;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        c.change();
        view.SetOffscreen(true);
        const QImage offscreen = grabbed(view);
        view.SetOffscreen(false);
        const QImage direct = grabbed(view);
        ASSERT_EQ(offscreen.size(), direct.size());
        ASSERT_EQ(direct.width(), view.GetClientRect().right);
        int differing = 0, drawn = 0, changed = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const QRgb pixel = direct.pixel(x, y);
                differing += offscreen.pixel(x, y) != pixel;
                drawn += pixel != qRgb(255, 255, 255);
                changed += before.size() == direct.size() && before.pixel(x, y) != pixel;
            }
        EXPECT_EQ(differing, 0);
        const zt::platform::Rect page = pageOnWindow(view);
        const bool covers = page.left <= 0 && page.top <= 0 && page.right >= direct.width() &&
                            page.bottom >= direct.height();
        EXPECT_EQ(covers, c.pageCovers) << "the page covers the window";
        EXPECT_GT(drawn, 1000) << "the window shows boxes (or the grey)";
        if (c.shownChanges) {
            EXPECT_GT(changed, 100) << "the boxes beside the kept one moved";
        } else if (before.size() == direct.size()) {
            EXPECT_EQ(changed, 0);
        }
        before = direct;
    }
}

} // namespace kvx::test::ChartViewPaintTest
