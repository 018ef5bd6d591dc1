// The page's own parts edited with the select tool on a designed organisation: in master-page
// mode a page margin's line dragged sets that margin (only that one, the others kept exactly),
// held between the page's minimum margin and a third of the paper, in one step that one Undo
// takes back; the inner edge of a header or footer side part dragged gives the part its new
// width, never past the middle of the chart; a click on the title or a header part begins its
// in-place editing. Escape cancels a drag with no step.

#include "Corvalin/Styles/SubChartStyles.h"
#include "HandleEditSupport.h"
#include "Tessarin/Elements/ChartGeometry.h"
#include "Tessarin/Elements/ChartItems.h"
#include "Tessarin/FreeObjects/FreeObjectHost.h"
#include "Tessarin/FreeObjects/ZTTitle.h"
#include "Tessarin/Pages/PageSettings.h"
#include "Corvalin/SubCharts/XChSubTitle.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "TessarinEdit/Editors/ZTEditorFactory.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/Frame/MasterPageMode.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <array>
#include <cmath>

namespace kvx::test::HandleEditPageTest {

using namespace handles;

class HandleEditPage : public CHandleEditTest
{
protected:
    IElementHost &Chart() { return *CControllerChart::Elements(view.get()); }
    /// The chart's rectangle and its page's in client pixels.
    CDRect ChartPixels()
    {
        CDRect rect = Chart().FreeObjectHost().Geometry().GetChartRect(false);
        view->ABStoDP(rect);
        return rect;
    }
    CDRect PagePixels()
    {
        CDRect rect = Chart().Geometry().GetBackgroundRect(false);
        view->ABStoDP(rect);
        return rect;
    }
};

/// The four margins the chart is laid out with (left, top, right, bottom; chart units).
std::array<double, 4> layoutMargins(CZentrelView &view)
{
    CViewTrackerOwner owner(&view);
    const CPageSettings *page = owner.GetPageSettings();
    EXPECT_NE(page, nullptr);
    if (!page)
        return {};
    return {page->m_margins.left, page->m_margins.top, page->m_margins.right,
            page->m_margins.bottom};
}

TEST_F(HandleEditPage, AMarginLineDraggedOnTheMasterPageSetsThatMarginAloneInOneStep)
{
    ASSERT_TRUE(CMasterPageMode::Set(*view, true)); // what View › Master Page does
    view->ZoomCommands().DoZoomToFit();
    QApplication::processEvents();
    CViewTrackerOwner owner(view.get());
    const CPageSettings *page = owner.GetPageSettings();
    ASSERT_NE(page, nullptr);
    struct Row
    {
        const char *name;
        int side;        ///< index into (left, top, right, bottom)
        QPoint by;       ///< the drag, pixels
        double expected; ///< the margin after it, chart units; < 0: the pixels dragged
        bool escape;
        bool changes = true;
    };
    const Row rows[] = {
        {"left, 30 pixels in", 0, {30, 0}, -1, false},
        {"top, 25 pixels in", 1, {0, 25}, -1, false},
        {"right, 40 pixels in", 2, {-40, 0}, -1, false},
        {"bottom, 20 pixels in", 3, {0, -20}, -1, false},
        {"left, far across: a third of the paper", 0, {2000, 0}, page->m_paperSize.cx / 3, false},
        {"top, dragged off the page: the minimum it has", 1, {0, -200}, page->m_minMargins.top,
         false, false},
        {"left, cancelled with Escape", 0, {30, 0}, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::array<double, 4> before = layoutMargins(*view);
        const CDRect chart = ChartPixels();
        const int midX = int(std::lround((chart.left + chart.right) / 2));
        const int midY = int(std::lround((chart.top + chart.bottom) / 2));
        // The right and bottom lines a pixel inside: the chart's area ends before them.
        const QPoint on[] = {{int(std::lround(chart.left)), midY},
                             {midX, int(std::lround(chart.top))},
                             {int(std::lround(chart.right)) - 1, midY},
                             {midX, int(std::lround(chart.bottom)) - 1}};
        const QPoint from = on[row.side];
        const SSelectHit hit = selectHitAt(*view, from);
        ASSERT_TRUE(hit.element && hit.element->GetType() == zteMargins) << "on the line";
        const long steps = Steps();
        ASSERT_TRUE(trackedDrag(*view, from, from + row.by, Qt::NoModifier, row.escape));
        const std::array<double, 4> after = layoutMargins(*view);
        if (row.escape || !row.changes) {
            EXPECT_EQ(Steps(), steps) << "no step";
            EXPECT_EQ(after, before);
            EXPECT_NEAR(after[row.side], row.expected, 1e-9);
            continue;
        }
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kPageMarginsStep));
        const double expected = row.expected >= 0
                                    ? row.expected
                                    : before[row.side] + Pixels(std::abs(row.by.x() + row.by.y()));
        EXPECT_NEAR(after[row.side], expected, Pixels(1.5));
        for (int side = 0; side < 4; ++side)
            if (side != row.side) {
                EXPECT_EQ(after[side], before[side]) << "side " << side << " kept exactly";
            }
        XPropAuto<CSubChartStyleProp> stored(CSubChartStyle::mPageMargins);
        ASSERT_TRUE(subChart->AsDataUnknown()->GetProp(&stored, false));
        EXPECT_EQ(stored.m_pageMargins, after) << "the chart's own page margins";
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_EQ(layoutMargins(*view), before) << "one Undo takes it back";
    }
}

TEST_F(HandleEditPage, AMarginLineIsOnlyDraggedOnTheMasterPage)
{
    ASSERT_TRUE(org.Model().SetShowPageLines(true)); // the lines show, the chart is the chart
    view->ZoomCommands().DoZoomToFit();
    QApplication::processEvents();
    const CDRect chart = ChartPixels();
    const QPoint from(int(std::lround(chart.left)), int(std::lround((chart.top + chart.bottom) / 2)));
    const std::array<double, 4> before = layoutMargins(*view);
    const long steps = Steps();
    // Outside master-page mode the press is the select tool's: a rubber band at most.
    selectBand(*view, from, from + QPoint(30, 0));
    QApplication::processEvents();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(layoutMargins(*view), before);
}

TEST_F(HandleEditPage, AHeaderOrFooterSidePartsInnerEdgeDraggedGivesItsWidthUpToTheMiddle)
{
    view->ZoomCommands().DoZoomToFit();
    QApplication::processEvents();
    const CDRect chart = ChartPixels();
    const double middle = std::floor((std::lround(chart.left) + std::lround(chart.right)) / 2.0);
    struct Row
    {
        const char *name;
        int type;    ///< the part
        int by;      ///< the drag across, pixels
        bool toMiddle;
        bool escape;
    };
    const Row rows[] = {
        {"left header, 120 pixels wider", sttLeftHeader, 120, false, false},
        {"right footer, 90 pixels wider", sttRightFooter, -90, false, false},
        {"left footer, past the middle", sttLeftFooter, 2000, true, false},
        {"right header, past the middle", sttRightHeader, -2000, true, false},
        {"left header, cancelled with Escape", sttLeftHeader, 120, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CZTTitle *part = Chart().Items().GetTitle(row.type);
        ASSERT_NE(part, nullptr);
        CDRect rect = part->GetRect();
        view->ABStoDP(rect);
        const bool left = row.type == sttLeftHeader || row.type == sttLeftFooter;
        const QPoint from(int(std::lround(left ? rect.right : rect.left)),
                          int(std::lround((rect.top + rect.bottom) / 2)));
        const double width = rect.Width();
        ASSERT_TRUE(selectTool(*view)->UpdateHoverCursor(from, Qt::NoModifier));
        EXPECT_EQ(view->viewport()->cursor().shape(), Qt::SizeHorCursor) << "over the edge";
        const long steps = Steps();
        ASSERT_TRUE(trackedDrag(*view, from, from + QPoint(row.by, 0), Qt::NoModifier, row.escape));
        part = Chart().Items().GetTitle(row.type);
        CDRect now = part->GetRect();
        view->ABStoDP(now);
        if (row.escape) {
            EXPECT_EQ(Steps(), steps);
            EXPECT_DOUBLE_EQ(now.Width(), width);
            continue;
        }
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kHeaderWidthStep));
        const double expected = row.toMiddle ? (left ? middle - std::lround(chart.left)
                                                     : std::lround(chart.right) - middle)
                                             : width + std::abs(row.by);
        EXPECT_NEAR(now.Width(), expected, 1.5);
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        now = Chart().Items().GetTitle(row.type)->GetRect();
        view->ABStoDP(now);
        EXPECT_NEAR(now.Width(), width, 1e-6) << "one Undo takes it back";
    }
}

/// The plain text of a title or a header or footer part.
QString partText(CZTTitle *part)
{
    XVariant plain;
    if (auto *title = dynamic_cast<XChSubTitle *>(part ? part->GetXObj() : nullptr))
        title->GetPlainText(plain, true);
    return plain.GetText();
}

TEST_F(HandleEditPage, AClickOnTheTitleOrAHeaderPartOpensItsTextForEditing)
{
    CZTEditorFactory::Install(); // as the program does at its start
    view->ZoomCommands().DoZoomToFit();
    QApplication::processEvents();
    struct Row
    {
        int type;
        const char *typed; ///< empty: Escape instead
    };
    const Row rows[] = {{sttTitle, "Plan 2027"},
                        {sttCenterHeader, "Confidential"},
                        {sttCenterFooter, ""}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.type);
        CZTTitle *part = Chart().Items().GetTitle(row.type);
        ASSERT_NE(part, nullptr);
        XPtr<XObj> object(part->GetXObj());
        const QString before = partText(part);
        CDRect rect = part->GetRect();
        view->ABStoDP(rect);
        // A point of the part that nothing in front of it covers.
        QPoint at(-1, -1);
        const int y = int(std::lround((rect.top + rect.bottom) / 2));
        for (int x = int(rect.left) + 4; x < int(rect.right) - 4 && at.x() < 0; x += 4)
            if (selectHitAt(*view, {x, y}).element == part)
                at = {x, y};
        ASSERT_GE(at.x(), 0) << "the part is hit somewhere";
        const long steps = Steps();
        selectClick(*view, at);
        CTextEditController *tool = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                tool = dynamic_cast<CTextEditController *>(view->Viewport().GetController());
                return tool && tool->GetEditor();
            },
            2000));
        EXPECT_EQ(tool->GetEditor()->GetEditElement(), part);
        QWidget *control = tool->GetEditor()->GetControl();
        ASSERT_NE(control, nullptr);
        if (*row.typed == 0) {
            QTest::keyClick(control, Qt::Key_Escape);
        } else {
            QTest::keyClicks(control, QString::fromLatin1(row.typed));
            view->OnToolSwitch(CT_SELECT, 1); // the select tool's command ends the edit
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectTool(*view) != nullptr; }, 2000))
            << "the select tool back";
        part = Chart().Items().GetTitle(row.type);
        ASSERT_EQ(part->GetXObj(), object.Get());
        if (*row.typed == 0) {
            EXPECT_EQ(Steps(), steps) << "nothing typed, nothing changed";
            EXPECT_EQ(partText(part), before);
            continue;
        }
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_TRUE(partText(part).contains(QString::fromLatin1(row.typed)))
            << partText(part).toStdString();
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        EXPECT_EQ(partText(Chart().Items().GetTitle(row.type)), before);
    }
}

} // namespace kvx::test::HandleEditPageTest
