// The parts a box holds (connectors, field values, field formats): found by class and id
// whatever order they came in, one per class and id, written by class and then by id, and
// taken away and brought back with the box or one by one under undo.

#include "AnnotationTestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "FieldTestSupport.h"
#include "PositionBoard.h"
#include "StoredTree.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kvx::test::PositionPartsTest {

struct Fixture
{
    XPtr<CProject> project = AnnotationProject();
    XPtr<field_test_support::ScenarioHolder> scenario =
        field_test_support::ScenarioHolder::Make(project.Get(), 7, true);
    position_board::Board board{*project, scenario.Get()};
    CPosition *box = board.Add(board.top);
    std::vector<int> fields;

    Fixture()
    {
        for (int i = 0; i < 3; ++i)
            fields.push_back(
                field_test_support::NewFieldDef(*project, 0x101)->CDataTNamed::GetId());
    }
    ~Fixture()
    {
        project->ClearHistory(true, true);
        project->Detach();
        project.Release();
    }

    CDataUnknown *Make(int classId, int id)
    {
        CDoingScope step(project.Get());
        return project->CreateObject(box, classId, id, nullptr).Get();
    }
    CDataUnknown *Find(int classId, int id)
    {
        XPtr<XObj> found;
        return box->FindChild(classId, id, &found) && found ? found->AsDataUnknown() : nullptr;
    }
    std::vector<int> IdsOf(int classId)
    {
        XPtr<XIterator> parts;
        box->GetChildren(classId, &parts);
        std::vector<int> ids;
        XPtr<XObj> each;
        while (parts && parts->Next(each))
            ids.push_back(each->AsDataUnknown()->GetId());
        return ids;
    }
    /// The class and id of each child the box writes before its child boxes.
    std::vector<std::pair<int, int>> Written()
    {
        std::vector<std::pair<int, int>> written;
        for (const StoredTreeNode &child : WriteStoredTree(*box).children)
            written.emplace_back(child.classId, child.id);
        return written;
    }
};

TEST(PositionParts, PartsAreFoundByClassAndIdAndWrittenByClassThenId)
{
    Fixture f;
    const int a = f.fields[0], b = f.fields[1], c = f.fields[2];
    // Made out of order, and the same ids under different classes.
    const std::pair<int, int> made[] = {{ciFieldFmt, c}, {ciFieldVal, b}, {ciConnector, 2},
                                        {ciFieldVal, c}, {ciFieldFmt, a}, {ciConnector, 0},
                                        {ciFieldVal, a}};
    std::vector<CDataUnknown *> objects;
    for (const auto &[classId, id] : made) {
        objects.push_back(f.Make(classId, id));
        ASSERT_NE(objects.back(), nullptr) << classId << " " << id;
    }
    for (std::size_t i = 0; i < std::size(made); ++i)
        EXPECT_EQ(f.Find(made[i].first, made[i].second), objects[i]) << i;
    EXPECT_EQ(f.Find(ciFieldFmt, b), nullptr);
    EXPECT_EQ(f.IdsOf(ciFieldVal), (std::vector<int>{a, b, c}));
    EXPECT_EQ(f.IdsOf(ciFieldFmt), (std::vector<int>{a, c}));
    // The box made its seven connectors when it joined its chart; two were made again.
    EXPECT_EQ(f.IdsOf(ciConnector), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    std::vector<std::pair<int, int>> written;
    for (int id = 0; id < 7; ++id)
        written.emplace_back(ciConnector, id);
    written.insert(
        written.end(),
        {{ciFieldVal, a}, {ciFieldVal, b}, {ciFieldVal, c}, {ciFieldFmt, a}, {ciFieldFmt, c}});
    EXPECT_EQ(f.Written(), written);
}

TEST(PositionParts, ANewPartOfTheSameClassAndIdTakesThePlaceOfTheOld)
{
    Fixture f;
    CDataUnknown *first = f.Make(ciFieldVal, f.fields[0]);
    XPtr<CDataUnknown> keep(first);
    CDataUnknown *second = f.Make(ciFieldVal, f.fields[0]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(f.Find(ciFieldVal, f.fields[0]), second);
    EXPECT_EQ(f.IdsOf(ciFieldVal), (std::vector<int>{f.fields[0]}));
}

TEST(PositionParts, DeletedPartsComeBackInTheirPlaceWithUndo)
{
    Fixture f;
    for (int id : f.fields) {
        ASSERT_NE(f.Make(ciFieldVal, id), nullptr);
        ASSERT_NE(f.Make(ciFieldFmt, id), nullptr);
    }
    ASSERT_NE(f.Make(ciConnector, 1), nullptr);
    const StoredTreeNode before = WriteStoredTree(*f.box);

    CDataUnknown *middle = f.Find(ciFieldVal, f.fields[1]);
    {
        CDoingScope step(f.project.Get());
        f.project->DeleteObject(middle);
    }
    EXPECT_EQ(f.Find(ciFieldVal, f.fields[1]), nullptr);
    EXPECT_EQ(f.IdsOf(ciFieldVal), (std::vector<int>{f.fields[0], f.fields[2]}));
    ASSERT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(f.Find(ciFieldVal, f.fields[1]), middle);
    EXPECT_EQ(WriteStoredTree(*f.box), before);

    // The box takes its parts with it, and undo gives them all back.
    {
        CDoingScope step(f.project.Get());
        f.project->DeleteObject(f.box);
    }
    EXPECT_TRUE(f.IdsOf(ciFieldVal).empty());
    EXPECT_TRUE(f.IdsOf(ciConnector).empty());
    ASSERT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(WriteStoredTree(*f.box), before);
}

TEST(PositionParts, ManyPartsGrowTheListAndAllOfThemGoAndComeBackWithUndo)
{
    Fixture f;
    while (f.fields.size() < 20)
        f.fields.push_back(
            field_test_support::NewFieldDef(*f.project, 0x101)->CDataTNamed::GetId());
    // Sixty parts made one by one, the list growing a few places at a time.
    std::vector<std::pair<int, int>> made;
    std::vector<CDataUnknown *> objects;
    for (int at = 0; at < 20; ++at) {
        for (const int classId : {ciFieldFmt, ciConnector, ciFieldVal}) {
            made.emplace_back(classId, classId == ciConnector ? 19 - at : f.fields[at]);
            objects.push_back(f.Make(classId, made.back().second));
            ASSERT_NE(objects.back(), nullptr) << classId << " " << made.back().second;
        }
    }
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(f.Find(made[i].first, made[i].second), objects[i]) << i;
    EXPECT_EQ(f.IdsOf(ciFieldVal), f.fields);
    const StoredTreeNode before = WriteStoredTree(*f.box);
    ASSERT_EQ(before.children.size(), 60u + f.box->Children().size());

    // Every other part first, then the rest: the list shrinks to nothing and lets its block go.
    {
        CDoingScope step(f.project.Get());
        for (const std::size_t start : {std::size_t{0}, std::size_t{1}}) {
            for (std::size_t i = start; i < objects.size(); i += 2)
                f.project->DeleteObject(objects[i]);
        }
    }
    for (const int classId : {ciFieldFmt, ciConnector, ciFieldVal})
        EXPECT_TRUE(f.IdsOf(classId).empty()) << classId;
    EXPECT_TRUE(f.Written().empty());
    EXPECT_EQ(f.Find(ciConnector, 0), nullptr);

    ASSERT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(WriteStoredTree(*f.box), before);
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(f.Find(made[i].first, made[i].second), objects[i]) << i << ", undone";
    ASSERT_EQ(f.project->UndoRedo(1), 0);
    EXPECT_TRUE(f.Written().empty()) << "redone";
    ASSERT_EQ(f.project->UndoRedo(-1), 0);
    EXPECT_EQ(WriteStoredTree(*f.box), before) << "redone and undone";
}

} // namespace kvx::test::PositionPartsTest
