// The chart view's selection commands: one notification per group of changes (the outermost
// scope closing), none for a view the host does not name active nor under a prohibitor;
// making elements active, unselecting, clearing, and selecting the boxes of positions.

#include "ChartViewTestSupport.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/tests/support/OrgDesign.h"
#include "Smorvale/Model/XIFHolder.h"
#include "Smorvale/Model/XVariant.h"
#include "TessarinEdit/View/NotifySelectionProhibitor.h"
#include "TessarinEdit/View/SelChanger.h"
#include "TessarinEdit/View/ZTViewFind.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::ChartViewSelectionCommandsTest {

/// A host that names one view active and counts the selection notices it is given.
class CRecordingHost final : public XChartApp, public XNotify
{
public:
    XLocaleInfo *getLocaleInfo() override { return nullptr; }
    XRichText *getRichText() override { return nullptr; }
    /// The backing of the program's new chart, which the designed organisation is made with.
    XBacking *getBacking() override { return COrgDesign::Host().getBacking(); }
    XNotify *getNotify() override { return this; }
    XChartApp *getApp() override { return this; }
    void NotifySelectionChanged(ISelectionChange *change, IChartView *view) override
    {
        ++notices;
        lastChange = change;
        lastView = static_cast<CZTView *>(view);
    }
    CZTView *GetActiveZTView() override { return active; }
    void EnableMainWindow(bool) override {}

    CZTView *active = nullptr;
    int notices = 0;
    ISelectionChange *lastChange = nullptr;
    CZTView *lastView = nullptr;
};

/// A generated organisation in the new chart's design (its boxes show their persons' fields) in
/// a project of the recording host, shown in a view.
struct CHostedView
{
    CRecordingHost host;
    XPtr<CProject> project = CProject::MakeProject(&host);
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZTView> view;

    explicit CHostedView(int boxes)
    {
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, boxes);
        generator->SetWithPersons(true);
        generator->SetDesign(COrgGenerator::EDesign::Default);
        if (generator->Build() != COrgGenerator::EBuild::Built)
            return;
        auto *chart =
            dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()));
        if (!chart || !chart->GetChartSubChart(&subChart))
            return;
        view = std::make_unique<CZTView>();
        view->resize(420, 320);
        view->show();
        view->SetFitOnNavigate(false);
        view->OnInitialUpdate();
        view->Init(subChart.Get());
        view->ClearSelection(false, false, false);
    }
    ~CHostedView()
    {
        view.reset();
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
    CHostedView(const CHostedView &) = delete;
    CHostedView &operator=(const CHostedView &) = delete;

    std::vector<CZTBox *> Boxes() const
    {
        CZTBoxList boxes;
        view->GetTessarin()->GetBoxList(&boxes, 0);
        return {boxes.begin(), boxes.end()};
    }
};

TEST(ChartViewSelectionCommands, NestedScopesNotifyOnceWhenTheOutermostCloses)
{
    CHostedView hosted(30);
    ASSERT_TRUE(hosted.view);
    CZTView &view = *hosted.view;
    hosted.host.active = &view;
    const std::vector<CZTBox *> list = hosted.Boxes();
    ASSERT_GE(list.size(), 3u);

    // One change alone: one notice, naming the view.
    view.SetActiveElement(list[0], true, true, true, false);
    EXPECT_EQ(hosted.host.notices, 1);
    EXPECT_EQ(hosted.host.lastView, &view);
    EXPECT_EQ(hosted.host.lastChange, static_cast<ISelectionChange *>(&view));

    // Several changes inside nested scopes: one notice when the outermost scope closes.
    hosted.host.notices = 0;
    {
        CZTSelChanger outer(&view, false);
        {
            CZTSelChanger inner(&view, false);
            view.SetActiveElement(list[1], false, true, true, false);
            view.SetActiveElement(list[2], false, true, true, false);
        }
        EXPECT_EQ(view.GetSelChangeDepth(), 1);
        view.ClearSelection(true, true, false);
        EXPECT_EQ(hosted.host.notices, 0);
    }
    EXPECT_EQ(hosted.host.notices, 1);
    EXPECT_EQ(view.GetSelChangeDepth(), 0);

    // A scope without action counts nothing; changes asked not to notify say nothing.
    hosted.host.notices = 0;
    {
        CZTSelChanger quiet(&view, true);
        EXPECT_EQ(view.GetSelChangeDepth(), 0);
    }
    view.SetActiveElement(list[0], true, false, true, false);
    EXPECT_EQ(hosted.host.notices, 0);
    // The depth never goes below 0.
    view.DecreaseSelChange();
    EXPECT_EQ(view.GetSelChangeDepth(), 0);
}

TEST(ChartViewSelectionCommands, NoNoticeForAnInactiveViewOrUnderAProhibitor)
{
    CHostedView hosted(20);
    ASSERT_TRUE(hosted.view);
    CZTView &view = *hosted.view;
    const std::vector<CZTBox *> list = hosted.Boxes();
    ASSERT_GE(list.size(), 2u);

    struct Case
    {
        const char *what;
        bool active;
        bool prohibited;
        int notices;
    };
    const Case cases[] = {
        {"the active view", true, false, 1},
        {"a view the host does not name", false, false, 0},
        {"under a prohibitor", true, true, 0},
    };
    for (const Case &c : cases) {
        hosted.host.active = c.active ? &view : nullptr;
        hosted.host.notices = 0;
        {
            std::unique_ptr<CNotifySelectionProhibitor> prohibitor;
            if (c.prohibited)
                prohibitor = std::make_unique<CNotifySelectionProhibitor>();
            view.SetActiveElement(list.front(), true, true, true, false);
            view.SetActiveElement(list.back(), true, true, true, false);
        }
        EXPECT_EQ(hosted.host.notices, 2 * c.notices) << c.what;
    }
}

TEST(ChartViewSelectionCommands, ActiveElementsUnselectingAndClearing)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CZTSelection &selection = *view.GetSelection();
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_GE(boxes.GetCount(), 3);
    const std::vector<CZTBox *> list(boxes.begin(), boxes.end());
    CZTBox *a = boxes.GetHead();
    CZTBox *b = list[1];
    CZTBox *c = list[2];

    view.SetActiveElement(a, true, false, true, false);
    view.SetActiveElement(b, false, false, true, false);
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(view.GetActiveBox(), b);
    EXPECT_EQ(view.GetHotBox(), b);
    EXPECT_TRUE(view.HasSelectedPositions());

    // Clearing the others leaves the new one alone.
    view.SetActiveElement(c, true, false, true, false);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_TRUE(selection.IsSelect(c));
    EXPECT_FALSE(selection.IsSelect(a));

    view.SetActiveElement(a, false, false, true, false);
    view.UnselectElement(a, false);
    EXPECT_FALSE(selection.IsSelect(a));
    EXPECT_FALSE(a->IsSelect());
    EXPECT_EQ(view.GetActiveBox(), c);

    // A group box (the root above the top boxes) never becomes active.
    CZTGroupBox *root = view.GetTessarin()->GetRootGroupBox();
    ASSERT_NE(root, nullptr);
    view.SetActiveElement(root, false, false, true, false);
    EXPECT_FALSE(selection.IsSelect(root));
    EXPECT_EQ(selection.GetCount(), 1);

    view.ClearSelection(false, true, false);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_FALSE(c->IsSelect());
    EXPECT_EQ(view.GetActiveBox(), nullptr);
}

TEST(ChartViewSelectionCommands, SelectingPositionsSelectsTheirBoxesAndShowsHiddenOnes)
{
    CShownChartView shown(40);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CZTSelection &selection = *view.GetSelection();
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_GE(boxes.GetCount(), 10);

    // One position: its box alone.
    CZTBox *last = boxes.GetTail();
    view.DoSelectPosition(last->GetRecord(), true, false);
    EXPECT_EQ(selection.GetCount(), 1);
    EXPECT_TRUE(selection.IsSelect(last));

    // A box with a subordinate collapsed: selecting the subordinate's position expands it.
    CZTBox *manager = nullptr;
    for (CZTBox *box : boxes)
        if (box->HasChilds() && box->GetParent() && box->GetParent()->AsBox()) {
            manager = box;
            break;
        }
    ASSERT_NE(manager, nullptr);
    CZTBoxList below;
    manager->GetBranchBoxes(&below, 0);
    ASSERT_GE(below.GetCount(), 2);
    XChPosition *report = std::vector<CZTBox *>(below.begin(), below.end())[1]->GetRecord();
    manager->SetCollapsed(true);
    view.Layout();
    ASSERT_TRUE(manager->IsCollapsed());

    CXPositionArray positions;
    positions.AddItem(report);
    positions.AddItem(boxes.GetHead()->GetRecord());
    view.DoSelectPosition(positions);
    CTessarin *chart = view.GetTessarin();
    auto *shownReport = dynamic_cast<CZTBox *>(chart->Finder().FindBox(report, 7));
    ASSERT_NE(shownReport, nullptr);
    EXPECT_TRUE(shownReport->IsVisible());
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_TRUE(selection.IsSelect(shownReport));
}

/// Whether the whole of `box` lies in the view's window.
bool wholeInWindow(CZTView &view, CZTBox *box)
{
    CDRect rect = box->GetDrawRect();
    view.ABStoDP(rect);
    const zt::platform::Rect client = view.GetClientRect();
    return rect.left >= client.left - 1 && rect.top >= client.top - 1 &&
           rect.right <= client.right + 1 && rect.bottom <= client.bottom + 1;
}

TEST(ChartViewSelectionCommands, SelectingSeveralPositionsShowsThemAll)
{
    CShownChartView shown(80);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    std::vector<CZTBox *> shownBoxes;
    for (CZTBox *box : boxes)
        if (box->GetRecord() && !box->IsIntermediate())
            shownBoxes.push_back(box);
    ASSERT_GE(shownBoxes.size(), 3u);
    // The first and the last box: the chart at 100 % does not show both in the window.
    CZTBox *first = shownBoxes.front();
    CZTBox *last = shownBoxes.back();
    view.Navigate(first, true);
    ASSERT_FALSE(wholeInWindow(view, first) && wholeInWindow(view, last));

    CXPositionArray positions;
    positions.AddItem(first->GetRecord());
    positions.AddItem(last->GetRecord());
    view.DoSelectPosition(positions);
    EXPECT_EQ(view.GetSelection()->GetCount(), 2);
    EXPECT_TRUE(wholeInWindow(view, first)) << "zoomed to show every selected box";
    EXPECT_TRUE(wholeInWindow(view, last));

    // One position: the view scrolls to its box at the zoom it has.
    const double zoom = view.GetZoomLevel();
    CXPositionArray one;
    one.AddItem(shownBoxes[shownBoxes.size() / 2]->GetRecord());
    view.DoSelectPosition(one);
    EXPECT_EQ(view.GetSelection()->GetCount(), 1);
    EXPECT_TRUE(wholeInWindow(view, shownBoxes[shownBoxes.size() / 2]));
    EXPECT_DOUBLE_EQ(view.GetZoomLevel(), zoom);
}

TEST(ChartViewSelectionCommands, APredefinedSelectionIsAppliedOnceAndRemoved)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    CZTBoxList boxes;
    view.GetTessarin()->GetBoxList(&boxes, 0);
    std::vector<XChPosition *> positions;
    for (CZTBox *box : boxes)
        if (box->GetRecord() && !box->IsIntermediate())
            positions.push_back(box->GetRecord());
    ASSERT_GE(positions.size(), 6u);
    XChPosition *a = positions[2];
    XChPosition *b = positions[5];
    IProjectParameters &parameters =
        ProjectOf(static_cast<XObj *>(shown.org.project.Get()))->Parameters();
    XVariant pending;
    // Two ids, a 0 that names nothing and an id of no position.
    pending.SetText(QString::number(a->GetID()) + QStringLiteral("; 0;") +
                    QString::number(b->GetID()) + QStringLiteral(";999999"));
    ASSERT_TRUE(parameters.SetParamValue(1273, -1, pending));
    view.ClearSelection(false, false, false);

    view.Finding().SelectPredefPositions();
    std::set<XChPosition *> selected;
    for (CZTElement *element : view.GetSelection()->GetSelectionList())
        if (auto *box = dynamic_cast<CZTBox *>(element))
            selected.insert(box->GetRecord());
    EXPECT_EQ(selected, (std::set<XChPosition *>{a, b}));
    XVariant left;
    EXPECT_FALSE(parameters.GetParamValue(1273, -1, left)) << "the pending text is removed";

    // Applied once: a second call changes nothing.
    view.ClearSelection(false, false, false);
    view.Finding().SelectPredefPositions();
    EXPECT_TRUE(view.GetSelection()->IsEmpty());
}

} // namespace kvx::test::ChartViewSelectionCommandsTest
