// A middle segment of an auxiliary line dragged with the select tool: the line, drawn from one
// box to another with its tool and selected, keeps its route with the dragged segment moved
// across by the drag (the segments beside it stretch, its ends stay on their boxes), in one
// step "Resize auxiliary line" that one Undo takes back; Escape changes nothing.

#include "CreationToolsSupport.h"
#include "HandleEditSupport.h"
#include "Tessarin/AuxLines/ZTAuxLine.h"
#include "Tessarin/Elements/HitTestInfo.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "ZentrelClient/Texts/HandleEditTexts.h"

#include <cmath>

namespace kvx::test::HandleEditAuxSegmentTest {

using namespace creation;

class HandleEditAuxSegment : public ::testing::Test, public CCreationFixture
{
protected:
    /// A small organisation: fitted to the window, a line is taken within a point of it.
    HandleEditAuxSegment()
        : CCreationFixture(7)
    {}
    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        view->ZoomCommands().DoZoomToFit();
        QApplication::processEvents();
        for (CPosition *box : org.generator->Boxes())
            if (view->viewport()->rect().adjusted(20, 20, -20, -20).contains(boxCentre(*view, box)))
                shown.push_back(box);
        ASSERT_GE(shown.size(), 3u);
    }
    /// The selected auxiliary line.
    CZTAuxLine *Line()
    {
        CZTElement *active = view->GetSelection()->GetActiveElement();
        return active && active->GetType() == zteAuxLine ? dynamic_cast<CZTAuxLine *>(active)
                                                         : nullptr;
    }
    /// `pixels` of the window in chart units.
    double Pixels(double pixels)
    {
        CDRect unit(0, 0, 1, 1);
        view->ABStoDP(unit);
        return pixels / unit.Width();
    }
    QPoint ToPixels(const CDPoint &at)
    {
        CDPoint point = at;
        view->ABStoDP(point);
        return {int(std::lround(point.x)), int(std::lround(point.y))};
    }
    std::vector<CPosition *> shown;
};

TEST_F(HandleEditAuxSegment, AMiddleSegmentDraggedAcrossMovesAndTheEndsStay)
{
    ASSERT_TRUE(pickTool(*view, nmCommand::kInsertAuxLine));
    ASSERT_TRUE(dragOn(*view, boxCentre(*view, shown.front()), boxCentre(*view, shown.back())));
    ASSERT_TRUE(pickTool(*view, nmCommand::kSelectTool));
    ASSERT_NE(Line(), nullptr) << "the new line selected";
    ASSERT_EQ(Line()->GetPoints().size(), 6u) << "a routed line";

    struct Row
    {
        const char *name;
        int segment;
        int by; ///< pixels across the segment
        bool escape;
    };
    const Row rows[] = {
        {"the middle leg, 25 pixels", 2, 25, false},
        {"the middle leg, 18 pixels back", 2, -18, false},
        {"the first leg, 20 pixels", 1, 20, false},
        {"the last leg, -22 pixels", 3, -22, false},
        {"the middle leg, cancelled with Escape", 2, 25, true},
    };
    int tried = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CZTAuxLine *line = Line();
        ASSERT_NE(line, nullptr);
        const std::vector<CDPoint> before = line->GetPoints();
        ASSERT_EQ(before.size(), 6u);
        const CDPoint &a = before[std::size_t(row.segment)];
        const CDPoint &b = before[std::size_t(row.segment) + 1];
        const bool horizontal = a.y == b.y;
        // A point of the segment where the line is hit there (not a box it runs over).
        QPoint from(-1, -1);
        for (int step = 2; step <= 16 && from.x() < 0; ++step) {
            // Along the segment, and a pixel to either side of where it rounds to.
            const int aside = step % 3 - 1;
            QPoint at = ToPixels({a.x + (b.x - a.x) * (step / 2) / 10,
                                  a.y + (b.y - a.y) * (step / 2) / 10});
            at += horizontal ? QPoint(0, aside) : QPoint(aside, 0);
            CDPoint point(at.x(), at.y());
            view->DPtoABS(point);
            CHitTestInfo hit;
            CControllerChart::HitTest(view.get(), point, hit);
            auto *record = dynamic_cast<CAuxLineHitTestInfo *>(hit.GetElHitTestInfo());
            if (hit.GetHitElement() == line && record && record->m_pointIndex == row.segment)
                from = at;
        }
        if (from.x() < 0)
            continue; // the route runs this segment over boxes only
        ++tried;
        const QPoint by = horizontal ? QPoint(0, row.by) : QPoint(row.by, 0);
        // A leg in line with the stub beside it cannot move across on its own: no step.
        const bool inLine = row.segment != 2 &&
                            (row.segment == 1 ? (before[0].x == before[1].x) == !horizontal
                                              : (before[4].x == before[5].x) == !horizontal);
        ASSERT_TRUE(selectTool(*view)->UpdateHoverCursor(from, Qt::NoModifier));
        if (!inLine) {
            EXPECT_EQ(view->viewport()->cursor().shape(),
                      horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor)
                << "the resize cursor across the segment";
        }
        const long steps = Steps();
        ASSERT_TRUE(view->viewport()->rect().adjusted(30, 30, -30, -30).contains(from)) << "in sight";
        ASSERT_TRUE(handles::trackedDrag(*view, from, from + by, Qt::NoModifier, row.escape));
        line = Line();
        ASSERT_NE(line, nullptr) << "the line stays selected";
        const std::vector<CDPoint> after = line->GetPoints();
        if (row.escape || inLine) {
            EXPECT_EQ(Steps(), steps);
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(handles::newestStep(org.Model().GetProject()),
                  handleEditString(nmHandleEditText::kResizeAuxLineStep));
        ASSERT_EQ(after.size(), 6u);
        // The ends stay at their boxes (within a pixel: at the place the line's stored ends
        // name on those sides).
        for (std::size_t end : {std::size_t(0), std::size_t(5)}) {
            EXPECT_NEAR(after[end].x, before[end].x, Pixels(1)) << "end " << end;
            EXPECT_NEAR(after[end].y, before[end].y, Pixels(1)) << "end " << end;
        }
        const CDPoint &na = after[std::size_t(row.segment)];
        const CDPoint &nb = after[std::size_t(row.segment) + 1];
        const double moved = horizontal ? na.y - a.y : na.x - a.x;
        EXPECT_NEAR(moved, Pixels(row.by), Pixels(1.5)) << "the segment moved by the drag";
        EXPECT_NEAR(horizontal ? nb.y - b.y : nb.x - b.x, moved, 1e-9) << "the whole segment";
        for (std::size_t i = 0; i + 1 < after.size(); ++i)
            EXPECT_TRUE(after[i].x == after[i + 1].x || after[i].y == after[i + 1].y)
                << "segment " << i << " still runs straight across or down";
        ASSERT_TRUE(org.Model().Undo());
        QApplication::processEvents();
        ASSERT_NE(Line(), nullptr);
        EXPECT_EQ(Line()->GetPoints(), before) << "one Undo takes it back";
    }
    EXPECT_GE(tried, 4) << "the route offers most of its middle segments";
}

} // namespace kvx::test::HandleEditAuxSegmentTest
