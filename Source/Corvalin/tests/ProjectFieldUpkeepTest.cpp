// The project's upkeep of field definitions: criteria and their expression groups, notices to
// the indexes, the passing on of a definition's changes, dependency order and designation.

#include "ProjectStepOutcome.h"

namespace kvx::test::ProjectFieldUpkeepTest {

using namespace project_steps;

namespace {

using Names = std::vector<std::string>;

} // namespace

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

    XPtr<CDataUnknown> fieldDef = project->CreateObject(project.Get(), ciFieldDef, 5, nullptr);
    ASSERT_TRUE(fieldDef && fieldDef->AsFieldDefinition());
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
        // Made in the step that chooses: the choice is new to it.
        std::vector<XPtr<CFieldDef>> fields;
        const StepOutcome outcome = RunStep(*project, [&] {
            for (const Def &def : row.defs) {
                fields.push_back(NewFieldDef(*project, int(fields.size()) + 1));
                if (!fields.back())
                    return ADD_FAILURE() << "no field definition made";
                SetKindAndSchema(*project, *fields.back(), std::int16_t(def.kind), def.typeWord);
            }
            project->Fields().ChooseDesignatedFields();
        });
        CDataUnknown *expected1 = row.expected1 < 0 ? nullptr : fields[row.expected1].Get();
        CDataUnknown *expected2 = row.expected2 < 0 ? nullptr : fields[row.expected2].Get();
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
    XPtr<CFieldDef> field = NewFieldDef(*project, 1);
    ASSERT_TRUE(field);
    project->BeginBatch();
    project->Fields().ChooseDesignatedFields();
    EXPECT_EQ(project->Steps().Update().GetClassFlags(ciFieldDef) & 0x8000, 0);
    project->EndBatch();
    EXPECT_EQ(project->Fields().DesignatedField(1), static_cast<CDataUnknown *>(field.Get()));
}

TEST(ProjectFieldUpkeep, RemovingADesignatedFieldClearsTheDesignation)
{
    XPtr<CProject> project = PeerProject();
    XPtr<CFieldDef> field = NewFieldDef(*project, 1);
    ASSERT_TRUE(field);
    project->Fields().ChooseDesignatedFields();
    ASSERT_EQ(project->Fields().DesignatedField(1), static_cast<CDataUnknown *>(field.Get()));
    const StepOutcome outcome = RunStep(*project, [&] { project->DeleteObject(field.Get()); });
    EXPECT_EQ(project->Fields().DesignatedField(1), nullptr);
    EXPECT_EQ(outcome.fieldDefClassFlags & 0x8000, 0x8000);
}

TEST(ProjectFieldUpkeep, FieldMovesRedesignateInDocumentModeThree)
{
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        XPtr<CProject> project = PeerProject();
        CDataUnknown *first = NewFieldDef(*project, 1).Get();
        CDataUnknown *second = NewFieldDef(*project, 2).Get();
        ASSERT_TRUE(first && second);
        project->Fields().ChooseDesignatedFields();
        ASSERT_EQ(project->Fields().DesignatedField(1), first);
        project->Document().StoreDocumentMode(mode);
        RunStep(*project, [&] {
            Move(*project, lcCreated, second, nullptr, ciFieldDef);
            EXPECT_EQ(project->Fields().DesignatedField(1), mode == 3 ? second : first)
                << "the move itself";
        });
        // The end of the step chooses again after any move of a definition.
        EXPECT_EQ(project->Fields().DesignatedField(1), second);
    }
}

} // namespace kvx::test::ProjectFieldUpkeepTest
