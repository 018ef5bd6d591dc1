// The project's attribute input, the moves inside its ordered collections with their undo,
// and its upkeep of field definitions: criteria and their expression groups, notices to the
// indexes, the passing on of a definition's changes, dependency order and designation.

#include "Corvalin/Project/DocumentState.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Corvalin/Project/ProjectKeys.h"
#include "Corvalin/Project/ProjectSteps.h"
#include "Corvalin/Project/ProjectVersionInfo.h"
#include "Corvalin/Project/UpdateInfo.h"
#include "Corvalin/Undo/Doing.h"
#include "ProjectPeers.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvx::test::ProjectAttributesTest {

namespace {

struct StepOutcome
{
    bool recorded;          ///< the step left a doing in the undo list
    int fieldDefClassFlags; ///< the bits reported for the class of field definitions
    int projectFlags;       ///< the bits reported for the project itself
    int watchedFlags;       ///< the bits reported for the watched object
};

long UndoCount(CProject &project)
{
    XPtr<XIterator> steps;
    return project.GetUndoSteps(&steps) ? steps->Count() : 0;
}

// Runs `change` as one undoable step and reports what the step left.
StepOutcome RunStep(CProject &project, const std::function<void()> &change,
                    CDataUnknown *watched = nullptr)
{
    const long before = UndoCount(project);
    project.OpenStep(0, 0, true);
    change();
    XUpdator *update = project.FinishStep();
    StepOutcome outcome{UndoCount(project) > before, 0, 0, 0};
    if (update) {
        outcome.watchedFlags =
            watched ? update->GetObjectFlags(static_cast<XObject *>(watched)) : 0;
        outcome.fieldDefClassFlags = update->GetClassFlags(ciFieldDef);
        outcome.projectFlags = update->GetClassFlags(ciProject);
        update->Reset();
    }
    return outcome;
}

int Move(CProject &project, int tag, CDataUnknown *object, CDataUnknown *partner, int classId)
{
    CDataUnknown *pair[2] = {object, partner};
    return project.ExchAttr(tag, pair, classId);
}

QByteArray Blob(CProject &project)
{
    const XVariant &blob = project.Document().GetProjectBlob();
    return QByteArray(reinterpret_cast<const char *>(blob.GetBytes()),
                      static_cast<qsizetype>(blob.GetBytesLength()));
}

void SetBlob(CProject &project, const QByteArray &bytes)
{
    project.ExchAttr(-111, bytes.constData(), static_cast<int>(bytes.size()));
}

using Names = std::vector<std::string>;

} // namespace

// ---- header values, blob, designated field 3, own sub-chart ----

TEST(ProjectAttributes, HeaderValuesAreStoredWithoutUndoEntries)
{
    XPtr<CProject> project = PeerProject();
    const std::int32_t number = 77;
    const std::int32_t fileType = 0x50002;
    const double date1 = 45000.25;
    const double date2 = 45100.5;
    const unsigned char valid[2] = {1, 0};
    struct Row
    {
        int tag;
        const void *value;
        int changeBits;
        std::function<bool()> stored;
    };
    const Row rows[] = {
        {20, &number, 0, [&] { return project->Keys().GetUniqueNumber() == 77; }},
        {36, &fileType, 0, [&] { return project->VersionInfo().FileTypeWord() == 0x50002; }},
        {56, &date1, 0x100000, [&] { return project->VersionInfo().StoredDate(1) == date1; }},
        {88, &date2, 0x100000, [&] { return project->VersionInfo().StoredDate(2) == date2; }},
        {97, valid, 0x100000, [] { return true; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tag);
        const StepOutcome outcome =
            RunStep(*project, [&] { EXPECT_EQ(project->ExchAttr(row.tag, row.value, 0), 0); });
        EXPECT_TRUE(row.stored());
        EXPECT_FALSE(outcome.recorded) << "header values leave no undo entry";
        EXPECT_EQ(outcome.projectFlags & 0x100000, row.changeBits);
    }
}

TEST(ProjectAttributes, CreationDateIsTakenOnlyWhileReading)
{
    XPtr<CProject> project = PeerProject();
    const double before = project->VersionInfo().StoredDate(0);
    const double read = 40000.75;
    const StepOutcome outside = RunStep(*project, [&] { project->ExchAttr(72, &read, 0); });
    EXPECT_EQ(project->VersionInfo().StoredDate(0), before);
    EXPECT_EQ(outside.projectFlags & 0x100000, 0);

    project->BeginBatch();
    project->ExchAttr(72, &read, 0);
    project->EndBatch();
    EXPECT_EQ(project->VersionInfo().StoredDate(0), read);
}

TEST(ProjectAttributes, ProjectBlobRecordsRealChangesAndUndoRestoresIt)
{
    XPtr<CProject> project = PeerProject();
    EXPECT_TRUE(RunStep(*project, [&] { SetBlob(*project, "abc"); }).recorded);
    EXPECT_EQ(project->Document().GetProjectBlob().GetKind(), xvBytes);
    EXPECT_EQ(Blob(*project), QByteArray("abc"));

    EXPECT_FALSE(RunStep(*project, [&] { SetBlob(*project, "abc"); }).recorded)
        << "an equal block changes nothing";
    EXPECT_FALSE(RunStep(*project, [&] { project->ExchAttr(-111, "xyz", -3); }).recorded)
        << "a negative length is no block";
    EXPECT_FALSE(RunStep(*project, [&] { project->ExchAttr(-111, nullptr, 4); }).recorded);
    EXPECT_EQ(Blob(*project), QByteArray("abc"));

    EXPECT_TRUE(RunStep(*project, [&] { SetBlob(*project, "abcd"); }).recorded)
        << "a longer block is a change";
    EXPECT_TRUE(RunStep(*project, [&] { SetBlob(*project, "abce"); }).recorded)
        << "other bytes of the same length are a change";
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Blob(*project), QByteArray("abcd"));
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(Blob(*project), QByteArray("abce"));
}

TEST(ProjectAttributes, SetProjectBlobTakesDataBlocksAndClearsOnAnythingElse)
{
    XPtr<CProject> project = PeerProject();
    XVariant block;
    ASSERT_TRUE(block.SetBytes(3, "abc"));
    XVariant number;
    number.SetInt(7);
    EXPECT_FALSE(RunStep(*project, [&] { project->Document().SetProjectBlob(number); }).recorded)
        << "clearing an absent blob changes nothing";
    EXPECT_TRUE(RunStep(*project, [&] { project->Document().SetProjectBlob(block); }).recorded);
    EXPECT_EQ(Blob(*project), QByteArray("abc"));

    EXPECT_TRUE(RunStep(*project, [&] { project->Document().SetProjectBlob(number); }).recorded);
    EXPECT_EQ(project->Document().GetProjectBlob().GetKind(), xvEmpty);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(Blob(*project), QByteArray("abc")) << "undo brings the block back";
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(project->Document().GetProjectBlob().GetKind(), xvEmpty) << "redo clears it again";
    ASSERT_EQ(project->UndoRedo(-2), 0);
    EXPECT_EQ(project->Document().GetProjectBlob().GetKind(), xvEmpty)
        << "before the first block: none";
}

TEST(ProjectAttributes, NextPositionNumberFollowsTheBoxNumbersGivenOut)
{
    XPtr<CProject> project = PeerProject();
    EXPECT_EQ(project->GetBoxNumber(0), 1);
    project->NoteBoxNumber(0, 5);
    EXPECT_EQ(project->GetBoxNumber(0), 6);
    project->NoteBoxNumber(0, 3);
    project->NoteBoxNumber(1, 40);
    EXPECT_EQ(project->GetBoxNumber(0), 6) << "lower numbers and other counters: none";
    EXPECT_EQ(project->GetBoxNumber(1), -1);
}

TEST(ProjectAttributes, ThirdDesignatedFieldIsSetByIdAndUndone)
{
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> first = AddPeer(*project, ciFieldDef, 1, "f1");
    XPtr<TestPeer> second = AddPeer(*project, ciFieldDef, 2, "f2");
    const std::int32_t id2 = 2;
    const std::int32_t unknown = 99;

    StepOutcome outcome = RunStep(*project, [&] { project->ExchAttr(-86, &id2, 0); });
    EXPECT_TRUE(outcome.recorded);
    EXPECT_EQ(outcome.projectFlags & 0x200000, 0x200000);
    EXPECT_EQ(project->Fields().DesignatedField(3), second.Get());

    EXPECT_FALSE(RunStep(*project, [&] { project->ExchAttr(-86, &id2, 0); }).recorded)
        << "the same definition again changes nothing";

    EXPECT_TRUE(RunStep(*project, [&] { project->ExchAttr(-86, &unknown, 0); }).recorded)
        << "an id that names no definition clears the designation, as a change";
    EXPECT_EQ(project->Fields().DesignatedField(3), nullptr);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->Fields().DesignatedField(3), second.Get());
}

TEST(ProjectAttributes, OwnSubChartOnlyThroughTheSubChartClass)
{
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> subChart = MakeLoosePeer(*project, ciSubChart, 1, "sub");
    XPtr<TestPeer> scenario = MakeLoosePeer(*project, ciScenario, 2, "scenario");

    EXPECT_FALSE(
        RunStep(*project,
                [&] { project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), 0); })
            .recorded)
        << "another class argument is ignored";
    EXPECT_FALSE(RunStep(*project,
                         [&] {
                             project->ExchAttr(-68, static_cast<CDataUnknown *>(scenario.Get()),
                                               ciSubChart);
                         })
                     .recorded)
        << "an object that is no sub-chart is refused";
    EXPECT_EQ(project->Document().OwnSubChart(), nullptr);
    XPtr<XChSubChart> handed(static_cast<XChSubChart *>(scenario.Get()));
    EXPECT_FALSE(project->Document().GetOwnSubChart(&handed));
    EXPECT_EQ(handed.Get(), static_cast<XChSubChart *>(scenario.Get()))
        << "without an own sub-chart the caller's reference stays";

    const StepOutcome outcome = RunStep(*project, [&] {
        project->ExchAttr(-68, static_cast<CDataUnknown *>(subChart.Get()), ciSubChart);
    });
    EXPECT_TRUE(outcome.recorded);
    EXPECT_EQ(outcome.projectFlags & 0x4000, 0x4000);
    EXPECT_EQ(project->Document().OwnSubChart(), subChart.Get());
    EXPECT_TRUE(project->Document().GetOwnSubChart(&handed));
    EXPECT_EQ(handed.Get(), static_cast<XChSubChart *>(subChart.Get()));
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->Document().OwnSubChart(), nullptr);
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(project->Document().OwnSubChart(), subChart.Get());
}

// ---- moves ----

TEST(ProjectAttributes, FieldDefinitionMovesAndTheirUndo)
{
    struct Row
    {
        const char *what;
        int tag;
        const char *object;
        const char *partner; ///< null: no partner; "x": a definition the list does not hold
        Names expected;
    };
    const Row rows[] = {
        {"after nothing: first", lcCreated, "c", nullptr, {"c", "a", "b", "d"}},
        {"before nothing: last", lcDeleted, "b", nullptr, {"a", "c", "d", "b"}},
        {"after a later one", lcCreated, "a", "c", {"b", "c", "a", "d"}},
        {"before an earlier one", lcDeleted, "d", "b", {"a", "d", "b", "c"}},
        {"after its predecessor: unchanged", lcCreated, "b", "a", {"a", "b", "c", "d"}},
        {"before its successor: unchanged", lcDeleted, "c", "d", {"a", "b", "c", "d"}},
        {"after an unlisted one: last", lcCreated, "a", "x", {"b", "c", "d", "a"}},
        {"before an unlisted one: last", lcDeleted, "a", "x", {"b", "c", "d", "a"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XPtr<CProject> project = PeerProject();
        std::map<std::string, XPtr<TestPeer>> peers;
        int id = 1;
        for (const char *name : {"a", "b", "c", "d"})
            peers[name] = AddPeer(*project, ciFieldDef, id++, name);
        peers["x"] = MakeLoosePeer(*project, ciFieldDef, 9, "x");
        const Names original = NamesOf(*project, ciFieldDef);

        CDataUnknown *partner = row.partner ? peers[row.partner].Get() : nullptr;
        const StepOutcome outcome = RunStep(
            *project,
            [&] {
                EXPECT_EQ(Move(*project, row.tag, peers[row.object].Get(), partner, ciFieldDef), 0);
            },
            peers[row.object].Get());
        EXPECT_EQ(NamesOf(*project, ciFieldDef), row.expected);
        EXPECT_EQ(outcome.recorded, row.expected != original)
            << "a move that changes nothing records nothing";
        EXPECT_EQ(outcome.watchedFlags & 16, outcome.recorded ? 16 : 0) << "the moved one changed";
        if (!outcome.recorded)
            continue;
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_EQ(NamesOf(*project, ciFieldDef), original) << "undo restores the order";
        ASSERT_EQ(project->UndoRedo(1), 0);
        EXPECT_EQ(NamesOf(*project, ciFieldDef), row.expected) << "redo moves again";
    }
}

TEST(ProjectAttributes, ListMovesAndTheirUndo)
{
    struct Row
    {
        const char *what;
        int tag;
        const char *object;
        const char *partner;
        Names expected;
    };
    const Row rows[] = {
        {"a report after the one before it", lcCreated, "r2", "r1", {"r1", "r2", "r3"}},
        {"the first after nothing", lcCreated, "r1", nullptr, {"r1", "r2", "r3"}},
        {"the last before nothing", lcDeleted, "r3", nullptr, {"r1", "r2", "r3"}},
        {"before its successor", lcDeleted, "r1", "r2", {"r1", "r2", "r3"}},
        {"after nothing: first", lcCreated, "r3", nullptr, {"r3", "r1", "r2"}},
        {"before nothing: last", lcDeleted, "r1", nullptr, {"r2", "r3", "r1"}},
        {"after a later one", lcCreated, "r1", "r3", {"r2", "r3", "r1"}},
        {"before an earlier one", lcDeleted, "r3", "r1", {"r3", "r1", "r2"}},
        {"after an unlisted one: first", lcCreated, "r2", "x", {"r2", "r1", "r3"}},
        {"before an unlisted one: last", lcDeleted, "r2", "x", {"r1", "r3", "r2"}},
        {"an unlisted object stays out", lcCreated, "x", "r1", {"r1", "r2", "r3"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XPtr<CProject> project = PeerProject();
        std::map<std::string, XPtr<TestPeer>> peers;
        int id = 1;
        for (const char *name : {"r1", "r2", "r3"})
            peers[name] = AddPeer(*project, ciReport, id++, name);
        peers["x"] = MakeLoosePeer(*project, ciReport, 9, "x");
        const Names original = NamesOf(*project, ciReport);

        CDataUnknown *partner = row.partner ? peers[row.partner].Get() : nullptr;
        const StepOutcome outcome = RunStep(
            *project, [&] { Move(*project, row.tag, peers[row.object].Get(), partner, ciReport); },
            peers[row.object].Get());
        EXPECT_EQ(NamesOf(*project, ciReport), row.expected);
        EXPECT_EQ(outcome.recorded, row.expected != original);
        EXPECT_EQ(outcome.watchedFlags & 16, outcome.recorded ? 16 : 0) << "the moved one changed";
        if (!outcome.recorded)
            continue;
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_EQ(NamesOf(*project, ciReport), original) << "undo restores the order";
    }
}

TEST(ProjectAttributes, EveryOrderedListCanBeRearranged)
{
    for (int classId : {int(ciScenario), int(ciEasyDesign), int(ciBoxDesign), int(ciRefGroup),
                        int(ciProfile), int(ciReport), int(ciIndex), int(ciSummary)}) {
        SCOPED_TRACE(classId);
        XPtr<CProject> project = PeerProject();
        XPtr<TestPeer> first = AddPeer(*project, classId, 5, "one");
        XPtr<TestPeer> second = AddPeer(*project, classId, 6, "two");
        EXPECT_TRUE(RunStep(*project, [&] {
                        Move(*project, lcDeleted, first.Get(), nullptr, classId);
                    }).recorded);
        Names names = NamesOf(*project, classId);
        // The project's own built-in directories stay in front.
        std::erase_if(names, [](const std::string &name) { return name.starts_with("#-"); });
        EXPECT_EQ(names, (Names{"two", "one"}));
    }
    // Collections that are no ordered lists are not rearranged.
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> first = AddPeer(*project, ciConstant, 5, "one");
    XPtr<TestPeer> second = AddPeer(*project, ciConstant, 6, "two");
    EXPECT_FALSE(RunStep(*project, [&] {
                     Move(*project, lcDeleted, first.Get(), nullptr, ciConstant);
                 }).recorded);
    EXPECT_EQ(NamesOf(*project, ciConstant), (Names{"one", "two"}));
}

TEST(ProjectAttributes, LinkAttributeGoesToDesignsAndScenarios)
{
    std::vector<std::string> events;
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> scenario = AddPeer(*project, ciScenario, 1, "scenario", &events);
    XPtr<TestPeer> report = AddPeer(*project, ciReport, 1, "report", &events);
    XPtr<TestPeer> boxDesign = AddPeer(*project, ciBoxDesign, 1, "box", &events);
    XPtr<TestPeer> easyDesign = AddPeer(*project, ciEasyDesign, 1, "easy", &events);
    const int value = 0;
    project->ExchAttr(-52, &value, 1);
    EXPECT_EQ(events, (Names{"easy link 1", "box link 1", "scenario link 1"}));
}

// ---- criteria, groups, indexes ----

TEST(ProjectFieldUpkeep, CriteriaComesWithExactlyOneGroupOfItsId)
{
    std::vector<std::string> events;
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> clamping = AddPeer(*project, ciClamping, 1, "clamping", &events);
    XPtr<TestPeer> criteria;
    RunStep(*project, [&] { criteria = CreatePeer(*project, ciCriteria, 7, "criteria"); });
    ASSERT_TRUE(criteria);
    EXPECT_EQ(NamesOf(*project, ciRefGroup), (Names{"#7"}));
    EXPECT_EQ(events, (Names{"clamping created 4020:7"}));

    events.clear();
    RunStep(*project, [&] { project->DeleteChecked(criteria.Get()); });
    EXPECT_TRUE(NamesOf(*project, ciRefGroup).empty()) << "the group goes with its criteria";
    EXPECT_EQ(events, (Names{"clamping deleted 4020:7"}));

    // Undo brings both back through their own records: no second group is made.
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_FALSE(criteria->IsDeleted());
    EXPECT_EQ(NamesOf(*project, ciRefGroup), (Names{"#7"}));
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_TRUE(NamesOf(*project, ciRefGroup).empty());
    ASSERT_EQ(project->UndoRedo(-1), 0);
    ASSERT_EQ(project->UndoRedo(-1), 0) << "undoing the creation takes both away";
    EXPECT_TRUE(criteria->IsDeleted());
    EXPECT_TRUE(NamesOf(*project, ciRefGroup).empty());
}

TEST(ProjectFieldUpkeep, FieldDefinitionsAreAnnouncedToTheBuiltInIndexes)
{
    std::vector<std::string> events;
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> index1 = AddPeer(*project, ciIndex, -1, "i1", &events);
    XPtr<TestPeer> index2 = AddPeer(*project, ciIndex, -2, "i2", &events);
    XPtr<TestPeer> index3 = AddPeer(*project, ciIndex, -3, "i3", &events);
    XPtr<TestPeer> userIndex = AddPeer(*project, ciIndex, 4, "i4", &events);
    XPtr<TestPeer> clamping = AddPeer(*project, ciClamping, 5, "clamping");

    XPtr<TestPeer> fieldDef = CreatePeer(*project, ciFieldDef, 5, "field");
    EXPECT_EQ(events, (Names{"i3 created -18:5", "i2 created -18:5", "i1 created -18:5"}));

    events.clear();
    project->DeleteChecked(fieldDef.Get());
    // The project tells its built-in indexes; then every directory hears it as a watcher of
    // deleted field definitions.
    EXPECT_EQ(events,
              (Names{"i2 deleted -18:5", "i3 deleted -18:5", "i1 deleted -18:5", "i1 deleted -18:5",
                     "i2 deleted -18:5", "i3 deleted -18:5", "i4 deleted -18:5"}));
    XPtr<XObj> found;
    EXPECT_FALSE(project->FindChild(ciClamping, 5, &found)) << "its clamping goes with it";
    EXPECT_TRUE(clamping->IsDeleted());
}

TEST(ProjectFieldUpkeep, FieldChangesArePassedOnInOrder)
{
    std::vector<std::string> events;
    XPtr<CProject> project = PeerProject();
    // Added in an order unlike the order of the notices.
    std::vector<XPtr<TestPeer>> peers;
    auto add = [&](int classId, int id, const char *name) {
        peers.push_back(AddPeer(*project, classId, id, name, &events));
    };
    add(ciScenario, 1, "scenario");
    add(ciSummary, 1, "summary");
    add(ciIndex, 8, "index");
    add(ciIndex, -1, "i1");
    add(ciIndex, -3, "i3");
    add(ciIndex, -2, "i2");
    add(ciReport, 1, "report");
    add(ciProfile, 1, "profile");
    add(ciRefGroup, 3, "group");
    add(ciBoxDesign, 1, "box");
    add(ciEasyDesign, 1, "easy");
    add(ciConstant, 1, "constant");
    add(ciFieldDef, 1, "f1");
    add(ciFieldDef, 2, "f2");
    XObj *changed = static_cast<XChFieldDef *>(peers.back().Get());

    const Names all = {"f1", "f2", "box", "group", "profile", "report",
                       "i2", "i3", "i1",  "index", "summary", "scenario"};
    auto without = [&all](std::initializer_list<const char *> left) {
        Names names;
        for (const std::string &name : all) {
            if (std::none_of(left.begin(), left.end(),
                             [&](const char *out) { return name == out; }))
                names.push_back(name);
        }
        return names;
    };
    struct Row
    {
        std::string notice;
        std::function<void()> send;
        Names recipients;
    };
    const Row rows[] = {
        {"typeChanging 7", [&] { project->Fields().OnFieldTypeChanging(changed, 7); }, all},
        {"typeChanged 6", [&] { project->Fields().OnFieldTypeChanged(changed, 6); },
         without({"group", "report"})},
        {"kindChanging 3", [&] { project->Fields().OnFieldKindChanging(changed, 3); }, all},
        {"kindChanged 1", [&] { project->Fields().OnFieldKindChanged(changed, 1); }, all},
        {"flagChanging", [&] { project->Fields().OnFieldFlagChanging(changed); },
         without({"f1", "f2"})},
        {"flagChanged", [&] { project->Fields().OnFieldFlagChanged(changed); },
         without({"f1", "f2"})},
        {"substitutions 2",
         [&] { project->Fields().ApplyValueSubstitutions(2, nullptr); },
         {"scenario"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.notice);
        events.clear();
        row.send();
        Names expected;
        for (const std::string &name : row.recipients)
            expected.push_back(name + " " + row.notice);
        EXPECT_EQ(events, expected);
    }
}

TEST(ProjectFieldUpkeep, GroupFlagsStayOnlyWhereTheGroupsCheckAllowsThem)
{
    struct Row
    {
        const char *name;
        int flag; ///< -1: not defined
        bool check;
        int expected;
    };
    const Row rows[] = {
        {"kept", 1, false, 1},
        {"refused by its check", 1, true, 0},
        {"not set", 0, false, 0},
        {"not defined", -1, false, 0},
        {"not set and refused", 0, true, 0},
    };
    std::vector<std::string> events;
    XPtr<CProject> project = PeerProject();
    std::vector<XPtr<TestPeer>> groups;
    Names expectedEvents;
    for (const Row &row : rows) {
        groups.push_back(AddPeer(*project, ciRefGroup, int(groups.size()) + 1, row.name, &events));
        groups.back()->groupFlag = row.flag;
        groups.back()->checkAnswer = row.check;
        expectedEvents.push_back(std::string(row.name) + " groupFlag " +
                                 std::to_string(row.expected));
    }
    project->Fields().RefreshExpGroupFlags();
    EXPECT_EQ(events, expectedEvents) << "every group in list order gets its flag set";
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(groups[i]->groupFlag, rows[i].expected) << rows[i].name;
}

// ---- dependency order and designation ----

TEST(ProjectFieldUpkeep, DefinitionsFollowWhatTheirFormulasRead)
{
    struct Row
    {
        const char *what;
        Names order;
        std::vector<std::pair<const char *, const char *>> uses; ///< (reader, read)
        Names expected;
    };
    const Row rows[] = {
        {"a reads b", {"a", "b"}, {{"a", "b"}}, {"b", "a"}},
        {"already in order", {"b", "a"}, {{"a", "b"}}, {"b", "a"}},
        {"a chain", {"c", "b", "a"}, {{"c", "b"}, {"b", "a"}}, {"a", "b", "c"}},
        {"two read one", {"x", "y", "z"}, {{"x", "z"}, {"y", "z"}}, {"z", "y", "x"}},
        {"reads one outside the project", {"a", "b"}, {{"a", "outside"}}, {"a", "b"}},
        {"reads itself", {"a", "b"}, {{"a", "a"}}, {"a", "b"}},
        {"two that read each other stay in place",
         {"a", "x", "b"},
         {{"a", "b"}, {"b", "a"}},
         {"a", "x", "b"}},
        {"a cycle read by one before it",
         {"c", "a", "x", "b"},
         {{"a", "b"}, {"b", "a"}, {"c", "a"}},
         {"a", "c", "x", "b"}},
        {"a cycle that reads one after it",
         {"a", "b", "z"},
         {{"a", "b"}, {"b", "a"}, {"b", "z"}},
         {"a", "z", "b"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XPtr<CProject> project = PeerProject();
        std::map<std::string, XPtr<TestPeer>> peers;
        int id = 1;
        for (const std::string &name : row.order)
            peers[name] = AddPeer(*project, ciFieldDef, id++, name);
        peers["outside"] = MakeLoosePeer(*project, ciFieldDef, 50, "outside");
        for (auto [reader, read] : row.uses)
            peers[reader]->uses.push_back(peers[read].Get());
        const StepOutcome outcome =
            RunStep(*project, [&] { project->Fields().SortFieldDefsByDependency(); });
        EXPECT_EQ(NamesOf(*project, ciFieldDef), row.expected);
        EXPECT_EQ(outcome.recorded, row.expected != row.order);
        if (outcome.recorded) {
            ASSERT_EQ(project->UndoRedo(-1), 0);
            EXPECT_EQ(NamesOf(*project, ciFieldDef), row.order) << "one step undoes the sort";
        }
    }
}

TEST(ProjectFieldUpkeep, DefinitionsThatReadEachOtherEndTheSort)
{
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> a = AddPeer(*project, ciFieldDef, 1, "a");
    XPtr<TestPeer> b = AddPeer(*project, ciFieldDef, 2, "b");
    XPtr<TestPeer> c = AddPeer(*project, ciFieldDef, 3, "c");
    a->uses.push_back(b.Get());
    b->uses.push_back(a.Get());
    project->Fields().SortFieldDefsByDependency(); // returns: the restarts are bounded
    Names order = NamesOf(*project, ciFieldDef);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (Names{"a", "b", "c"})) << "the order reached keeps every definition";
}

TEST(ProjectFieldUpkeep, DesignatedFieldsByKindAndType)
{
    struct Def
    {
        int kind;
        int typeWord;
    };
    struct Row
    {
        const char *what;
        std::vector<Def> defs;
        int expected1; ///< index into defs, -1 none
        int expected2;
    };
    const Row rows[] = {
        {"kind 1 of types 1, 2, 1: the name field", {{1, 1}, {1, 2}, {1, 1}}, 1, -1},
        {"kind 1 without a name field: the first text", {{1, 3}, {1, 1}, {1, 1}}, 1, -1},
        {"kind 1 without text: the first", {{1, 3}, {1, 4}}, 0, -1},
        {"no kind 1", {{3, 2}, {2, 1}}, -1, 1},
        {"kind 2 of format 6 taken at once", {{2, 0x0101}, {2, 0x0601}}, -1, 1},
        {"kind 2 without format 6: the first text", {{2, 0x0303}, {2, 0x0101}}, -1, 1},
        {"kind 2 without text: the first", {{2, 0x0303}, {2, 0x0404}}, -1, 0},
        {"both kinds", {{2, 0x0601}, {1, 2}, {3, 1}}, 1, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        XPtr<CProject> project = PeerProject();
        std::vector<XPtr<TestPeer>> peers;
        for (const Def &def : row.defs) {
            peers.push_back(AddPeer(*project, ciFieldDef, int(peers.size()) + 1, "f"));
            peers.back()->kind = def.kind;
            peers.back()->typeWord = def.typeWord;
        }
        const StepOutcome outcome =
            RunStep(*project, [&] { project->Fields().ChooseDesignatedFields(); });
        CDataUnknown *expected1 = row.expected1 < 0 ? nullptr : peers[row.expected1].Get();
        CDataUnknown *expected2 = row.expected2 < 0 ? nullptr : peers[row.expected2].Get();
        EXPECT_EQ(project->Fields().DesignatedField(1), expected1);
        EXPECT_EQ(project->Fields().DesignatedField(2), expected2);
        EXPECT_EQ(project->Fields().GetDesignatedFieldId(1), expected1 ? expected1->GetId() : -1);
        EXPECT_EQ(project->Fields().GetDesignatedFieldId(2), expected2 ? expected2->GetId() : -1);
        EXPECT_EQ(project->Fields().GetDesignatedFieldId(3), -1)
            << "only the first two answer by id";
        EXPECT_EQ(outcome.fieldDefClassFlags & 0x8000, 0x8000) << "a new choice is reported";

        const StepOutcome again =
            RunStep(*project, [&] { project->Fields().ChooseDesignatedFields(); });
        EXPECT_EQ(again.fieldDefClassFlags & 0x8000, 0) << "the same choice is not";
    }
}

TEST(ProjectFieldUpkeep, DesignationIsNotReportedWhileReading)
{
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> field = AddPeer(*project, ciFieldDef, 1, "f");
    project->BeginBatch();
    project->Fields().ChooseDesignatedFields();
    EXPECT_EQ(project->Steps().Update().GetClassFlags(ciFieldDef) & 0x8000, 0);
    project->EndBatch();
    EXPECT_EQ(project->Fields().DesignatedField(1), field.Get());
}

TEST(ProjectFieldUpkeep, RemovingADesignatedFieldClearsTheDesignation)
{
    XPtr<CProject> project = PeerProject();
    XPtr<TestPeer> field = AddPeer(*project, ciFieldDef, 1, "f");
    project->Fields().ChooseDesignatedFields();
    ASSERT_EQ(project->Fields().DesignatedField(1), field.Get());
    const StepOutcome outcome = RunStep(*project, [&] { project->DeleteObject(field.Get()); });
    EXPECT_EQ(project->Fields().DesignatedField(1), nullptr);
    EXPECT_EQ(outcome.fieldDefClassFlags & 0x8000, 0x8000);
}

TEST(ProjectFieldUpkeep, FieldMovesRedesignateInDocumentModeThree)
{
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        XPtr<CProject> project = PeerProject();
        XPtr<TestPeer> first = AddPeer(*project, ciFieldDef, 1, "first");
        XPtr<TestPeer> second = AddPeer(*project, ciFieldDef, 2, "second");
        project->Fields().ChooseDesignatedFields();
        ASSERT_EQ(project->Fields().DesignatedField(1), first.Get());
        project->Document().StoreDocumentMode(mode);
        RunStep(*project, [&] {
            Move(*project, lcCreated, second.Get(), nullptr, ciFieldDef);
            EXPECT_EQ(project->Fields().DesignatedField(1), mode == 3 ? second.Get() : first.Get())
                << "the move itself";
        });
        // The end of the step chooses again after any move of a definition.
        EXPECT_EQ(project->Fields().DesignatedField(1), second.Get());
    }
}

} // namespace kvx::test::ProjectAttributesTest

namespace kvx::test::ProjectAttributesTest {

TEST(ProjectSaveChoice, AProjectSavesItselfWholeAsItIs)
{
    XPtr<CProject> project = PeerProject();
    XSaveChoice &choice = *project;
    EXPECT_EQ(choice.getTopChoice(), static_cast<XObj *>(static_cast<XChProject *>(project.Get())));
    EXPECT_FALSE(choice.solveErrors(nullptr)) << "the writer's complaints stop the save";
    EXPECT_EQ(choice.getTopLevel(), 0);
    EXPECT_TRUE(choice.acceptPrepared(nullptr));

    XPtr<XIterator> list;
    list.Assign(new CStdListIterator);
    EXPECT_TRUE(choice.enumChoices(ciFieldDef, &list));
    EXPECT_EQ(list.Get(), nullptr) << "no list: every object of the class is saved";
    list.Assign(new CStdListIterator);
    EXPECT_FALSE(choice.enumExtraChoices(&list));
    EXPECT_EQ(list.Get(), nullptr);
    int flags = 5;
    EXPECT_FALSE(choice.enumFlags(&flags));
    EXPECT_EQ(flags, 0);
    EXPECT_FALSE(choice.enumFlags(nullptr));
}

} // namespace kvx::test::ProjectAttributesTest
