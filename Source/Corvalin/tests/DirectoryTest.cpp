// Directories and their columns: columns ordered one per field, moved with undo, and
// formatted (their own look fields, what they report and what they write per file format).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/ClassIds.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Persons/IndexItem.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/XAction.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Smorvale/Model/XProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kvx::test::DirectoryTest {

// Notes the fields and children an object writes.
class DirectoryWriteLog final : public XAction
{
public:
    void OnReference(XObj *) override {}
    void OnField(int tag, const void *, int) override { tags.push_back(tag); }
    void OnLazyValue(XOnDmnd *) override {}
    void OnChild(XObj *child) override { children.push_back(child->AsDataUnknown()->GetId()); }
    const int *GetVersion() override { return version ? &*version : nullptr; }

    std::optional<int> version;
    std::vector<int> tags;
    std::vector<int> children;
};

class DirectoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int id : {1, 2, 3, 4}) {
            XPtr<XChFieldDef> made;
            ASSERT_EQ(project->NewFieldDef(&made, id), id);
            fields.emplace_back(CFieldDef::Of(made.Get()));
            ASSERT_TRUE(fields.back());
        }
        setOwner(*fields[3], 2); // a record field, no person field
        ASSERT_EQ(fields[3]->GetKind(), 2);
        directory = makeDirectory(9);
    }

    /// Gives a field definition the owner (its kind) it has in a chart file: records (2) come
    /// only from a file.
    void setOwner(CFieldDef &field, std::int16_t owner)
    {
        CDataHolder::ReadingScope reading(*project);
        field.SetFieldValue(CFieldDef::tagOwner, &owner, 0);
    }
    /// Sets a field definition's schema as the field's edit does.
    void setSchema(CFieldDef &field, std::int32_t schema)
    {
        CDoingScope edit(project.Get());
        field.SetFieldValue(CFieldDef::tagSchema, &schema, 0);
    }

    CIndex *makeDirectory(int id)
    {
        CIndex *made = nullptr;
        step([&] {
            XPtr<CDataUnknown> object = project->CreateObject(project.Get(), ciIndex, id, nullptr);
            made = dynamic_cast<CIndex *>(object.Get());
        });
        return made;
    }

    /// Runs `change` as one undoable step; answers whether it left an undo entry and the
    /// change flags of the directory.
    std::pair<bool, unsigned> step(const std::function<void()> &change)
    {
        const long before = UndoSteps(*project);
        project->OpenStep(0, 0, true);
        change();
        XUpdator *update = project->FinishStep();
        unsigned flags = 0;
        if (update) {
            if (directory)
                flags = update->GetObjectFlags(static_cast<XObject *>(directory));
            update->Reset();
        }
        return {UndoSteps(*project) > before, flags};
    }

    static std::vector<int> idsOf(const XPtr<XIterator> &items)
    {
        std::vector<int> ids;
        XPtr<XObj> element;
        while (items && items->Next(element))
            ids.push_back(element->AsDataUnknown()->GetId());
        return ids;
    }

    std::vector<int> columns()
    {
        XPtr<XIterator> items;
        directory->GetItems(&items);
        return idsOf(items);
    }

    /// The ids of the project's directories in their order.
    std::vector<int> directories()
    {
        XPtr<XIterator> all;
        project->GetIndexes(&all);
        return idsOf(all);
    }

    bool add(int fieldId, int beforeId = 0)
    {
        bool answer = false;
        XChIndexItem *before = beforeId ? directory->ColumnOf(beforeId) : nullptr;
        step([&] {
            XPtr<XChIndexItem> out;
            answer = directory->AddField(&out, fieldId, before);
            EXPECT_EQ(out.Get() != nullptr, answer);
        });
        return answer;
    }

    /// Makes directory `id` the current one, with the columns of fields 1, 2 and 3; answers its
    /// columns.
    std::vector<int> newDirectoryOfThree(int id)
    {
        directory = makeDirectory(id);
        for (int field : {1, 2, 3})
            EXPECT_TRUE(add(field)) << field;
        return columns();
    }

    XPtr<CProject> project = AttachedProject();
    std::vector<XPtr<CFieldDef>> fields;
    CIndex *directory = nullptr;
};

TEST_F(DirectoryTest, ColumnsFollowTheOrderTheyAreAddedInOnePerField)
{
    ASSERT_NE(directory, nullptr);
    EXPECT_TRUE(add(2));
    EXPECT_TRUE(add(1));
    EXPECT_TRUE(add(3, 2)) << "placed before the column of field 2";
    EXPECT_EQ(columns(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(add(3)) << "a field already shown only moves, to the end without `before`";
    EXPECT_EQ(columns(), (std::vector<int>{2, 1, 3}));

    EXPECT_FALSE(add(4)) << "no person field";
    EXPECT_FALSE(add(77)) << "no such field";
    EXPECT_EQ(columns(), (std::vector<int>{2, 1, 3}));

    XPtr<CDataUnknown> twin =
        project->CreateObject(directory, ciIndexItem, 2, nullptr); // a second column of field 2
    EXPECT_EQ(columns(), (std::vector<int>{2, 1, 3})) << "refused at AcceptChild";
}

TEST_F(DirectoryTest, BuiltInAllFieldsDirectoryShowsAnyField)
{
    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciIndex, CIndex::allFieldsIndexId, &found));
    directory = dynamic_cast<CIndex *>(found.Get());
    ASSERT_NE(directory, nullptr);
    EXPECT_TRUE(add(4)) << "directory -2 shows record fields too";
    EXPECT_EQ(directory->ColumnOf(4)->GetId(), 4);
}

TEST_F(DirectoryTest, MovesChangeTheOrderAndAreUndone)
{
    struct Row
    {
        const char *what;
        int tag;
        int column;
        int target; ///< 0: none
        std::vector<int> expected;
    };
    const Row rows[] = {
        {"after nothing: first", CIndex::moveAfterTag, 3, 0, {3, 1, 2}},
        {"before nothing: last", CIndex::moveBeforeTag, 1, 0, {2, 3, 1}},
        {"after a later one", CIndex::moveAfterTag, 1, 3, {2, 3, 1}},
        {"before an earlier one", CIndex::moveBeforeTag, 3, 1, {3, 1, 2}},
        {"first after nothing: unchanged", CIndex::moveAfterTag, 1, 0, {1, 2, 3}},
        {"last before nothing: unchanged", CIndex::moveBeforeTag, 3, 0, {1, 2, 3}},
        {"after its predecessor: unchanged", CIndex::moveAfterTag, 2, 1, {1, 2, 3}},
        {"before its successor: unchanged", CIndex::moveBeforeTag, 2, 3, {1, 2, 3}},
        {"onto itself: unchanged", CIndex::moveBeforeTag, 2, 2, {1, 2, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<int> original = newDirectoryOfThree(20 + static_cast<int>(&row - rows));
        ASSERT_EQ(original, (std::vector<int>{1, 2, 3}));
        CDataUnknown *pair[2] = {directory->ColumnOf(row.column),
                                 row.target ? directory->ColumnOf(row.target) : nullptr};
        const auto [recorded, flags] =
            step([&] { directory->SetFieldValue(row.tag, pair, ciIndexItem); });
        EXPECT_EQ(columns(), row.expected);
        EXPECT_EQ(recorded, row.expected != original) << "a move that changes nothing: no entry";
        EXPECT_EQ(flags & 4u, recorded ? 4u : 0u);
        if (!recorded)
            continue;
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_EQ(columns(), original) << "undo restores the order";
        ASSERT_EQ(project->UndoRedo(1), 0);
        EXPECT_EQ(columns(), row.expected) << "redo moves again";
    }
}

TEST_F(DirectoryTest, ColumnLookIsChangedWithUndoAndReportedToTheDirectory)
{
    ASSERT_TRUE(add(1));
    CIndexItem *column = directory->ColumnOf(1);
    struct Row
    {
        int tag;
        std::function<void()> set;
        unsigned mask;
        std::function<bool()> changed;
    };
    const std::int32_t width = 140;
    const std::uint8_t flag = 1;
    const Row rows[] = {
        {CIndexItem::tagInteger, [&] { column->SetFieldValue(CIndexItem::tagInteger, &width, 0); },
         CIndexItem::integerChangedMask, [&] { return column->Integer() == 140; }},
        {CIndexItem::tagFlags, [&] { column->SetFieldValue(CIndexItem::tagFlags, &flag, 0); },
         CIndexItem::lookChangedMask, [&] { return column->Flags() == 1; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.tag);
        const auto [recorded, flags] = step(row.set);
        EXPECT_TRUE(recorded);
        EXPECT_TRUE(row.changed());
        EXPECT_EQ(flags & row.mask, row.mask) << "reported to the directory";
        EXPECT_FALSE(step(row.set).first) << "the same value again records nothing";
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_FALSE(row.changed()) << "undone";
    }

    XPropAuto<CIndexItemStyleProp> style(CIndexItemStyle::mColumnWidth |
                                         CIndexItemStyle::mItemFlag);
    style.m_columnWidth = 90;
    style.m_itemFlag = 1;
    step([&] { column->SetProp(&style); });
    CIndexItemStyle read(0);
    ASSERT_TRUE(column->GetStyle(&read));
    EXPECT_EQ(read.m_members & 0x9, 0x9);
    EXPECT_EQ(read.m_columnWidth, 90);
    EXPECT_EQ(read.m_itemFlag, 1);
}

TEST_F(DirectoryTest, ColumnsWriteTheFieldsOfTheFileFormat)
{
    ASSERT_TRUE(add(1));
    CIndexItem *column = directory->ColumnOf(1);
    struct Row
    {
        std::optional<int> version;
        std::vector<int> tags;
    };
    const Row rows[] = {
        {std::nullopt, {20, 122, 138, 42, 58, 224, 74, 90, 154, 170}},
        {0x800F2, {20, 122, 138, 42, 58, 224, 74, 90, 154, 170}},
        {0x800F1, {20, 122, 138, 42, 58, 74, 90, 154, 170}},
        {0x700F1, {20, 122, 138, 42, 58, 74, 90}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version.value_or(-1));
        DirectoryWriteLog log;
        log.version = row.version;
        column->WriteOwnFields(log);
        std::vector<int> own(log.tags.begin(), log.tags.end());
        std::erase_if(own, [](int tag) { return tag == 3 || tag == 10; }); // the named base's
        EXPECT_EQ(own, row.tags);
    }

    ASSERT_TRUE(add(2));
    DirectoryWriteLog log;
    directory->WriteChildren(log);
    EXPECT_EQ(log.children, (std::vector<int>{1, 2})) << "columns in display order";
}

TEST_F(DirectoryTest, ColumnFormDecidesItsPropertyKinds)
{
    setSchema(*fields[1], 5); // field 2 holds pictures
    ASSERT_TRUE(add(1));
    ASSERT_TRUE(add(2));
    const int *ids = nullptr;
    ASSERT_EQ(directory->ColumnOf(1)->GetPropIds(&ids), 4);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{42, 28, 4, 5}));
    ASSERT_EQ(directory->ColumnOf(2)->GetPropIds(&ids), 4);
    EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{42, 28, 6, 55}));
}

TEST_F(DirectoryTest, DeletedFieldLosesItsColumnAndBuiltInDirectoryIsRefilled)
{
    setSchema(*fields[2], 2); // field 3 is a person's name
    ASSERT_TRUE(add(1));
    step([&] { directory->OnObjectDeleted(fields[0].Get()); });
    EXPECT_TRUE(columns().empty()) << "a user directory just becomes empty";

    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciIndex, CIndex::personIndexId, &found));
    directory = dynamic_cast<CIndex *>(found.Get());
    ASSERT_NE(directory, nullptr);
    ASSERT_TRUE(add(1));
    step([&] { directory->OnObjectDeleted(fields[0].Get()); });
    EXPECT_EQ(columns(), (std::vector<int>{3})) << "refilled with the person's-name field";
}

TEST_F(DirectoryTest, UndoAndRedoOfANewFieldLeaveTheEmptyBuiltInDirectoriesEmpty)
{
    // The undo takes the field away as a deletion: a built-in directory without columns is not
    // refilled by the replay, since the step that made the field added no column either.
    setSchema(*fields[2], 2); // field 3 is a person's name
    for (int id : {CIndex::allFieldsIndexId, CIndex::personIndexId}) {
        XPtr<XObj> found;
        ASSERT_TRUE(project->FindChild(ciIndex, id, &found)) << id;
        directory = dynamic_cast<CIndex *>(found.Get());
        ASSERT_NE(directory, nullptr);
        ASSERT_EQ(columns(), std::vector<int>{}) << id;
        step([&] {
            XPtr<XChFieldDef> made;
            EXPECT_GT(project->NewFieldDef(&made, -1), 0);
        });
        EXPECT_EQ(columns(), std::vector<int>{}) << id << " made";
        ASSERT_EQ(project->UndoRedo(-1), 0);
        EXPECT_EQ(columns(), std::vector<int>{}) << id << " undone";
        ASSERT_EQ(project->UndoRedo(1), 0);
        EXPECT_EQ(columns(), std::vector<int>{}) << id << " redone";
    }
}

TEST_F(DirectoryTest, DeletingAFieldDefinitionRemovesItsColumns)
{
    ASSERT_TRUE(add(1));
    ASSERT_TRUE(add(2));
    step([&] { project->DeleteChecked(fields[0].Get()); });
    EXPECT_EQ(columns(), (std::vector<int>{2}));
}

TEST_F(DirectoryTest, DeletedColumnComesBackInItsPlaceOnUndoAndGoesAgainOnRedo)
{
    enum class EDeletion { ByDirectory, ByCommand };
    struct Row
    {
        const char *what;
        EDeletion how;
        int column;
        std::vector<int> after;
    };
    const Row rows[] = {
        {"first, its field gone", EDeletion::ByDirectory, 1, {2, 3}},
        {"middle, its field gone", EDeletion::ByDirectory, 2, {1, 3}},
        {"last, its field gone", EDeletion::ByDirectory, 3, {1, 2}},
        {"first, delete command", EDeletion::ByCommand, 1, {2, 3}},
        {"middle, delete command", EDeletion::ByCommand, 2, {1, 3}},
        {"last, delete command", EDeletion::ByCommand, 3, {1, 2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<int> original = newDirectoryOfThree(40 + static_cast<int>(&row - rows));
        ASSERT_EQ(original, (std::vector<int>{1, 2, 3}));
        const auto deletion = [&] {
            if (row.how == EDeletion::ByDirectory)
                directory->OnObjectDeleted(fields[row.column - 1].Get());
            else
                project->ExecuteCommand(
                    XCommand(static_cast<XChIndexItem *>(directory->ColumnOf(row.column))));
        };
        ASSERT_TRUE(step(deletion).first);
        EXPECT_EQ(columns(), row.after);
        for (int round : {1, 2}) {
            SCOPED_TRACE(round);
            ASSERT_EQ(project->UndoRedo(-1), 0);
            EXPECT_EQ(columns(), original) << "undo puts the column back in its place";
            ASSERT_EQ(project->UndoRedo(1), 0);
            EXPECT_EQ(columns(), row.after) << "redo deletes it again";
        }
    }
}

TEST_F(DirectoryTest, DeletedDirectoryComesBackInItsPlaceWithItsColumnsInOrder)
{
    for (int id : {3, 1, 2})
        ASSERT_TRUE(add(id));
    makeDirectory(10);
    const std::vector<int> original = directories();
    ASSERT_EQ(original, (std::vector<int>{9, 10}));
    XPtr<CIndex> kept(directory);
    ASSERT_TRUE(
        step([&] { project->ExecuteCommand(XCommand(static_cast<XChIndex *>(directory))); }).first);
    const std::vector<int> after = directories();
    EXPECT_EQ(after, (std::vector<int>{10}));
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(directories(), original) << "undo puts the directory back in its place";
    EXPECT_EQ(columns(), (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(project->UndoRedo(1), 0);
    EXPECT_EQ(directories(), after) << "redo deletes it again";
}

TEST_F(DirectoryTest, DirectoryKeyAndNames)
{
    EXPECT_EQ(directory->GetKey64(), (std::int64_t{ciIndex} << 32) | 9);
    EXPECT_TRUE(directory->NameText().isEmpty()) << "made in a recorded step: no default name";
    XPtr<XObj> found;
    ASSERT_TRUE(project->FindChild(ciIndex, CIndex::personIndexId, &found));
    auto *builtIn = dynamic_cast<CIndex *>(found.Get());
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->NameText(), QStringLiteral("Directory1")) << "made with the defaults";
}

TEST_F(DirectoryTest, DirectoryStyleFlagIsStoredWithUndo)
{
    XPropAuto<CIndexStyleProp> style(CIndexStyle::mGridLines);
    style.m_gridLines = 1;
    EXPECT_TRUE(step([&] { directory->SetProp(&style); }).first);
    EXPECT_EQ(directory->Flags() & 1, 1);
    CIndexStyle read(0);
    ASSERT_TRUE(directory->GetStyle(&read));
    EXPECT_EQ(read.m_gridLines, 1);
    ASSERT_EQ(project->UndoRedo(-1), 0);
    EXPECT_EQ(directory->Flags() & 1, 0);
}

} // namespace kvx::test::DirectoryTest
