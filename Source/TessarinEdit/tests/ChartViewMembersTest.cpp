// What a chart view keeps for its host and its panels, and its own small edits: the rebuild
// hook, the scope that silences selection notices, the view mode a new chart resets, the
// marked field let go with the view's data, the panels' flags, the model objects behind the
// selection, a box brought into sight and a field's eliminated symbols.

#include "ChartViewTestSupport.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XBoxLayouts.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XCommand.h"
#include "Tessarin/BoxContent/ZTBoxLayoutInfo.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Views/ChartRecords.h"
#include "Tessarin/tests/BoxContentLayouts.h"
#include "TessarinEdit/View/NotifySelectionProhibitor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::ChartViewMembersTest {

class CRecordingView final : public CZTView
{
public:
    void SaveCurrentPosition(CViewUpdateInfo &info) override
    {
        calls.push_back("save position");
        CZTView::SaveCurrentPosition(info);
    }
    void OnBeforeRebuild() override { calls.push_back("before rebuild"); }
    std::vector<std::string> calls;
};

std::vector<CZTBox *> boxesOf(CZTView &view)
{
    CZTBoxList list;
    view.GetTessarin()->GetBoxList(&list, 0);
    return {list.begin(), list.end()};
}

/// The model field of the surname of the `n`th box made, as the box's record holds it.
XPtr<XChField> surnameOf(CShownChartView &shown, std::size_t n)
{
    const int id = shown.org.generator->Fields().Fields()[COrgFields::surnameField]->GetId();
    XPtr<XObj> found;
    if (!shown.org.generator->Boxes()[n]->FindField(id, &found))
        return {};
    return XPtr<XChField>(found.Get());
}

TEST(ChartViewMembers, TheRebuildHookRunsOnceThePositionIsNoted)
{
    auto made = std::make_unique<CRecordingView>();
    CRecordingView *view = made.get();
    CShownChartView shown(10, std::move(made));
    ASSERT_TRUE(shown.org.built);
    CViewUpdateInfo info;
    info.m_initKind = 0xFF;
    view->PreReconstruct(info);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"save position", "before rebuild"}));
    view->GetTessarin()->Reconstruct(info);
    view->PostReconstruct(info);
}

TEST(ChartViewMembers, SelectionNoticesAreSilencedWhileAScopeLives)
{
    EXPECT_FALSE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
    {
        CNotifySelectionProhibitor outer;
        EXPECT_TRUE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
        {
            CNotifySelectionProhibitor inner;
            EXPECT_TRUE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
        }
        EXPECT_TRUE(CNotifySelectionProhibitor::IsNotifySelectionProhibited()) << "still nested";
    }
    EXPECT_FALSE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
}

TEST(ChartViewMembers, ANewChartResetsTheViewModeAndLettingGoReleasesTheMarkedField)
{
    CShownChartView shown(10, nullptr, true);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal);
    view.SetViewMode(CZTView::vmMultiRecordInner);
    view.Init(shown.org.subChart.Get());
    EXPECT_EQ(view.GetViewMode(), CZTView::vmNormal);

    // The marked field is held counted and let go with the view's data.
    XPtr<XChField> held = surnameOf(shown, 3);
    ASSERT_TRUE(held);
    XChField *modelField = held.Get();
    view.SetMarkedField(modelField);
    EXPECT_EQ(view.GetMarkedField(), modelField);
    view.releaseAllData();
    EXPECT_EQ(view.GetMarkedField(), nullptr);
}

TEST(ChartViewMembers, ThePanelsReadTheModelBehindTheViewAndKeepTheirFlags)
{
    CShownChartView shown(10);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    ISelectionChange &change = view;
    EXPECT_EQ(change.getXChart(), view.GetXChart());
    EXPECT_NE(change.getXChart(), nullptr);
    EXPECT_EQ(change.getXSubchart(), shown.org.subChart.Get());
    EXPECT_EQ(change.getZtSelection(), view.GetSelection());
    EXPECT_EQ(change.getXProject(), static_cast<XProject *>(shown.org.project.Get()));
    XPtr<XChHierarchy> hierarchy;
    view.GetXChart()->GetHierarchy(&hierarchy);
    ASSERT_TRUE(hierarchy);
    EXPECT_EQ(change.getXHierarchy(), hierarchy.Get());
    XPtr<XChScenario> scenario;
    hierarchy->GetScenario(&scenario);
    EXPECT_EQ(change.getXScenario(), scenario.Get());
    EXPECT_NE(change.getXScenario(), nullptr);

    // A view without a chart answers none.
    CZTView empty;
    EXPECT_EQ(static_cast<ISelectionChange &>(empty).getXHierarchy(), nullptr);
    EXPECT_EQ(static_cast<ISelectionChange &>(empty).getXScenario(), nullptr);

    std::map<int, bool> *flags = nullptr;
    view.getTreeData(flags);
    ASSERT_NE(flags, nullptr);
    (*flags)[7] = true;
    std::map<int, bool> *again = nullptr;
    view.getTreeData(again);
    EXPECT_EQ(again, flags);
    EXPECT_TRUE(again->at(7));
}

TEST(ChartViewMembers, ABoxIsBroughtIntoSightByExpandingTheBoxesAboveIt)
{
    CShownChartView shown(30);
    ASSERT_TRUE(shown.org.built);
    CZTView &view = *shown.view;
    // A box two levels down: its manager and that one's manager collapsed.
    CZTBox *deep = nullptr;
    for (CZTBox *box : boxesOf(view)) {
        CZTGroupBox *up = box->GetParentBox(true);
        if (up && up->AsBox() && up->GetParentBox(true) && up->GetParentBox(true)->AsBox()) {
            deep = box;
            break;
        }
    }
    ASSERT_NE(deep, nullptr);
    CZTBox *manager = deep->GetParentBox(true)->AsBox();
    CZTBox *top = manager->GetParentBox(true)->AsBox();
    manager->SetCollapsed(true);
    top->SetCollapsed(true);
    ASSERT_TRUE(manager->IsCollapsed());
    ASSERT_FALSE(deep->IsVisible());

    view.SetBoxVisible(deep);
    EXPECT_FALSE(manager->IsCollapsed());
    EXPECT_FALSE(top->IsCollapsed());
    EXPECT_TRUE(deep->IsVisible());
    EXPECT_EQ(view.GetTessarin()->Finder().Find(deep->GetXObj(), true), deep)
        << "laid out, not rebuilt";
}

TEST(ChartViewMembers, AFieldsEliminatedSymbolsAreSetAndItsBoxRepainted)
{
    CGeneratedChart org(6, COrgGenerator::EShape::Organisation, true,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    // Every box shows the surname, as a user's box layout command gives it.
    boxcontent::CContentLayout layout(org.project.Get());
    ASSERT_TRUE(layout.root);
    layout.SetGrid(1, 1);
    const int surname =
        static_cast<int>(org.generator->Fields().Fields()[COrgFields::surnameField]->GetId());
    ASSERT_NE(layout.PlaceField(0, 0, surname), nullptr);
    for (CPosition *position : org.generator->Boxes()) {
        XPropAuto<CL6PosStyleProp> shown(CL6PosStyle::mBoxLayout);
        shown.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout.root.Get());
        ASSERT_EQ(org.project->ExecuteCommand(XCommand(position, &shown)), 0);
    }
    CZTView view;
    view.resize(420, 320);
    view.show();
    view.OnInitialUpdate();
    view.Init(org.subChart.Get());
    ASSERT_NE(view.GetTessarin(), nullptr);
    CZTField *field = nullptr;
    for (CZTBox *box : boxesOf(view)) {
        if (!box->GetBoxLayoutInfo())
            continue;
        for (CZTBoxElement *element : box->GetBoxLayoutInfo()->GetElementList())
            if (element->GetType() == zteField && !field)
                field = static_cast<CZTField *>(element);
    }
    ASSERT_NE(field, nullptr) << "the boxes show their surnames";
    view.Invalidate(true);
    view.UpdateWindowOffscreen();
    ASSERT_FALSE(view.HasUpdateRegion());

    view.SetEliminateSymbols(field, 2, 3);
    int first = -1, second = -1;
    ASSERT_TRUE(field->GetEliminateSymbols(first, second));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 3);
    EXPECT_TRUE(view.HasUpdateRegion()) << "the box waits to be repainted";
    // Without a field nothing happens.
    view.UpdateWindowOffscreen();
    view.SetEliminateSymbols(nullptr, 1, 1);
    EXPECT_FALSE(view.HasUpdateRegion());
}

} // namespace kvx::test::ChartViewMembersTest
