// Records: the person they name, their stored fields by file version, their boxes, and the
// walks of the record tree, down to a chain far deeper than any call stack.

#include "Corvalin/Hierarchy/Hierarchy.h"
#include "Corvalin/Hierarchy/Record.h"
#include "HierarchyDoubles.h"
#include "RecordTreeBoard.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XVariant.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kvx::test {
namespace {

using record_tree_board::Board;
using record_tree_board::BoardBox;

// Notes the fields a record writes: tag and the first byte or word of the data.
class RecordFieldLog final : public XAction
{
public:
    void OnReference(XObj *object) override { references.push_back(object); }
    void OnField(int tag, const void *data, int) override
    {
        if (tag == CRecord::flagsTag)
            values.push_back({tag, *static_cast<const std::uint8_t *>(data)});
        else if (tag == CRecord::personTag)
            values.push_back({tag, *static_cast<const std::int32_t *>(data)});
    }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *) override {}
    const int *GetVersion() override { return version ? &*version : nullptr; }

    std::optional<int> version;
    std::vector<XObj *> references;
    std::vector<std::pair<int, int>> values;
};

std::vector<XObj *> recordWalkOf(XIterator *iterator)
{
    std::vector<XObj *> order;
    XPtr<XObj> element;
    while (iterator && iterator->Next(element))
        order.push_back(element.Get());
    return order;
}

class RecordTest : public ::testing::Test
{
protected:
    XPtr<RecordingProject> project = RecordingProject::Make();
    XPtr<hierarchy_doubles::ScenarioDouble> scenario = makeScenario();
    Board board{*project, scenario.Get()};
    XPtr<hierarchy_doubles::PersonDouble> person = makePerson(70);

    XPtr<hierarchy_doubles::ScenarioDouble> makeScenario()
    {
        XPtr<hierarchy_doubles::ScenarioDouble> made;
        made.Assign(new hierarchy_doubles::ScenarioDouble(project.Get(), 7));
        project->InsertObject(made.Get());
        return made;
    }
    XPtr<hierarchy_doubles::PersonDouble> makePerson(int id)
    {
        XPtr<hierarchy_doubles::PersonDouble> made;
        made.Assign(new hierarchy_doubles::PersonDouble(scenario.Get(), id));
        project->InsertObject(made.Get());
        return made;
    }
    static CRecord *recordOf(BoardBox *box) { return static_cast<CRecord *>(box->record); }
    static void setPersonValue(CRecord &record, XObj *object)
    {
        XVariant value;
        value.SetObject(object);
        record.SetValue(value);
    }
};

TEST_F(RecordTest, WithoutPersonShowsInvalidName)
{
    CRecord *record = board.NewRecord(nullptr);
    EXPECT_FALSE(record->HasName());
    XVariant name;
    record->GetDisplayName(name);
    EXPECT_EQ(name.GetText(), QStringLiteral("--invalid name--"));
    XVariant value;
    EXPECT_FALSE(record->GetValue(value));
    EXPECT_TRUE(value.IsEmpty());
}

TEST_F(RecordTest, LinksAndUnlinksAPersonThroughItsValue)
{
    BoardBox *box = board.Add(board.root, 4);
    CRecord &record = *recordOf(box);
    setPersonValue(record, static_cast<XChPerson *>(person.Get()));
    EXPECT_TRUE(record.HasName());
    EXPECT_EQ(record.PersonId(), 70);
    ASSERT_EQ(person->attached.size(), 1u);
    EXPECT_EQ(box->personRefreshes, 1);
    XVariant value;
    EXPECT_TRUE(record.GetValue(value));
    EXPECT_EQ(value.GetObject(), static_cast<XObj *>(static_cast<XChPerson *>(person.Get())));

    // The same person again changes nothing and tells nobody.
    project->changes.clear();
    setPersonValue(record, static_cast<XChPerson *>(person.Get()));
    EXPECT_TRUE(project->changes.empty());
    EXPECT_EQ(person->attached.size(), 1u);

    record.SetValue(XVariant());
    EXPECT_FALSE(record.HasName());
    EXPECT_EQ(person->detached.size(), 1u);
    EXPECT_EQ(box->personRefreshes, 2);
}

TEST_F(RecordTest, RefusesAValueThatIsNoPerson)
{
    CRecord *record = board.NewRecord(nullptr);
    setPersonValue(*record, static_cast<XChPerson *>(person.Get()));
    XVariant text;
    text.SetText(u"not a person");
    record->SetValue(text);
    EXPECT_EQ(project->GetResult(), -2);
    EXPECT_EQ(record->PersonId(), 70);
}

TEST_F(RecordTest, UnknownPersonIdUnlinks)
{
    CRecord *record = board.NewRecord(nullptr);
    setPersonValue(*record, static_cast<XChPerson *>(person.Get()));
    const std::int32_t unknown = 999;
    record->ExchAttr(CRecord::personTag, &unknown, 0);
    EXPECT_EQ(record->PersonId(), -1);
}

TEST_F(RecordTest, WritesItsFieldsByFileVersion)
{
    struct Row
    {
        std::optional<int> version;
        bool withPerson;
        std::vector<std::pair<int, int>> fields;
    };
    const Row rows[] = {
        {0x800F1, true, {}},
        {0x800F2, false, {{CRecord::flagsTag, 1}}},
        {0x800F2, true, {{CRecord::personTag, 70}, {CRecord::flagsTag, 1}}},
        {std::nullopt, true, {{CRecord::personTag, 70}, {CRecord::flagsTag, 1}}},
    };
    for (const Row &row : rows) {
        CRecord *record = board.NewRecord(nullptr, true);
        if (row.withPerson)
            setPersonValue(*record, static_cast<XChPerson *>(person.Get()));
        RecordFieldLog log;
        log.version = row.version;
        record->WriteFields(log);
        EXPECT_EQ(log.values, row.fields) << row.version.value_or(0);
        EXPECT_EQ(log.references.size(), row.withPerson ? 1u : 0u);
    }
}

TEST_F(RecordTest, ReadsItsFlagsAndRecordsTheChange)
{
    CRecord *record = board.NewRecord(nullptr);
    const std::uint8_t flags = 1;
    project->changes.clear();
    record->ExchAttr(CRecord::flagsTag, &flags, 0);
    EXPECT_TRUE(record->HasOwnKindFlag());
    EXPECT_EQ(record->GetKind(), 1);
    ASSERT_EQ(project->changes.size(), 1u);
    EXPECT_EQ(project->changes[0].mask, 4);
}

TEST_F(RecordTest, TakesUpThePersonItsHierarchyRemembers)
{
    board.hierarchy->SetRecordPerson(10, 70);
    CRecord *record = board.NewRecord(nullptr);
    EXPECT_EQ(record->PersonId(), 70);
}

TEST_F(RecordTest, CoManagerRecordReportsKindOneWithoutBoxes)
{
    CRecord *record = board.NewRecord(nullptr, true);
    EXPECT_EQ(record->GetKind(), 1);
    EXPECT_FALSE(record->HasName());
}

TEST_F(RecordTest, NotesBoxChangesOnlyForFirstAndLastBox)
{
    XPtr<CRecord> record(static_cast<XChRecord *>(board.NewRecord(nullptr)));
    XPtr<BoardBox> firstBox;
    firstBox.Assign(new BoardBox(4, nullptr));
    XPtr<BoardBox> secondBox;
    secondBox.Assign(new BoardBox(4, nullptr));
    BoardBox &first = *firstBox;
    BoardBox &second = *secondBox;
    auto hierarchyNotes = [&] {
        int count = 0;
        for (const auto &change : project->changes)
            count += change.object == board.hierarchy.Get() && change.mask == 0x20000;
        return count;
    };
    project->changes.clear();
    record->AddPosition(&first);
    record->AddPosition(&second);
    record->AddPosition(&second);
    EXPECT_EQ(hierarchyNotes(), 1);
    XPtr<XIterator> boxes;
    record->GetPositions(&boxes);
    EXPECT_EQ(boxes->Count(), 3);
    record->RemovePosition(&second); // both entries go
    record->GetPositions(&boxes);
    EXPECT_EQ(boxes->Count(), 1);
    EXPECT_EQ(hierarchyNotes(), 1);
    EXPECT_FALSE(record->IsDeleted());
    record->RemovePosition(&first); // the last box: the record goes with it
    EXPECT_EQ(hierarchyNotes(), 2);
    EXPECT_TRUE(record->IsDeleted());
    EXPECT_TRUE(board.hierarchy->IsEmpty());
}

TEST_F(RecordTest, DeletingARecordLetsItsPersonAndAuxLinesGo)
{
    XPtr<CRecord> record(static_cast<XChRecord *>(board.NewRecord(nullptr)));
    setPersonValue(*record, static_cast<XChPerson *>(person.Get()));
    XPtr<hierarchy_doubles::ChildDouble> format;
    format.Assign(new hierarchy_doubles::ChildDouble(board.hierarchy.Get(), 80, ciAuxFmt));
    project->InsertObject(format.Get());
    record->AddAuxEnd(1, format.Get());
    project->DeleteObject(record.Get());
    EXPECT_EQ(person->detached.size(), 1u);
    EXPECT_TRUE(format->IsDeleted());
    EXPECT_TRUE(record->AuxEnds(1).empty());
}

TEST_F(RecordTest, SuperiorLevelAndPositionComeFromTheFirstBox)
{
    BoardBox *top = board.Add(board.root, 4);
    BoardBox *group = board.Add(top, 6);
    BoardBox *member = board.Add(group, 4);
    XPtr<XChBackBone> superior;
    EXPECT_EQ(recordOf(top)->GetSuperior(&superior), -1);
    EXPECT_EQ(superior.Get(), static_cast<XChBackBone *>(board.hierarchy.Get()));
    EXPECT_EQ(recordOf(member)->GetSuperior(&superior), 4);
    EXPECT_EQ(superior.Get(), static_cast<XChBackBone *>(top->record));
    EXPECT_EQ(recordOf(top)->GetLevel(), 1);
    EXPECT_EQ(recordOf(member)->GetLevel(), 2);
    XPtr<XChPosition> twin;
    EXPECT_TRUE(recordOf(member)->GetPosition(static_cast<XChart *>(board.chart.Get()), &twin));
    EXPECT_EQ(twin.Get(), static_cast<XChPosition *>(member));
    EXPECT_FALSE(board.NewRecord(nullptr)->GetPosition(nullptr, &twin));
    EXPECT_FALSE(twin);
}

TEST_F(RecordTest, AuxEndOfARecord)
{
    BoardBox *box = board.Add(board.root, 4);
    CRecord *record = recordOf(box);
    EXPECT_EQ(record->GetAuxId(), record->GetId());
    EXPECT_EQ(record->GetAuxBoxOf(box), static_cast<XChAuxBox *>(record));
    EXPECT_EQ(record->GetAuxBoxOf(nullptr), static_cast<XChAuxBox *>(board.hierarchy.Get()));
    EXPECT_EQ(record->GetBoxInSubChart(board.chart.Get()), nullptr);
    box->subChart = static_cast<XChSubChart *>(board.chart.Get());
    EXPECT_EQ(record->GetBoxInSubChart(board.chart.Get()), static_cast<XChPosition *>(box));
}

TEST_F(RecordTest, PeersOfARecordWithPersonAreItself)
{
    CRecord *record = recordOf(board.Add(board.root, 4));
    setPersonValue(*record, static_cast<XChPerson *>(person.Get()));
    XPtr<XIterator> peers;
    EXPECT_EQ(record->GetPeers(&peers), 1);
    EXPECT_EQ(recordWalkOf(peers.Get()), (std::vector<XObj *>{static_cast<XChRecord *>(record)}));
}

// A chain of records one below the other, far deeper than the call stack could recurse:
// the walk keeps its own stack, and the level counts up in a loop.
TEST_F(RecordTest, DeepChainWalksWithoutRecursion)
{
    constexpr int depth = 100000;
    BoardBox *last = board.root;
    project->Quietly([&] {
        for (int level = 0; level < depth; ++level)
            last = board.Add(last, 4);
    });
    const int visited = record_tree_board::WalkEveryRecord(*board.hierarchy);
    EXPECT_EQ(visited, depth);
    EXPECT_EQ(recordOf(last)->GetLevel(), depth);
}

} // namespace
} // namespace kvx::test

namespace kvx::test {
namespace {

// The remembered cast answers what the full cast answers, whichever classes alternate.
TEST(RecordNodeCast, AnswersAsTheFullCastAcrossClasses)
{
    XPtr<RecordingProject> project = RecordingProject::Make();
    Board board(*project);
    CRecord *first = board.NewRecord(nullptr);
    CRecord *second = board.NewRecord(nullptr);
    XPtr<hierarchy_doubles::ChildDouble> other;
    other.Assign(new hierarchy_doubles::ChildDouble(project.Get(), 3, ciAuxFmt));
    std::vector<XObj *> objects = {
        static_cast<XChRecord *>(first),  static_cast<XChHierarchy *>(board.hierarchy.Get()),
        static_cast<XChRecord *>(second), static_cast<CDataUnknown *>(other.Get()),
        static_cast<XChRecord *>(first),  static_cast<XChRecord *>(second)};
    for (XObj *object : objects) {
        EXPECT_EQ(XCastTraits<XChBackBone>::cast(object), dynamic_cast<XChBackBone *>(object));
        EXPECT_EQ(XCastTraits<XChRecord>::cast(object), dynamic_cast<XChRecord *>(object));
    }
}

} // namespace
} // namespace kvx::test
