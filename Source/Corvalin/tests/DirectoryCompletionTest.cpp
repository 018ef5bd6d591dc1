// Completing a project keeps its built-in directories -2 and -3 free of picture columns (gone
// with one undoable command) and never empty: an empty one shows the first designated field,
// unless that field holds pictures. Completing again changes nothing more.

#include "Corvalin/Completion/DirectoryCompletion.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Project/Project.h"
#include "Corvalin/Project/ProjectFields.h"
#include "FieldTestSupport.h"
#include "ProjectTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::DirectoryCompletionTest {

constexpr int secondDirectory = -2;
constexpr int thirdDirectory = -3;
constexpr std::int16_t personField = 1;
constexpr std::int32_t textSchema = 0x101;
constexpr std::int32_t pictureSchema = 0x105;

class DirectoryCompletion : public ::testing::Test
{
protected:
    ~DirectoryCompletion() override { Drop(); }

    /// Starts over with a new project.
    void Fresh()
    {
        Drop();
        m_project = AttachedProject();
    }
    void Drop()
    {
        m_ids.clear();
        m_names.clear();
        if (!m_project)
            return;
        m_project->ClearHistory(true, true);
        m_project->Detach();
        m_project.Release();
    }
    CProject &Project() { return *m_project; }

    /// A person field of `schema`, named by a letter in the tests' column texts.
    void NewField(char name, std::int32_t schema)
    {
        CFieldDef *field = field_test_support::NewFieldDef(Project(), schema);
        ASSERT_NE(field, nullptr);
        {
            CDoingScope step(&Project());
            field->SetFieldValue(CFieldDef::tagOwner, &personField, 0);
        }
        ASSERT_EQ(field->FieldType(), schema & 0xff);
        m_ids[name] = field->CDataTNamed::GetId();
        m_names[field->CDataTNamed::GetId()] = name;
    }

    XPtr<XChIndex> Directory(int id)
    {
        XPtr<XChIndex> directory;
        EXPECT_TRUE(Project().GetIndex(id, &directory));
        return directory;
    }

    /// The columns of a directory as the letters of their fields.
    std::string Columns(int id)
    {
        std::string letters;
        XPtr<XIterator> columns;
        if (XPtr<XChIndex> directory = Directory(id))
            directory->GetItems(&columns);
        XPtr<XObj> each;
        while (columns && columns->Next(each)) {
            XPtr<XChIndexItem> column;
            if (!QueryFrom(each.Get(), &column) || !column) {
                ADD_FAILURE() << "a column that is no directory column";
                continue;
            }
            const auto name = m_names.find(column->GetId());
            letters += name == m_names.end() ? '?' : name->second;
        }
        return letters;
    }

    /// Gives a directory exactly the columns of `letters`, in one step.
    void SetColumns(int id, const std::string &letters)
    {
        XPtr<XChIndex> directory = Directory(id);
        ASSERT_TRUE(directory);
        XPtr<XIterator> columns;
        directory->GetItems(&columns);
        std::vector<XPtr<XObj>> kept;
        XPtr<CStdListIterator> targets;
        targets.Assign(new CStdListIterator);
        XPtr<XObj> each;
        while (columns && columns->Next(each)) {
            kept.push_back(each);
            targets->append(each.Get());
        }
        CDoingScope step(&Project());
        if (!kept.empty()) {
            targets->xiRestart();
            Project().ExecuteCommand(XCommand(static_cast<XIterator *>(targets.Get())));
        }
        for (char letter : letters)
            EXPECT_TRUE(directory->AddField(nullptr, m_ids.at(letter), nullptr)) << letter;
    }

    void CompleteInStep()
    {
        CDoingScope step(&Project());
        Project().EndObjectCopy(&Project());
    }

private:
    XPtr<CProject> m_project;
    std::map<char, int> m_ids;
    std::map<int, char> m_names;
};

TEST_F(DirectoryCompletion, AnEmptyBuiltInDirectoryShowsTheFirstDesignatedField)
{
    struct Row
    {
        const char *why;
        std::string fields; ///< 't' text, 'p' picture, in the order they are made
        std::string second, third;
        std::string secondAfter, thirdAfter;
    } rows[] = {
        {"the second emptied", "tp", "", "t", "t", "t"},
        {"the third emptied", "tp", "t", "", "t", "t"},
        {"both emptied", "tp", "", "", "t", "t"},
        {"an untouched column stays", "tup", "u", "", "u", "t"},
        {"a picture field is never shown", "p", "", "", "", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        Fresh();
        for (char field : row.fields)
            NewField(field, field == 'p' ? pictureSchema : textSchema);
        SetColumns(secondDirectory, row.second);
        SetColumns(thirdDirectory, row.third);
        ASSERT_EQ(Columns(secondDirectory), row.second);

        CompleteInStep();

        EXPECT_EQ(Columns(secondDirectory), row.secondAfter);
        EXPECT_EQ(Columns(thirdDirectory), row.thirdAfter);
    }
}

TEST_F(DirectoryCompletion, PictureColumnsGoWithOneUndoableCommand)
{
    struct Row
    {
        const char *why;
        std::string columns; ///< of both directories
        std::string after;
    } rows[] = {
        {"a picture beside a text column", "tp", "t"},
        {"a picture before a text column", "pt", "t"},
        {"a picture alone leaves the directory to be refilled", "p", "t"},
        {"no picture", "t", "t"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        Fresh();
        NewField('t', textSchema);
        NewField('p', pictureSchema);
        SetColumns(secondDirectory, row.columns);
        SetColumns(thirdDirectory, row.columns);
        ASSERT_EQ(Columns(thirdDirectory), row.columns);
        const long steps = UndoSteps(Project());

        CompleteInStep();

        EXPECT_EQ(Columns(secondDirectory), row.after);
        EXPECT_EQ(Columns(thirdDirectory), row.after);
        const bool changed = row.after != row.columns;
        EXPECT_EQ(UndoSteps(Project()), steps + (changed ? 1 : 0));

        CompleteInStep();
        EXPECT_EQ(Columns(secondDirectory), row.after) << "completed twice";
        EXPECT_EQ(UndoSteps(Project()), steps + (changed ? 1 : 0)) << "nothing more recorded";

        if (changed) {
            // Undo gives the columns back in their old places; redo takes them again.
            Project().UndoRedo(-1);
            EXPECT_EQ(Columns(secondDirectory), row.columns) << "undone";
            EXPECT_EQ(Columns(thirdDirectory), row.columns) << "undone";
            Project().UndoRedo(1);
            EXPECT_EQ(Columns(secondDirectory), row.after) << "redone";
            EXPECT_EQ(Columns(thirdDirectory), row.after) << "redone";
        }
    }
}

TEST(DirectoryCompletionCount, AnswersHowManyColumnsWentAndHowManyDirectoriesWereFilled)
{
    XPtr<CProject> project = AttachedProject();
    CFieldDef *picture = field_test_support::NewFieldDef(*project, pictureSchema);
    CFieldDef *text = field_test_support::NewFieldDef(*project, textSchema);
    ASSERT_TRUE(picture && text);
    {
        CDoingScope step(project.Get());
        for (CFieldDef *field : {picture, text})
            field->SetFieldValue(CFieldDef::tagOwner, &personField, 0);
        for (int id : {secondDirectory, thirdDirectory}) {
            XPtr<XChIndex> directory;
            ASSERT_TRUE(project->GetIndex(id, &directory));
            directory->AddField(nullptr, picture->CDataTNamed::GetId(), nullptr);
        }
    }
    CDirectoryCompletion completion(project->Services());
    {
        CDoingScope step(project.Get());
        EXPECT_EQ(completion.DropPictureColumns(), 2);
        EXPECT_EQ(completion.FillEmptyDirectories(), 2);
    }
    EXPECT_EQ(project->Fields().DesignatedField(1), static_cast<CDataUnknown *>(text));
    EXPECT_EQ(completion.DropPictureColumns(), 0);
    EXPECT_EQ(completion.FillEmptyDirectories(), 0);
    project->ClearHistory(true, true);
    project->Detach();
}

} // namespace kvx::test::DirectoryCompletionTest
