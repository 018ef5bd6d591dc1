// New projects made of part of a chart view's chart: what goes with one box (its branch when it
// is collapsed, the co-manager box its co-managed peers share, visited once, the sub-chart its
// branch continues on, the persons of the boxes), the copy of a selection with and without the
// boxes' dependants saved and opened again, and the copy of a list of positions, which leaves
// the chart's grouped-view state as it found it.

#include "Corvalin/Boundary/FileTypes.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/HierarchyEdits/HierarchyEdit.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Position/PositionStyleCode.h"
#include "Panovex/ChartView/XObjList.h"
#include "Sharvel/View/BoxesOnDelete.h"
#include "Sharvel/View/PersonToDeleteList.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XChRecord.h"
#include "Tessarin/Chart/Tessarin.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ViewBaseTestSupport.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kvx::test::ViewBaseProjectTest {

using nmZTUI::View::CXObjList;

/// What one collection gathered.
struct SGathered
{
    CXObjList boxes, linkedSubCharts, comments, persons;
    CPersonToDeleteList personList{persons};
    CVisitedPositions visited;
    SBoxesOnDelete Lists() { return {boxes, linkedSubCharts, personList, comments, visited}; }
    std::set<XObj *> Boxes() const { return {boxes.Objects().begin(), boxes.Objects().end()}; }
};

void inStep(CViewBaseChart &chart, const std::function<void(CHierarchyEdit &)> &edit)
{
    CDoingScope step(chart.project.Get());
    CHierarchyEdit hierarchy(*chart.generator->Hierarchy());
    edit(hierarchy);
}

/// The box's flag word with `bits` set, written as an edit of one step.
void setFlags(CViewBaseChart &chart, CPosition *box, std::uint32_t bits)
{
    CDoingScope step(chart.project.Get());
    auto value = static_cast<std::int32_t>(box->Flags() | bits);
    box->ExchAttr(324, &value, 0);
}

/// The record boxes of the box's branch, itself included, as the tree holds them.
std::set<XObj *> branchOf(CPosition *box)
{
    std::set<XObj *> found;
    std::vector<CPosition *> pending{box};
    while (!pending.empty()) {
        CPosition *at = pending.back();
        pending.pop_back();
        if (at->IsRecordBox())
            found.insert(static_cast<XChPosition *>(at));
        for (const XPtr<CPosition> &child : at->Children())
            pending.push_back(child.Get());
    }
    return found;
}

/// The first generated box with at least `subordinates` subordinates and an assistant.
CPosition *managerWithAssistant(CViewBaseChart &chart, int subordinates)
{
    for (CPosition *box : chart.generator->Boxes()) {
        int assistants = 0;
        if (box->GetSubordinateCountAll(&assistants) >= subordinates && assistants > 0)
            return box;
    }
    return nullptr;
}

TEST(ViewBaseProject, APositionGivesThePersonItsRecordShows)
{
    CViewBaseChart chart(12);
    ASSERT_NE(chart.view, nullptr);
    CXObjList persons;
    CPersonToDeleteList list(persons);
    CPosition *box = chart.generator->Boxes().at(3);
    list.AddPosition(box);
    list.AddPosition(COrgGenerator::RootOf(chart.generator->Charts().front()));
    list.AddPosition(nullptr);
    ASSERT_EQ(persons.GetCount(), 1u) << "the root shows no record, null is nothing";
    XPtr<XChRecord> record;
    XPtr<XChPerson> person;
    ASSERT_TRUE(box->GetRecord(&record) && record->GetPerson(&person));
    EXPECT_EQ(persons.GetAt(0), static_cast<XObj *>(person.Get()));
}

TEST(ViewBaseProject, ABoxTakesItsBranchAlongOnlyWhenCollapsed)
{
    // What goes with a box is tree logic: bare boxes, whose organisation has the branch it
    // needs (the designed form draws other values and grows another tree).
    CViewBaseChart chart(80, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Bare);
    ASSERT_NE(chart.view, nullptr);
    CPosition *manager = managerWithAssistant(chart, 3);
    ASSERT_NE(manager, nullptr) << "the organisation has a branch with an assistant";
    const std::set<XObj *> branch = branchOf(manager);
    ASSERT_GT(branch.size(), 4u);
    struct Case
    {
        const char *name;
        bool collapse;
        bool descending;
        std::size_t expected; ///< 1: the box alone, 0: the whole branch
    };
    for (const Case &c : {Case{"open box", false, false, 1}, Case{"collapsed box", true, false, 0},
                          Case{"reached from its manager", false, true, 0}}) {
        if (c.collapse)
            setFlags(chart, manager, CPosition::pfCollapsed);
        SGathered gathered;
        AddBoxesOnDelete(nullptr, manager, gathered.Lists(), c.descending, false);
        if (c.expected == 1)
            EXPECT_EQ(gathered.Boxes(), std::set<XObj *>{static_cast<XChPosition *>(manager)})
                << c.name;
        else
            EXPECT_EQ(gathered.Boxes(), branch) << c.name;
        EXPECT_EQ(gathered.persons.GetCount(), gathered.boxes.GetCount()) << c.name;
        EXPECT_TRUE(gathered.linkedSubCharts.IsEmpty()) << c.name;
    }
    SGathered none;
    AddBoxesOnDelete(nullptr, nullptr, none.Lists(), false, false);
    EXPECT_TRUE(none.boxes.IsEmpty());
}

TEST(ViewBaseProject, AMultiRecordMemberFollowsItsGroupsFirstMember)
{
    // What goes with a box is tree logic: bare boxes, whose organisation has the branch it
    // needs (the designed form draws other values and grows another tree).
    CViewBaseChart chart(80, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Bare);
    ASSERT_NE(chart.view, nullptr);
    CPosition *manager = managerWithAssistant(chart, 3);
    ASSERT_NE(manager, nullptr);
    // The multi-record leader alone decides with its own collapsed bit.
    setFlags(chart, manager, CPosition::pfCollapsed | CPosition::pfMultiRecord);
    ASSERT_TRUE(manager->Flags() & CPosition::pfMultiRecord);
    ASSERT_TRUE(manager->IsMultiRecordLeader());
    SGathered gathered;
    AddBoxesOnDelete(nullptr, manager, gathered.Lists(), false, false);
    EXPECT_EQ(gathered.Boxes(), branchOf(manager));
}

TEST(ViewBaseProject, ABranchContinuedOnASubChartGivesThatSubChart)
{
    // What goes with a box is tree logic: bare boxes, whose organisation has the branch it
    // needs (the designed form draws other values and grows another tree).
    CViewBaseChart chart(40, COrgGenerator::EShape::Organisation, COrgGenerator::EDesign::Bare);
    ASSERT_NE(chart.view, nullptr);
    CPosition *manager = managerWithAssistant(chart, 3);
    ASSERT_NE(manager, nullptr);
    XPtr<XChSubChart> made;
    {
        CDoingScope step(chart.project.Get());
        ASSERT_TRUE(manager->CreateSubChart(&made, true));
    }
    ASSERT_NE(made, nullptr);
    setFlags(chart, manager, CPosition::pfCollapsed);
    SGathered gathered;
    AddBoxesOnDelete(nullptr, manager, gathered.Lists(), false, false);
    ASSERT_EQ(gathered.linkedSubCharts.GetCount(), 1u);
    EXPECT_EQ(gathered.linkedSubCharts.GetAt(0), static_cast<XObj *>(made.Get()));
    EXPECT_EQ(gathered.Boxes(), std::set<XObj *>{static_cast<XChPosition *>(manager)})
        << "the sub-chart carries the branch";
    // Kept to the same level, the sub-chart is not asked for: the collapsed branch comes.
    SGathered sameLevel;
    AddBoxesOnDelete(nullptr, manager, sameLevel.Lists(), false, true);
    EXPECT_TRUE(sameLevel.linkedSubCharts.IsEmpty());
}

TEST(ViewBaseProject, ASharedCoManagerBoxIsVisitedOnceAndOnlyWithAllItsPeersSelected)
{
    CViewBaseChart chart(30, COrgGenerator::EShape::PlainTree);
    ASSERT_NE(chart.view, nullptr);
    CPosition *scene = chart.generator->Boxes().at(5);
    inStep(chart, [&](CHierarchyEdit &edit) {
        edit.AddSubordinate(nullptr, scene, -1);
        edit.AddSubordinate(nullptr, scene, -1);
        edit.SetBranchStyle(scene, PositionStyleCode::coManagerStyle, -1);
    });
    CPosition *coManager = scene->CoManagerBox();
    ASSERT_NE(coManager, nullptr);
    XPtr<XChSubChart> made;
    {
        CDoingScope step(chart.project.Get());
        ASSERT_TRUE(coManager->CreateSubChart(&made, true));
    }
    ASSERT_NE(made, nullptr);
    std::vector<CPosition *> coManaged;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(scene))
        if (child->GetKind() == CPosition::pkCoManaged)
            coManaged.push_back(dynamic_cast<CPosition *>(child.Get()));
    ASSERT_GE(coManaged.size(), 2u);
    std::vector<XChPosition *> peers;
    for (const XPtr<XChPosition> &child : XChPosition::ChildrenOf(scene))
        if (child->IsKindFrom2To4())
            peers.push_back(child.Get());
    // A view made after the edits shows the new boxes.
    chart.view = chart.makeView();
    CZentrelViewBase &view = *chart.view;
    CXObjList selected;
    for (XChPosition *peer : peers)
        selected.AddTail(peer);
    for (bool all : {false, true}) {
        CXObjList some;
        some.AddTail(coManaged.front());
        view.SelectElements(all ? selected : some, true);
        ASSERT_EQ(view.GetSelection()->GetSelectionList().GetCount(), all ? peers.size() : 1u);
        SGathered gathered;
        for (CPosition *box : coManaged)
            AddBoxesOnDelete(view.GetSelection(), box, gathered.Lists(), false, false);
        EXPECT_EQ(gathered.linkedSubCharts.GetCount(), all ? 1u : 0u) << all;
        EXPECT_EQ(gathered.boxes.GetCount(), coManaged.size()) << all;
        EXPECT_EQ(gathered.visited.size(), 1u) << all;
    }
}

/// The records and persons of every scenario of a project.
struct SProjectCounts
{
    long records = 0;
    long persons = 0;
    long subCharts = 0; ///< of every chart's view
};

SProjectCounts countsOf(CProject &project)
{
    SProjectCounts counts;
    XPtr<XIterator> scenarios;
    project.GetScenarios(&scenarios);
    XPtr<XObj> next;
    while (scenarios && scenarios->Next(next)) {
        auto *scenario = dynamic_cast<XChScenario *>(next.Get());
        if (!scenario)
            continue;
        XPtr<XIterator> persons;
        scenario->GetPersons(&persons);
        counts.persons += persons ? persons->xiGetSize() : 0;
        XPtr<XIterator> charts;
        scenario->GetCharts(&charts);
        XPtr<XObj> chart;
        while (charts && charts->Next(chart)) {
            XPtr<XIterator> subCharts;
            if (auto *typed = dynamic_cast<XChart *>(chart.Get()))
                typed->GetSubCharts2(&subCharts);
            counts.subCharts += subCharts ? subCharts->xiGetSize() : 0;
        }
        XPtr<XIterator> hierarchies;
        scenario->GetHierarchies(&hierarchies);
        XPtr<XObj> hierarchy;
        while (hierarchies && hierarchies->Next(hierarchy)) {
            XPtr<XIterator> records;
            if (auto *typed = dynamic_cast<XChHierarchy *>(hierarchy.Get()))
                typed->GetRecords(&records);
            counts.records += records ? records->xiGetSize() : 0;
        }
    }
    return counts;
}

XPtr<CProject> savedAndOpened(CProject &project, CViewBaseTestApp &app, const QString &path)
{
    const std::wstring file = path.toStdWString();
    EXPECT_EQ(XSaveProjectFile(static_cast<XChProject *>(&project), file.c_str(), ftCurrentChart,
                               false),
              0);
    XProject *read = nullptr;
    EXPECT_EQ(XOpenProjectFile(&read, &app, file.c_str(), 0, -1), 0);
    XPtr<CProject> opened;
    opened.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    return opened;
}

TEST(ViewBaseProject, TheSelectionWithItsDependantsBecomesAProjectThatSavesAndOpens)
{
    CViewBaseChart chart(60, COrgGenerator::EShape::PlainTree);
    ASSERT_NE(chart.view, nullptr);
    CPosition *manager = chart.generator->Boxes().at(1);
    const long branch = static_cast<long>(branchOf(manager).size());
    ASSERT_GT(branch, 3);
    setFlags(chart, manager, CPosition::pfCollapsed);
    chart.view = chart.makeView();
    CZentrelViewBase &view = *chart.view;
    CXObjList one;
    one.AddTail(static_cast<XChPosition *>(manager));
    view.SelectElements(one, true);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char *name;
        bool withDependants;
        long expected;
    };
    for (const Case &c : {Case{"the box alone", false, 1}, Case{"with its branch", true, branch}}) {
        XPtr<XProject> made;
        ASSERT_TRUE(view.CreateProjectBySelection(&made, nullptr, false, c.withDependants, false))
            << c.name;
        auto *copy = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        ASSERT_NE(copy, nullptr) << c.name;
        const SProjectCounts direct = countsOf(*copy);
        EXPECT_EQ(direct.records, c.expected) << c.name;
        EXPECT_EQ(direct.persons, c.expected) << c.name;
        XPtr<CProject> opened = savedAndOpened(
            *copy, chart.app, folder.filePath(QString::fromLatin1(c.name) + ".ztx"));
        ASSERT_NE(opened, nullptr) << c.name;
        const SProjectCounts back = countsOf(*opened);
        EXPECT_EQ(back.records, c.expected) << c.name;
        EXPECT_EQ(back.persons, c.expected) << c.name;
    }
}

TEST(ViewBaseProject, EveryBranchContinuedOnASubChartComesWithTheSelection)
{
    CViewBaseChart chart(60, COrgGenerator::EShape::PlainTree);
    ASSERT_NE(chart.view, nullptr);
    const std::vector<CPosition *> &boxes = chart.generator->Boxes();
    std::vector<CPosition *> heads{boxes.at(1), boxes.at(2)};
    long expected = 0;
    for (CPosition *head : heads) {
        expected += static_cast<long>(branchOf(head).size());
        XPtr<XChSubChart> made;
        CDoingScope step(chart.project.Get());
        ASSERT_TRUE(head->CreateSubChart(&made, true));
    }
    ASSERT_GT(expected, 3);
    chart.view = chart.makeView();
    CZentrelViewBase &view = *chart.view;
    CXObjList selected;
    for (CPosition *head : heads)
        selected.AddTail(static_cast<XChPosition *>(head));
    view.SelectElements(selected, true);
    ASSERT_EQ(view.GetSelection()->GetSelectionList().GetCount(), int(heads.size()));
    XPtr<XProject> made;
    ASSERT_TRUE(view.CreateProjectBySelection(&made, nullptr, false, true, false));
    auto *copy = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
    ASSERT_NE(copy, nullptr);
    const SProjectCounts counts = countsOf(*copy);
    EXPECT_EQ(counts.records, expected) << "the heads with every box of their branches";
    EXPECT_EQ(counts.persons, expected);
    EXPECT_EQ(counts.subCharts, 1 + long(heads.size())) << "the main one and both continued";
}

TEST(ViewBaseProject, WithoutAChartOrSelectionNoProjectIsMade)
{
    CViewBaseChart chart(12);
    ASSERT_NE(chart.view, nullptr);
    CRecordingViewBase bare;
    XPtr<XProject> made;
    EXPECT_FALSE(bare.CreateProjectBySelection(&made, nullptr, false, true, false));
    EXPECT_FALSE(chart.view->CreateProjectBySelection(nullptr, nullptr, false, true, false));
    EXPECT_FALSE(chart.view->CreateProjectByPosition(nullptr, nullptr));
    CXPositionList positions;
    EXPECT_FALSE(chart.view->CreateProjectByPosition(&made, nullptr));
    EXPECT_FALSE(chart.view->CreateProjectByPosition(nullptr, &positions));
    // An empty list is still copied: the engine answers that nothing was selected.
    EXPECT_TRUE(chart.view->CreateProjectByPosition(&made, &positions));
    EXPECT_EQ(made, nullptr);
}

TEST(ViewBaseProject, TheCopyOfPositionsLeavesTheGroupedViewAsItWas)
{
    CViewBaseChart chart(20, COrgGenerator::EShape::PlainTree);
    ASSERT_NE(chart.view, nullptr);
    XChart *shown = chart.view->GetXChart();
    ASSERT_NE(shown, nullptr);
    CXPositionList positions;
    for (std::size_t i = 1; i < 4; ++i)
        positions.AddItemRef(chart.generator->Boxes().at(i));
    for (std::int32_t state : {0, 1, 2}) {
        const std::int32_t before = shown->SwapGroupViewState(state);
        XPtr<XProject> made;
        EXPECT_TRUE(chart.view->CreateProjectByPosition(&made, &positions)) << state;
        auto *copy = made ? dynamic_cast<CProject *>(made->AsDataUnknown()) : nullptr;
        ASSERT_NE(copy, nullptr) << state;
        EXPECT_EQ(countsOf(*copy).records, 3) << state;
        EXPECT_EQ(shown->SwapGroupViewState(before), state) << "restored after the copy";
    }
}

} // namespace kvx::test::ViewBaseProjectTest
