// A record's list of the boxes that show it keeps two entries in place and takes a block for a
// third: the list of every record answers the boxes the charts' own walks find (each chart's
// box of the record, and the clone heading a sub-chart), each entry as the engine's box, the
// first box as the record's first, while sub-charts add clones to a record shown in both
// charts, a box with its clones is deleted, a chart goes, and each edit is undone and redone;
// and after the stored form is read back.

#include "ChartContentFixture.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/Project.h"
#include "ObjectStreamBytes.h"
#include "ObjectStreamFixture.h"
#include "OrgGenerator.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XChRecordBox.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::RecordBoxListTest {

/// A box as the lists name it: the index of its chart, "*" for a clone.
std::string boxName(const CPosition &box, const std::vector<CDataUnknown *> &charts)
{
    const auto chart = std::find(charts.begin(), charts.end(), box.ChartObject());
    std::string name = chart == charts.end() ? "?" : std::to_string(chart - charts.begin());
    return name + ((box.Flags() & CPosition::pfClone) ? "*" : "");
}

/// Record id to the names of its boxes, sorted.
using BoxesByRecord = std::map<int, std::vector<std::string>>;

/// What the charts' walks find: every record box of each chart and the clone that heads the
/// sub-chart of a box whose branch continues on one.
BoxesByRecord walkedBoxes(const std::vector<CDataUnknown *> &charts)
{
    BoxesByRecord found;
    for (CDataUnknown *chart : charts) {
        CChartTree::ForEachBox(
            COrgGenerator::RootOf(chart),
            [&](CPosition &box) {
                if (!box.IsRecordBox() || !box.Record())
                    return;
                found[box.GetId()].push_back(boxName(box, charts));
                if (CPosition *clone = box.Partner(); clone && clone != &box)
                    found[box.GetId()].push_back(boxName(*clone, charts));
            },
            false, false);
    }
    for (auto &[id, names] : found)
        std::sort(names.begin(), names.end());
    return found;
}

/// What the records' lists hold, each entry checked to be an engine box of that record at the
/// interface's address, and the record's first box to be the list's first.
BoxesByRecord listedBoxes(CDataUnknown &hierarchy, const std::vector<CDataUnknown *> &charts)
{
    BoxesByRecord listed;
    for (const XPtr<CDataUnknown> &child : ChildObjectsOf(&hierarchy, ciRecord)) {
        CRecord *record = child->AsRecord();
        if (!record || record->Positions().empty())
            continue;
        const CRecordBoxList &boxes = record->Positions();
        EXPECT_EQ(boxes.size(), record->PositionCount());
        EXPECT_EQ(static_cast<XChPosition *>(record->FirstBox()), boxes.front().box)
            << record->GetId();
        std::vector<std::string> &names = listed[record->GetId()];
        for (const CRecord::ShownBox &shown : boxes) {
            EXPECT_TRUE(shown.own) << record->GetId();
            if (!shown.own)
                continue;
            EXPECT_EQ(static_cast<XChPosition *>(shown.own), shown.box);
            EXPECT_EQ(shown.own->Record(), record);
            names.push_back(boxName(*shown.own, charts));
        }
        std::sort(names.begin(), names.end());
    }
    return listed;
}

class RecordBoxLists : public ChartContentFixture
{
protected:
    std::vector<CDataUnknown *> Charts() const { return {&Chart(0), &Chart(1)}; }
    /// The records' lists, checked against the walks.
    BoxesByRecord Checked(const char *when)
    {
        const BoxesByRecord listed = listedBoxes(Hierarchy(), Charts());
        EXPECT_EQ(listed, walkedBoxes(Charts())) << when;
        return listed;
    }
};

TEST_F(RecordBoxLists, AnswerTheChartsBoxesAsClonesComeAndGoThroughUndoAndRedo)
{
    const int a = Add(Top());
    const int b = Add(a);
    const int c = Add(b);
    Add(b);
    const int elsewhere = Add(Top());
    const BoxesByRecord plain = Checked("built");
    EXPECT_EQ(plain.at(b), (std::vector<std::string>{"0", "1"}));

    // A clone in each chart: four boxes, the list in a block of its own.
    ASSERT_NE(CreateSubChart(b, 0), nullptr);
    EXPECT_EQ(Checked("a sub-chart in the first chart").at(b),
              (std::vector<std::string>{"0", "0*", "1"}));
    ASSERT_NE(CreateSubChart(b, 1), nullptr);
    const BoxesByRecord cloned = Checked("a sub-chart in each chart");
    EXPECT_EQ(cloned.at(b), (std::vector<std::string>{"0", "0*", "1", "1*"}));
    ASSERT_NE(CreateSubChart(c, 1), nullptr);
    const BoxesByRecord twoCloned = Checked("a second record cloned");

    struct Row
    {
        const char *what;
        std::function<void()> edit;
        bool chartsStay;
    };
    CHierarchyEdit edit(Hierarchy());
    const Row rows[] = {
        {"the cloned box deleted", [&] { edit.DeleteBoxInCharts(Box(b)); }, true},
        {"its manager deleted", [&] { edit.DeleteBoxInCharts(Box(a)); }, true},
        {"its manager moved", [&] { edit.MoveBoxUnder(Box(a), Box(elsewhere), false); }, true},
        {"the second chart deleted", [&] { Project().DeleteObject(&Chart(1)); }, false},
    };
    for (const Row &row : rows) {
        Step(row.edit);
        const BoxesByRecord after = listedBoxes(Hierarchy(), Charts());
        if (row.chartsStay)
            EXPECT_EQ(after, walkedBoxes(Charts())) << row.what;
        else
            EXPECT_EQ(after.at(b), (std::vector<std::string>{"0", "0*"})) << row.what;
        ASSERT_EQ(UndoRedo(-1), 0) << row.what;
        EXPECT_EQ(Checked(row.what), twoCloned) << row.what << ", undone";
        ASSERT_EQ(UndoRedo(1), 0) << row.what;
        EXPECT_EQ(listedBoxes(Hierarchy(), Charts()), after) << row.what << ", redone";
        ASSERT_EQ(UndoRedo(-1), 0) << row.what;
        EXPECT_EQ(Checked(row.what), twoCloned) << row.what << ", redone and undone";
    }

    // The sub-charts taken back: the records are shown by one box a chart again.
    ASSERT_EQ(UndoRedo(-3), 0);
    EXPECT_EQ(Checked("the sub-charts undone"), plain);
    ASSERT_EQ(UndoRedo(3), 0);
    EXPECT_EQ(Checked("the sub-charts redone"), twoCloned);
}

TEST(RecordBoxListsRead, AReadOrganisationListsTheBoxesItsChartsDraw)
{
    object_stream::Host host;
    XPtr<CProject> project = object_stream::NewProject(host, true);
    ASSERT_TRUE(project);
    COrgGenerator generator(*project, 300);
    ASSERT_EQ(generator.Build(), COrgGenerator::EBuild::Built);
    XPtr<XChSubChart> made;
    {
        CDoingScope step(project.Get());
        ASSERT_TRUE(generator.Boxes().at(5)->CreateSubChart(&made, true));
    }
    object_stream::NameChartsAndSubCharts(*project); // a read names them from their records
    const BoxesByRecord written = listedBoxes(*generator.Hierarchy(), generator.Charts());
    EXPECT_EQ(written, walkedBoxes(generator.Charts()));
    EXPECT_EQ(written.at(generator.Boxes().at(5)->GetId()).size(), 3u);

    const QByteArray bytes = object_stream::WrittenStream(*project);
    XPtr<CProject> read = object_stream::NewProject(host, false);
    ASSERT_TRUE(read);
    ASSERT_EQ(object_stream::ReadStreamInto(*read, bytes), 0);
    XPtr<XObj> scenario;
    XPtr<XObj> hierarchy;
    ASSERT_TRUE(read->FindChild(ciScenario, generator.Scenario()->GetId(), &scenario));
    ASSERT_TRUE(scenario->AsDataUnknown()->FindChild(ciHierarchy, generator.Hierarchy()->GetId(),
                                                     &hierarchy));
    std::vector<CDataUnknown *> readCharts;
    for (CDataUnknown *chart : generator.Charts()) {
        XPtr<XObj> found;
        ASSERT_TRUE(hierarchy->AsDataUnknown()->FindChild(ciChart, chart->GetId(), &found));
        readCharts.push_back(found->AsDataUnknown());
    }
    const BoxesByRecord readLists = listedBoxes(*hierarchy->AsDataUnknown(), readCharts);
    EXPECT_EQ(readLists, walkedBoxes(readCharts));
    EXPECT_EQ(readLists, written);
    const std::vector<std::string> differences = CProjectComparer::Differences(*project, *read);
    EXPECT_TRUE(differences.empty()) << differences.front();
    read->ClearHistory(true, true);
    project->ClearHistory(true, true);
    read->Detach();
    project->Detach();
}

} // namespace kvx::test::RecordBoxListTest
