// Selections of real boxes and drawings copied into new projects: selected boxes land under
// the copy of their nearest copied ancestor, a selection without a record box gets a
// placeholder box with a new person, drawings are placed by the selection, a refused outside
// object fails the whole copy, and a design template is built from the boxes of a sub-chart.

#include "../fuzz/StoredRecordWriter.h"
#include "BoxDesignRecorder.h"
#include "CopyChartProject.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Copy/CopySelection.h"
#include "Corvalin/Copy/DesignTemplate.h"
#include "Corvalin/Copy/XSelection.h"
#include "Corvalin/Drawings/Drawing.h"
#include "Corvalin/Drawings/DrawingLabels.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Corvalin/Styles/DrawingStyle.h"
#include "FieldTestSupport.h"
#include "OrgGenerator.h"
#include "ProjectTeardownFixture.h"
#include "Smorvale/Model/StdListIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::CopySelectionTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;
using copy_chart_project::TreeBoard;

// A selection of the test's choosing: its items, a fixed place for drawings, and whether it
// lets outside objects come along.
class TestSelection final : public XSelection
{
public:
    explicit TestSelection(CDataUnknown *subChart)
        : m_subChart(dynamic_cast<XChSubChart *>(static_cast<XObject *>(subChart)))
    {
        m_items.Assign(new CStdListIterator);
    }
    void Select(CDataUnknown *object) { m_items->append(static_cast<XObject *>(object)); }

    XChSubChart *GetSubChart() override { return m_subChart; }
    XObj *GetItems() override { return m_items.Get(); }
    int GetDrawingFlags(XObj *, bool boxDropped) override { return boxDropped ? 3 : 1; }
    void GetDrawingRect(double rect[4], XObj *, bool) override
    {
        const double given[4] = {40, 30, 10, 5}; // corners the wrong way round
        std::memcpy(rect, given, sizeof(given));
    }
    bool AcceptOutside(XObj *) override
    {
        ++askedOutside;
        return acceptOutside;
    }

    bool acceptOutside = true;
    int askedOutside = 0;

private:
    XChSubChart *m_subChart;
    XPtr<CStdListIterator> m_items;
};

/// The copied project's chart of the source chart's id, found through the same ids.
struct CopiedChart
{
    CopiedChart(const XPtr<XProject> &made, ChartProject &source)
    {
        project = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        XPtr<XObj> found;
        if (project && project->FindChild(ciScenario, source.scenario->GetId(), &found))
            scenario = found->AsDataUnknown();
        if (scenario && scenario->FindChild(ciHierarchy, source.hierarchy->GetId(), &found))
            hierarchy = dynamic_cast<CHierarchy *>(found->AsDataUnknown());
        if (hierarchy && hierarchy->FindChild(ciChart, source.chart->GetId(), &found))
            chart = found->AsDataUnknown();
        XPtr<XChSubChart> main;
        auto *asChart = chart ? dynamic_cast<XChart *>(static_cast<XObject *>(chart)) : nullptr;
        if (asChart && asChart->GetChartSubChart(&main))
            root = dynamic_cast<CSubChart *>(main.Get())->Root();
    }
    ~CopiedChart()
    {
        if (project) {
            project->ClearHistory(true, true);
            project->Detach();
        }
    }
    CProject *project = nullptr;
    CDataUnknown *scenario = nullptr;
    CHierarchy *hierarchy = nullptr;
    CDataUnknown *chart = nullptr;
    CPosition *root = nullptr;
};

/// A drawing of the chart with `id`, tied to nothing.
CDataUnknown *newDrawing(ChartProject &chart, int id)
{
    CDoingScope step(chart.project.Get());
    return chart.project->CreateObject(chart.chart, ciDrawing, id, nullptr).Get();
}

/// The records a drawing stores under `tag`.
std::vector<fuzz_support::StoredRecord> recordsTagged(CDataUnknown *object, int tag)
{
    fuzz_support::StoredRecordWriter writer;
    object->WriteFields(writer);
    std::erase_if(writer.records, [tag](const auto &record) { return record.tag != tag; });
    return writer.records;
}

class CopySelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(source.root, nullptr);
        BuildBranch(source, source.LineFormat(3));
        person = source.PersonFor(source.At(13));
    }
    CDataUnknown *subChart() { return source.root->GetHolder(); }

    ChartProject source;
    CPerson *person = nullptr;
    XPtr<XProject> made;
};

TEST_F(CopySelection, ASelectedBoxLandsBelowTheRootWithItsRecordAndPerson)
{
    TestSelection selection(subChart());
    selection.Select(source.At(13));
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    CopiedChart copy(made, source);
    ASSERT_NE(copy.root, nullptr);
    EXPECT_EQ(TreeBoard::Text(copy.root), "T(13)");
    EXPECT_FALSE(copy.root->Children()[0]->Flags() & CPosition::pfHidden);
    XPtr<XChPerson> shown;
    ASSERT_TRUE(copy.root->Children()[0]->Record()->GetPerson(&shown));
    EXPECT_EQ(static_cast<XObj *>(shown.Get())->AsDataUnknown()->GetId(), person->GetId());
    // New boxes of the copy take ids above every id of the source.
    EXPECT_GT(copy.project->NextId(ciRecord), 13);
    EXPECT_EQ(TreeBoard::Text(source.root), "T(10(11(13),12))");
}

TEST_F(CopySelection, TheBoxesOfTheCopyGetTheirDesignsOnceTheyStandInPlace)
{
    box_design_recorder::BoxDesignRecorder designs;
    TestSelection selection(subChart());
    selection.Select(source.At(13));
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    CopiedChart copy(made, source);
    ASSERT_NE(copy.root, nullptr);
    ASSERT_FALSE(designs.calls.empty());
    // Last, for the whole root sub-chart, with no chart and no field assigner.
    const box_design_recorder::BoxDesignCall &last = designs.calls.back();
    EXPECT_EQ(static_cast<XObj *>(last.subChart)->AsDataUnknown(), copy.root->GetHolder());
    EXPECT_EQ(last.chart, nullptr);
    EXPECT_EQ(last.assigner, nullptr);
}

TEST_F(CopySelection, SelectedBoxesKeepTheirNearestCopiedAncestor)
{
    TestSelection selection(subChart());
    for (int id : {11, 13, 12})
        selection.Select(source.At(id));
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    CopiedChart copy(made, source);
    ASSERT_NE(copy.root, nullptr);
    EXPECT_EQ(TreeBoard::Text(copy.root), "T(11(13),12)");
    EXPECT_EQ(copy.root->Children()[0]->Format(CPosition::fsLine)->GetFactory(), copy.project);
}

/// The tree of the copy of the boxes `ids` of `chart`; the branch style of the first box below
/// the copied root into `firstStyle` when asked.
std::string copiedTree(ChartProject &chart, std::initializer_list<int> ids,
                       std::int32_t *firstStyle = nullptr)
{
    TestSelection selection(chart.root->GetHolder());
    for (int id : ids)
        selection.Select(chart.At(id));
    XPtr<XProject> made;
    if (CopySelectionIntoNewProject(&selection, nullptr, &made) != 0)
        return "failed";
    CopiedChart copy(made, chart);
    if (!copy.root)
        return "no chart";
    if (firstStyle && !copy.root->Children().empty())
        *firstStyle = copy.root->Children()[0]->BranchStyle();
    return TreeBoard::Text(copy.root);
}

TEST_F(CopySelection, CoManagedBoxesGatherInAGroupOfTheirOwnUnlessTheirManagerComes)
{
    // T(10(c60,11,12),20(21)): 10 shares its boxes with the co-manager 60.
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    CPosition *top = chart.Box(chart.root, 10);
    {
        CDoingScope step(chart.project.Get());
        const std::int32_t coManagerStyle = 20;
        top->ExchAttr(CPositionFields::tagBranchStyle, &coManagerStyle, 0);
        position_board::MakeRecord(*chart.project, chart.hierarchy, 60, true);
        position_board::MakeBox(*chart.project, top, 60);
    }
    chart.Box(top, 11);
    chart.Box(top, 12);
    chart.Box(chart.Box(chart.root, 20), 21);
    ASSERT_EQ(TreeBoard::Text(chart.root), "T(10(c60,11,12),20(21))");
    struct Row
    {
        std::initializer_list<int> selected;
        const char *tree;
    } rows[] = {
        {{11}, "T(G(c60,11))"},
        {{12, 11}, "T(G(c60,11,12))"},
        {{10, 11}, "T(10(c60,11))"},
        {{11, 21}, "T(G(c60,11),G(21))"},
    };
    for (const Row &row : rows) {
        std::int32_t style = -1;
        EXPECT_EQ(copiedTree(chart, row.selected, &style), row.tree);
        // The first box below the root is the co-manager's group, or the co-manager's manager.
        EXPECT_TRUE(PositionStyleCode::IsCoManager(style)) << row.tree;
    }
    EXPECT_EQ(TreeBoard::Text(chart.root), "T(10(c60,11,12),20(21))");
}

TEST_F(CopySelection, GroupsOfOneBoxEachAreLetGoAndAGroupKeepsItsPlace)
{
    // T(10(G(11),G(12))): two demote groups of one box each.
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    CPosition *top = chart.Box(chart.root, 10);
    for (int group : {80, 81}) {
        CPosition *made = nullptr;
        {
            CDoingScope step(chart.project.Get());
            made = position_board::MakeBox(*chart.project, top, group, CPosition::pfDemoteGroup);
        }
        ASSERT_NE(made, nullptr);
        chart.Box(made, group - 69);
    }
    ASSERT_EQ(TreeBoard::Text(chart.root), "T(10(G(11),G(12)))");
    EXPECT_EQ(copiedTree(chart, {10, 11, 12}), "T(10(11,12))");
    EXPECT_EQ(copiedTree(chart, {10, 11}), "T(10(G(11)))");
    EXPECT_EQ(copiedTree(chart, {11}), "T(G(11))");
}

TEST_F(CopySelection, AGroupMetInsideACopiedGroupStandsBesideItAndTheWalkGoesBack)
{
    // T(10(G80(11(G81(13)),12))): 11 is left out, so its group lands beside 80; 12 still
    // finds its own group afterwards, and the two groups of one box each are let go.
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    CPosition *top = chart.Box(chart.root, 10);
    const auto group = [&chart](CPosition *parent, int id) {
        CDoingScope step(chart.project.Get());
        return position_board::MakeBox(*chart.project, parent, id, CPosition::pfDemoteGroup);
    };
    CPosition *outer = group(top, 80);
    ASSERT_NE(outer, nullptr);
    CPosition *inner = group(chart.Box(outer, 11), 81);
    ASSERT_NE(inner, nullptr);
    chart.Box(inner, 13);
    chart.Box(outer, 12);
    ASSERT_EQ(TreeBoard::Text(chart.root), "T(10(G(11(G(13)),12)))");
    EXPECT_EQ(copiedTree(chart, {10, 12, 13}), "T(10(12,13))");
    EXPECT_EQ(copiedTree(chart, {10, 11, 12, 13}), "T(10(G(11(G(13)),12)))");
}

TEST_F(CopySelection, AssistantsOfTwoManagersGatherInOneAssistantGroup)
{
    // T(10(A(20)),30(A(31))): both assistant groups fall to the root box of the copy.
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    for (int manager : {10, 30}) {
        CPosition *box = chart.Box(chart.root, manager);
        CPosition *assistants = nullptr;
        {
            CDoingScope step(chart.project.Get());
            assistants = position_board::MakeBox(*chart.project, box, manager + 70);
            const std::int32_t assistantStyle = PositionStyleCode::assistantStyle;
            assistants->ExchAttr(CPositionFields::tagBranchStyle, &assistantStyle, 0);
        }
        chart.Box(assistants, manager + 10);
    }
    ASSERT_EQ(TreeBoard::Text(chart.root), "T(10(A(20)),30(A(40)))");
    EXPECT_EQ(copiedTree(chart, {20, 40}), "T(A(20,40))");
    EXPECT_EQ(copiedTree(chart, {10, 20, 40}), "T(A(40),10(A(20)))");
}

TEST_F(CopySelection, AClonesContentGoesBelowTheCopyOfItsPartner)
{
    // 11 takes the co-manager style and its co-manager box's branch goes on in a sub-chart of
    // its own, headed by the co-manager box's clone; a box added below 11 then is co-managed and
    // stands below that clone too: the clone's content.
    CHierarchyEdit edit(*source.hierarchy);
    {
        CDoingScope step(source.project.Get());
        edit.SetBranchStyle(source.At(11), 0x14, -1);
    }
    CPosition *coManager = source.At(11)->CoManagerBox();
    ASSERT_NE(coManager, nullptr);
    XPtr<XChSubChart> own;
    {
        CDoingScope step(source.project.Get());
        ASSERT_TRUE(coManager->CreateSubChart(&own, true));
    }
    ASSERT_TRUE(own);
    CPosition *clone = coManager->Partner();
    ASSERT_TRUE(clone && clone->IsClone());
    XPtr<CPosition> added;
    {
        CDoingScope step(source.project.Get());
        edit.AddSubordinate(&added, source.At(11), -1);
    }
    ASSERT_TRUE(added);
    const std::string id = std::to_string(added->GetId());
    const std::string coId = std::to_string(coManager->GetId());
    ASSERT_EQ(TreeBoard::Text(clone), "c" + coId + "*(" + id + "*)");
    TestSelection selection(static_cast<XObj *>(own.Get())->AsDataUnknown());
    selection.Select(clone);
    selection.Select(clone->Children()[0].Get());
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    CopiedChart copy(made, source);
    ASSERT_NE(copy.root, nullptr);
    // A co-manager box and the boxes it manages gather in a group of their own.
    EXPECT_EQ(TreeBoard::Text(copy.root), "T(G(c" + coId + "," + id + "))");
    ASSERT_FALSE(copy.root->Children().empty());
    ASSERT_FALSE(copy.root->Children()[0]->Children().empty());
    EXPECT_FALSE(copy.root->Children()[0]->Children()[0]->Flags() & CPosition::pfClone)
        << "the copy of the partner keeps its own fields";

    // The same as a copy of the partner and the box it manages, chosen in the main sub-chart.
    TestSelection partners(subChart());
    partners.Select(coManager);
    partners.Select(added.Get());
    XPtr<XProject> again;
    ASSERT_EQ(CopySelectionIntoNewProject(&partners, nullptr, &again), 0);
    CopiedChart partnersCopy(again, source);
    ASSERT_NE(partnersCopy.root, nullptr);
    EXPECT_EQ(TreeBoard::Text(partnersCopy.root), TreeBoard::Text(copy.root));
}

TEST_F(CopySelection, DrawingsAloneGetAPlaceholderBoxWithANewPersonAndTheSelectionsPlace)
{
    CDataUnknown *drawing = newDrawing(source, 5);
    ASSERT_NE(drawing, nullptr);
    TestSelection selection(subChart());
    selection.Select(drawing);
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    CopiedChart copy(made, source);
    ASSERT_NE(copy.root, nullptr);
    ASSERT_EQ(copy.root->Children().size(), 1u);
    EXPECT_TRUE(copy.root->Children()[0]->Flags() & CPosition::pfHidden) << "it only holds a place";
    XPtr<XChPerson> shown;
    ASSERT_TRUE(copy.root->Children()[0]->Record()->GetPerson(&shown));
    EXPECT_EQ(static_cast<XObj *>(shown.Get())->AsDataUnknown()->GetFactory(), copy.project);
    XPtr<XObj> copiedDrawing;
    ASSERT_TRUE(copy.chart->FindChild(ciDrawing, 5, &copiedDrawing));
    const double normalised[4] = {10, 5, 40, 30};
    EXPECT_EQ(recordsTagged(copiedDrawing->AsDataUnknown(), CDrawing::tagRect),
              (std::vector{fuzz_support::StoredRecordOf(CDrawing::tagRect, normalised, 4)}));
}

TEST_F(CopySelection, LinesBringTheirLabels)
{
    CDataUnknown *line = newDrawing(source, 5);
    ASSERT_NE(line, nullptr);
    {
        XPropAuto<CDrawingStyleProp> kind(CDrawingStyle::mKind);
        kind.m_kind = CDrawing::typeLine;
        CDoingScope step(source.project.Get());
        line->SetProp(&kind);
    }
    CDrawing *lineLabel = drawing_labels::CreateLabel(line, CDrawing::bindDrawing, source.chart);
    const int auxLine = source.AuxLineBetween(11, 12);
    XPtr<XObj> auxLineObject;
    ASSERT_TRUE(source.chart->FindChild(ciAuxLine, auxLine, &auxLineObject));
    CDrawing *auxLabel = drawing_labels::CreateLabel(auxLineObject->AsDataUnknown(),
                                                     CDrawing::bindAuxLine, source.chart);
    ASSERT_TRUE(lineLabel && auxLabel);

    TestSelection selection(subChart());
    for (CDataUnknown *item : std::initializer_list<CDataUnknown *>{
             source.At(11), source.At(12), line, auxLineObject->AsDataUnknown()})
        selection.Select(item);
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    CopiedChart copy(made, source);
    ASSERT_NE(copy.chart, nullptr);
    for (CDataUnknown *drawing : std::initializer_list<CDataUnknown *>{line, lineLabel, auxLabel}) {
        XPtr<XObj> copied;
        EXPECT_TRUE(copy.chart->FindChild(ciDrawing, drawing->GetId(), &copied))
            << drawing->GetId();
    }
    XPtr<XObj> copiedLine;
    EXPECT_TRUE(copy.chart->FindChild(ciAuxLine, auxLine, &copiedLine));
}

TEST_F(CopySelection, AnOutsideObjectTheSelectionRefusesFailsTheWholeCopy)
{
    TestSelection selection(subChart());
    selection.acceptOutside = false;
    selection.Select(source.At(13));
    selection.Select(source.root); // the root box is no record box
    EXPECT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), CCopyStorage::statusRefused);
    EXPECT_EQ(selection.askedOutside, 1);
    EXPECT_FALSE(made);
}

TEST_F(CopySelection, TheEntryPointAsksForItsOutputAndASelection)
{
    TestSelection empty(subChart());
    EXPECT_EQ(CopySelectionIntoNewProject(&empty, nullptr, nullptr), -2);
    EXPECT_EQ(CopySelectionIntoNewProject(&empty, nullptr, &made), 1);
}

TEST_F(CopySelection, ADesignTemplateTakesTheBoxesAndKeepsTheDrawingsPlace)
{
    CDataUnknown *drawing = newDrawing(source, 6);
    ASSERT_NE(drawing, nullptr);
    const double place[4] = {1, 2, 30, 40};
    {
        CDoingScope step(source.project.Get());
        drawing->ExchAttr(CDrawing::tagRect, place, 4);
    }
    XPtr<CStdListIterator> items;
    items.Assign(new CStdListIterator);
    for (CDataUnknown *item :
         std::initializer_list<CDataUnknown *>{source.At(11), source.At(13), drawing})
        items->append(static_cast<XObject *>(item));
    {
        CDesignTemplateBuilder builder(
            static_cast<XObject *>(source.project.Get()),
            dynamic_cast<XChSubChart *>(static_cast<XObject *>(subChart())), items.Get());
        ASSERT_EQ(builder.Build(&made), 0);
    }
    CopiedChart copy(made, source);
    ASSERT_NE(copy.root, nullptr);
    EXPECT_EQ(TreeBoard::Text(copy.root), "T(11(13))");
    XPtr<XObj> copiedDrawing;
    ASSERT_TRUE(copy.chart->FindChild(ciDrawing, 6, &copiedDrawing));
    EXPECT_EQ(recordsTagged(copiedDrawing->AsDataUnknown(), CDrawing::tagRect),
              recordsTagged(drawing, CDrawing::tagRect));
}

/// A generated organisation whose department field the boxes own, every box with a department
/// of its own kept in its table of values, and every person with its values.
class GeneratedSelectionCopy : public ProjectTeardownFixture
{
protected:
    void SetUp() override
    {
        ProjectTeardownFixture::SetUp();
        generator = std::make_unique<COrgGenerator>(Project(), 30);
        generator->SetShape(COrgGenerator::EShape::PlainTree);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        CFieldDef *field = generator->Fields().Fields()[COrgFields::departmentField];
        departmentId = field->CDataTNamed::GetId();
        ASSERT_TRUE(field_test_support::HoldFormulaRecalculation(Project()));
        {
            CDoingScope step(&Project());
            const std::int16_t boxesOwner = 3;
            field->SetFieldValue(CFieldDef::tagOwner, &boxesOwner, 0);
        }
        {
            CDoingScope step(&Project());
            for (CPosition *box : generator->Boxes()) {
                XPtr<XObj> held;
                auto *value = box->FindChild(ciFieldVal, departmentId, &held) && held
                                  ? dynamic_cast<CFieldVal *>(held.Get())
                                  : nullptr;
                ASSERT_NE(value, nullptr);
                XVariant text;
                text.SetText(QStringLiteral("Department %1").arg(box->GetId()));
                value->SetValue(text);
            }
        }
        // The history lets the value objects go: the values fold into the boxes' tables.
        Project().ClearHistory(true, true);
        CDoingScope settle(&Project());
    }
    void TearDown() override
    {
        generator.reset();
        ProjectTeardownFixture::TearDown();
    }
    QString departmentOf(CPosition &box) const
    {
        XVariant read;
        return box.ReadOwnValue(departmentId, read) && read.GetKind() == xvText ? read.GetText()
                                                                                : QString();
    }
    /// The first box below the top box with boxes of its own below it.
    CPosition *managerBelowTop() const
    {
        for (CPosition *box : generator->Boxes())
            if (box != generator->Boxes().front() && !box->Children().empty())
                return box;
        return nullptr;
    }

    std::unique_ptr<COrgGenerator> generator;
    int departmentId = -1;
};

TEST_F(GeneratedSelectionCopy, ABoxCopiedWithoutItsBranchKeepsItsOwnValuesAndPersonOnly)
{
    CPosition *manager = managerBelowTop();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->ValueTable().Has(departmentId));
    CPosition *root = COrgGenerator::RootOf(generator->Charts().front());
    ASSERT_NE(root, nullptr);
    TestSelection selection(root->GetHolder());
    selection.Select(manager);
    XPtr<XProject> made;
    ASSERT_EQ(CopySelectionIntoNewProject(&selection, nullptr, &made), 0);
    auto *copy = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
    ASSERT_NE(copy, nullptr);
    XPtr<XObj> found;
    ASSERT_TRUE(copy->FindChild(ciScenario, generator->Scenario()->GetId(), &found) && found);
    CDataUnknown *scenario = found->AsDataUnknown();
    // The boxes and persons not selected bring nothing of theirs: no value lands elsewhere.
    XPtr<XIterator> strayValues;
    scenario->GetChildren(ciFieldVal, &strayValues);
    EXPECT_EQ(strayValues ? strayValues->xiGetSize() : 0, 0);
    XPtr<XIterator> persons;
    dynamic_cast<XChScenario *>(static_cast<XObj *>(found.Get()))->GetPersons(&persons);
    ASSERT_NE(persons, nullptr);
    EXPECT_EQ(persons->xiGetSize(), 1);

    // The copy of the box holds its own department, not one of the boxes below it.
    XPtr<XObj> copiedChart;
    ASSERT_TRUE(scenario->FindChild(ciHierarchy, generator->Hierarchy()->GetId(), &found) &&
                found);
    ASSERT_TRUE(found->AsDataUnknown()->FindChild(
                    ciChart, generator->Charts().front()->GetId(), &copiedChart) &&
                copiedChart);
    CPosition *copiedRoot = COrgGenerator::RootOf(copiedChart->AsDataUnknown());
    ASSERT_NE(copiedRoot, nullptr);
    ASSERT_EQ(copiedRoot->Children().size(), 1u);
    CPosition &copied = *copiedRoot->Children().front();
    EXPECT_EQ(copied.GetId(), manager->GetId());
    EXPECT_EQ(CPositionConnectors::CountOf(copied), CPositionConnectors::count)
        << "the copy has every connector a box has";
    EXPECT_EQ(departmentOf(copied).toStdString(),
              QStringLiteral("Department %1").arg(manager->GetId()).toStdString());

    // The copied person holds the values of the box's person, each as it was.
    XPtr<XChPerson> sourcePerson, copiedPerson;
    ASSERT_TRUE(manager->Record()->GetPerson(&sourcePerson) && sourcePerson);
    ASSERT_TRUE(copied.Record()->GetPerson(&copiedPerson) && copiedPerson);
    auto *from = dynamic_cast<CPerson *>(sourcePerson.Get());
    auto *to = dynamic_cast<CPerson *>(copiedPerson.Get());
    ASSERT_TRUE(from && to);
    int compared = 0;
    for (CFieldDef *field : generator->Fields().Fields()) {
        XVariant fromScratch, toScratch;
        const XVariant *expected = from->StoredValueForReading(field->CDataTNamed::GetId(),
                                                               fromScratch);
        const XVariant *got = to->StoredValueForReading(field->CDataTNamed::GetId(), toScratch);
        if (!expected || expected->GetKind() == xvEmpty)
            continue;
        ++compared;
        ASSERT_NE(got, nullptr) << field->CDataTNamed::GetId();
        EXPECT_TRUE(*got == *expected) << field->CDataTNamed::GetId();
    }
    EXPECT_GE(compared, 5);
    copy->ClearHistory(true, true);
    copy->Detach();
}

} // namespace kvx::test::CopySelectionTest
