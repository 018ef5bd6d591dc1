// Resizing by the handles with the select tool on a designed organisation: a box dragged by a
// handle takes the tracked size in one step "Resize box" that one Undo takes back, its height
// inside the frame never below 0; a free text box takes the tracked size while a picture keeps
// its proportions ("Resize object"); a free line dragged across its start takes the direction
// code of its new ends; Escape and the right button cancel with no step. The hover over a
// selected straight line shows the cursor along the line on both its ends; over a selected
// box's text the text cursor, which Shift or Ctrl held hides.

#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "CreationToolsSupport.h"
#include "HandleEditSupport.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/FreeObjects/ZTComment.h"
#include "ZentrelClient/Model/ZTEditChart.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <map>
#include <vector>

namespace kvx::test::HandleEditResizeTest {

using handles::handlePoint;
using handles::layoutOf;
using handles::trackedDrag;

class HandleEditResize : public handles::CHandleEditTest
{};

TEST_F(HandleEditResize, ABoxTakesTheTrackedSizeInOneStepAndNeverANegativeHeight)
{
    struct Row
    {
        const char *name;
        int handle;
        QPoint move;   ///< the handle's move; (0, 0): onto the top edge
        double wider;  ///< pixels the width grows by
        double taller; ///< pixels the height grows by; NaN: becomes 0
    };
    const Row rows[] = {
        {"the bottom-right corner grows both ways", 5, {40, 24}, 40, 24},
        {"the right side widens only", 4, {36, 0}, 36, 0},
        {"the left side narrows from the left", 8, {14, 0}, -14, 0},
        {"the bottom dragged onto the top leaves no height", 6, {0, 0}, 0, std::nan("")},
    };
    std::size_t index = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CPosition *position = shown.at(++index);
        SelectByClicks({index});
        auto *box = dynamic_cast<CZTContentBox *>(Shown(index));
        ASSERT_NE(box, nullptr);
        const CDRect before = box->GetInnerRect(nullptr);
        const XPropAuto<CPosLayoutProp> stored = layoutOf(position);
        const long steps = Steps();
        const QPoint from = handlePoint(*view, box, row.handle);
        QPoint to = from + row.move;
        if (row.move.isNull())
            to.setY(handlePoint(*view, box, 2).y() + 1);
        ASSERT_TRUE(trackedDrag(*view, from, to));
        EXPECT_EQ(Steps(), steps + 1) << "one step";
        EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kResizeBoxStep));
        const XPropAuto<CPosLayoutProp> resized = layoutOf(position);
        ASSERT_TRUE(resized.m_members & CPosLayout::mBoxSize);
        EXPECT_NEAR(resized.m_boxSize.cx, before.Width() + Pixels(row.wider), Pixels(2.5));
        if (std::isnan(row.taller))
            EXPECT_EQ(resized.m_boxSize.cy, 0.0) << "the bands above and below the frame eat it";
        else
            EXPECT_NEAR(resized.m_boxSize.cy, before.Height() + Pixels(row.taller), Pixels(2.5));

        ASSERT_TRUE(org.Model().Undo());
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(layoutOf(position).m_boxSize, stored.m_boxSize) << "one Undo takes it back";
        QApplication::processEvents();
    }
}

TEST_F(HandleEditResize, AResizeItsUndoAndItsRedoKeepTheChartsTreeAndLayOutAsAFreshChart)
{
    // Each box's rectangle in the chart shown and in a chart laid out afresh over the same
    // sub-chart.
    const auto places = [this](CTessarin &chart) {
        std::vector<double> out;
        for (CPosition *position : shown) {
            CZTGroupBox *node = chart.Finder().FindBox(position, 0);
            CZTBox *box = node ? node->AsBox() : nullptr;
            const CDRect rect = box ? box->GetRect(false) : CDRect(-1, -1, -1, -1);
            out.insert(out.end(), {rect.left, rect.top, rect.right, rect.bottom});
        }
        const CDSize size = chart.Geometry().GetSize();
        out.insert(out.end(), {size.cx, size.cy});
        return out;
    };
    const auto asAFreshChart = [&](const char *what) {
        CTessarin fresh(subChart.Get());
        fresh.Init();
        EXPECT_EQ(places(*view->GetTessarin()), places(fresh)) << what;
    };
    SelectByClicks({2});
    auto *box = dynamic_cast<CZTContentBox *>(Shown(2));
    ASSERT_NE(box, nullptr);
    CTessarin &chart = *view->GetTessarin();
    const int instance = chart.GetChartInstance();
    const std::vector<double> before = places(chart);
    const QPoint from = handlePoint(*view, box, 5);
    ASSERT_TRUE(trackedDrag(*view, from, from + QPoint(44, 26)));
    QApplication::processEvents();
    ASSERT_EQ(Newest(), handleEditString(nmHandleEditText::kResizeBoxStep));
    const std::vector<double> resized = places(chart);
    EXPECT_NE(resized, before) << "the resize moved nothing";
    EXPECT_EQ(chart.GetChartInstance(), instance) << "the resize built the tree again";
    asAFreshChart("resized");
    ASSERT_TRUE(org.Model().Undo());
    QApplication::processEvents();
    EXPECT_EQ(places(chart), before) << "Undo puts every box back";
    EXPECT_EQ(chart.GetChartInstance(), instance) << "the undo built the tree again";
    asAFreshChart("undone");
    ASSERT_TRUE(org.Model().Redo());
    QApplication::processEvents();
    EXPECT_EQ(places(chart), resized) << "Redo resizes it again";
    EXPECT_EQ(chart.GetChartInstance(), instance) << "the redo built the tree again";
    asAFreshChart("redone");
}

TEST_F(HandleEditResize, TheOtherSelectedBoxesFollowInTheSameStep)
{
    SelectByClicks({1, 2});
    ASSERT_EQ(selectedBoxes(*view), Boxes({1, 2}));
    auto *dragged = dynamic_cast<CZTContentBox *>(Shown(1));
    auto *other = dynamic_cast<CZTContentBox *>(Shown(2));
    ASSERT_TRUE(dragged && other);
    const double draggedWidth = dragged->GetInnerRect(nullptr).Width();
    const double otherWidth = other->GetInnerRect(nullptr).Width();
    const long steps = Steps();
    const QPoint from = handlePoint(*view, dragged, 4);
    ASSERT_TRUE(trackedDrag(*view, from, from + QPoint(40, 0)));
    EXPECT_EQ(Steps(), steps + 1) << "both in one step";
    EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kResizeBoxStep));
    const XPropAuto<CPosLayoutProp> first = layoutOf(shown.at(1));
    const XPropAuto<CPosLayoutProp> second = layoutOf(shown.at(2));
    EXPECT_NEAR(first.m_boxSize.cx, draggedWidth + Pixels(40), Pixels(2.5));
    // The other box grows in proportion to its own width.
    EXPECT_GT(second.m_boxSize.cx, otherWidth + Pixels(20));
    ASSERT_TRUE(org.Model().Undo());
    EXPECT_EQ(Steps(), steps);
}

TEST_F(HandleEditResize, EscapeOrTheRightButtonCancelsWithNoStep)
{
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the right button");
        SelectByClicks({1});
        CZTElement *box = Shown(1);
        const XPropAuto<CPosLayoutProp> stored = layoutOf(shown.at(1));
        const long steps = Steps();
        const QPoint from = handlePoint(*view, box, 5);
        const QPoint to = from + QPoint(50, 30);
        if (escape) {
            ASSERT_TRUE(trackedDrag(*view, from, to, Qt::NoModifier, true));
        } else {
            CSelectScript script({[&] { selectMouse(*view, QEvent::MouseMove, to); },
                                  [&] {
                                      selectMouse(*view, QEvent::MouseButtonPress, to,
                                                  Qt::NoModifier, Qt::RightButton);
                                  },
                                  [&] { selectMouse(*view, QEvent::MouseButtonRelease, to); }});
            selectMouse(*view, QEvent::MouseButtonPress, from);
            for (int turn = 0; turn < 100 && !script.Finished(); ++turn)
                QTest::qWait(5);
            ASSERT_TRUE(script.Finished());
        }
        EXPECT_EQ(Steps(), steps) << "no step";
        EXPECT_EQ(layoutOf(shown.at(1)).m_boxSize, stored.m_boxSize);
        EXPECT_EQ(layoutOf(shown.at(1)).m_members & CPosLayout::mBoxSize,
                  stored.m_members & CPosLayout::mBoxSize);
    }
}

TEST_F(HandleEditResize, AFreeTextTakesTheTrackedSizeAndAPictureKeepsItsProportions)
{
    struct Row
    {
        const char *name;
        int kind;
        bool stretched; ///< its picture style stretches it freely
        bool keepsRatio;
    };
    const Row rows[] = {
        {"a free text", CDrawing::typeFreeText, false, false},
        {"a picture", CDrawing::typePicture, false, true},
        {"a picture stretched freely", CDrawing::typePicture, true, false},
    };
    std::size_t made = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CZTFreeObj *object = NewObject(row.kind, FreeSpot(0.9, 0.6));
        ASSERT_NE(object, nullptr);
        if (row.stretched) {
            XPropAuto<CImageStyleProp> look(CZtImageStyle::mKeepAspect);
            look.m_keepAspect = 0;
            ASSERT_TRUE(org.Model().ApplyObject(drawings.back(), &look, 6, nullptr));
            QApplication::processEvents();
            object = Object(made);
            ASSERT_NE(object, nullptr);
        }
        selectClick(*view, selectDeviceRect(*view, object).center());
        ASSERT_EQ(view->GetSelection()->GetActiveElement(), object);
        const CDRect before = Placed(made);
        const long steps = Steps();
        const QPoint from = handlePoint(*view, object, 5);
        ASSERT_TRUE(trackedDrag(*view, from, from + QPoint(48, 8)));
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kResizeObjectStep));
        const CDRect after = Placed(made);
        EXPECT_NEAR(after.left, before.left, Pixels(1)) << "the top-left corner stays";
        EXPECT_NEAR(after.top, before.top, Pixels(1));
        EXPECT_GT(after.Width(), before.Width() + Pixels(30));
        const double ratioBefore = before.Width() / before.Height();
        const double ratioAfter = after.Width() / after.Height();
        if (row.keepsRatio)
            EXPECT_NEAR(ratioAfter, ratioBefore, 0.05);
        else
            EXPECT_GT(std::fabs(ratioAfter - ratioBefore), 0.2);

        ASSERT_TRUE(org.Model().Undo());
        EXPECT_NEAR(Placed(made).Width(), before.Width(), 1e-6) << "one Undo takes it back";
        ++made;
    }
}

TEST_F(HandleEditResize, ACommentKeepsItsTopLeftCornerAndTakesTheNewSize)
{
    auto *box = dynamic_cast<CZTContentBox *>(Shown(1));
    ASSERT_NE(box, nullptr);
    XPtr<XObj> made;
    ASSERT_TRUE(org.Model().InsertComment(box->AsBox(), view->GetEditChart(), &made));
    QApplication::processEvents();
    drawings.push_back(made.Get());
    CDrawing *drawing = Drawing(0);
    ASSERT_NE(drawing, nullptr);
    auto *comment = dynamic_cast<CZTComment *>(Object(0));
    ASSERT_NE(comment, nullptr);
    // Selected as a click on it selects it.
    view->SetActiveElement(comment, true, true, true, true);
    QApplication::processEvents();
    ASSERT_TRUE(view->IsSelected(comment));
    CDRect stored = drawing->Rect();
    stored.NormalizeRect();
    const long steps = Steps();
    for (int handle : {1, 5}) {
        SCOPED_TRACE(handle);
        comment = dynamic_cast<CZTComment *>(Object(0));
        ASSERT_NE(comment, nullptr);
        const QPoint from = handlePoint(*view, comment, handle);
        ASSERT_TRUE(
            trackedDrag(*view, from, from + (handle == 1 ? QPoint(-30, -20) : QPoint(30, 20))));
    }
    ASSERT_EQ(Steps(), steps + 2) << "one step each";
    EXPECT_EQ(Newest(), handleEditString(nmHandleEditText::kResizeObjectStep));
    CDRect now = drawing->Rect();
    now.NormalizeRect();
    EXPECT_NEAR(now.left, stored.left, 1e-6) << "the top-left corner stays";
    EXPECT_NEAR(now.top, stored.top, 1e-6);
    EXPECT_NEAR(now.Width(), stored.Width() + Pixels(60), Pixels(4)) << "both drags' widths";
    EXPECT_NEAR(now.Height(), stored.Height() + Pixels(40), Pixels(4));
    ASSERT_TRUE(org.Model().Undo());
    ASSERT_TRUE(org.Model().Undo());
    now = drawing->Rect();
    now.NormalizeRect();
    EXPECT_NEAR(now.Width(), stored.Width(), 1e-6) << "Undo takes both back";
}

TEST_F(HandleEditResize, AFreeLineDraggedAcrossItsStartTakesTheDirectionOfItsNewEnds)
{
    struct Row
    {
        const char *name;
        unsigned tool;
        QPoint from, to; ///< the line drawn (fractions of the view in thousandths)
        QPoint endMove;  ///< the end handle's move
        int kind;
    };
    const int w = view->viewport()->width(), h = view->viewport()->height();
    auto at = [&](int x, int y) { return QPoint(w * x / 1000, h * y / 1000); };
    const Row rows[] = {
        {"a rightward horizontal line dragged leftwards",
         nmCommand::kInsertHorVertLine,
         at(450, 880),
         at(600, 882),
         {-240, 0},
         4},
        {"a line down and right dragged left of its start",
         nmCommand::kInsertDiagonalLine,
         at(450, 820),
         at(600, 900),
         {-240, 0},
         8},
        {"a line down and right dragged left and above",
         nmCommand::kInsertDiagonalLine,
         at(450, 820),
         at(600, 900),
         {-240, -120},
         7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(creation::pickTool(*view, row.tool));
        ASSERT_TRUE(creation::dragOn(*view, row.from, row.to));
        QApplication::processEvents();
        if (Tool() != CT_SELECT) {
            ASSERT_TRUE(creation::pickTool(*view, nmCommand::kSelectTool));
        }
        drawings.push_back(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
        auto *line = dynamic_cast<CZTFreeObjLine *>(Object(drawings.size() - 1));
        ASSERT_NE(line, nullptr);
        CDPoint start = line->GetStartPoint(), end = line->GetEndPoint();
        view->ABStoDP(start);
        view->ABStoDP(end);
        const QPoint middle((int(start.x) + int(end.x)) / 2, (int(start.y) + int(end.y)) / 2);
        selectClick(*view, middle);
        ASSERT_EQ(view->GetSelection()->GetActiveElement(), line) << "selected by its click";
        const long steps = Steps();
        const QPoint handle(int(std::lround(end.x)), int(std::lround(end.y)));
        ASSERT_TRUE(trackedDrag(*view, handle, handle + row.endMove));
        EXPECT_EQ(Steps(), steps + 1);
        CLineStyle style(CLineStyle::mDirection);
        ASSERT_TRUE(Drawing(drawings.size() - 1)->GetLineStyle(style));
        EXPECT_EQ(int(style.m_direction), row.kind);
    }
}

TEST_F(HandleEditResize, TheHoverShowsTheCursorAlongAStraightLineAndTheTextCursorWithoutShift)
{
    const int w = view->viewport()->width(), h = view->viewport()->height();
    auto at = [&](int x, int y) { return QPoint(w * x / 1000, h * y / 1000); };
    struct Line
    {
        const char *name;
        QPoint from, to;
        Qt::CursorShape shape;
    };
    const Line lines[] = {
        {"a horizontal line", at(450, 880), at(600, 882), Qt::SizeHorCursor},
        {"a vertical line", at(700, 600), at(702, 900), Qt::SizeVerCursor},
    };
    for (const Line &row : lines) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(creation::pickTool(*view, nmCommand::kInsertHorVertLine));
        ASSERT_TRUE(creation::dragOn(*view, row.from, row.to));
        QApplication::processEvents();
        if (Tool() != CT_SELECT) {
            ASSERT_TRUE(creation::pickTool(*view, nmCommand::kSelectTool));
        }
        drawings.push_back(static_cast<XObj *>(org.Model().GetLastFloatingObject()));
        auto *line = dynamic_cast<CZTFreeObjLine *>(Object(drawings.size() - 1));
        ASSERT_NE(line, nullptr);
        CDPoint start = line->GetStartPoint(), end = line->GetEndPoint();
        view->ABStoDP(start);
        view->ABStoDP(end);
        selectClick(*view, QPoint((int(start.x) + int(end.x)) / 2, (int(start.y) + int(end.y)) / 2));
        ASSERT_EQ(view->GetSelection()->GetActiveElement(), line) << "selected by its click";
        CSelectController *tool = selectTool(*view);
        ASSERT_NE(tool, nullptr);
        for (const CDPoint &point : {start, end}) {
            const QPoint handle(int(std::lround(point.x)), int(std::lround(point.y)));
            view->viewport()->setCursor(Qt::ArrowCursor);
            EXPECT_TRUE(tool->UpdateHoverCursor(handle, Qt::NoModifier));
            EXPECT_EQ(view->viewport()->cursor().shape(), row.shape);
        }
    }

    SelectByClicks({1});
    CSelectController *tool = selectTool(*view);
    ASSERT_NE(tool, nullptr);
    const std::optional<QPoint> text = selectPointOn(*view, Shown(1), 9);
    ASSERT_TRUE(text) << "the selected box shows a text";
    struct Keys
    {
        const char *name;
        Qt::KeyboardModifiers held;
        Qt::CursorShape shape;
    };
    const Keys keys[] = {
        {"no key", Qt::NoModifier, Qt::IBeamCursor},
        {"Shift", Qt::ShiftModifier, Qt::SizeAllCursor},
        {"Ctrl", Qt::ControlModifier, Qt::SizeAllCursor},
    };
    for (const Keys &row : keys) {
        SCOPED_TRACE(row.name);
        view->viewport()->setCursor(Qt::ArrowCursor);
        EXPECT_TRUE(tool->UpdateHoverCursor(*text, row.held));
        EXPECT_EQ(view->viewport()->cursor().shape(), row.shape);
    }
}

TEST_F(HandleEditResize, TheResizeCursorShowsWhereAPressResizesAndNowhereElse)
{
    const auto isResize = [](Qt::CursorShape shape) {
        return shape == Qt::SizeHorCursor || shape == Qt::SizeVerCursor ||
               shape == Qt::SizeFDiagCursor || shape == Qt::SizeBDiagCursor;
    };
    ASSERT_NE(NewObject(CDrawing::typeBox, FreeSpot(1.2, 0.8)), nullptr);
    struct Row
    {
        const char *name;
        bool floating;
        unsigned step;
    };
    const Row rows[] = {
        {"a box", false, nmHandleEditText::kResizeBoxStep},
        {"a floating box", true, nmHandleEditText::kResizeObjectStep},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto element = [&] { return row.floating ? Object(0) : Shown(1); };
        // The element selected by a click on its middle; then every point the chart calls
        // one of its handles, by whether the hover shows a resize cursor there.
        using SPoints = std::map<int, std::vector<QPoint>>;
        const auto scan = [&](SPoints &resizing, SPoints &other) {
            CZTElement *now = element();
            ASSERT_NE(now, nullptr);
            selectClick(*view, EmptySpace());
            selectClick(*view, selectDeviceRect(*view, now).center());
            ASSERT_TRUE(view->IsSelected(now));
            CSelectController *tool = selectTool(*view);
            ASSERT_NE(tool, nullptr);
            const QRect around = selectDeviceRect(*view, now).adjusted(-12, -12, 12, 12);
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x) {
                    const SSelectHit hit = selectHitAt(*view, {x, y});
                    if ((hit.element != now && CSelectControllerBoxes::BoxOf(hit.element) != now) ||
                        hit.code < 1 || hit.code > 8)
                        continue;
                    view->viewport()->setCursor(Qt::ArrowCursor);
                    tool->UpdateHoverCursor({x, y}, Qt::NoModifier);
                    (isResize(view->viewport()->cursor().shape()) ? resizing : other)[hit.code]
                        .push_back({x, y});
                }
        };
        SPoints resizing, other;
        scan(resizing, other);
        for (int code = 1; code <= 8; ++code)
            EXPECT_FALSE(resizing[code].empty()) << "handle " << code << " shows its cursor";
        // A drag from the first and the last point of each kind (the fringes of the handle's
        // square): a resize exactly where the cursor said so. A drag from beside the handles
        // stays within the desktop's drag distance (a click); one from a handle goes far
        // enough to change the size whatever the grid.
        const QPoint shortMove(3, 2);
        ASSERT_GT(QApplication::startDragDistance(), shortMove.manhattanLength());
        for (int code = 1; code <= 8; ++code)
            for (const int pick : {0, 1, 2, 3}) {
                const bool resizes = pick < 2;
                SPoints now[2];
                scan(now[0], now[1]);
                const std::vector<QPoint> &points = now[resizes ? 0 : 1][code];
                if (points.empty())
                    continue;
                const QPoint from = pick % 2 ? points.back() : points.front();
                SCOPED_TRACE(testing::Message() << "handle " << code << " at " << from.x()
                                                << "," << from.y()
                                                << (resizes ? " with" : " without")
                                                << " the resize cursor");
                const long steps = Steps();
                ASSERT_TRUE(
                    trackedDrag(*view, from, from + (resizes ? QPoint(24, 18) : shortMove)));
                EXPECT_EQ(Steps() > steps && Newest() == handleEditString(row.step), resizes);
                while (Steps() > steps)
                    ASSERT_TRUE(org.Model().Undo());
                QApplication::processEvents();
            }
    }
}

} // namespace kvx::test::HandleEditResizeTest
