// The chart model's changes of a chart's settings on a generated organisation: the chart's
// current profile and directory, a sub-chart's page margins and the run of the chart's rules,
// each one step; what names no object of the chart's project is refused before a step opens.

#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "ModelGridSupport.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChIndex.h"

#include <gtest/gtest.h>

namespace kvx::test::ModelSettingsTest {

using namespace modelchanges;
using namespace modelgrid;

class ModelSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grid.org.built);
        chart = dynamic_cast<XChart *>(
            static_cast<XDataUnknown *>(grid.org.generator->Charts().front()));
        ASSERT_NE(chart, nullptr);
    }
    /// A new top-level object of `classId` (a profile, a directory), made as its dialog makes
    /// one, as a step of its own that the tests start after.
    XPtr<XObj> Make(int classId)
    {
        XPtr<XObj> made;
        grid.org.project->Creation().CreateTopLevel(classId, -1, &made);
        grid.org.project->ClearHistory(true, true);
        return made;
    }

    CModelTestApp app;
    CGridOrg grid{app};
    CStepListener listener{&app};
    XChart *chart = nullptr;
};

TEST_F(ModelSettings, TheCurrentProfileAndDirectoryAreSteps)
{
    struct Row
    {
        int classId;
        bool (CZTModel::*change)(XChart *, XObj *);
        const char *name;
    };
    const Row rows[] = {
        {ciProfile, &CZTModel::SetCurrentProfile, "Set current profile"},
        {ciIndex, &CZTModel::SetCurrentDirectory, "Set current directory"},
    };
    CModelTestApp otherApp;
    COrgModel other(otherApp, 10);
    ASSERT_TRUE(other.built);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A chart takes the first one made as its own; the second is the one to choose.
        XPtr<XObj> first = Make(row.classId);
        XPtr<XObj> holder = Make(row.classId);
        ASSERT_TRUE(first && holder);
        ExpectOneStepBackAndForth(grid.org, QString::fromLatin1(row.name), [&] {
            return (grid.org.Model().*row.change)(chart, holder.Get());
        });
        ExpectRefusedUntouched(grid.org, listener, [&] {
            return (grid.org.Model().*row.change)(nullptr, holder.Get());
        });
        ExpectRefusedUntouched(grid.org, listener,
                               [&] { return (grid.org.Model().*row.change)(chart, nullptr); });
        ExpectRefusedUntouched(grid.org, listener, [&] {
            return (grid.org.Model().*row.change)(chart, other.FirstSubChart().Get());
        });
    }
}

TEST_F(ModelSettings, ASubChartsPageMarginsAreOneStep)
{
    CTessarin &shown = grid.Chart();
    grid.org.project->ClearHistory(true, true);
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change properties"), [&] {
        return grid.org.Model().SetSubChartMargins(&shown, 0.5, 0.25, 0.75, 1.0, nullptr);
    });
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::mPageMargins);
    ASSERT_TRUE(grid.org.FirstSubChart()->AsDataUnknown()->GetProp(&page, false));
    EXPECT_EQ(page.m_pageMargins, (std::array<double, 4>{0.5, 0.25, 0.75, 1.0}));
    ExpectRefusedUntouched(grid.org, listener, [&] {
        return grid.org.Model().SetSubChartMargins(nullptr, 0.5, 0.25, 0.75, 1.0, nullptr);
    });
    ExpectRefusedUntouched(grid.org, listener, [&] {
        return grid.org.Model().SetSubTitleWidth(&shown, 2.0, nullptr); // no title
    });
}

TEST_F(ModelSettings, ADirectoryColumnsWidthIsOneStep)
{
    XPtr<XObj> made = Make(ciIndex);
    auto *directory = dynamic_cast<XChIndex *>(made.Get());
    ASSERT_NE(directory, nullptr);
    XPtr<XChIndexItem> column;
    {
        CDoingScope step(grid.org.project); // the directory dialog adds its column
        const int surname =
            int(grid.org.generator->Fields().Fields()[COrgFields::surnameField]->GetId());
        ASSERT_TRUE(directory->AddField(&column, surname, nullptr));
    }
    grid.org.project->ClearHistory(true, true);
    ASSERT_TRUE(column);
    ExpectOneStepBackAndForth(grid.org, QStringLiteral("Change column width"), [&] {
        return grid.org.Model().SetColumnWidth(column.Get(), 144, nullptr);
    });
    XPropAuto<CIndexItemStyleProp> width(CIndexItemStyle::mColumnWidth);
    ASSERT_TRUE(column->AsDataUnknown()->GetProp(&width, false));
    EXPECT_EQ(width.m_columnWidth, 144);
    ExpectRefusedUntouched(grid.org, listener,
                           [&] { return grid.org.Model().SetColumnWidth(nullptr, 144, nullptr); });
}

TEST_F(ModelSettings, TheChartRulesRunAsAStep)
{
    EXPECT_TRUE(grid.org.Model().ApplyChartRules(chart));
    EXPECT_EQ(grid.org.project->GetStepDepth(), 0);
    EXPECT_FALSE(grid.org.Model().ApplyChartRules(nullptr));
}

} // namespace kvx::test::ModelSettingsTest
