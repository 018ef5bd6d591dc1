// A box that joins its chart in an ordinary step holds its seven connectors without objects
// until one is asked for: a reader finds and lists them as objects, made once and kept; a
// writer writes them as the objects would be written; the undo of the box's arrival lists them
// among the step's deleted objects and its redo brings the same objects back. While changes are
// tracked, the box makes its connectors as objects at once. A read of a stream keeps implying
// the connectors it holds as a new connector writes them and makes the others.

#include "ChartFileFixture.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Connectors/Connector.h"
#include "Corvalin/Connectors/ConnectorRef.h"
#include "Corvalin/Copy/FullCopy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/PositionConnectors.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/ShadowStyle.h"
#include "ObjectStreamBytes.h"
#include "ProjectBoxes.h"
#include "ProjectComparer.h"
#include "Smorvale/Model/XIterator.h"
#include "TrackingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvx::test::ImpliedConnectorsTest {

const std::vector<int> allIds{0, 1, 2, 3, 4, 5, 6};
constexpr std::int32_t changedLineValue = 0x20003;

COnnector *ConnectorOf(CPosition &box, int id)
{
    XPtr<XObj> found;
    return box.FindConnector(id, &found) && found
               ? dynamic_cast<COnnector *>(found->AsDataUnknown())
               : nullptr;
}

/// The connectors `box` lists as objects, in the order it lists them.
std::vector<COnnector *> Listed(CPosition &box)
{
    std::vector<COnnector *> listed;
    XPtr<XIterator> each;
    box.GetConnectors(&each);
    XPtr<XObj> next;
    while (each && each->Next(next))
        listed.push_back(next ? dynamic_cast<COnnector *>(next->AsDataUnknown()) : nullptr);
    return listed;
}

std::vector<int> IdsOf(const std::vector<COnnector *> &connectors)
{
    std::vector<int> ids;
    for (COnnector *connector : connectors)
        ids.push_back(connector ? connector->GetId() : -100);
    return ids;
}

long DeletedConnectors(CProject &project)
{
    XPtr<XIterator> list;
    CUpdateInfo &update = project.Steps().Update();
    return update.GetObjects(ufDeleted, ciConnector, &list) && list ? list->Count() : 0;
}

class ImpliedConnectors : public TrackingFixture
{
protected:
    /// A new subordinate of the third box, added in one step of its own (in every chart); the
    /// boxes of its record into `boxes`.
    XPtr<CPosition> AddSubordinate(std::vector<XPtr<CPosition>> &boxes)
    {
        XPtr<CPosition> made;
        InStep([&](CHierarchyEdit &edit) { edit.AddSubordinate(&made, Box(2), -1); });
        EXPECT_TRUE(made);
        if (made && made->Record()) {
            for (const CRecord::ShownBox &shown : made->Record()->Positions())
                boxes.emplace_back(shown.own);
        }
        return made;
    }
    /// Undoes or redoes one step, the update emptied first; answers the connectors the
    /// step's update lists as deleted.
    long UndoRedo(int direction)
    {
        Project().Steps().Update().Reset();
        EXPECT_EQ(Project().UndoRedo(direction), 0);
        return DeletedConnectors(Project());
    }
};

TEST_F(ImpliedConnectors, ReadersFindTheConnectorsOfANewBoxAsObjectsMadeOnceWhetherTrackedOrNot)
{
    struct Row
    {
        const char *name;
        bool tracked;
        int impliedAfterAdd;
    };
    for (const Row &row : {Row{"ordinary step", false, 7}, Row{"tracked step", true, 0}}) {
        SCOPED_TRACE(row.name);
        if (row.tracked)
            SwitchOn();
        std::vector<XPtr<CPosition>> boxes;
        XPtr<CPosition> box = AddSubordinate(boxes);
        ASSERT_TRUE(box);
        ASSERT_EQ(boxes.size(), 2u) << "the box and its twin in the second chart";
        for (const XPtr<CPosition> &each : boxes) {
            EXPECT_EQ(CPositionConnectors::CountOf(*each), 7);
            EXPECT_EQ(CPositionConnectors::ImpliedCount(*each), row.impliedAfterAdd);
        }
        COnnector *found = ConnectorOf(*box, 4);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->OwnBox(), box.Get());
        EXPECT_EQ(found->Flags(), COnnector::initialFlags);
        EXPECT_EQ(found->LineValue(), COnnector::initialLineValue);
        EXPECT_FALSE(found->IsDeleted());
        EXPECT_EQ(ConnectorOf(*box, 4), found) << "found again, the same object";
        EXPECT_EQ(CPositionConnectors::ImpliedCount(*box), row.tracked ? 0 : 6);
        EXPECT_EQ(ConnectorOf(*box, 7), nullptr) << "a box holds seven";
        const std::vector<COnnector *> listed = Listed(*box);
        EXPECT_EQ(IdsOf(listed), allIds);
        EXPECT_EQ(listed.at(4), found);
        for (COnnector *connector : listed)
            EXPECT_EQ(connector ? connector->OwnBox() : nullptr, box.Get());
        EXPECT_EQ(CPositionConnectors::ImpliedCount(*box), 0);
        EXPECT_EQ(CPositionConnectors::CountOf(*box), 7);
        EXPECT_TRUE(Project().Steps().History().RedoList().empty()) << "asking is no step";
        // The undo of the add takes every connector of both boxes, made or implied.
        EXPECT_EQ(UndoRedo(-1), 14);
        EXPECT_TRUE(box->IsDeleted());
        EXPECT_TRUE(found->IsDeleted());
        EXPECT_EQ(UndoRedo(1), 0);
        EXPECT_EQ(Listed(*box), listed) << "redo brings the same connectors back";
        EXPECT_EQ(IdsOf(Listed(*boxes.back())), allIds);
        if (row.tracked)
            tracking->SetTrackedChart(0);
    }
}

// The raw part a layout takes is the object a find answers: made from the implied connector at
// the first question of either kind, the same object after, none past the seventh.
TEST_F(ImpliedConnectors, TheRawConnectorPartIsTheObjectAFindAnswers)
{
    std::vector<XPtr<CPosition>> boxes;
    XPtr<CPosition> box = AddSubordinate(boxes);
    ASSERT_TRUE(box);
    ASSERT_EQ(CPositionConnectors::ImpliedCount(*box), 7);
    const struct
    {
        int id;
        bool rawFirst;
        int impliedAfter;
    } rows[] = {{3, true, 6}, {3, false, 6}, {5, false, 5}, {5, true, 5}, {0, true, 4}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        CDataUnknown *raw = nullptr;
        COnnector *found = nullptr;
        if (row.rawFirst) {
            raw = box->ConnectorPart(row.id);
            found = ConnectorOf(*box, row.id);
        } else {
            found = ConnectorOf(*box, row.id);
            raw = box->ConnectorPart(row.id);
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(raw, static_cast<CDataUnknown *>(found));
        EXPECT_EQ(found->OwnBox(), box.Get());
        EXPECT_EQ(CPositionConnectors::ImpliedCount(*box), row.impliedAfter);
    }
    EXPECT_EQ(box->ConnectorPart(7), nullptr) << "a box holds seven";
    EXPECT_EQ(box->ConnectorPart(-1), nullptr);
    EXPECT_TRUE(Project().Steps().History().RedoList().empty()) << "asking is no step";
}

// What a connector answers of its line and its shadow is asked of an implied connector without
// making it: the answer is the one its object gives once a find has made it, for every id of a
// new box, and of one whose connector 0 was made and given a line of its own (asked of it).
TEST_F(ImpliedConnectors,
       AnImpliedConnectorsLookIsAskedWithoutMakingItAndAnsweredAsItsObjectAnswers)
{
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "a changed connector" : "new connectors");
        std::vector<XPtr<CPosition>> boxes;
        XPtr<CPosition> box = AddSubordinate(boxes);
        ASSERT_TRUE(box);
        if (changed) {
            COnnector *own = ConnectorOf(*box, 0);
            ASSERT_NE(own, nullptr);
            XPropAuto<CLineStyleProp> line(CLineStyle::mPattern);
            line.m_pattern = 7;
            CDoingScope step(&Project());
            own->SetProp(&line);
        }
        const int implied = changed ? 6 : 7;
        ASSERT_EQ(CPositionConnectors::ImpliedCount(*box), implied);
        std::vector<XPropAuto<CLineStyleProp>> lines;
        std::vector<XPropAuto<CLineShadowProp>> shadows;
        for (int id = 0; id < CPositionConnectors::count; ++id) {
            lines.emplace_back(CLineStyle::AllMembers);
            shadows.emplace_back(CShadowStyle::AllMembers);
            EXPECT_TRUE(CPositionConnectors::GetProp(*box, id, &lines.back(), true));
            EXPECT_TRUE(CPositionConnectors::GetProp(*box, id, &shadows.back(), true));
        }
        EXPECT_EQ(CPositionConnectors::ImpliedCount(*box), implied) << "asking made no connector";
        if (changed) {
            EXPECT_EQ(lines[0].m_pattern, 7);
        }
        for (int id = 0; id < CPositionConnectors::count; ++id) {
            SCOPED_TRACE(id);
            COnnector *made = ConnectorOf(*box, id);
            ASSERT_NE(made, nullptr);
            XPropAuto<CLineStyleProp> line(CLineStyle::AllMembers);
            XPropAuto<CLineShadowProp> shadow(CShadowStyle::AllMembers);
            ASSERT_TRUE(made->GetProp(&line, true));
            ASSERT_TRUE(made->GetProp(&shadow, true));
            const auto &asked = lines[static_cast<std::size_t>(id)];
            EXPECT_EQ(asked.m_members, line.m_members);
            EXPECT_EQ(asked.GetApplicableMembers(), line.GetApplicableMembers());
            EXPECT_TRUE(asked.EqualMembers(line));
            EXPECT_EQ(shadows[static_cast<std::size_t>(id)].m_members, shadow.m_members);
            EXPECT_TRUE(shadows[static_cast<std::size_t>(id)].EqualMembers(shadow));
        }
        XPropAuto<CLineStyleProp> none(CLineStyle::AllMembers);
        EXPECT_FALSE(CPositionConnectors::GetProp(*box, CPositionConnectors::count, &none, true));
    }
}

// Each row: a box added in an ordinary step, then what follows; each undo of the add lists the
// connectors of both boxes among its deleted objects, and each redo brings the same objects.
TEST_F(ImpliedConnectors, UndoAndRedoOfAnAddTakeAndBringTheSameConnectorsWhateverFollowed)
{
    struct Row
    {
        const char *name;
        /// Runs after the add, as steps of their own; answers how many steps it took.
        std::function<int(CPosition &)> then;
    };
    const Row rows[] = {
        {"nothing asked", [](CPosition &) { return 0; }},
        {"a line value changed in a later step",
         [this](CPosition &box) {
             CDoingScope step(&Project());
             COnnector *line = ConnectorOf(box, 3);
             const std::int32_t value = changedLineValue;
             if (line)
                 line->ExchAttr(COnnector::tagLineValue, &value, 0);
             return 1;
         }},
        {"the box deleted, the deletion undone and redone",
         [this](CPosition &box) {
             InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(&box); });
             EXPECT_EQ(UndoRedo(-1), 0);
             EXPECT_EQ(IdsOf(Listed(box)), allIds);
             EXPECT_EQ(UndoRedo(1), 14) << "the redone deletion takes them again";
             return 1;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<XPtr<CPosition>> boxes;
        XPtr<CPosition> box = AddSubordinate(boxes);
        ASSERT_TRUE(box);
        ASSERT_EQ(boxes.size(), 2u);
        const int steps = row.then(*box);
        for (int i = 0; i < steps; ++i)
            UndoRedo(-1);
        EXPECT_FALSE(box->IsDeleted());
        const std::vector<COnnector *> before = Listed(*box);
        ASSERT_EQ(IdsOf(before), allIds);
        EXPECT_EQ(before.at(3)->LineValue(), COnnector::initialLineValue)
            << "the later step undone";
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(UndoRedo(-1), 14) << "round " << round;
            EXPECT_TRUE(box->IsDeleted());
            for (COnnector *connector : before)
                EXPECT_TRUE(connector->IsDeleted());
            EXPECT_TRUE(Listed(*box).empty());
            EXPECT_EQ(UndoRedo(1), 0);
            EXPECT_FALSE(box->IsDeleted());
            EXPECT_EQ(Listed(*box), before) << "round " << round;
        }
        for (int i = 0; i < steps; ++i)
            UndoRedo(1);
        if (std::string(row.name).find("line value") != std::string::npos) {
            EXPECT_EQ(ConnectorOf(*box, 3), before.at(3));
            EXPECT_EQ(before.at(3)->LineValue(), changedLineValue) << "the change is back";
        }
        if (!box->IsDeleted())
            InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(box.Get()); });
    }
}

// The undo of an add reports each connector it takes (the first box's made by a find, its twin's
// implied until the undo made them for the list) once, with the deleted flag, to the step's
// change record, which holds each of them until it is let go.
TEST_F(ImpliedConnectors, UndoOfAnAddFilesEveryConnectorItTakesAsDeletedOnce)
{
    std::vector<XPtr<CPosition>> boxes;
    XPtr<CPosition> box = AddSubordinate(boxes);
    ASSERT_TRUE(box);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(IdsOf(Listed(*box)), allIds);
    ASSERT_EQ(CPositionConnectors::ImpliedCount(*boxes.back()), 7);
    EXPECT_EQ(UndoRedo(-1), 14);
    CUpdateInfo &update = Project().Steps().Update();
    XPtr<XIterator> list;
    ASSERT_TRUE(update.GetObjects(ufDeleted, ciConnector, &list) && list);
    std::vector<CDataUnknown *> deleted;
    std::vector<XPtr<CDataUnknown>> held;
    XPtr<XObj> next;
    while (list->Next(next)) {
        CDataUnknown *connector = next ? next->AsDataUnknown() : nullptr;
        ASSERT_NE(connector, nullptr);
        EXPECT_TRUE(connector->IsDeleted());
        EXPECT_NE(update.GetObjectFlags(next.Get()) & ufDeleted, 0) << connector->GetId();
        deleted.push_back(connector);
        held.emplace_back(connector);
    }
    EXPECT_NE(update.GetClassFlags(ciConnector) & ufDeleted, 0);
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(std::adjacent_find(deleted.begin(), deleted.end()), deleted.end()) << "each once";
    EXPECT_EQ(update.ReportedObjects(ciConnector), deleted);
    std::vector<long> counts;
    for (const XPtr<CDataUnknown> &connector : held)
        counts.push_back(connector->GetRefCount());
    update.Reset();
    for (std::size_t at = 0; at < held.size(); ++at)
        EXPECT_EQ(held[at]->GetRefCount(), counts[at] - 1) << "the record let it go";
    EXPECT_TRUE(update.ReportedObjects(ciConnector).empty());
    EXPECT_EQ(UndoRedo(1), 0);
    EXPECT_EQ(IdsOf(Listed(*boxes.back())), allIds);
}

// Each row: a branch of two boxes added in one step (in both charts), its stream saved, then
// undos, redos and a branch's deletion through the commands. The undo of the add and the
// deletion list the connectors the boxes implied only when the step's list of deleted objects
// is asked for; whatever the row did, the project's stream ends as saved, and the boxes imply
// again every connector nobody asked for (a line a layout hid stays hidden). While changes are
// tracked the deletion makes them and deletes each by a record of its own, listed once among
// the step's deleted objects: its undo brings those objects back.
TEST_F(ImpliedConnectors, UndoRedoAndABranchDeletedEndWithTheStreamSavedAfterTheAdd)
{
    /// `listDeleted` asks for the last replay's list of deleted connectors (a replay outside a
    /// step keeps its report), `deleteListed` for the deletion's own, before its step ends.
    enum EDo { undo, redo, listDeleted, deleteBranch, deleteListed };
    struct Row
    {
        const char *name;
        bool hideLine; ///< a layout hid the top box's line (id 1) before the save
        bool tracked;  ///< changes tracked from after the add
        std::vector<EDo> steps;
        int impliedAtEnd; ///< connectors the branch's four boxes imply at the end
        long listedAtEnd; ///< deleted connectors the last list answered
    };
    const Row rows[] = {
        {"undone and redone, nothing asked", false, false, {undo, redo}, 28, 0},
        {"undone, the deleted connectors listed, redone",
         false,
         false,
         {undo, listDeleted, redo},
         0,
         28},
        {"undone and redone twice", true, false, {undo, redo, undo, redo}, 28, 0},
        {"undone and redone, the branch deleted and the deletion undone",
         true,
         false,
         {undo, redo, deleteBranch, undo},
         28,
         0},
        {"the branch deleted, its deleted connectors listed, the deletion undone",
         false,
         false,
         {deleteListed, undo},
         0,
         28},
        {"the branch deleted, the deletion undone, redone and undone",
         true,
         false,
         {deleteBranch, undo, redo, undo},
         28,
         0},
        {"the branch deleted, undone, redone, the deleted connectors listed, undone",
         false,
         false,
         {deleteBranch, undo, redo, listDeleted, undo},
         0,
         28},
        {"the branch deleted, the deletion undone, the add undone and redone",
         false,
         false,
         {deleteBranch, undo, undo, listDeleted, redo},
         0,
         28},
        {"the branch deleted while changes are tracked, the deletion undone",
         true,
         true,
         {deleteBranch, undo},
         0,
         0},
        {"the branch deleted while changes are tracked, its deleted connectors listed, undone",
         false,
         true,
         {deleteListed, undo},
         0,
         28},
        {"the branch deleted while changes are tracked, undone, redone and undone",
         false,
         true,
         {deleteBranch, undo, redo, listDeleted, undo},
         0,
         28},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        XPtr<CPosition> top;
        XPtr<CPosition> below;
        InStep([&](CHierarchyEdit &edit) {
            edit.AddSubordinate(&top, Box(2), -1);
            edit.AddSubordinate(&below, top.Get(), -1);
        });
        ASSERT_TRUE(top && below && top->Record() && below->Record());
        std::vector<XPtr<CPosition>> boxes;
        for (CPosition *box : {top.Get(), below.Get()})
            for (const CRecord::ShownBox &shown : box->Record()->Positions())
                boxes.emplace_back(shown.own);
        ASSERT_EQ(boxes.size(), 4u) << "both boxes in both charts";
        if (row.tracked)
            SwitchOn();
        if (row.hideLine)
            CConnectorRef::Implied(*top, 1).SetHidden(true);
        const QByteArray saved = object_stream::WrittenStream(Project()).mid(64);
        long listed = 0;
        for (const EDo step : row.steps) {
            if (step == listDeleted) {
                listed = DeletedConnectors(Project()); // the last step's list
                continue;
            }
            Project().Steps().Update().Reset();
            if (step == deleteBranch || step == deleteListed) {
                InStep([&](CHierarchyEdit &edit) {
                    edit.DeleteBoxInCharts(top.Get());
                    if (step == deleteListed)
                        listed = DeletedConnectors(Project());
                });
                EXPECT_TRUE(top->IsDeleted() && below->IsDeleted());
            } else {
                EXPECT_EQ(Project().UndoRedo(step == undo ? -1 : 1), 0);
            }
        }
        EXPECT_FALSE(top->IsDeleted());
        EXPECT_EQ(listed, row.listedAtEnd);
        int implied = 0;
        for (const XPtr<CPosition> &box : boxes) {
            EXPECT_EQ(CPositionConnectors::CountOf(*box), 7);
            implied += CPositionConnectors::ImpliedCount(*box);
        }
        EXPECT_EQ(implied, row.impliedAtEnd);
        EXPECT_TRUE(object_stream::WrittenStream(Project()).mid(64) == saved)
            << "the stream as saved after the add";
        COnnector *line = ConnectorOf(*top, 1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->IsHidden() != 0, row.hideLine);
        if (row.tracked)
            tracking->SetTrackedChart(0);
        InStep([&](CHierarchyEdit &edit) { edit.DeleteBoxInCharts(top.Get()); });
    }
}

// The object stream of an organisation whose connectors are implied (what a viewer file and a
// chart file's copy hold) is that of the same organisation once its connectors were asked for:
// for a small one, and for one whose stream runs over many of the encoder's blocks (the
// records of fresh connectors it keeps are taken again whatever block they fall in).
TEST(ImpliedConnectorsInStreams, AWriterWritesImpliedConnectorsAsTheirObjectsWouldBeWritten)
{
    using namespace chart_file;
    for (const int size : {20, 900}) {
        SCOPED_TRACE(size);
        Host host;
        XPtr<CProject> project = NewProject(host, true);
        ASSERT_TRUE(project);
        auto generator = std::make_unique<COrgGenerator>(*project, size);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        const std::vector<CPosition *> boxes = generator->RecordBoxesOfEveryChart();
        ASSERT_GE(boxes.size(), 2u * std::size_t(size));
        // The project record at the front carries the time of the save.
        const auto written = [&] { return object_stream::WrittenStream(*project).mid(64); };
        const QByteArray implied = written();
        if (size > 20) {
            EXPECT_GT(implied.size(), 20 * 32768) << "a stream of many blocks";
        }
        std::size_t impliedCount = 0;
        for (CPosition *box : boxes)
            impliedCount += std::size_t(CPositionConnectors::ImpliedCount(*box));
        EXPECT_EQ(impliedCount, 7 * boxes.size()) << "writing makes no connector";
        // Some boxes asked for one connector, the others for all.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (i % 2)
                ConnectorOf(*boxes[i], int(i % 7));
            else
                Listed(*boxes[i]);
        }
        const QByteArray asked = written();
        EXPECT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked == implied) << "the stream differs once connectors were made";
        generator.reset();
        project->ClearHistory(true, true);
    }
}

// Each row changes some connectors in steps of their own (line values, line kinds) and asks
// for others; the stream read back into a new project
// implies every connector stored as a new one is, holds an object with its value for each one
// changed, and compares equal to the source, its stream the same bytes.
TEST(ImpliedConnectorsInStreams, AReadKeepsImplyingConnectorsStoredAsNewAndMakesTheChangedOnes)
{
    using namespace chart_file;
    struct Change
    {
        std::size_t box; ///< among the boxes of every chart
        int id;
        int tag;
        std::uint32_t value;
    };
    struct Row
    {
        const char *name;
        std::vector<Change> changes;
    };
    const Row rows[] = {
        {"nothing changed", {}},
        {"line values and line kinds",
         {{3, 2, COnnector::tagLineValue, std::uint32_t(changedLineValue)},
          {5, 0, COnnector::tagFlags, 1u},
          {7, 5, COnnector::tagLineValue, std::uint32_t(changedLineValue)},
          {7, 6, COnnector::tagFlags, 3u}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Host host;
        XPtr<CProject> source = NewProject(host, true);
        ASSERT_TRUE(source);
        auto generator = std::make_unique<COrgGenerator>(*source, 20);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        const std::vector<CPosition *> boxes = BoxesOf(*source);
        ASSERT_GE(boxes.size(), 40u);
        for (const Change &change : row.changes) {
            CDoingScope step(source.Get());
            COnnector *line = ConnectorOf(*boxes.at(change.box), change.id);
            ASSERT_NE(line, nullptr);
            line->ExchAttr(change.tag, &change.value, 0);
        }
        Listed(*boxes.at(1)); // asked for, as new
        const QByteArray stream = object_stream::WrittenStream(*source);

        XPtr<CProject> read = NewProject(host, false);
        ASSERT_TRUE(read);
        ASSERT_EQ(object_stream::ReadStreamInto(*read, stream), 0);
        const std::vector<CPosition *> readBoxes = BoxesOf(*read);
        ASSERT_EQ(readBoxes.size(), boxes.size());
        std::size_t changed = 0;
        for (std::size_t at = 0; at < readBoxes.size(); ++at) {
            CPosition &box = *readBoxes[at];
            EXPECT_EQ(CPositionConnectors::CountOf(box), 7);
            for (int id = 0; id < CPositionConnectors::count; ++id) {
                const bool isChanged =
                    std::any_of(row.changes.begin(), row.changes.end(),
                                [&](const Change &c) { return c.box == at && c.id == id; });
                changed += isChanged ? 1 : 0;
                EXPECT_EQ(CPositionConnectors::Implies(box, id), !isChanged)
                    << "box " << at << ", connector " << id;
            }
        }
        EXPECT_EQ(changed, row.changes.size());
        for (const Change &change : row.changes) {
            COnnector *line = ConnectorOf(*readBoxes.at(change.box), change.id);
            ASSERT_NE(line, nullptr);
            ASSERT_EQ(ConnectorOf(*boxes.at(change.box), change.id)->Flags(), line->Flags());
            EXPECT_EQ(ConnectorOf(*boxes.at(change.box), change.id)->LineValue(),
                      line->LineValue());
        }
        // The bytes after the project record's time of the save.
        EXPECT_TRUE(object_stream::WrittenStream(*read).mid(64) == stream.mid(64));
        for (const std::string &difference : CProjectComparer::Differences(
                 *source, *read, CComparerDrops::SaveAndOpenDates(), 10))
            ADD_FAILURE() << difference;
        generator.reset();
        source->ClearHistory(true, true);
    }
}

// Each row: a box of a read project (one connector stored changed, the others implied) deleted
// with its branch in one step, then the deletion undone, redone and undone again. The deletion
// takes the implied connectors with no record of their own, listed when asked (in its step or
// after the redo); each undo writes the stream the project was read from, and a box whose
// connectors nobody asked for implies them again.
TEST(ImpliedConnectorsInStreams, AReadBranchDeletedAndTheDeletionUndoneWritesTheStreamRead)
{
    using namespace chart_file;
    struct Row
    {
        const char *name;
        bool listedInStep;    ///< the deletion's list of deleted connectors asked before it ends
        int impliedAfterUndo; ///< connectors the read box implies after the first undo
    };
    const Row rows[] = {
        {"nothing asked", false, 6},
        {"the deleted connectors listed in the step", true, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Host host;
        XPtr<CProject> source = NewProject(host, true);
        ASSERT_TRUE(source);
        auto generator = std::make_unique<COrgGenerator>(*source, 20);
        ASSERT_EQ(generator->Build(), COrgGenerator::EBuild::Built);
        // The first record box below the top with a branch of its own, among the boxes of
        // every chart.
        const std::vector<CPosition *> sourceBoxes = BoxesOf(*source);
        const auto withBranch =
            std::find_if(sourceBoxes.begin() + 1, sourceBoxes.end(),
                         [](CPosition *box) { return box->Record() && !box->Children().empty(); });
        ASSERT_NE(withBranch, sourceBoxes.end());
        const auto branchAt = std::size_t(withBranch - sourceBoxes.begin());
        constexpr int changedId = 2;
        {
            CDoingScope step(source.Get());
            COnnector *line = ConnectorOf(**withBranch, changedId);
            ASSERT_NE(line, nullptr);
            line->ExchAttr(COnnector::tagLineValue, &changedLineValue, 0);
        }
        const QByteArray stream = object_stream::WrittenStream(*source);

        XPtr<CProject> read = NewProject(host, false);
        ASSERT_TRUE(read);
        ASSERT_EQ(object_stream::ReadStreamInto(*read, stream), 0);
        const std::size_t boxCount = BoxesOf(*read).size();
        XPtr<CPosition> branch(BoxesOf(*read).at(branchAt));
        ASSERT_TRUE(branch->Record());
        ASSERT_EQ(CPositionConnectors::ImpliedCount(*branch), 6);
        auto *hierarchy = dynamic_cast<CHierarchy *>(branch->HierarchyOf());
        ASSERT_NE(hierarchy, nullptr);
        const auto written = [&] { return object_stream::WrittenStream(*read).mid(64); };

        long listedInStep = 0;
        {
            CDoingScope step(read.Get());
            CHierarchyEdit(*hierarchy).DeleteBoxInCharts(branch.Get());
            if (row.listedInStep)
                listedInStep = DeletedConnectors(*read);
        }
        ASSERT_TRUE(branch->IsDeleted());
        const std::size_t gone = boxCount - BoxesOf(*read).size();
        EXPECT_GE(gone, 4u) << "the box, one below it and their twins at least";
        EXPECT_EQ(listedInStep, row.listedInStep ? long(7 * gone) : 0);
        const auto undoRedo = [&](int direction) {
            read->Steps().Update().Reset();
            EXPECT_EQ(read->UndoRedo(direction), 0);
            return DeletedConnectors(*read);
        };
        EXPECT_EQ(undoRedo(-1), 0);
        EXPECT_FALSE(branch->IsDeleted());
        EXPECT_EQ(BoxesOf(*read).size(), boxCount);
        EXPECT_EQ(CPositionConnectors::ImpliedCount(*branch), row.impliedAfterUndo);
        EXPECT_TRUE(written() == stream.mid(64)) << "the stream read, after the undo";
        EXPECT_EQ(undoRedo(1), long(7 * gone)) << "the redone deletion takes every connector";
        EXPECT_TRUE(branch->IsDeleted());
        EXPECT_EQ(undoRedo(-1), 0);
        EXPECT_FALSE(branch->IsDeleted());
        EXPECT_EQ(CPositionConnectors::CountOf(*branch), 7);
        COnnector *changed = ConnectorOf(*branch, changedId);
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(changed->LineValue(), changedLineValue);
        EXPECT_TRUE(written() == stream.mid(64)) << "the stream read, after the second undo";
        for (const std::string &difference :
             CProjectComparer::Differences(*source, *read, CComparerDrops::SaveAndOpenDates(), 10))
            ADD_FAILURE() << difference;
        generator.reset();
        source->ClearHistory(true, true);
        read->ClearHistory(true, true);
    }
}

} // namespace kvx::test::ImpliedConnectorsTest
