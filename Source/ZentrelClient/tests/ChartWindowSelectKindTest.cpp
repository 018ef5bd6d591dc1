// The chart window's Highlight and Select commands: which of them are enabled on a chart as
// the user changes it (a box clicked, an auxiliary line drawn, a floating object anchored to a
// box, a branch selected, the master page shown), and what they select.

#include "ChartOpsTestSupport.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/SubCharts/SubChartSupport.h"
#include "EditingToolsSupport.h"
#include "TessarinEdit/View/ZTViewZoomCommands.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "ZentrelClient/View/ZentrelViewSelectKind.h"

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ChartWindowSelectKindTest {

class ChartWindowSelectKind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(org.built);
        subChart = org.FirstSubChart();
        view = openToolView(org.Model(), subChart.Get());
        ASSERT_NE(view->GetTessarin(), nullptr);
    }
    /// The commands of the table enabled now.
    std::set<unsigned> Enabled()
    {
        std::set<unsigned> on;
        for (const CZentrelViewSelectKind::SCommand &command : CZentrelViewSelectKind::Commands())
            if (viewCommandState(*view, command.id).m_bEnabled)
                on.insert(command.id);
        return on;
    }
    void Click(CPosition *box)
    {
        const QPoint at = boxCentre(*view, box);
        sendMouse(*view, QEvent::MouseButtonPress, at);
        sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    std::size_t Selected() { return std::size_t(view->GetSelection()->GetCount()); }

    CModelTestApp app;
    CDesignedOrg org{app, 40};
    XPtr<XChSubChart> subChart;
    std::unique_ptr<CZentrelView> view;
};

using namespace nmCommand;

TEST_F(ChartWindowSelectKind, EachCommandIsEnabledWhereTheChartHoldsWhatItSelects)
{
    // Always there outside the master page: the box kinds and the connecting lines (this
    // organisation's lines include hidden segments).
    const std::set<unsigned> plain = {
        kSelectAllAssistants,      kSelectAllCoManagers,     kSelectAllManagers,
        kSelectAllNonManagers,     kSelectMultiRecordBoxes,  kSelectSingleRecordBoxes,
        kSelectAllConnectingLines, kSelectAllHiddenLines,    kSelectLowestLevel,
        kSelectEmployers,
    };
    const auto with = [&plain](std::initializer_list<unsigned> more) {
        std::set<unsigned> set = plain;
        set.insert(more);
        return set;
    };
    // The boxes in the window, the whole chart fitted into it.
    view->OnZoomBox(-1);
    std::vector<CPosition *> shown;
    for (CPosition *box : org.generator->Boxes())
        if (view->viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(*view, box)))
            shown.push_back(box);
    ASSERT_GE(shown.size(), 3u);
    CPosition *first = shown[2];
    shown.erase(shown.begin() + 2);
    view->ClearSelection(true, true, false);
    EXPECT_EQ(Enabled(), plain) << "no box active, no line, label, hidden or anchored object";

    Click(first);
    ASSERT_EQ(Selected(), 1u);
    EXPECT_EQ(Enabled(), with({kSelectDirectReports, kSelectBranch, kSelectPeers,
                               kSelectSimilarFormatting}));
    std::set<unsigned> set;

    // An auxiliary line between two boxes, and a floating box anchored to another box.
    CZTModel &model = org.Model();
    ASSERT_TRUE(model.InsertAuxLine(nullptr, view->GetTessarin(),
                                    CControllerChart::FindBox(view.get(), shown[0]),
                                    CControllerChart::FindBox(view.get(), shown[1]), 3, 2,
                                    nullptr));
    XObj *drawing = NewFloatingBox(model, subChart.Get(), {1, 1, 2, 2});
    ASSERT_NE(drawing, nullptr);
    CZTFreeObj *object = view->GetTessarin()->Finder().FindFreeObj(
        drawing->AsDataUnknown()->AsDrawing());
    ASSERT_NE(object, nullptr);
    CZTGroupBox *other = CControllerChart::FindBox(view.get(), shown[1]);
    ASSERT_TRUE(model.SetObjectBinding(view->GetTessarin(), object, other, CDrawing::bindBox, 2,
                                       0));
    // The change rebuilt the chart's floating objects.
    object = view->GetTessarin()->Finder().FindFreeObj(drawing->AsDataUnknown()->AsDrawing());
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsAnchorToPosition());
    Click(first);
    // The floating box is a shape, anchored: the shape and anchor commands join.
    const std::initializer_list<unsigned> drawn = {kSelectAuxiliaryLines, kSelectChartAuxLines,
                                                   kSelectShapes, kSelectPositionsWithAnchored,
                                                   kSelectFreeFloatingObjects};
    set = with(drawn);
    set.insert({kSelectDirectReports, kSelectBranch, kSelectPeers, kSelectSimilarFormatting});
    EXPECT_EQ(Enabled(), set) << "the object is anchored to another box than the active one";
    Click(shown[1]);
    set.insert(kSelectAnchoredObjects);
    EXPECT_EQ(Enabled(), set);
    // With no box active any visible anchored object counts.
    view->ClearSelection(true, true, false);
    set = with(drawn);
    set.insert(kSelectAnchoredObjects);
    EXPECT_EQ(Enabled(), set);

    // Select Branch selects the branch: Peers goes grey with more than one element selected.
    Click(first);
    ASSERT_TRUE(runViewCommand(*view, kSelectBranch));
    EXPECT_GT(Selected(), 1u);
    EXPECT_FALSE(Enabled().count(kSelectPeers));
    EXPECT_TRUE(Enabled().count(kSelectBranch));

    // On the master page the box commands go grey, the chart's floating objects count no more
    // (the master page holds none); the auxiliary lines of Highlight stay.
    org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
    ASSERT_TRUE(view->GetMasterPageMode());
    EXPECT_EQ(Enabled(), std::set<unsigned>{kSelectAuxiliaryLines});
}

TEST_F(ChartWindowSelectKind, EachFloatingKindIsOfferedOnceTheChartHoldsOneAndSelectsItAlone)
{
    CZTModel &model = org.Model();
    const auto drawn = [&](int kind, const CDRect &rect) -> CZTFreeObj * {
        XPropAuto<CDrawingStyleProp> style(CDrawingStyle::mKind | CDrawingStyle::mTop |
                                           CDrawingStyle::mLeft | CDrawingStyle::mRight |
                                           CDrawingStyle::mBottom);
        style.m_kind = kind;
        style.m_rect = rect;
        CXPropList defaults;
        defaults.AddTail(&style);
        if (!model.InsertFloatingObject(&defaults, subChart.Get(), nullptr, 0))
            return nullptr;
        auto *made = static_cast<XObj *>(model.GetLastFloatingObject());
        QApplication::processEvents();
        return made ? view->GetTessarin()->Finder().FindFreeObj(made->AsDataUnknown()->AsDrawing())
                    : nullptr;
    };
    const std::set<unsigned> floating = {kSelectShapes, kSelectFreeImages, kSelectBackgroundLines,
                                         kSelectPositionsWithAnchored};
    const auto offered = [&] {
        std::set<unsigned> on;
        for (unsigned id : Enabled())
            if (floating.count(id))
                on.insert(id);
        return on;
    };
    ASSERT_EQ(offered(), std::set<unsigned>{}) << "the chart has no floating object yet";
    struct Row
    {
        const char *what;
        int kind;
        unsigned command;
    };
    const Row rows[] = {
        {"a picture", CDrawing::typePicture, kSelectFreeImages},
        {"a line", CDrawing::typeLine, kSelectBackgroundLines},
        {"a shape", CDrawing::typeBox, kSelectShapes},
    };
    std::set<unsigned> expected;
    double left = 0.2;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        CZTFreeObj *object = drawn(row.kind, {left, 0.2, left + 0.5, 0.6});
        left += 0.7;
        ASSERT_NE(object, nullptr);
        expected.insert(row.command);
        EXPECT_EQ(offered(), expected);
        view->ClearSelection(true, true, false);
        ASSERT_TRUE(runViewCommand(*view, row.command));
        ASSERT_EQ(Selected(), 1u) << "of each kind the chart holds one";
        EXPECT_TRUE(view->GetSelection()->IsSelect(object));
    }

    // All Free Floating Objects: the three together.
    view->ClearSelection(true, true, false);
    ASSERT_TRUE(runViewCommand(*view, kSelectFreeFloatingObjects));
    EXPECT_EQ(Selected(), 3u);

    // The shape anchored to a box: Positions with Anchored Objects selects that box.
    view->OnZoomBox(-1);
    CPosition *box = org.generator->Boxes()[3];
    CZTGroupBox *target = CControllerChart::FindBox(view.get(), box);
    ASSERT_NE(target, nullptr);
    CZTFreeObj *shape = nullptr;
    for (CZTFreeObj *object : view->GetTessarin()->Items().GetFreeObjList())
        if (object && dynamic_cast<CZTFreeObjBox *>(object) && !object->IsPicture())
            shape = object;
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(model.SetObjectBinding(view->GetTessarin(), shape, target, CDrawing::bindBox, 2,
                                       0));
    QApplication::processEvents();
    view->ClearSelection(true, true, false);
    expected.insert(kSelectPositionsWithAnchored);
    EXPECT_EQ(offered(), expected);
    ASSERT_TRUE(runViewCommand(*view, kSelectPositionsWithAnchored));
    ASSERT_EQ(Selected(), 1u);
    EXPECT_TRUE(view->GetSelection()->IsSelect(CControllerChart::FindBox(view.get(), box)));

    // Employers: boxes only, each of them a position's.
    ASSERT_TRUE(runViewCommand(*view, kSelectEmployers));
    EXPECT_GT(Selected(), 1u);
    for (CZTElement *element : view->GetSelection()->GetSelectionList()) {
        auto *selectedBox = dynamic_cast<CZTBox *>(element);
        ASSERT_NE(selectedBox, nullptr);
        EXPECT_TRUE(selectedBox->IsHitPosition());
    }

    // On the master page the chart's floating objects do not count: its own (none) do.
    org.project->Creation().SetDocumentMode(sub_chart_support::designMode);
    ASSERT_TRUE(view->GetMasterPageMode());
    EXPECT_EQ(offered(), std::set<unsigned>{});
    EXPECT_FALSE(Enabled().count(kSelectEmployers));
}

TEST_F(ChartWindowSelectKind, SimilarFormattingIsOfferedForOneShownBoxAndSelectsItsLikes)
{
    view->OnZoomBox(-1);
    std::vector<CPosition *> shown;
    for (CPosition *box : org.generator->Boxes())
        if (view->viewport()->rect().adjusted(10, 10, -10, -10).contains(boxCentre(*view, box)))
            shown.push_back(box);
    ASSERT_GE(shown.size(), 3u);
    const auto offered = [this] {
        return viewCommandState(*view, kSelectSimilarFormatting).m_bEnabled;
    };
    view->ClearSelection(true, true, false);
    EXPECT_FALSE(offered()) << "nothing selected";

    // One box clicked: its likes are selected, the box among them.
    Click(shown[1]);
    ASSERT_EQ(Selected(), 1u);
    EXPECT_TRUE(offered());
    CZTGroupBox *clicked = CControllerChart::FindBox(view.get(), shown[1]);
    ASSERT_TRUE(runViewCommand(*view, kSelectSimilarFormatting));
    EXPECT_GT(Selected(), 1u) << "the designed chart draws its boxes alike";
    EXPECT_TRUE(view->GetSelection()->IsSelect(clicked));
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        EXPECT_NE(dynamic_cast<CZTBox *>(element), nullptr) << "boxes only";
    EXPECT_FALSE(offered()) << "more than one element selected";

    // A floating box alone is offered too.
    XObj *drawing = NewFloatingBox(org.Model(), subChart.Get(), {1, 1, 2, 2});
    ASSERT_NE(drawing, nullptr);
    QApplication::processEvents();
    CZTFreeObj *object =
        view->GetTessarin()->Finder().FindFreeObj(drawing->AsDataUnknown()->AsDrawing());
    ASSERT_NE(object, nullptr);
    view->ClearSelection(true, true, false);
    view->SetActiveElement(object, true, false, true, false);
    ASSERT_EQ(Selected(), 1u);
    EXPECT_TRUE(offered()) << "a floating box";

    // A hidden box cannot be hidden again: not offered.
    Click(shown[2]);
    ASSERT_TRUE(runViewCommand(*view, kHideBoxes));
    QApplication::processEvents();
    CZTGroupBox *hidden = CControllerChart::FindBox(view.get(), shown[2]);
    ASSERT_NE(hidden, nullptr);
    view->ClearSelection(true, true, false);
    view->SetActiveElement(hidden->AsBox(), true, false, true, false);
    ASSERT_EQ(Selected(), 1u);
    auto *content = dynamic_cast<CZTContentBox *>(hidden->AsBox());
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->IsHiddenBox());
    EXPECT_FALSE(offered()) << "a hidden box";

    // Another tool than the select tool.
    Click(shown[1]);
    ASSERT_TRUE(offered());
    ASSERT_TRUE(runViewCommand(*view, kAddSubordinate));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_SUBORDINATE);
    EXPECT_FALSE(offered()) << "the new-subordinate tool";
}

TEST_F(ChartWindowSelectKind, ACommandFromAnotherToolSelectsWithTheSelectToolBack)
{
    ASSERT_TRUE(runViewCommand(*view, kAddSubordinate));
    QApplication::processEvents();
    ASSERT_EQ(view->GetCurrentTool(), CT_NEW_SUBORDINATE);
    ASSERT_TRUE(runViewCommand(*view, kSelectAllManagers));
    EXPECT_EQ(view->GetCurrentTool(), CT_SELECT);
    // The managers of the organisation: every box with a report.
    std::size_t managers = 0;
    for (CPosition *box : org.generator->Boxes())
        managers += ChildrenOf(box).empty() ? 0 : 1;
    EXPECT_EQ(Selected(), managers);
    EXPECT_GT(managers, 1u);
}

} // namespace kvx::test::ChartWindowSelectKindTest
