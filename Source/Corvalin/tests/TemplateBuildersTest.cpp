// The branch-template builder over generated organisations: levels kept without displacement,
// the preview and the room the host gives it, and the starter chart and sample tree a new
// project takes. Box-design and design templates are TemplateDesignBuildersTest's, saving
// through the entry point TemplateSavingTest's.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Templates/BranchTemplateBuilder.h"
#include "Corvalin/Templates/StarterChartBuilder.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "TemplateBuildersFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kvx::test::TemplateBuildersTest {

using namespace chart_file;
using namespace TemplateBuildersFixture;

int easyDesignCount(CProject &project, int propertyId)
{
    int count = 0;
    XPtr<XIterator> designs;
    project.GetEasyDesigns(&designs);
    XPtr<XObj> item;
    while (designs && designs->Next(item)) {
        auto *design = dynamic_cast<XChEasyDesign *>(item.Get());
        if (design && (std::uint32_t(design->GetId()) >> 16) == std::uint32_t(propertyId))
            ++count;
    }
    return count;
}

TEST_F(TemplateBuilders, ABranchTemplateKeepsLevelsWithoutDisplacementAndAPreview)
{
    XPtr<XProject> made;
    {
        CBranchTemplateBuilder builder(&host.app);
        ASSERT_EQ(builder.Build(&made, box(1)), 0);
        XPtr<XProject> again;
        EXPECT_EQ(builder.Build(&again, box(1)), -3) << "the builder gave its project away";
        EXPECT_FALSE(again);
        EXPECT_EQ(builder.Build(nullptr, box(1)), -3);
    }
    CProject *branch = own(made);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->VersionInfo().FileType(), 30);
    EXPECT_EQ(branch->VersionInfo().TemplateType(), 2);
    for (int id : {xpLineStyle, xpLineShadow, xpBranchLayout, xpSpacingStyle}) {
        SCOPED_TRACE(id);
        XPtr<XChEasyDesign> design;
        for (int level : {-1, 0, 1, 2})
            EXPECT_TRUE(branch->GetEasyDesign(CBranchTemplateBuilder::KeyOf(id, level), &design))
                << level;
        EXPECT_FALSE(branch->GetEasyDesign(CBranchTemplateBuilder::KeyOf(id, 16), &design));
        EXPECT_LE(easyDesignCount(*branch, id), 16);
    }
    XPtr<XChEasyDesign> layoutDesign;
    ASSERT_TRUE(
        branch->GetEasyDesign(CBranchTemplateBuilder::KeyOf(xpBranchLayout, -1), &layoutDesign));
    XPropAuto<CBranchLayoutProp> layout(0);
    layoutDesign->AsDataUnknown()->GetProp(&layout, false);
    EXPECT_EQ(layout.m_displacement.x, 0.0);
    EXPECT_EQ(layout.m_displacement.y, 0.0);
    // The host drew the starter chart: asked with 0 x 0, it got 176 x 176 in 0x7FFF bytes.
    ASSERT_FALSE(host.backing.previews.empty());
    EXPECT_EQ(host.backing.previews.back().width, 176);
    EXPECT_EQ(host.backing.previews.back().height, 176);
    EXPECT_EQ(host.backing.previews.back().length, 0x7FFF);
    EXPECT_FALSE(branch->FileInfo().PreviewPicture().IsEmpty());
    branch->ClearHistory(true, true);
}

/// The spacing of the box-level design of `level` of `chart`, its top gap; -1 for none.
double levelTopGap(XChart *chart, int level)
{
    XPtr<XChBoxDesign> levelDesign;
    auto *design = chart->GetBoxDesign(level, &levelDesign)
                       ? dynamic_cast<CBoxDesign *>(levelDesign.Get())
                       : nullptr;
    XPtr<CDesignList> list = design ? design->EnsureList(-1) : XPtr<CDesignList>();
    XPtr<CDesignItem> item = list ? list->EnsureItem(xpSpacingStyle) : XPtr<CDesignItem>();
    XPtr<XProperty> look;
    if (!item || !MakeItemProperty(static_cast<XObject *>(item.Get()), &look))
        return -1;
    auto *spacing = dynamic_cast<CSpacingStyle *>(look.Get());
    return spacing ? spacing->m_top : -1;
}

TEST_F(TemplateBuilders, TheStarterChartTakesLevelsUpToTheHighestStoredFromTheLowest)
{
    // A branch template holding spacing for levels 1 and 2 only.
    XPtr<XProject> branch = templates::NewTemplateProject(&host.app, 2);
    CProject *stored = own(branch);
    ASSERT_NE(stored, nullptr);
    for (const auto &[level, top] : {std::pair{1, 0.11}, std::pair{2, 0.22}}) {
        XPtr<CDataUnknown> design;
        ASSERT_NE(
            stored->Creation().NewEasyDesign(&design, xpSpacingStyle,
                                             CBranchTemplateBuilder::KeyOf(xpSpacingStyle, level)),
            -1);
        XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::AllMembers);
        spacing.m_top = top;
        ASSERT_EQ(
            templates::ExecuteProperty(stored, static_cast<XObject *>(design.Get()), &spacing), 0);
    }
    XPtr<CProject> target = emptyProject(host);
    XPtr<XChSubChart> subChart;
    templates::StarterChartBuilder(branch.Get()).BuildStarterChart(target.Get(), &subChart);
    ASSERT_TRUE(subChart);
    XPtr<XChart> chart = templates::ChartOf(subChart.Get());
    ASSERT_TRUE(chart);
    // Levels below the lowest stored take the lowest's value; the highest stored is the end.
    EXPECT_DOUBLE_EQ(levelTopGap(chart.Get(), -1), 0.11);
    EXPECT_DOUBLE_EQ(levelTopGap(chart.Get(), 0), 0.11);
    EXPECT_DOUBLE_EQ(levelTopGap(chart.Get(), 1), 0.11);
    EXPECT_NE(levelTopGap(chart.Get(), 2), 0.22);
    // No chart-style settings in the template: the chart keeps its own style.
    XPropAuto<CChartStyleProp> style(0);
    chart->AsDataUnknown()->GetProp(&style, false);
    EXPECT_EQ(style.m_orientation, CChartStyle(0).m_orientation);
    target->ClearHistory(true, true);
    stored->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, APreviewAsksTheHostForTheRoomOfItsSize)
{
    XPtr<XProject> branch;
    ASSERT_EQ(CBranchTemplateBuilder(&host.app).Build(&branch, box(1)), 0);
    templates::StarterChartBuilder preview(branch.Get());
    struct Row
    {
        int width;
        int height;
        long length;
    };
    // One byte a pixel, rows of four bytes, 1,078 bytes of headers and colours; 0x7FFF at least.
    for (const Row row : {Row{0, 0, 0x7FFF}, Row{300, 200, 300 * 200 + 1078}, Row{301, 10, 0x7FFF},
                          Row{301, 200, 304 * 200 + 1078}}) {
        SCOPED_TRACE(row.width);
        void *buffer = nullptr;
        long length = 0;
        int width = row.width;
        int height = row.height;
        EXPECT_EQ(preview.MakePreview(&buffer, length, width, height, false), 1);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(host.backing.previews.back().length, row.length);
        EXPECT_EQ(host.backing.previews.back().width, row.width ? row.width : 176);
        std::free(buffer);
    }
    void *none = reinterpret_cast<void *>(1);
    long length = 5;
    int width = 0;
    int height = 0;
    EXPECT_EQ(preview.MakePreview(&none, length, width, height, true), 1);
    EXPECT_EQ(none, nullptr) << "only the size is asked for";
    EXPECT_EQ(host.backing.previews.back().length, 0);
    own(branch)->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, WithoutAPictureFromTheHostTheBranchTemplateHasNoPreview)
{
    host.backing.previewType = 0;
    XPtr<XProject> made;
    ASSERT_EQ(CBranchTemplateBuilder(&host.app).Build(&made, static_cast<XChPosition *>(root)), 0);
    ASSERT_TRUE(own(made));
    EXPECT_TRUE(own(made)->FileInfo().PreviewPicture().IsEmpty());
    own(made)->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, ANewProjectFromABranchTemplateGetsTheSampleTree)
{
    // The first top box's spacing is what level 1 of the template keeps.
    // A format property is given whole: the box's own values with one changed.
    XPropAuto<CSpacingStyleProp> spacing(0);
    boxes[0]->GetProp(&spacing, false);
    spacing.m_members = CSpacingStyle::AllMembers;
    spacing.m_top = 0.77;
    ASSERT_EQ(project->GetResult(), 0);
    ASSERT_EQ(setOn(boxes[0], &spacing), 0);
    XPtr<XProject> made;
    ASSERT_EQ(CBranchTemplateBuilder(&host.app).Build(&made, static_cast<XChPosition *>(root)), 0);
    XProject *created = nullptr;
    ASSERT_EQ(XCreateProject(&created, &host.app, true, made.Get()), 0);
    XPtr<XProject> fresh;
    fresh.Attach(created);
    CProject *chartProject = own(fresh);
    ASSERT_NE(chartProject, nullptr);
    EXPECT_EQ(chartProject->VersionInfo().FileType(), 29);
    // The first chart's root holds one level-1 box (two when the first is co-managed) with
    // four level-2 boxes below it.
    XPtr<XChScenario> first = firstScenarioOf(*chartProject);
    XPtr<XChart> chart = firstChartOf(first.Get());
    ASSERT_TRUE(chart);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(chart->GetChartSubChart(&subChart));
    XPtr<XChPosition> top = templates::RootOf(subChart.Get());
    ASSERT_TRUE(top);
    std::vector<XChPosition *> level1 = childrenOf(top.Get());
    ASSERT_GE(level1.size(), 1u);
    EXPECT_EQ(childrenOf(level1.front()).size(), 4u);
    int total = 0;
    std::vector<XChPosition *> walk{top.Get()};
    while (!walk.empty()) {
        XChPosition *next = walk.back();
        walk.pop_back();
        ++total;
        for (XChPosition *child : childrenOf(next))
            walk.push_back(child);
    }
    EXPECT_GE(total, 1 + 1 + 4 + 2 + 1);
    // The level designs of the new chart carry the template's values.
    XPtr<XChBoxDesign> levelDesign;
    ASSERT_TRUE(chart->GetBoxDesign(1, &levelDesign));
    auto *design = dynamic_cast<CBoxDesign *>(levelDesign.Get());
    ASSERT_NE(design, nullptr);
    XPtr<CDesignList> list = design->EnsureList(-1);
    XPtr<CDesignItem> item = list ? list->EnsureItem(xpSpacingStyle) : XPtr<CDesignItem>();
    XPtr<XProperty> look;
    ASSERT_TRUE(item && MakeItemProperty(static_cast<XObject *>(item.Get()), &look));
    auto *levelSpacing = dynamic_cast<CSpacingStyle *>(look.Get());
    ASSERT_NE(levelSpacing, nullptr);
    EXPECT_DOUBLE_EQ(levelSpacing->m_top, 0.77);
    chartProject->ClearHistory(true, true);
    own(made)->ClearHistory(true, true);
}

} // namespace kvx::test::TemplateBuildersTest
