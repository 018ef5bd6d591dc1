// The template builders over generated organisations: branch templates and the starter chart
// they give a new project, box-design templates, design templates, and saving any of them
// through the entry point.

#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectInfoEntries.h"
#include "Corvalin/Boundary/ItemProperty.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/BoxDesigns/BoxDesign.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Position/PositionLevel.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/FileInfoSource.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Project/ProjectFileInfo.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/BranchStyles.h"
#include "Corvalin/Styles/ChartSplitStyles.h"
#include "Corvalin/Styles/ProjectStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Templates/BoxDsnTemplateBuilder.h"
#include "Corvalin/Templates/BranchTemplateBuilder.h"
#include "Corvalin/Templates/SaveAsTemplate.h"
#include "Corvalin/Templates/StarterChartBuilder.h"
#include "Corvalin/Templates/TemplateProject.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChEasyDesign.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QDir>

#include <cstdlib>

namespace kvx::test::TemplateBuildersTest {

using namespace chart_file;

CProject *own(const XPtr<XProject> &project)
{
    return project ? dynamic_cast<CProject *>(project->AsDataUnknown()) : nullptr;
}

std::vector<XChPosition *> childrenOf(XChPosition *position)
{
    std::vector<XChPosition *> children;
    XPtr<XIterator> list;
    if (!position || !position->GetChildren(&list) || !list)
        return children;
    XPtr<XObj> child;
    while (list->Next(child)) {
        if (auto *box = dynamic_cast<XChPosition *>(child.Get()))
            children.push_back(box);
    }
    return children;
}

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

class TemplateBuilders : public ChartFileWriter
{
protected:
    /// Gives `target` a layout of its own showing `field`, as one property command.
    void giveLayoutShowing(CPosition *target, CFieldDef *field)
    {
        XPtr<CDataUnknown> made;
        ASSERT_TRUE(CDataHolder::CreateByClass(project.Get(), ciBoxLayout6,
                                               std::max(project->NextId(ciBoxLayout6), 1),
                                               &made));
        auto *layout = dynamic_cast<CL6Root *>(made.Get());
        ASSERT_NE(layout, nullptr);
        XPropAuto<CL6BoxLayoutStyleProp> shape(CL6BoxLayoutStyle::mRowCount |
                                               CL6BoxLayoutStyle::mColumnCount);
        shape.m_rowCount = 1;
        shape.m_columnCount = 1;
        layout->SetProp(&shape);
        XPtr<kvxl6::ILSItem> entry;
        XPtr<kvxl6::ILSItem> placed;
        layout->GetItemByKey(static_cast<int>(field->CDataTNamed::GetId()), &entry);
        ASSERT_TRUE(entry && layout->CellAt(0, 0)->InsertItem(0, entry.Get(), &placed));
        XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
        style.m_boxLayout = XPtr<kvxl6::ILSBoxLayout>(layout);
        ASSERT_EQ(project->ExecuteCommand(XCommand(static_cast<XObj *>(
                                                       static_cast<XChPosition *>(target)),
                                                   static_cast<XProperty *>(&style))),
                  0);
    }
    int setOn(CPosition *target, XProperty *property)
    {
        return project->ExecuteCommand(
            XCommand(static_cast<XObj *>(static_cast<XChPosition *>(target)), property));
    }
    XChPosition *box(int index) const
    {
        return static_cast<XChPosition *>(boxes.at(std::size_t(index)));
    }
    void SetUp() override
    {
        XProject *made = nullptr;
        ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
        project.Attach(made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr);
        ASSERT_TRUE(project);
        COrgGenerator generator(*project, 40);
        ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
        boxes = generator.Boxes();
        fields = generator.Fields().Fields();
        root = COrgGenerator::RootOf(generator.Charts().front());
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(folder.isValid());
    }
    std::vector<CPosition *> boxes;
    std::vector<CFieldDef *> fields;
    CPosition *root = nullptr;
};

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
    ASSERT_TRUE(branch->GetEasyDesign(CBranchTemplateBuilder::KeyOf(xpBranchLayout, -1),
                                      &layoutDesign));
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
        ASSERT_NE(stored->Creation().NewEasyDesign(&design, xpSpacingStyle,
                                                   CBranchTemplateBuilder::KeyOf(
                                                       xpSpacingStyle, level)),
                  -1);
        XPropAuto<CSpacingStyleProp> spacing(CSpacingStyle::AllMembers);
        spacing.m_top = top;
        ASSERT_EQ(templates::ExecuteProperty(stored, static_cast<XObject *>(design.Get()),
                                             &spacing),
                  0);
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
    for (const Row row : {Row{0, 0, 0x7FFF}, Row{300, 200, 300 * 200 + 1078},
                          Row{301, 10, 0x7FFF}, Row{301, 200, 304 * 200 + 1078}}) {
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
    ASSERT_EQ(CBranchTemplateBuilder(&host.app).Build(&made, static_cast<XChPosition *>(root)),
              0);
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
    ASSERT_EQ(CBranchTemplateBuilder(&host.app).Build(&made, static_cast<XChPosition *>(root)),
              0);
    XProject *created = nullptr;
    ASSERT_EQ(XCreateProject(&created, &host.app, true, made.Get()), 0);
    XPtr<XProject> fresh;
    fresh.Attach(created);
    CProject *chartProject = own(fresh);
    ASSERT_NE(chartProject, nullptr);
    EXPECT_EQ(chartProject->VersionInfo().FileType(), 29);
    // The first chart's root holds one level-1 box (two when the first is co-managed) with
    // four level-2 boxes below it.
    XPtr<XIterator> scenarios;
    chartProject->GetScenarios(&scenarios);
    XPtr<XObj> first;
    ASSERT_TRUE(scenarios && scenarios->Next(first));
    XPtr<XIterator> charts;
    dynamic_cast<XChScenario *>(first.Get())->GetCharts(&charts);
    XPtr<XObj> chart;
    ASSERT_TRUE(charts && charts->Next(chart));
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(dynamic_cast<XChart *>(chart.Get())->GetChartSubChart(&subChart));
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
    ASSERT_TRUE(dynamic_cast<XChart *>(chart.Get())->GetBoxDesign(1, &levelDesign));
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

TEST_F(TemplateBuilders, ABoxDesignTemplateNeedsABoxAndKeepsNoFormula)
{
    // A sub-chart without boxes gives -5 and no project.
    XPtr<CProject> empty = emptyProject(host);
    XPtr<XChScenario> scenario;
    ASSERT_NE(empty->Creation().NewScenarioWithChart(&scenario), -1);
    XPtr<XIterator> charts;
    scenario->GetCharts(&charts);
    XPtr<XObj> chart;
    ASSERT_TRUE(charts && charts->Next(chart));
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(dynamic_cast<XChart *>(chart.Get())->GetChartSubChart(&subChart));
    XPtr<XChPosition> emptyRoot = templates::RootOf(subChart.Get());
    ASSERT_TRUE(emptyRoot);
    XPtr<XProject> made;
    EXPECT_EQ(CBoxDsnTemplateBuilder(&host.app).Build(&made, emptyRoot.Get(), true), -5);
    EXPECT_FALSE(made);

    XPropAuto<CBoxStyleProp> given(0);
    boxes[0]->GetProp(&given, false);
    given.m_members = CBoxStyle::AllMembers;
    given.m_shape = bsRoundRect;
    given.m_background.m_type = bkSimple;
    given.m_background.m_color = 0x123456;
    ASSERT_EQ(setOn(boxes[0], &given), 0);
    CBoxDsnTemplateBuilder builder(&host.app);
    EXPECT_FALSE(builder.hasPropId(xpFormulaStyle));
    EXPECT_FALSE(builder.hasPropId(xpFormula6));
    EXPECT_TRUE(builder.hasPropId(xpBoxStyle));
    EXPECT_EQ(builder.GetAssoc(77), 77);
    EXPECT_EQ(builder.AddRef(), static_cast<unsigned long>(-1));
    ASSERT_EQ(builder.Build(&made, static_cast<XChPosition *>(root), true), 0);
    CProject *design = own(made);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->VersionInfo().TemplateType(), 1);
    XPtr<XIterator> designs;
    design->GetBoxDesigns(&designs);
    XPtr<XObj> one;
    ASSERT_TRUE(designs && designs->Next(one) && one) << "one box design";
    // The box's entry of the design carries the look of the top box.
    auto *boxDesign = dynamic_cast<CBoxDesign *>(one->AsDataUnknown());
    ASSERT_NE(boxDesign, nullptr);
    XPtr<CDesignList> list = boxDesign->EnsureList(-1);
    XPtr<CDesignItem> item = list ? list->EnsureItem(xpBoxStyle) : XPtr<CDesignItem>();
    XPtr<XProperty> look;
    ASSERT_TRUE(item && MakeItemProperty(static_cast<XObject *>(item.Get()), &look));
    auto *kept = dynamic_cast<CBoxStyle *>(look.Get());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_shape, bsRoundRect);
    EXPECT_EQ(kept->m_background.m_color, 0x123456u);
    design->ClearHistory(true, true);
    EXPECT_EQ(CBoxDsnTemplateBuilder(XPtr<XProject>()).Build(&made, box(0), true), -3);
    EXPECT_FALSE(made);
    empty->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, ABoxDesignTemplateCopiesTheFieldsItsLayoutShows)
{
    ASSERT_FALSE(fields.empty());
    giveLayoutShowing(boxes[1], fields.front());
    {
        XPropAuto<CL6PosStyleProp> own(CL6PosStyle::mBoxLayout);
        boxes[1]->GetProp(&own, false);
        ASSERT_TRUE(own.m_boxLayout);
        XIterator *listed = nullptr;
        ASSERT_TRUE(own.m_boxLayout->GetFieldDefs(&listed) && listed) << "the box shows it";
        XPtr<XIterator> shown;
        shown.Attach(listed);
        shown->Reset();
        XPtr<XObj> one;
        ASSERT_TRUE(shown->Next(one));
    }
    XPtr<XProject> made;
    ASSERT_EQ(CBoxDsnTemplateBuilder(&host.app).Build(&made, box(1), true), 0);
    CProject *design = own(made);
    ASSERT_NE(design, nullptr);
    XPtr<XIterator> fields;
    design->GetFieldDefs(&fields);
    int count = 0;
    XPtr<XObj> item;
    while (fields && fields->Next(item)) {
        auto *field = dynamic_cast<XChFieldDef *>(item.Get());
        ASSERT_NE(field, nullptr);
        XChFieldDef *source = nullptr;
        ASSERT_TRUE(project->GetFieldDef(field->GetId(), &source)) << "same ids as the source";
        source->Release();
        XPropAuto<CFieldDefStyleProp> style(0);
        field->AsDataUnknown()->GetProp(&style, false);
        EXPECT_EQ(style.m_schema & 0x10000, 0);
        EXPECT_EQ(style.m_owner, 1);
        ++count;
    }
    EXPECT_GT(count, 0) << "the fields the box's layout lists";
    // Without field definitions the same build adds none.
    XPtr<XProject> bare;
    ASSERT_EQ(CBoxDsnTemplateBuilder(&host.app).Build(&bare, box(1), false), 0);
    XPtr<XIterator> none;
    own(bare)->GetFieldDefs(&none);
    XPtr<XObj> first;
    EXPECT_FALSE(none && none->Next(first)) << "no field definitions without asking for them";
    own(bare)->ClearHistory(true, true);
    design->ClearHistory(true, true);
}

TEST_F(TemplateBuilders, EveryTemplateTypeIsSavedAndReadsBackWithItsType)
{
    const QString base = folder.path();
    host.backing.templatesPaths[0] = base + QStringLiteral("/Designs");
    host.backing.templatesPaths[1] = base + QStringLiteral("/Boxes");
    host.backing.templatesPaths[2] = base + QStringLiteral("/Branches");
    host.backing.templatesPaths[3] = base + QStringLiteral("/Both");
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        QDir().mkpath(host.backing.templatesPaths[type]);
        const QString file = host.backing.templatesPaths[type] + QStringLiteral("/t.ztxt");
        const std::wstring path = file.toStdWString();
        XProject *out = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(box(1))),
                                         path.c_str(), &out),
                  0);
        XPtr<XProject> made;
        made.Attach(out);
        ASSERT_TRUE(own(made));
        EXPECT_EQ(own(made)->VersionInfo().TemplateType(), type);
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        ASSERT_TRUE(own(opened));
        EXPECT_EQ(own(opened)->VersionInfo().FileType(), 30);
        EXPECT_EQ(own(opened)->VersionInfo().TemplateType(), type);
        XProject *created = nullptr;
        EXPECT_EQ(XCreateProject(&created, &host.app, true, opened.Get()), 0);
        XPtr<XProject> fresh;
        fresh.Attach(created);
        EXPECT_TRUE(fresh);
        if (own(fresh))
            own(fresh)->ClearHistory(true, true);
        own(opened)->ClearHistory(true, true);
        own(made)->ClearHistory(true, true);
    }
    EXPECT_EQ(XSaveProjectAsTemplate(nullptr, L"/x/y.ztxt", nullptr), -2);
}

TEST_F(TemplateBuilders, ASavedTemplateOfEveryTypeTakesTheProjectTextsOfItsSource)
{
    XPropAuto<CProjectStyleProp> texts(CProjectStyle::mText1 | CProjectStyle::mText3 |
                                       CProjectStyle::mText5);
    texts.m_text1.SetText(u"Organisation chart");
    texts.m_text3.SetText(u"Example Ltd");
    texts.m_text5.SetText(u"kept with the template");
    ASSERT_EQ(project->ExecuteCommand(
                  XCommand(static_cast<XChProject *>(project.Get()), &texts)),
              0);
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        host.backing.templatesPaths[type] = folder.path() + QStringLiteral("/T%1").arg(type);
        QDir().mkpath(host.backing.templatesPaths[type]);
        const std::wstring path =
            (host.backing.templatesPaths[type] + QStringLiteral("/texts.ztxt")).toStdWString();
        XProject *out = nullptr;
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(root)),
                                         path.c_str(), &out),
                  0);
        XPtr<XProject> made;
        made.Attach(out);
        ASSERT_TRUE(own(made));

        // Told by the template in memory and by its file without opening it.
        CProjectFileInfo kept;
        own(made)->FileInfo().GetFileInfo(kept, CProjectFileInfo::frSummaryTexts);
        CProjectFileInfo stored;
        ASSERT_EQ(XGetProjectFileInfo(&stored, path.c_str(), CProjectFileInfo::frSummaryTexts),
                  0);
        for (const CProjectFileInfo *info : {&kept, &stored}) {
            EXPECT_EQ(info->texts[0], QStringLiteral("Organisation chart"));
            EXPECT_EQ(info->texts[2], QStringLiteral("Example Ltd"));
            EXPECT_EQ(info->texts[4], QStringLiteral("kept with the template"));
            EXPECT_TRUE(info->texts[1].isEmpty()) << "no text given";
        }
        EXPECT_EQ(stored.version & 0xFFFF, 30) << "a template of the current version";
        EXPECT_EQ(stored.version >> 16, type) << "the template type of its folder";
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        // Opened, the template gives them back; a box-design or branch template, which holds
        // no copy of its source's project, holds the style a new project starts with.
        XPropAuto<CProjectStyleProp> back(CProjectStyle::AllMembers);
        ASSERT_TRUE(own(opened)->GetProjectStyle(back));
        EXPECT_EQ(back.m_text1.GetText(), QStringLiteral("Organisation chart"));
        EXPECT_EQ(back.m_text3.GetText(), QStringLiteral("Example Ltd"));
        EXPECT_EQ(back.m_text5.GetText(), QStringLiteral("kept with the template"));
        if (type == 1 || type == 2) {
            XPropAuto<CProjectStyleProp> fresh(CProjectStyle::AllMembers);
            fresh.SetNewProjectValues();
            EXPECT_EQ(back.m_showSymbols, fresh.m_showSymbols);
            EXPECT_EQ(back.m_showComments, fresh.m_showComments);
            EXPECT_EQ(back.m_embeddedDrawingMode, fresh.m_embeddedDrawingMode);
        }
        own(opened)->ClearHistory(true, true);
        own(made)->ClearHistory(true, true);
    }
}

TEST_F(TemplateBuilders, ADesignTemplateHasNoPersonsAndReadsBackAsType0)
{
    XProject *out = nullptr;
    ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(static_cast<XChPosition *>(root)),
                                     L"", &out),
              0);
    XPtr<XProject> made;
    made.Attach(out);
    CProject *design = own(made);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->VersionInfo().FileType(), 30);
    EXPECT_EQ(design->VersionInfo().TemplateType(), 0);
    XPtr<XIterator> scenarios;
    design->GetScenarios(&scenarios);
    XPtr<XObj> first;
    ASSERT_TRUE(scenarios && scenarios->Next(first));
    XPtr<XIterator> persons;
    dynamic_cast<XChScenario *>(first.Get())->GetPersons(&persons);
    XPtr<XObj> person;
    EXPECT_FALSE(persons && persons->Next(person)) << "no persons in a design template";
    // Every box of the sub-chart came along.
    XPtr<XIterator> charts;
    dynamic_cast<XChScenario *>(first.Get())->GetCharts(&charts);
    XPtr<XObj> chart;
    ASSERT_TRUE(charts && charts->Next(chart));
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(dynamic_cast<XChart *>(chart.Get())->GetChartSubChart(&subChart));
    std::vector<XChPosition *> walk{templates::RootOf(subChart.Get()).Get()};
    int copied = 0;
    while (!walk.empty()) {
        XChPosition *next = walk.back();
        walk.pop_back();
        copied += templates::IsChartBox(next) ? 1 : 0;
        for (XChPosition *child : childrenOf(next))
            walk.push_back(child);
    }
    EXPECT_EQ(copied, int(boxes.size()));
    design->ClearHistory(true, true);
}

} // namespace kvx::test::TemplateBuildersTest

namespace kvx::test::TemplateBuildersTest {

// Small templates of every type: they open as their type. With ZT_REMAKE_TEMPLATE_SEEDS
// naming a folder they are written there too (the template harness's seeds).
TEST(TemplateSeeds, SmallTemplatesOfEveryTypeOpenAsTheirType)
{
    Host host;
    XProject *made = nullptr;
    ASSERT_EQ(XCreateProject(&made, &host.app, true, nullptr), 0);
    XPtr<CProject> project;
    project.Attach(dynamic_cast<CProject *>(made->AsDataUnknown()));
    COrgGenerator generator(*project, 6);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString seeds = qEnvironmentVariable("ZT_REMAKE_TEMPLATE_SEEDS");
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        host.backing.templatesPaths[type] = folder.filePath(QString::number(type));
        QDir().mkpath(host.backing.templatesPaths[type]);
        const QString file = host.backing.templatesPaths[type] + QStringLiteral("/small.ztxt");
        const std::wstring path = file.toStdWString();
        XChPosition *subject = type == 0 || type == 3
                                   ? static_cast<XChPosition *>(COrgGenerator::RootOf(
                                         generator.Charts().front()))
                                   : static_cast<XChPosition *>(generator.Boxes().front());
        ASSERT_EQ(XSaveProjectAsTemplate(static_cast<XObj *>(subject), path.c_str(), nullptr),
                  0);
        XProject *read = nullptr;
        ASSERT_EQ(XOpenProjectFile(&read, &host.app, path.c_str(), 0, type), 0);
        XPtr<XProject> opened;
        opened.Attach(read);
        EXPECT_EQ(own(opened)->VersionInfo().TemplateType(), type);
        own(opened)->ClearHistory(true, true);
        if (!seeds.isEmpty())
            QFile::copy(file, seeds + QStringLiteral("/small-type%1.ztxt").arg(type));
    }
    if (!seeds.isEmpty())
        writeFile(seeds + QStringLiteral("/chart-file.ztx"), saved(*project, 29));
    project->ClearHistory(true, true);
}

} // namespace kvx::test::TemplateBuildersTest
