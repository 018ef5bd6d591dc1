// The project's attribute input (header values, its blob, the third designated field, its own
// sub-chart), the moves inside its ordered collections with their undo, and what a project
// saves of itself.

#include "ProjectStepOutcome.h"

namespace kvx::test::ProjectAttributesTest {

using namespace project_steps;

namespace {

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
    XPtr<CFieldDef> first = NewFieldDef(*project, 1);
    XPtr<CFieldDef> second = NewFieldDef(*project, 2);
    ASSERT_TRUE(first && second);
    const std::int32_t id2 = 2;
    const std::int32_t unknown = 99;

    StepOutcome outcome = RunStep(*project, [&] { project->ExchAttr(-86, &id2, 0); });
    EXPECT_TRUE(outcome.recorded);
    EXPECT_EQ(outcome.projectFlags & 0x200000, 0x200000);
    EXPECT_EQ(project->Fields().DesignatedField(3), static_cast<CDataUnknown *>(second.Get()));

    EXPECT_FALSE(RunStep(*project, [&] { project->ExchAttr(-86, &id2, 0); }).recorded)
        << "the same definition again changes nothing";

    EXPECT_TRUE(RunStep(*project, [&] { project->ExchAttr(-86, &unknown, 0); }).recorded)
        << "an id that names no definition clears the designation, as a change";
    EXPECT_EQ(project->Fields().DesignatedField(3), nullptr);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(project->Fields().DesignatedField(3), static_cast<CDataUnknown *>(second.Get()));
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
        std::map<std::string, XPtr<CFieldDef>> fields;
        int id = 1;
        for (const char *name : {"a", "b", "c", "d"})
            fields[name] = NewFieldDef(*project, id++);
        std::map<std::string, XPtr<CFieldDef>> listed = fields;
        fields["x"] = LooseFieldDef(*project, 9);
        for (const auto &[name, field] : fields)
            ASSERT_TRUE(field) << name;
        const Names original = FieldOrderNames(*project, listed);
        ASSERT_EQ(original, (Names{"a", "b", "c", "d"}));

        CDataUnknown *object = fields[row.object].Get();
        CDataUnknown *partner = row.partner ? fields[row.partner].Get() : nullptr;
        const StepOutcome outcome = RunStep(
            *project, [&] { EXPECT_EQ(Move(*project, row.tag, object, partner, ciFieldDef), 0); },
            object);
        EXPECT_EQ(FieldOrderNames(*project, listed), row.expected);
        EXPECT_EQ(outcome.recorded, row.expected != original)
            << "a move that changes nothing records nothing";
        EXPECT_EQ(outcome.watchedFlags & 16, outcome.recorded ? 16 : 0) << "the moved one changed";
        if (!outcome.recorded)
            continue;
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_EQ(FieldOrderNames(*project, listed), original) << "undo restores the order";
        ASSERT_EQ(project->UndoRedo(1), 0);
        EXPECT_EQ(FieldOrderNames(*project, listed), row.expected) << "redo moves again";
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
