// Each panel keeps a built-in directory of its own through a save and an open: -1 the Search
// panel's, -2 the tree's, -3 the staging area's. A new chart written and opened again still has
// no search defined and shows its starting fields in the tree's directory.

#include "BytesSource.h"
#include "ChartFileFixture.h"
#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Persons/Index.h"
#include "Corvalin/Project/ProjectParameters.h"
#include "FieldTestSupport.h"
#include "Smorvale/Model/StdListIterator.h"
#include "Smorvale/Model/XChIndex.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kvx::test::PanelDirectoriesFileTest {

using namespace chart_file;

constexpr std::int32_t textSchema = 0x101;
constexpr std::int16_t personField = 1;

class PanelDirectoriesFile : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (XPtr<CProject> *project : {&source, &reopened})
            if (*project) {
                (*project)->ClearHistory(true, true);
                project->Release();
            }
    }

    /// A new chart with its starting contents and three more person fields, named by letters
    /// ('n' and 't' are the starting name and title fields).
    void NewChart()
    {
        source = NewProject(host, true);
        ASSERT_TRUE(source);
        XPtr<XIterator> fields;
        source->GetFieldDefs(&fields);
        XPtr<XObj> each;
        const char starting[] = {'n', 't'};
        for (int at = 0; fields && fields->Next(each) && at < 2; ++at)
            if (XChFieldDef *field = each ? each->AsFieldDef() : nullptr)
                name(starting[at], int(field->GetId()));
        for (char letter : {'a', 'b', 'c'}) {
            CFieldDef *field = field_test_support::NewFieldDef(*source, textSchema);
            ASSERT_NE(field, nullptr);
            CDoingScope step(source.Get());
            field->SetFieldValue(CFieldDef::tagOwner, &personField, 0);
            name(letter, field->CDataTNamed::GetId());
        }
    }
    void name(char letter, int id)
    {
        m_ids[letter] = id;
        m_names[id] = letter;
    }

    static XPtr<XChIndex> Directory(CProject &project, int id)
    {
        XPtr<XChIndex> directory;
        EXPECT_TRUE(project.GetIndex(id, &directory));
        return directory;
    }
    /// The columns of a directory as the letters of their fields.
    std::string Columns(CProject &project, int id)
    {
        std::string letters;
        XPtr<XIterator> columns;
        if (XPtr<XChIndex> directory = Directory(project, id))
            directory->GetItems(&columns);
        XPtr<XObj> each;
        while (columns && columns->Next(each)) {
            XPtr<XChIndexItem> column;
            if (!QueryFrom(each.Get(), &column) || !column)
                continue;
            const auto found = m_names.find(column->GetId());
            letters += found == m_names.end() ? '?' : found->second;
        }
        return letters;
    }
    /// Gives a directory of the source exactly the columns of `letters`, in one step.
    void SetColumns(int id, const std::string &letters)
    {
        XPtr<XChIndex> directory = Directory(*source, id);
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
        CDoingScope step(source.Get());
        if (!kept.empty()) {
            targets->xiRestart();
            source->ExecuteCommand(XCommand(static_cast<XIterator *>(targets.Get())));
        }
        for (char letter : letters)
            EXPECT_TRUE(directory->AddField(nullptr, m_ids.at(letter), nullptr)) << letter;
    }
    /// The project written as a chart file and opened again.
    static XPtr<CProject> WrittenAndOpened(Host &host, CProject &project)
    {
        const QByteArray bytes = saved(project, ftCurrentChart);
        BytesSource from(bytes);
        XProject *out = nullptr;
        EXPECT_EQ(XOpenProject(&out, &host.app, &from, -1, nullptr), 0);
        XPtr<CProject> opened;
        opened.Attach(out ? dynamic_cast<CProject *>(out->AsDataUnknown()) : nullptr);
        return opened;
    }
    /// "search/tree/staging" columns of `project`.
    std::string Panels(CProject &project)
    {
        return Columns(project, CIndex::searchIndexId) + "/" + Columns(project, CIndex::treeIndexId) +
               "/" + Columns(project, CIndex::stagingIndexId);
    }

    Host host;
    XPtr<CProject> source;
    XPtr<CProject> reopened;

private:
    std::map<char, int> m_ids;
    std::map<int, char> m_names;
};

TEST_F(PanelDirectoriesFile, ANewChartOpensWithNoSearchAndWithTheTreesColumns)
{
    NewChart();
    ASSERT_EQ(Panels(*source), "/nt/") << "the starting fields show in the tree";
    reopened = WrittenAndOpened(host, *source);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Panels(*reopened), "/nt/") << "no search definition appears on opening";
}

TEST_F(PanelDirectoriesFile, EachPanelKeepsItsOwnColumnsThroughASaveAndAnOpen)
{
    const struct
    {
        const char *why;
        std::string search, tree, staging;
    } rows[] = {
        {"three different designs", "ab", "c", "ba"},
        {"no search defined", "", "a", "bc"},
        {"a search and an empty staging area", "c", "ab", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        TearDown();
        NewChart();
        SetColumns(CIndex::searchIndexId, row.search);
        SetColumns(CIndex::treeIndexId, row.tree);
        SetColumns(CIndex::stagingIndexId, row.staging);
        reopened = WrittenAndOpened(host, *source);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(Panels(*reopened), row.search + "/" + row.tree + "/" + row.staging);
    }
}

} // namespace kvx::test::PanelDirectoriesFileTest
