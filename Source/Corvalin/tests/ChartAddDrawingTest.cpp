// The chart's making of a new drawing: a new id, the binding asked for when the drawing style
// accepts it (never in document mode 2), the part the drawing is to hold, all in one step that
// undo takes back and redo makes again.

#include "Corvalin/Project/ProjectCreation.h"
#include "DrawingBoard.h"

#include <functional>

namespace kvx::test::ChartAddDrawingTest {

using drawing_board::DrawingBoardFixture;

using ChartAddDrawing = DrawingBoardFixture;

TEST_F(ChartAddDrawing, BindsWhatTheDrawingStyleAcceptsAndHoldsThePartAskedFor)
{
    struct Row
    {
        const char *name;
        std::function<XObj *()> binding;
        int documentMode;
        std::int16_t type;
        std::function<CDataUnknown *()> anchor; ///< null: the drawing stays on the page
        bool legend;
        bool table;
    };
    const auto object = [](CDataUnknown *of) { return static_cast<XObj *>(of); };
    const std::function<XObj *()> none = [] { return nullptr; };
    const std::function<CDataUnknown *()> page = [] { return nullptr; };
    const Row rows[] = {
        {"no binding", none, 0, CDrawing::childNone, page, false, false},
        {"a sub-chart", [&] { return object(subCharts[1].Get()); }, 0, CDrawing::childNone,
         [&] { return static_cast<CDataUnknown *>(subCharts[1].Get()); }, false, false},
        {"a box holding a legend", [&] { return object(boxes[0]); }, 0, CDrawing::childLegend,
         [&] { return static_cast<CDataUnknown *>(boxes[0]); }, true, false},
        {"a box in document mode 2", [&] { return object(boxes[0]); }, 2, CDrawing::childNone, page,
         false, false},
        {"an object no drawing binds to", [&] { return object(hierarchy.Get()); }, 0,
         CDrawing::childTable, page, false, true},
    };
    int lastId = -1;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        project->Creation().SetDocumentMode(row.documentMode);
        XPtr<CDrawing> made;
        const int id = chart->AddDrawing({&made, row.binding(), row.type});
        ASSERT_TRUE(made);
        EXPECT_EQ(id, made->GetId());
        EXPECT_NE(id, lastId) << "every drawing takes a new id";
        lastId = id;
        CDataUnknown *anchor = row.anchor();
        const auto check = [&] {
            EXPECT_FALSE(made->IsDeleted());
            EXPECT_EQ(made->GetHolder(), chart.Get());
            if (anchor) {
                EXPECT_EQ(made->Anchor(), anchor);
                EXPECT_TRUE(Holds(chart->BoundDrawings(), made.Get()));
                EXPECT_TRUE(Lists(*dynamic_cast<CDrawingBind *>(anchor), made.Get()));
            } else {
                EXPECT_TRUE(Holds(chart->FreeDrawings(), made.Get()));
                EXPECT_FALSE(Holds(chart->BoundDrawings(), made.Get()));
            }
            EXPECT_EQ(made->GetLegend() != nullptr, row.legend);
            EXPECT_EQ(made->GetTable() != nullptr, row.table);
        };
        check();

        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_TRUE(made->IsDeleted()) << "one step: undo takes the drawing back";
        EXPECT_FALSE(Holds(chart->FreeDrawings(), made.Get()));
        EXPECT_FALSE(Holds(chart->BoundDrawings(), made.Get()));
        ASSERT_EQ(project->UndoRedo(1), 0);
        check();
    }
}

TEST_F(ChartAddDrawing, ADeletedChartMakesNone)
{
    XPtr<CDrawing> made;
    project->DeleteObject(chart.Get());
    ASSERT_TRUE(chart->IsDeleted());
    EXPECT_EQ(chart->AddDrawing({&made, nullptr, CDrawing::childNone}), -1);
    EXPECT_FALSE(made);
}

} // namespace kvx::test::ChartAddDrawingTest
