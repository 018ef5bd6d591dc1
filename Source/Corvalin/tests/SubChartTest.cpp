// Sub-charts in a real project: made with their titles and root, named, linked to a box with
// mirror boxes built below the root, re-keyed, written and read back byte for byte by file
// version, undone and redone; their look and page settings, in and out of design mode.

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Designs/DesignItem.h"
#include "Corvalin/Designs/DesignList.h"
#include "Corvalin/Designs/DesignMap.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/StepEndWorker.h"
#include "Corvalin/Styles/AuxLineStyle.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Corvalin/SubCharts/SubTitle.h"
#include "Corvalin/fuzz/StoredRecordReader.h"
#include "Corvalin/fuzz/StoredRecordWriter.h"
#include "HierarchyDoubles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XIterator.h"
#include "SubChartTestSupport.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::SubChartTest {

using sub_chart_test::SubChartProject;

TEST(SubChart, MadeWithSevenTitlesARootAndItsOwnEmptyFill)
{
    SubChartProject model;
    CSubChart *subChart = model.MainSubChart();
    ASSERT_TRUE(subChart);
    EXPECT_EQ(subChart->GetId(), model.chart->GetId()) << "the main sub-chart has the chart's id";
    for (int type = 0; type < CSubChart::titleCount; ++type) {
        XPtr<CSubTitle> title;
        ASSERT_TRUE(subChart->GetSubTitle(type, &title)) << type;
        EXPECT_EQ(title->GetId(), type);
        EXPECT_TRUE(title->Font() && title->TextFormat() && title->Shadow());
        EXPECT_TRUE(title->Text().isEmpty());
    }
    EXPECT_FALSE(subChart->GetSubTitle(CSubChart::titleCount, nullptr));
    ASSERT_TRUE(subChart->Root());
    EXPECT_EQ(subChart->Root()->GetId(), -1);
    EXPECT_EQ(subChart->Root()->GetKind(), CPosition::pkSubChartTop);
    EXPECT_EQ(subChart->Options(), 1u);
    EXPECT_TRUE(subChart->BoxFormat() && subChart->Background() && subChart->Shadow());
    XPropAuto<CBoxStyleProp> fill(CBoxStyle::mBackground);
    ASSERT_TRUE(subChart->GetBoxStyle(fill));
    EXPECT_TRUE(fill.m_members & CBoxStyle::mBackground);
    EXPECT_EQ(fill.m_background.m_type, bkTransparent);
    EXPECT_EQ(subChart->GetKey64() >> 32, -48);
    // The main sub-chart hangs from no box: its top is the root of the chart's main tree.
    XPtr<XChPosition> top;
    ASSERT_TRUE(subChart->GetTopPosition(&top));
    EXPECT_EQ(top.Get(), static_cast<XChPosition *>(subChart->Root()));
}

TEST(SubChart, SecondRootAndTakenTitleTypeAreRefused)
{
    SubChartProject model;
    CSubChart *subChart = model.MainSubChart();
    ASSERT_TRUE(subChart);
    struct Row
    {
        int classId;
        int id;
        const char *why;
    };
    const Row rows[] = {
        {ciPosition, -1, "a second root"},
        {ciPosition, 5, "a box that is no root"},
        {ciSubTitle, 3, "a title of a type already present"},
        {ciSubTitle, 7, "a title type out of range"},
        {ciChart, 4, "a class a sub-chart does not hold"},
    };
    for (const Row &row : rows) {
        XPtr<CDataUnknown> made;
        CDataHolder::CreateByClass(subChart, row.classId, row.id, &made);
        ASSERT_TRUE(made) << row.why;
        EXPECT_FALSE(subChart->AcceptChild(made.Get())) << row.why;
    }
    XPtr<XIterator> titles;
    subChart->GetSubTitles(&titles);
    EXPECT_EQ(titles->Count(), 7);
    XPtr<XIterator> roots;
    subChart->GetChildren(ciPosition, &roots);
    EXPECT_EQ(roots->Count(), 1);
}

TEST(SubChart, CreationUndoneAndRedoneKeepsSevenTitlesAndOneRoot)
{
    SubChartProject model;
    model.project->OpenStep(0, 0, true);
    const int id = model.chart->AddSubChart(nullptr);
    model.project->CloseStep(0, false);
    ASSERT_NE(id, -1);
    XPtr<XChSubChart> found;
    ASSERT_TRUE(model.chart->FindSubChart(id, &found));
    XPtr<CSubChart> made(dynamic_cast<CSubChart *>(found.Get()));
    ASSERT_TRUE(made);

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_FALSE(model.chart->FindSubChart(id, nullptr));
    ASSERT_EQ(model.project->UndoRedo(1), 0);
    ASSERT_TRUE(model.chart->FindSubChart(id, nullptr));
    XPtr<XIterator> titles;
    made->GetSubTitles(&titles);
    EXPECT_EQ(titles->Count(), 7);
    XPtr<XIterator> roots;
    made->GetChildren(ciPosition, &roots);
    EXPECT_EQ(roots->Count(), 1);
    EXPECT_EQ(made->Options(), 1u);
}

TEST(SubChart, DefaultNameTakesTheFirstFreeNumberWithoutRegardToCase)
{
    SubChartProject model;
    model.project->OpenStep(0, 0, true);
    model.MainSubChart()->SetValue(sub_chart_test::TextValue(QStringLiteral("Sub-chart1")));
    const int other = model.chart->AddSubChart(nullptr);
    model.project->CloseStep(0, false);
    XPtr<XChSubChart> found;
    ASSERT_TRUE(model.chart->FindSubChart(other, &found));
    auto *second = dynamic_cast<CSubChart *>(found.Get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->NameText(), QStringLiteral("Sub-chart2")) << "made by an edit: named at once";
    model.project->OpenStep(0, 0, true);
    second->SetValue(sub_chart_test::TextValue(QStringLiteral("sub-chart3")));
    model.project->CloseStep(0, false);

    // Read inside the batch: at its end the chart's lists keep only the sub-charts a box
    // continues on.
    model.project->BeginBatch();
    const int third = model.chart->AddSubChart(nullptr);
    const bool listed = model.chart->FindSubChart(third, &found);
    model.project->EndBatch();
    ASSERT_TRUE(listed);
    auto *named = dynamic_cast<CSubChart *>(found.Get());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->NameText(), QStringLiteral("Sub-chart2"));
}

TEST(SubChart, LinkedToABoxTakesItsIdAndMirrorsItBelowTheRoot)
{
    SubChartProject model;
    CPosition *box = model.AddBox(100, model.MainSubChart()->Root());
    ASSERT_TRUE(box);
    model.project->OpenStep(0, 0, true);
    const int id = model.chart->AddSubChart(nullptr);
    model.project->CloseStep(0, false);
    XPtr<XChSubChart> found;
    ASSERT_TRUE(model.chart->FindSubChart(id, &found));
    XPtr<CSubChart> subChart(dynamic_cast<CSubChart *>(found.Get()));
    ASSERT_TRUE(subChart);
    const std::int64_t key = subChart->GetKey64();

    model.project->OpenStep(0, 0, true);
    subChart->SetFieldValue(CSubChart::linkTag, static_cast<CDataUnknown *>(box), 0);
    model.project->CloseStep(0, false);
    EXPECT_EQ(subChart->GetId(), 100) << "re-keyed to the box";
    EXPECT_EQ(subChart->GetKey64(), key) << "the key stays";
    EXPECT_TRUE(model.chart->FindSubChart(100, nullptr));
    EXPECT_FALSE(model.chart->FindSubChart(id, nullptr));
    EXPECT_EQ(subChart->Top(), box);
    EXPECT_TRUE(box->Flags() & CPosition::pfOwnSubChart);
    ASSERT_EQ(subChart->GetRootChildCount(), 1);
    CPosition *mirror = subChart->Root()->Children().front().Get();
    EXPECT_EQ(mirror->GetId(), 100);
    EXPECT_TRUE(mirror->Flags() & CPosition::pfClone);
    EXPECT_EQ(subChart->Root()->AssistantStyle(), 53);
    // The link back up is the box the sub-chart was broken off at.
    auto expectLinkedTo = [&](CPosition *expected, const char *when) {
        XPtr<CSubChart> parent;
        XPtr<XChPosition> link;
        EXPECT_EQ(subChart->GetParentSubChart(&parent, &link), expected != nullptr) << when;
        EXPECT_EQ(link.Get(), static_cast<XChPosition *>(expected)) << when;
        EXPECT_EQ(parent.Get(), expected ? model.MainSubChart() : nullptr) << when;
        XPtr<CSubChart> above;
        XPtr<XChPosition> back;
        EXPECT_EQ(subChart->GetParentLink(&above, &back), expected != nullptr) << when;
        EXPECT_EQ(back.Get(), static_cast<XChPosition *>(expected)) << when;
    };
    expectLinkedTo(box, "linked");
    XPtr<XChPosition> head;
    ASSERT_TRUE(subChart->GetHeadPosition(&head));
    EXPECT_EQ(head.Get(), static_cast<XChPosition *>(box)) << "a box that is no co-manager heads";
    EXPECT_EQ(subChart->GetMaxLevel(), 1);

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(subChart->Top(), nullptr);
    EXPECT_FALSE(box->Flags() & CPosition::pfOwnSubChart);
    EXPECT_EQ(subChart->GetRootChildCount(), 0);
    expectLinkedTo(nullptr, "undone");
    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_EQ(subChart->Top(), box);
    EXPECT_TRUE(box->Flags() & CPosition::pfOwnSubChart);
    EXPECT_EQ(subChart->GetRootChildCount(), 1);
    expectLinkedTo(box, "redone");
}

TEST(SubChart, MadeWithABoxIdLinksItselfAndTakesTheParentsLook)
{
    SubChartProject model;
    CSubChart *main = model.MainSubChart();
    CPosition *box = model.AddBox(100, main->Root());
    model.project->OpenStep(0, 0, true);
    const std::uint32_t bothCentred = 3;
    main->SetFieldValue(CSubChart::optionsTag, &bothCentred, 0);
    XPtr<CDataUnknown> made =
        model.project->CreateObject(model.chart.Get(), ciSubChart, 100, nullptr);
    model.project->CloseStep(0, false);
    auto *subChart = dynamic_cast<CSubChart *>(made.Get());
    ASSERT_TRUE(subChart);
    EXPECT_EQ(subChart->Top(), box);
    EXPECT_EQ(subChart->Options(), 3u) << "the parent's page options were copied";
    EXPECT_EQ(subChart->GetRootChildCount(), 1);
}

TEST(SubChart, LinkOntoAnIdAnotherSubChartHasIsRefusedAndLosesNeither)
{
    SubChartProject model;
    CPosition *box = model.AddBox(100, model.MainSubChart()->Root());
    model.project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> first =
        model.project->CreateObject(model.chart.Get(), ciSubChart, 100, nullptr);
    model.project->CloseStep(0, false);
    ASSERT_TRUE(first);
    model.project->OpenStep(0, 0, true);
    const int id = model.chart->AddSubChart(nullptr);
    model.project->CloseStep(0, false);
    XPtr<XChSubChart> found;
    ASSERT_TRUE(model.chart->FindSubChart(id, &found));
    XPtr<CSubChart> second(dynamic_cast<CSubChart *>(found.Get()));

    model.project->OpenStep(0, 0, true);
    second->SetFieldValue(CSubChart::linkTag, static_cast<CDataUnknown *>(box), 0);
    model.project->CloseStep(0, false);
    EXPECT_EQ(second->GetId(), id);
    EXPECT_EQ(second->Top(), nullptr);
    ASSERT_TRUE(model.chart->FindSubChart(100, &found));
    EXPECT_EQ(found->AsDataUnknown(), first.Get()) << "the first keeps its place in the chart";
    EXPECT_TRUE(model.chart->FindSubChart(id, nullptr));
    EXPECT_FALSE(first->IsDeleted());
}

TEST(SubChart, ChildSubChartsOnlyForAListedSubChart)
{
    SubChartProject model;
    CPosition *box = model.AddBox(100, model.MainSubChart()->Root());
    ASSERT_TRUE(box);
    model.project->OpenStep(0, 0, true);
    model.project->CreateObject(model.chart.Get(), ciSubChart, 100, nullptr);
    model.project->CloseStep(0, false);
    XPtr<XIterator> children;
    ASSERT_TRUE(model.MainSubChart()->GetChildSubCharts(&children));
    EXPECT_EQ(children->Count(), 1);

    XPtr<CDataUnknown> loose;
    CDataHolder::CreateByClass(model.chart.Get(), ciSubChart, 555, &loose);
    auto *unlisted = dynamic_cast<CSubChart *>(loose.Get());
    ASSERT_TRUE(unlisted);
    XPtr<XIterator> none;
    EXPECT_FALSE(unlisted->GetChildSubCharts(&none));
    EXPECT_TRUE(none.IsNull());
}

TEST(SubChart, DoublePairWithinToleranceIsNoChangeAndARunUndoesToTheFirst)
{
    SubChartProject model;
    CSubChart *subChart = model.MainSubChart();
    const long steps = UndoSteps(*model.project);
    model.project->OpenStep(0, 0, true);
    subChart->SetDoublePair(1e-12, -1e-12);
    model.project->CloseStep(0, false);
    EXPECT_EQ(UndoSteps(*model.project), steps) << "equal within the tolerance";

    model.project->OpenStep(0, 0, true);
    subChart->SetDoublePair(1.0, 2.0);
    subChart->SetDoublePair(3.0, 4.0);
    model.project->CloseStep(0, false);
    EXPECT_EQ(subChart->Pair()[0], 3.0);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(subChart->Pair()[0], 0.0);
    EXPECT_EQ(subChart->Pair()[1], 0.0);
}

TEST(SubChart, APairReadWithinTheToleranceOfTheOneHeldSettlesAfterOneCopy)
{
    SubChartProject model;
    CSubChart *first = model.MainSubChart();
    ASSERT_TRUE(first);
    model.project->OpenStep(0, 0, true);
    first->SetDoublePair(5.0, 6.0);
    first->SetDoublePair(1e-12, 0.0);
    XPtr<CDataUnknown> second =
        model.project->CreateObject(model.chart.Get(), ciSubChart, 21, nullptr);
    XPtr<CDataUnknown> third =
        model.project->CreateObject(model.chart.Get(), ciSubChart, 22, nullptr);
    model.project->CloseStep(0, false);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(first->Pair()[0], 1e-12) << "kept as set: far from the pair held before";

    const auto pairRecordOf = [](CDataUnknown &object) {
        std::vector<fuzz_support::StoredRecord> pair;
        for (const auto &record : fuzz_support::WrittenRecords(object)) {
            if (record.tag == CSubChart::pairTag)
                pair.push_back(record);
        }
        return pair;
    };
    const auto written = pairRecordOf(*first);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(fuzz_support::ApplyRecords(*model.project, *second, written), std::nullopt);
    auto *read = dynamic_cast<CSubChart *>(second.Get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Pair()[0], 0.0) << "within the tolerance of the pair held: no change";
    const auto copied = pairRecordOf(*second);
    EXPECT_NE(copied, written);
    EXPECT_EQ(fuzz_support::ApplyRecords(*model.project, *third, copied), std::nullopt);
    EXPECT_EQ(pairRecordOf(*third), copied) << "a fixed point from the first copy on";

    // The pair's tag has the type of 64-bit integers: the fuzz check that what reads writes
    // again compares it as the doubles it holds, or the first copy seems to lose it.
    EXPECT_FALSE(fuzz_support::RecordsAgree(written, copied));
    EXPECT_TRUE(fuzz_support::RecordsAgree(written, copied, {CSubChart::pairTag}));
}

} // namespace kvx::test::SubChartTest

namespace kvx::test::SubChartTest {

// A drawing or auxiliary line of a chart that answers the style a test gives it.
class StyledChartPart final : public TestNode
{
public:
    StyledChartPart(CDataUnknown *holder, int id, int classId, XProperty *answer)
        : TestNode(holder, id)
        , m_answer(answer)
    {
        reportedClassId = classId;
    }
    bool GetProp(XProperty *property, bool) override
    {
        if (!m_answer || property->GetPropId() != m_answer->GetPropId())
            return false;
        property->CopyFrom(*m_answer);
        return true;
    }

private:
    XPtr<XProperty> m_answer;
};

TEST(SubChart, ShowsDrawingsAnchoredToItOrItsBoxesAndLinesBetweenItsBoxes)
{
    SubChartProject model;
    CSubChart *main = model.MainSubChart();
    CPosition *first = model.AddBox(100, main->Root());
    CPosition *second = model.AddBox(101, main->Root());
    model.project->OpenStep(0, 0, true);
    const int otherId = model.chart->AddSubChart(nullptr);
    model.project->CloseStep(0, false);
    XPtr<XChSubChart> found;
    ASSERT_TRUE(model.chart->FindSubChart(otherId, &found));
    auto *other = dynamic_cast<CSubChart *>(found.Get());
    ASSERT_TRUE(first && second && other);

    auto add = [&](int classId, int id, XProperty *answer) {
        XPtr<StyledChartPart> part;
        part.Assign(new StyledChartPart(model.chart.Get(), id, classId, answer));
        ASSERT_TRUE(model.project->InsertObject(part.Get())) << id;
    };
    auto anchored = [](std::int32_t mode, XObj *anchor) {
        XPtr<CDrawingStyleProp> style(new CDrawingStyleProp());
        style->m_members = CDrawingStyle::mAnchor;
        style->m_anchorMode = mode;
        style->m_anchor = XPtr<XObj>(anchor);
        return style;
    };
    add(ciDrawing, 1, anchored(256, static_cast<XDataUnknown *>(main)).Get());
    add(ciDrawing, 2, anchored(drawingAnchoredToPosition, static_cast<XChPosition *>(first)).Get());
    add(ciDrawing, 3, anchored(256, static_cast<XDataUnknown *>(other)).Get());
    add(ciDrawing, 4, anchored(0, nullptr).Get());
    XPtr<CAuxLineStyleProp> line(new CAuxLineStyleProp());
    line->m_members = CAuxLineStyle::mFirstPosition | CAuxLineStyle::mSecondPosition;
    line->m_firstPosition = XPtr<XObj>(static_cast<XChPosition *>(first));
    line->m_secondPosition = XPtr<XObj>(static_cast<XChPosition *>(second));
    add(ciAuxLine, 7, line.Get());

    auto ids = [](XIterator *list) {
        std::vector<int> seen;
        if (list)
            list->Reset();
        XPtr<XObj> element;
        while (list && list->Next(element))
            seen.push_back(element->AsDataUnknown()->GetId());
        return seen;
    };
    XPtr<XIterator> drawings;
    ASSERT_TRUE(main->GetDrawings(&drawings));
    EXPECT_EQ(ids(drawings.Get()), (std::vector<int>{1, 2}));
    ASSERT_TRUE(other->GetDrawings(&drawings));
    EXPECT_EQ(ids(drawings.Get()), (std::vector<int>{3}));
    main->GetChartDrawings(&drawings);
    EXPECT_EQ(ids(drawings.Get()).size(), 4u);

    XPtr<XIterator> lines;
    ASSERT_TRUE(main->GetAuxLines(&lines));
    EXPECT_EQ(ids(lines.Get()), (std::vector<int>{7}));
    EXPECT_FALSE(other->GetAuxLines(&lines)) << "neither end has a box in it";
    EXPECT_TRUE(lines.IsNull());
}

} // namespace kvx::test::SubChartTest

namespace kvx::test::SubChartTest {

TEST(SubChart, StepEndUpkeepCapturesTheNameAndTheLookItCarries)
{
    SubChartProject model;
    CSubChart *subChart = model.MainSubChart();
    model.project->OpenStep(0, 0, true);
    subChart->SetValue(sub_chart_test::TextValue(QStringLiteral("Sales")));
    XPropAuto<CBoxStyleProp> border(CBoxStyle::mBorderColor);
    border.m_borderColor = 0x123456;
    subChart->SetProp(&border);
    model.project->CloseStep(0, false);

    CStepEndWorker::SubChartTemplate captured;
    CStepEndWorker::Capture(subChart, captured);
    EXPECT_TRUE(captured.filled);
    EXPECT_EQ(captured.name, QStringLiteral("Sales"));
    std::vector<int> kinds;
    for (const XPtr<XProperty> &property : captured.properties) {
        kinds.push_back(property->GetPropId());
        if (auto *box = dynamic_cast<CBoxStyle *>(property.Get())) {
            EXPECT_EQ(box->m_borderColor, 0x123456u);
        }
    }
    EXPECT_EQ(kinds, (std::vector<int>{xpSubChartStyle, xpBoxStyle, xpBoxShadow}));
}

TEST(SubChart, ProjectsOwnSubChartPassesToAnotherWhenItGoesAndBackOnUndo)
{
    SubChartProject model;
    CSubChart *first = model.MainSubChart();
    ASSERT_EQ(model.project->Document().OwnSubChart(), first);
    model.project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> second =
        model.project->CreateObject(model.hierarchy.Get(), ciChart, 11, nullptr);
    model.project->CloseStep(0, false);
    auto *secondChart = dynamic_cast<CChart *>(second.Get());
    ASSERT_TRUE(secondChart);
    XPtr<XChSubChart> secondOwn;
    ASSERT_TRUE(secondChart->GetChartSubChart(&secondOwn));
    EXPECT_EQ(model.project->Document().OwnSubChart(), first) << "the first one stays the own";

    model.project->OpenStep(0, 0, true);
    model.project->DeleteObject(model.chart.Get());
    model.project->CloseStep(0, false);
    EXPECT_EQ(model.project->Document().OwnSubChart(), secondOwn->AsDataUnknown());
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(model.project->Document().OwnSubChart(), first);
}

} // namespace kvx::test::SubChartTest

namespace kvx::test::SubChartTest {

TEST(SubChart, LinkedOnCreationGoesWithItsLinkOnUndoAndComesBackOnRedo)
{
    SubChartProject model;
    CPosition *box = model.AddBox(100, model.MainSubChart()->Root());
    model.project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> made =
        model.project->CreateObject(model.chart.Get(), ciSubChart, 100, nullptr);
    model.project->CloseStep(0, false);
    auto *subChart = dynamic_cast<CSubChart *>(made.Get());
    ASSERT_TRUE(subChart && subChart->Top() == box);

    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_FALSE(model.chart->FindSubChart(100, nullptr));
    EXPECT_FALSE(box->Flags() & CPosition::pfOwnSubChart);
    ASSERT_EQ(model.project->UndoRedo(1), 0);
    EXPECT_TRUE(model.chart->FindSubChart(100, nullptr));
    EXPECT_EQ(subChart->Top(), box);
    EXPECT_TRUE(box->Flags() & CPosition::pfOwnSubChart);
    EXPECT_EQ(subChart->GetRootChildCount(), 1);
    XPtr<XIterator> titles;
    subChart->GetSubTitles(&titles);
    EXPECT_EQ(titles->Count(), 7);
}

TEST(SubChart, CoManagersSubChartMirrorsTheWholeGroupOfItsParent)
{
    SubChartProject model;
    CPosition *root = model.MainSubChart()->Root();
    model.project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> record =
        model.project->CreateObject(model.hierarchy.Get(), ciRecord, 100, nullptr);
    dynamic_cast<CRecord *>(record.Get())->SetOwnKindFlag(true);
    model.project->CloseStep(0, false);
    CPosition *coManager = model.AddBox(100, root);
    model.AddBox(101, root);
    model.AddBox(102, root);
    ASSERT_EQ(coManager->GetKind(), CPosition::pkCoManager);

    model.project->OpenStep(0, 0, true);
    XPtr<CDataUnknown> made =
        model.project->CreateObject(model.chart.Get(), ciSubChart, 100, nullptr);
    model.project->CloseStep(0, false);
    auto *subChart = dynamic_cast<CSubChart *>(made.Get());
    ASSERT_TRUE(subChart);
    std::vector<int> mirrored;
    for (const XPtr<CPosition> &mirror : subChart->Root()->Children())
        mirrored.push_back(mirror->GetId());
    EXPECT_EQ(mirrored, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(subChart->Root()->BranchStyle(), 20);
}

} // namespace kvx::test::SubChartTest

namespace kvx::test::SubChartTest {

TEST(SubChart, DoublePairSetAfterAStepUndoesWithThatStep)
{
    SubChartProject model;
    CSubChart *subChart = model.MainSubChart();
    model.project->OpenStep(0, 0, true);
    const std::uint32_t options = 3;
    subChart->SetFieldValue(CSubChart::optionsTag, &options, 0);
    model.project->CloseStep(0, false);
    subChart->SetDoublePair(2.0, 5.0);
    subChart->SetDoublePair(7.0, 9.0);
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_EQ(subChart->Pair()[0], 0.0) << "the value before the step's last changes";
    EXPECT_EQ(subChart->Pair()[1], 0.0);
    EXPECT_EQ(subChart->Options(), 1u);
}

TEST(SubChart, EveryDoublePairChangeGivesTheModelANewChangeSerial)
{
    SubChartProject model;
    CSubChart *subChart = model.MainSubChart();
    auto changes = [&](double first, double second) {
        const std::uint64_t before = model.project->ChangeSerial();
        subChart->SetDoublePair(first, second);
        return model.project->ChangeSerial() != before;
    };
    // Before any step (nothing keeps the old value), inside a step, after it (merged into the
    // step that ended), and while the undo replays it.
    EXPECT_TRUE(changes(1.0, 2.0)) << "no step yet";
    model.project->OpenStep(0, 0, true);
    EXPECT_TRUE(changes(3.0, 4.0)) << "inside a step";
    model.project->CloseStep(0, false);
    EXPECT_TRUE(changes(5.0, 6.0)) << "after the step";
    EXPECT_FALSE(changes(5.0, 6.0)) << "the same pair";
    const std::uint64_t beforeUndo = model.project->ChangeSerial();
    ASSERT_EQ(model.project->UndoRedo(-1), 0);
    EXPECT_NE(model.project->ChangeSerial(), beforeUndo);
    EXPECT_EQ(subChart->Pair()[0], 1.0);
}

} // namespace kvx::test::SubChartTest
