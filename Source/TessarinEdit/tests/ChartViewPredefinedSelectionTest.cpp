// The project's pending predefined selection names positions by id; a record has a box of that
// id in each chart of the hierarchy. The view selects the boxes its own chart shows, staying
// on the chart it shows, whichever of the record's boxes the hierarchy lists first.

#include "ChartViewTestSupport.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Position/Position.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/ZTViewFind.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace kvx::test::ChartViewPredefinedSelectionTest {

/// The main sub-chart of the organisation's chart of that index.
XPtr<XChSubChart> subChartOf(CGeneratedChart &org, std::size_t chartIndex)
{
    XPtr<XChSubChart> subChart;
    const std::vector<CDataUnknown *> &charts = org.generator->Charts();
    auto *chart = chartIndex < charts.size()
                      ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(charts[chartIndex]))
                      : nullptr;
    if (chart)
        chart->GetChartSubChart(&subChart);
    return subChart;
}

/// The positions of the record boxes the view's chart shows, in chart order.
std::vector<XChPosition *> shownPositions(CZTView &view)
{
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    std::vector<XChPosition *> positions;
    for (CZTBox *box : boxes)
        if (box->GetRecord() && !box->IsIntermediate() && box->GetRecord()->GetKind() == zpkBox)
            positions.push_back(box->GetRecord());
    return positions;
}

std::set<XChPosition *> selectedPositions(CZTView &view)
{
    std::set<XChPosition *> selected;
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        if (auto *box = dynamic_cast<CZTBox *>(element))
            selected.insert(box->GetRecord());
    return selected;
}

/// How many positions of the view's hierarchy have that id.
int boxesWithId(CZTView &view, long id)
{
    struct SCount
    {
        long id;
        int count;
    } count{id, 0};
    view.getXHierarchy()->VisitPositions(
        [](XChPosition *each, void *data) {
            auto &count = *static_cast<SCount *>(data);
            count.count += each->GetID() == count.id ? 1 : 0;
        },
        &count);
    return count.count;
}

/// Applies a pending selection of the ids of `wanted` as the project carries it.
void applyPending(CShownChartView &shown, const std::vector<XChPosition *> &wanted)
{
    QString text;
    for (XChPosition *position : wanted)
        text += QString::number(position->GetID()) + u';';
    XVariant pending;
    pending.SetText(text);
    IProjectParameters &parameters =
        ProjectOf(static_cast<XObj *>(shown.org.project.Get()))->Parameters();
    ASSERT_TRUE(parameters.SetParamValue(1273, -1, pending));
    shown.view->ClearSelection(false, false, false);
    shown.view->Finding().SelectPredefPositions();
    XVariant left;
    EXPECT_FALSE(parameters.GetParamValue(1273, -1, left)) << "applied once";
}

TEST(ChartViewPredefinedSelection, TheBoxesOfTheShownChartAreSelectedAndTheViewStaysOnIt)
{
    struct Case
    {
        const char *what;
        /// Brings the view to the chart the case shows; answers the boxes to select.
        std::function<std::vector<XChPosition *>(CShownChartView &)> prepare;
    };
    const Case cases[] = {
        {"the view shows the second chart, whose boxes the records list after the first's",
         [](CShownChartView &shown) {
             XPtr<XChSubChart> second = subChartOf(shown.org, 1);
             EXPECT_TRUE(second);
             if (!second)
                 return std::vector<XChPosition *>{};
             shown.view->Init(second.Get());
             const std::vector<XChPosition *> boxes = shownPositions(*shown.view);
             return boxes.size() < 6 ? std::vector<XChPosition *>{}
                                     : std::vector<XChPosition *>{boxes[2], boxes[5]};
         }},
        {"a deleted branch of the first chart is brought back by undo and listed last",
         [](CShownChartView &shown) {
             std::vector<XChPosition *> boxes = shownPositions(*shown.view);
             if (boxes.size() < 6)
                 return std::vector<XChPosition *>{};
             const long deleted = boxes[3]->GetID();
             const long kept = boxes[1]->GetID();
             {
                 CDoingScope step(shown.org.project.Get());
                 boxes[3]->RemoveBranch();
             }
             EXPECT_EQ(shown.org.project->UndoRedo(-1), 0);
             // Undo brings the branch back as new boxes.
             shown.view->Init(shown.org.subChart.Get());
             std::vector<XChPosition *> wanted;
             for (const long id : {deleted, kept})
                 for (XChPosition *position : shownPositions(*shown.view))
                     if (position->GetID() == id)
                         wanted.push_back(position);
             return wanted;
         }},
        {"a box whose branch continues on a sub-chart of its own, headed by its clone",
         [](CShownChartView &shown) {
             std::vector<XChPosition *> boxes = shownPositions(*shown.view);
             XChPosition *opening = nullptr;
             for (std::size_t at = 1; at < boxes.size() && !opening; ++at)
                 if (XChPosition::ChildrenOf(boxes[at]).size() >= 2)
                     opening = boxes[at];
             CPosition *box = CPosition::Of(opening);
             XPtr<XChSubChart> linked;
             {
                 CDoingScope step(shown.org.project.Get());
                 EXPECT_TRUE(box && box->CreateSubChart(&linked, true));
             }
             if (!linked)
                 return std::vector<XChPosition *>{};
             shown.view->Init(shown.org.subChart.Get());
             return std::vector<XChPosition *>{opening, boxes.front()};
         }},
    };
    for (const Case &c : cases) {
        CShownChartView shown(30, nullptr, true);
        ASSERT_TRUE(shown.org.built) << c.what;
        const std::vector<XChPosition *> wanted = c.prepare(shown);
        ASSERT_EQ(wanted.size(), 2u) << c.what;
        XChSubChart *showing = shown.view->GetXSubChart();
        // Each wanted id names a box in more than one chart.
        for (XChPosition *position : wanted)
            EXPECT_GE(boxesWithId(*shown.view, position->GetID()), 2) << c.what;

        applyPending(shown, wanted);
        EXPECT_EQ(shown.view->GetXSubChart(), showing) << c.what << ": the view stays";
        EXPECT_EQ(selectedPositions(*shown.view),
                  std::set<XChPosition *>(wanted.begin(), wanted.end()))
            << c.what;
        CZTBox *active = shown.view->GetSelection()->GetActiveBox();
        ASSERT_NE(active, nullptr) << c.what;
        EXPECT_TRUE(active->IsVisible()) << c.what;
    }
}

} // namespace kvx::test::ChartViewPredefinedSelectionTest
