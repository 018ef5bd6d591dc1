// Copies of branches of real boxes: inside their own chart (new ids, the same formats) and into
// another project (the formats, field definitions and persons the branch uses arrive once,
// and nothing refers back into the source), and a copy that fails on the way leaves the target
// as it was.

#include "CopyChartProject.h"
#include "Corvalin/Copy/BranchCopy.h"
#include "Corvalin/Drawings/AuxFmt.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "FieldTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace kvx::test::BranchCopyTest {

using copy_chart_project::BuildBranch;
using copy_chart_project::ChartProject;
using copy_chart_project::TreeBoard;

TEST(BranchCopy, InsideItsChartGivesNewBoxesAndRecordsTheSameFormats)
{
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr) << "the real chart makes its sub-chart and root box";
    CDataUnknown *line = chart.LineFormat(3);
    BuildBranch(chart, line);
    ASSERT_EQ(chart.Tree(), "T(10(11(13),12))");

    CBranchCopy copy(static_cast<XChPosition *>(chart.At(12)));
    EXPECT_EQ(copy.CopyBranch(chart.At(11), true, false), CBranchCopy::EResult::Copied);

    CPosition *twelve = chart.At(12);
    ASSERT_EQ(twelve->Children().size(), 1u);
    CPosition *copied = twelve->Children()[0].Get();
    EXPECT_NE(copied->GetId(), 11);
    ASSERT_NE(copied->Record(), nullptr);
    EXPECT_NE(copied->Record(), chart.At(11)->Record());
    EXPECT_EQ(copied->Record()->GetId(), copied->GetId());
    EXPECT_EQ(copied->Format(CPosition::fsLine), line);
    ASSERT_EQ(copied->Children().size(), 1u);
    EXPECT_NE(copied->Children()[0]->GetId(), 13);
    EXPECT_EQ(chart.At(11)->Children().size(), 1u) << "the source branch stays";
    EXPECT_EQ(chart.EqualLines(line), 1u);
}

TEST(BranchCopy, IntoAnotherProjectBringsWhatTheBranchUsesOnceAndNothingReferesBack)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    // The target's first line format takes the id the source's has: a different look.
    CDataUnknown *targetLine = target.LineFormat(7);
    CDataUnknown *line = source.LineFormat(3);
    BuildBranch(source, line);
    CPerson *person = source.PersonFor(source.At(10));
    ASSERT_NE(person, nullptr);
    CFieldDef *field = field_test_support::NewFieldDef(*source.project, 0x101);
    ASSERT_NE(field, nullptr);
    {
        CDoingScope step(source.project.Get());
        XPtr<CDataUnknown> value = source.project->CreateObject(
            source.At(10), ciFieldVal, field->CDataTNamed::GetId(), nullptr);
        ASSERT_NE(value, nullptr);
        XVariant text;
        text.SetText(u"Ada Park");
        value->SetValue(text);
    }

    const auto personCount = [](CScenario &scenario) {
        XPtr<XIterator> persons;
        scenario.GetPersons(&persons);
        int count = 0;
        persons->xiRestart();
        for (XPtr<XObj> element; persons->Next(element);)
            ++count;
        return count;
    };
    std::set<XObj *> shownPersons;
    source.ForEachBox([&](CPosition &box) {
        XPtr<XChPerson> shown;
        if (box.Record() && box.Record()->GetPerson(&shown) && shown)
            shownPersons.insert(static_cast<XObj *>(shown.Get()));
    });
    const int targetPersons = personCount(*target.scenario);

    CBranchCopy copy(static_cast<XChPosition *>(target.root));
    ASSERT_EQ(copy.CopyBranch(source.At(10), true, false), CBranchCopy::EResult::Copied);

    EXPECT_EQ(personCount(*target.scenario) - targetPersons, static_cast<int>(shownPersons.size()))
        << "every person the branch shows arrives once, and no record brings one of its own";
    EXPECT_EQ(target.Tree(), "T(10(11(13),12))");
    EXPECT_EQ(source.Tree(), "T(10(11(13),12))");
    CDataUnknown *copiedLine = target.At(11)->Format(CPosition::fsLine);
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_NE(copiedLine, targetLine) << "the id named another format in the target";
    EXPECT_TRUE(dynamic_cast<CDataCached *>(copiedLine)->IsEqual(static_cast<XObject *>(line)));
    EXPECT_EQ(target.EqualLines(line), 1u);

    // Nothing of the copy refers back into the source.
    target.ForEachBox([&](CPosition &box) {
        for (int slot = CPosition::fsStartArrow; slot <= CPosition::fsInnerLayout; ++slot) {
            CDataUnknown *format = box.Format(static_cast<CPosition::EFormatSlot>(slot));
            EXPECT_TRUE(!format || format->GetFactory() == target.project.Get())
                << box.GetId() << " slot " << slot;
        }
        if (CRecord *record = box.Record()) {
            EXPECT_EQ(record->GetFactory(), target.project.Get());
        }
    });
    XPtr<XChPerson> copiedPerson;
    ASSERT_TRUE(target.At(10)->Record()->GetPerson(&copiedPerson));
    CDataUnknown *personData = static_cast<XObj *>(copiedPerson.Get())->AsDataUnknown();
    EXPECT_EQ(personData->GetFactory(), target.project.Get());
    EXPECT_EQ(personData->GetHolder(), static_cast<CDataUnknown *>(target.scenario.Get()));
    XPtr<XObj> copiedValue;
    ASSERT_TRUE(target.At(10)->FindChild(ciFieldVal, field->CDataTNamed::GetId(), &copiedValue));
    XVariant text;
    copiedValue->AsDataUnknown()->GetValue(text);
    EXPECT_EQ(text.GetText(), QStringLiteral("Ada Park"));
    XPtr<XChFieldDef> copiedField;
    ASSERT_TRUE(dynamic_cast<CFieldVal *>(copiedValue->AsDataUnknown())->GetFieldDef(&copiedField));
    EXPECT_EQ(static_cast<XObj *>(copiedField.Get())->AsDataUnknown()->GetFactory(),
              target.project.Get());

    // A second copy of the same branch brings no second format, field or person.
    const std::size_t lines = target.project->GetCache()->Count(fciLineFmt);
    CBranchCopy again(static_cast<XChPosition *>(target.root));
    ASSERT_EQ(again.CopyBranch(source.At(11), true, false), CBranchCopy::EResult::Copied);
    EXPECT_EQ(target.project->GetCache()->Count(fciLineFmt), lines);
    EXPECT_EQ(target.EqualLines(line), 1u);
}

TEST(BranchCopy, IntoAnotherProjectBringsThePicturesHeldInTheChart)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    BuildBranch(source, source.LineFormat(3));
    const std::vector<unsigned char> bytes = copy_chart_project::PictureBytes();
    ASSERT_TRUE(source.SetEmbeddedBackground(source.At(13), bytes));

    CBranchCopy copy(static_cast<XChPosition *>(target.root));
    ASSERT_EQ(copy.CopyBranch(source.At(10), true, false), CBranchCopy::EResult::Copied);

    EXPECT_EQ(ChartProject::BackgroundPicture(target.At(13)), bytes);
    EXPECT_EQ(ChartProject::BackgroundPicture(source.At(13)), bytes);

    // Copied again, the branch finds the picture and its background in the target.
    const std::size_t pictures = target.project->GetCache()->Count(fciPictureUrl);
    const std::size_t backgrounds = target.project->GetCache()->Count(fciBckFmt);
    CBranchCopy again(static_cast<XChPosition *>(target.root));
    ASSERT_EQ(again.CopyBranch(source.At(11), true, false), CBranchCopy::EResult::Copied);
    EXPECT_EQ(target.project->GetCache()->Count(fciPictureUrl), pictures);
    EXPECT_EQ(target.project->GetCache()->Count(fciBckFmt), backgrounds);
}

TEST(BranchCopy, IntoAnotherScenarioOfTheProjectCopiesThePersons)
{
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    BuildBranch(chart, chart.LineFormat(3));
    CPerson *person = chart.PersonFor(chart.At(11));
    ASSERT_NE(person, nullptr);
    XPtr<XChScenario> other;
    chart.project->Creation().NewScenario(&other, nullptr);
    XPtr<XChHierarchy> hierarchy;
    other->CreateHierarchy(&hierarchy);
    XPtr<XChart> otherChart;
    hierarchy->CreateChart(&otherChart);
    XPtr<XChSubChart> main;
    ASSERT_TRUE(otherChart && otherChart->GetChartSubChart(&main));
    CPosition *root = dynamic_cast<CSubChart *>(main.Get())->Root();

    CBranchCopy copy(static_cast<XChPosition *>(root));
    ASSERT_EQ(copy.CopyBranch(chart.At(10), true, false), CBranchCopy::EResult::Copied);
    EXPECT_EQ(TreeBoard::Text(root), "T(10(11(13),12))");
    CPosition *copied = root->Children()[0]->Children()[0].Get();
    XPtr<XChPerson> shown;
    ASSERT_TRUE(copied->Record()->GetPerson(&shown));
    CDataUnknown *shownData = shown->AsDataUnknown();
    EXPECT_NE(shownData, static_cast<CDataUnknown *>(person));
    EXPECT_EQ(shownData->GetHolder(), other->AsDataUnknown()) << "a person of its own scenario";
    EXPECT_EQ(chart.At(11)->Record()->PersonId(), person->GetId()) << "the source keeps its own";
}

TEST(BranchCopy, WithTheChartsItemsBringsItsDrawingsAndTheLinesBetweenItsRecords)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    BuildBranch(source, source.LineFormat(3));
    XPtr<CDataUnknown> drawing;
    {
        CDoingScope step(source.project.Get());
        drawing = source.project->CreateObject(source.chart, ciDrawing, 5, nullptr);
    }
    XPtr<XObj> listed;
    ASSERT_TRUE(drawing && source.chart->FindChild(ciDrawing, 5, &listed));
    const int lineId = source.AuxLineBetween(11, 12);
    ASSERT_NE(lineId, -1);

    CBranchCopy copy(static_cast<XChPosition *>(target.root));
    ASSERT_EQ(copy.CopyBranch(source.At(10), true, true), CBranchCopy::EResult::Copied);
    XPtr<XObj> found;
    EXPECT_TRUE(target.chart->FindChild(ciDrawing, 5, &found));
    ASSERT_TRUE(target.hierarchy->FindChild(ciAuxFmt, lineId, &found));
    auto *ends = dynamic_cast<CAuxFmt *>(found->AsDataUnknown());
    ASSERT_NE(ends, nullptr);
    ASSERT_TRUE(ends->Box(0) && ends->Box(1));
    EXPECT_EQ(ends->Box(0)->GetFactory(), target.project.Get());
    EXPECT_EQ(ends->Box(1)->GetId(), 12);
    EXPECT_TRUE(target.chart->FindChild(ciAuxLine, lineId, &found)) << "its line in the chart";
}

TEST(BranchCopy, AFormatTheTargetHasUnderAnotherIdIsSharedNotCopied)
{
    ChartProject source;
    ChartProject target;
    ASSERT_NE(source.root, nullptr);
    ASSERT_NE(target.root, nullptr);
    source.LineFormat(5);
    source.LineFormat(6);
    CDataUnknown *line = source.LineFormat(3);
    CDataUnknown *targetLine = target.LineFormat(3);
    ASSERT_NE(line->GetId(), targetLine->GetId());
    ASSERT_EQ(target.project->GetCache()->Find(fciLineFmt, line->GetId()), nullptr);
    BuildBranch(source, line);

    CBranchCopy copy(static_cast<XChPosition *>(target.root));
    ASSERT_EQ(copy.CopyBranch(source.At(10), true, false), CBranchCopy::EResult::Copied);
    EXPECT_EQ(target.At(11)->Format(CPosition::fsLine), targetLine);
    EXPECT_EQ(target.EqualLines(line), 1u);
    EXPECT_EQ(target.project->GetCache()->Find(fciLineFmt, line->GetId()), nullptr)
        << "nothing is left under the source's id";
}

TEST(BranchCopy, ACopyThatFailsOnTheWayLeavesTheTargetAsItWas)
{
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    BuildBranch(chart, chart.LineFormat(3));
    CFieldDef *field = field_test_support::NewFieldDef(*chart.project, 0x101);
    ASSERT_NE(field, nullptr);
    {
        CDoingScope step(chart.project.Get());
        ASSERT_NE(chart.project->CreateObject(chart.At(10), ciFieldVal, field->CDataTNamed::GetId(),
                                              nullptr),
                  nullptr);
    }
    // A group box cannot hold the field value of the box copied into it.
    CPosition *group = nullptr;
    {
        CDoingScope step(chart.project.Get());
        group = position_board::MakeBox(*chart.project, chart.root, 60, CPosition::pfDemoteGroup);
    }
    ASSERT_EQ(group->GetKind(), CPosition::pkGroupBox);
    const std::string before = chart.Tree();

    CBranchCopy copy(static_cast<XChPosition *>(group));
    EXPECT_EQ(copy.CopyBranch(chart.At(10), false, false), CBranchCopy::EResult::Failed);
    EXPECT_EQ(chart.Tree(), before);
    EXPECT_TRUE(group->Children().empty());
}

TEST(BranchCopy, RefusesATargetInsideTheCopiedBranch)
{
    ChartProject chart;
    ASSERT_NE(chart.root, nullptr);
    BuildBranch(chart, chart.LineFormat(3));
    const std::string before = chart.Tree();
    CBranchCopy copy(static_cast<XChPosition *>(chart.At(13)));
    EXPECT_EQ(copy.CopyBranch(chart.At(11), true, false), CBranchCopy::EResult::NothingToCopy);
    EXPECT_EQ(chart.Tree(), before);
}

} // namespace kvx::test::BranchCopyTest
