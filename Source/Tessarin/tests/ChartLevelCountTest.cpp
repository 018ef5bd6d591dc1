// The layout's count of the tree by level (the deepest visible level, the largest branch and
// the childless boxes per level) and its answers whether the chart has free-form and
// multi-record boxes, which a run after a value edit takes again from the run before it, are
// after every step those of a chart made afresh: after a value that resizes a box (kept), a
// shadow given to a box (a new styles epoch over the same tree: the count taken again without
// a walk), a subordinate added below a leaf, a box made free-form and a branch collapsed
// (found again), each step's record followed as the chart's owner follows it.

#include "BoxSizingSupport.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "FieldEditSupport.h"
#include "Smorvale/Model/XProject.h"
#include "Tessarin/Elements/ChartLevelTables.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Views/ChartRecords.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kvx::test::ChartLevelCountTest {

using namespace boxsizing;
using namespace fieldedits;

/// The chart's level count (the visible levels, then both tables' entries for every level)
/// and whether it has free-form and multi-record boxes.
std::vector<int> levelCount(CTessarin &chart)
{
    const CChartLevelTables &tables = chart.Outline().LevelTables();
    std::vector<int> out{chart.Flags().HasFreeFormBoxes(), chart.Flags().HasMRBBoxes(),
                         tables.GetVisibleLevels(), tables.GetLength()};
    for (int level = 1; level <= tables.GetLength(); ++level) {
        out.push_back(tables.GetMaxContoures(level));
        out.push_back(tables.GetContourWithoutChilds(level));
    }
    return out;
}

std::vector<int> freshLevelCount(CSizedOrganisation &sized)
{
    CTessarin fresh(sized.org.subChart.Get());
    fresh.Init();
    return levelCount(fresh);
}

struct SLevelEdit
{
    const char *what;
    /// Whether the count or the answers are others after the step.
    bool countChanges;
    /// Whether the run counted the tree by walking it: a run of a new styles epoch over the
    /// tree counted last (the outline's records numbered as then), whose first walk found
    /// the same boxes collapsed, takes that count.
    bool walked;
};

TEST(ChartLevelCount, TheCountAndTheBoxKindsAfterEachStepAreAFreshChartsOnes)
{
    CSizedOrganisation sized(160);
    ASSERT_TRUE(sized.ready);
    ASSERT_TRUE(sized.Apply(mixedOptions));
    CProject &project = *sized.org.project;
    CTessarin chart(sized.org.subChart.Get());
    chart.Init();
    ASSERT_EQ(levelCount(chart), freshLevelCount(sized));

    // A leaf and a manager of the organisation, well below its top.
    const SLeafAndManager found = leafAndManagerOf(sized, chart);
    CPosition *leaf = found.leaf;
    CPosition *manager = found.manager;
    ASSERT_TRUE(leaf && manager);
    CFieldDef *surname = sized.org.generator->Fields().Fields()[COrgFields::surnameField];

    const std::vector<std::pair<SLevelEdit, std::function<void()>>> edits = {
        {{"a value that resizes a box", false, false},
         [&] {
             XVariant value;
             value.SetText(QStringLiteral("Featherstonehaugh-Cholmondeley"));
             CFieldVal *held = box_field_value::ValueOf(leaf, surname);
             ASSERT_NE(held, nullptr);
             ASSERT_EQ(project.ExecuteCommand(XCommand::ForVariant(held, value)), 0);
         }},
        {{"a shadow given to a box", false, false},
         [&] {
             XPropAuto<CBoxShadowProp> shadow(CShadowStyle::AllMembers);
             shadow.m_style = ssDrop;
             shadow.m_offsetX = shadow.m_offsetY = 0.1;
             ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &shadow)), 0);
         }},
        {{"a subordinate added below a leaf", true, true},
         [&] {
             CHierarchyEdit edit(*sized.org.generator->Hierarchy());
             XPtr<CPosition> added;
             edit.AddSubordinate(&added, leaf, -1);
             ASSERT_TRUE(added);
         }},
        {{"a box made free-form", true, true},
         [&] {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mFreeForm);
             layout.m_options = poFreeForm;
             ASSERT_EQ(project.ExecuteCommand(XCommand(leaf, &layout)), 0);
         }},
        {{"a branch collapsed", true, true},
         [&] {
             XPropAuto<CPosLayoutProp> layout(CPosLayout::mCollapsed);
             layout.m_options = poCollapsed;
             ASSERT_EQ(project.ExecuteCommand(XCommand(manager, &layout)), 0);
         }},
    };
    for (const auto &[edit, apply] : edits) {
        const std::vector<int> before = levelCount(chart);
        const std::uint64_t walks = chart.Outline().LevelTables().CountWalks();
        project.OpenStep(0, 0, true);
        apply();
        XUpdator *record = project.FinishStep();
        ASSERT_NE(record, nullptr) << edit.what;
        {
            CViewUpdateInfo update(&chart, record);
            ASSERT_TRUE(update.IsNeedReconstruction()) << edit.what;
            chart.Reconstruct(update);
        }
        record->Reset();
        EXPECT_EQ(levelCount(chart) != before, edit.countChanges) << edit.what;
        EXPECT_EQ(chart.Outline().LevelTables().CountWalks() != walks, edit.walked) << edit.what;
        EXPECT_EQ(levelCount(chart), freshLevelCount(sized)) << edit.what;
    }
}

} // namespace kvx::test::ChartLevelCountTest
