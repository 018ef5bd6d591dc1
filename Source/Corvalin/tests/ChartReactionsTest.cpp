// The chart's reactions to deleted and created objects, its title style and style kinds, its own
// sub-charts and their lists by mode, the box designs it derives, its drawings' order, and its
// deletion undone whole.

#include "ChartFixture.h"

namespace kvx::test::ChartReactionsTest {

using namespace chart_fixture;

namespace {
TEST_F(ChartFixture, ReferenceToAnObjectOfAnotherClassGivesNone)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    Write(*chart, 554, std::int32_t(7)); // no summary 7
    EXPECT_EQ(chart->GetSummary(nullptr), -1);
    Write(*chart, 330, std::int32_t(123456)); // no such font
    EXPECT_EQ(chart->TextFont(), nullptr);
}

// ---- reactions ------------------------------------------------------------------------------

TEST_F(ChartFixture, DeletedReportIsReplacedByTheRemainingOne)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->GetReport(nullptr), 1);
    project->OpenStep(0, 0, true);
    chart->OnObjectDeleted(TopLevel(ciReport, 1));
    project->CloseStep(0, false);
    EXPECT_EQ(chart->GetReport(nullptr), 2);

    project->OpenStep(0, 0, true);
    chart->OnObjectDeleted(TopLevel(ciReport, 2));
    project->CloseStep(0, false);
    EXPECT_EQ(chart->GetReport(nullptr), 1) << "report 1 is still in the project";

    ASSERT_EQ(project->UndoRedo(-2), 0);
    EXPECT_EQ(chart->GetReport(nullptr), 1);
}

TEST_F(ChartFixture, DeletedFieldDefinitionLeavesStyleAndSplit)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    const std::int32_t one = 1;
    const std::int32_t objectKind = CChart::skObject;
    chart->SetFieldValue(410, &one, 0);
    chart->SetFieldValue(266, &one, 0);
    chart->SetFieldValue(228, &objectKind, 0);
    chart->SetFieldValue(250, &one, 0);
    project->CloseStep(0, false);
    CDataUnknown *field = TopLevel(ciFieldDef, 1);
    ASSERT_EQ(chart->StyleField(0), field);

    project->OpenStep(0, 0, true);
    chart->OnObjectDeleted(field);
    project->CloseStep(0, false);
    EXPECT_EQ(chart->StyleField(0), nullptr);
    EXPECT_EQ(chart->SplitField(), nullptr);
    EXPECT_EQ(chart->SplitKind(), CChart::skNumber);
    EXPECT_EQ(chart->SplitValue().GetInt(), 2);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->StyleField(0), field);
    EXPECT_EQ(chart->SplitField(), field);
    EXPECT_EQ(chart->SplitKind(), CChart::skObject);
}

TEST_F(ChartFixture, CreatedSummaryBecomesTheChartsWhenItHasNone)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    chart->OnObjectCreated(TopLevel(ciSummary, 2));
    chart->OnObjectCreated(TopLevel(ciSummary, 1));
    project->CloseStep(0, false);
    EXPECT_EQ(chart->GetSummary(nullptr), 2) << "the first one created is kept";
}

// ---- styles ---------------------------------------------------------------------------------

TEST_F(ChartFixture, TitleTextStyleIsTahomaAndChangesThroughSharedFormats)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    XPropAuto<CTextStyle2Prop> title;
    ASSERT_TRUE(chart->GetProp(&title, false));
    EXPECT_EQ(title.FaceName(), QStringLiteral("Tahoma"));
    EXPECT_EQ(title.m_font.lfHeight, -8);
    EXPECT_EQ(title.GetApplicableMembers() & CTextStyle::mWordWrap, 0);

    CDataUnknown *font = chart->TitleFont();
    CDataUnknown *format = chart->TitleFormat();
    XPropAuto<CTextStyle2Prop> bigger(CTextStyle::mHeight);
    bigger.m_font.lfHeight = -20;
    project->OpenStep(0, 0, true);
    chart->SetProp(&bigger);
    project->CloseStep(0, false);
    EXPECT_EQ(chart->TitleFont(), font) << "the face did not change";
    EXPECT_NE(chart->TitleFormat(), format);
    XPropAuto<CTextStyle2Prop> after;
    chart->GetProp(&after, false);
    EXPECT_EQ(after.m_font.lfHeight, -20);
    EXPECT_EQ(after.FaceName(), QStringLiteral("Tahoma"));

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->TitleFormat(), format);
}

TEST_F(ChartFixture, KindsWithoutAStyleClassAnswerFalseAndEmpty)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    XPropAuto<CTextStyleProp> text;
    EXPECT_TRUE(chart->GetProp(&text, false));
    XPropAuto<CBoxStyleProp> box(0xff);
    EXPECT_FALSE(chart->GetProp(&box, false));
    EXPECT_EQ(box.GetMembers(), 0);
}

// ---- children and sub-chart lists -----------------------------------------------------------

TEST_F(ChartFixture, OwnSubChartAndModes)
{
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->SetMultiSubChart(true)) << "a new chart is in multi-sub-chart mode";
    EXPECT_TRUE(chart->SetMultiSubChart(false));
    EXPECT_FALSE(chart->SetMultiSubChart(false));
    XPtr<XIterator> subCharts;
    chart->GetSubCharts(&subCharts);
    ASSERT_TRUE(subCharts);
    EXPECT_EQ(subCharts->Count(), 1) << "only the chart's own sub-chart, outside multi mode";
    XPtr<XIterator> children;
    chart->GetChildren(ciBoxDesign, &children);
    ASSERT_TRUE(children);
    EXPECT_EQ(children->Count(), 0);
    EXPECT_TRUE(chart->IsPlainView());
    EXPECT_FALSE(chart->TakeNewlyCreated());
}

// ---- children and sub-chart lists, with stand-ins of the child classes ----------------------

// A child of a chart in place of the classes the engine does not have yet: sub-charts, box
// designs, drawings and the rule set.
class ChartPartNode final : public TestNode, public XChSubChart, public XChBoxDesign
{
public:
    ChartPartNode(CDataUnknown *holder, int id, int classId)
        : TestNode(holder, id)
    {
        reportedClassId = classId;
    }
};

// While it lives the registry makes chart parts of those classes and logs (class, id).
struct ChartPartMakers
{
    ChartPartMakers()
    {
        for (int classId : {int(ciSubChart), int(ciBoxDesign), int(ciDrawing), int(ciClamping)}) {
            creators.push_back(std::make_unique<StandInCreator>(
                classId, [this, classId](CDataUnknown *holder, int id) -> CDataUnknown * {
                    made.emplace_back(classId, id);
                    return new ChartPartNode(holder, id, classId);
                }));
        }
    }
    std::vector<int> IdsMade(int classId) const
    {
        std::vector<int> ids;
        for (const auto &[madeClass, id] : made) {
            if (madeClass == classId)
                ids.push_back(id);
        }
        return ids;
    }

    std::vector<std::pair<int, int>> made;
    std::vector<std::unique_ptr<StandInCreator>> creators;
};

std::vector<int> IdsOf(XIterator *objects)
{
    std::vector<int> ids;
    if (!objects)
        return ids;
    objects->Reset();
    XPtr<XObj> object;
    while (objects->Next(object))
        ids.push_back(object->AsDataUnknown()->GetId());
    return ids;
}

TEST_F(ChartFixture, AttachMakesTheOwnSubChartsAndRuleSet)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    EXPECT_EQ(parts.IdsMade(ciClamping), std::vector<int>({10}));
    EXPECT_EQ(parts.IdsMade(ciSubChart), std::vector<int>({10, -1, -1}));
    EXPECT_TRUE(chart->GetChartSubChart(nullptr));
    EXPECT_EQ(chart->GetClamping(nullptr), 10);
    XPtr<XIterator> subCharts;
    chart->GetSubCharts(&subCharts);
    EXPECT_EQ(IdsOf(subCharts.Get()), std::vector<int>({10})) << "the spare ones are not listed";
}

TEST_F(ChartFixture, SubChartListsFollowTheMode)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    const int second = chart->AddSubChart(nullptr);
    const int third = chart->AddSubChart(nullptr);
    project->CloseStep(0, false);
    ASSERT_NE(second, -1);
    ASSERT_NE(third, -1);

    XPtr<XIterator> all;
    chart->GetSubCharts(&all);
    EXPECT_EQ(IdsOf(all.Get()), std::vector<int>({10, second, third}));
    EXPECT_TRUE(chart->FindSubChart(third, nullptr));

    chart->SetMultiSubChart(false);
    XPtr<XIterator> first;
    chart->GetSubCharts(&first);
    EXPECT_EQ(IdsOf(first.Get()), std::vector<int>({10}));
    EXPECT_FALSE(chart->FindSubChart(third, nullptr));
    EXPECT_TRUE(chart->FindSubChart(10, nullptr));
    XPtr<XIterator> children;
    chart->GetChildren(ciSubChart, &children);
    EXPECT_EQ(IdsOf(children.Get()).size(), 3u) << "children are listed in multi mode";
    EXPECT_FALSE(chart->SetMultiSubChart(true)) << "the walk left the mode as it was";

    project->OpenStep(0, 0, true);
    chart->RemoveExtraSubCharts();
    project->CloseStep(0, false);
    EXPECT_EQ(chart->MainSubChartCount(), 1u);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(chart->MainSubChartCount(), 3u);
}

TEST_F(ChartFixture, BoxDesignsAreMadeFromTheLevelsTheyDeriveFrom)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    EXPECT_TRUE(chart->GetBoxDesign(2, nullptr));
    EXPECT_EQ(parts.IdsMade(ciBoxDesign), std::vector<int>({-1, 1, 2}));
    EXPECT_FALSE(chart->GetBoxDesign(-2, nullptr));
    XPtr<XChBoxDesign> deepest;
    EXPECT_TRUE(chart->GetBoxDesign(20, &deepest));
    project->CloseStep(0, false);
    ASSERT_TRUE(deepest);
    EXPECT_EQ(static_cast<XObj *>(deepest.Get())->AsDataUnknown()->GetId(), 15);
    XPtr<XIterator> designs;
    chart->GetChildren(ciBoxDesign, &designs);
    const std::vector<int> levels = IdsOf(designs.Get());
    ASSERT_EQ(levels.size(), 16u);
    EXPECT_EQ(levels.front(), -1);
    EXPECT_EQ(levels.back(), 15);
}

TEST_F(ChartFixture, DrawingsArePlacedBeforeAndAfterOthersUndoably)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    std::vector<XPtr<CDataUnknown>> drawings;
    for (int id : {31, 32, 33})
        drawings.push_back(project->CreateObject(chart.Get(), ciDrawing, id, nullptr));
    project->CloseStep(0, false);
    auto order = [&] {
        std::vector<int> ids;
        for (CDataUnknown *drawing : chart->FreeDrawings())
            ids.push_back(drawing->GetId());
        return ids;
    };
    ASSERT_EQ(order(), std::vector<int>({31, 32, 33}));

    CDataUnknown *lastBeforeFirst[2] = {drawings[2].Get(), drawings[0].Get()};
    project->OpenStep(0, 0, true);
    chart->SetFieldValue(-20, lastBeforeFirst, ciDrawing);
    project->CloseStep(0, false);
    EXPECT_EQ(order(), std::vector<int>({33, 31, 32}));

    CDataUnknown *firstToFront[2] = {drawings[0].Get(), nullptr};
    project->OpenStep(0, 0, true);
    chart->SetFieldValue(-36, firstToFront, ciDrawing);
    project->CloseStep(0, false);
    EXPECT_EQ(order(), std::vector<int>({31, 33, 32}));

    chart->SetFieldValue(-20, lastBeforeFirst, 0); // another length: ignored
    EXPECT_EQ(order(), std::vector<int>({31, 33, 32}));

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(order(), std::vector<int>({33, 31, 32}));
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(order(), std::vector<int>({31, 32, 33}));
    ASSERT_EQ(project->UndoRedo(2), 0);
    EXPECT_EQ(order(), std::vector<int>({31, 33, 32}));
}

TEST_F(ChartFixture, DeletedChartEmptiesItselfAndComesBackWhole)
{
    ChartPartMakers parts;
    XPtr<CChart> chart = MakeChart(10);
    ASSERT_TRUE(chart);
    project->OpenStep(0, 0, true);
    chart->AddSubChart(nullptr);
    chart->GetBoxDesign(0, nullptr);
    const std::int32_t two = 2;
    chart->SetFieldValue(554, &two, 0);
    project->CloseStep(0, false);
    ChartRecorder before(currentFileVersion);
    chart->WriteFields(before);

    project->OpenStep(0, 0, true);
    project->DeleteObject(chart.Get());
    project->CloseStep(0, false);
    EXPECT_TRUE(chart->IsDeleted());
    EXPECT_EQ(chart->MainSubChartCount(), 0u);
    EXPECT_EQ(chart->GetSummary(nullptr), -1);

    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(chart->IsDeleted());
    ChartRecorder after(currentFileVersion);
    chart->WriteFields(after);
    EXPECT_EQ(after.FieldTags(), before.FieldTags());
    EXPECT_EQ(chart->GetSummary(nullptr), 2);
    EXPECT_EQ(chart->MainSubChartCount(), 2u);
}

} // namespace

} // namespace kvx::test::ChartReactionsTest
