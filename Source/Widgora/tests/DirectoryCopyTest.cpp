// The edit copy of a directory: the person fields a new directory offers, loading an engine
// directory, and what a save writes (look, name, columns in the copy's order, the columns of
// removed entries deleted), one step that one Undo takes back whole.

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/IndexStyles.h"
#include "Corvalin/Styles/PropT.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvx::test {
namespace {

using EDirectorySave = XDirectory::ESaveResult;

class DirectoryCopy : public EditCopiesChart
{
public:
    /// An engine directory of the organisation's fields `fields` (by their index).
    XPtr<XChIndex> MakeIndex(std::initializer_list<int> fields, const QString &name)
    {
        XPtr<XChIndex> made;
        EXPECT_NE(Project()->NewIndex(&made), -1);
        InStep([&] {
            for (int field : fields) {
                XPtr<XChIndexItem> item;
                EXPECT_TRUE(made->AddField(&item, FieldId(field), nullptr));
            }
            XVariant text;
            text.SetText(name);
            Project()->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), text));
        });
        return made;
    }
    std::vector<int> ColumnIds(XChIndex &index)
    {
        XPtr<XIterator> items;
        index.GetItems(&items);
        std::vector<int> ids;
        for (const auto &item : All<XChIndexItem>(items.Get()))
            ids.push_back(item->GetId());
        return ids;
    }
    static std::vector<int> EntryIds(const XDirectory &directory)
    {
        std::vector<int> ids;
        for (const auto &entry : directory.Items())
            ids.push_back(entry->FieldId());
        return ids;
    }
    static std::vector<QString> EntryLabels(const XDirectory &directory)
    {
        std::vector<QString> labels;
        for (const auto &entry : directory.Items())
            labels.push_back(entry->Label());
        return labels;
    }
};

TEST_F(DirectoryCopy, ANewDirectoryOffersThePersonFieldsButNoPictureAndNoSmartField)
{
    // A smart field among the person fields.
    CFieldDef *smart = nullptr;
    InStep([&] {
        XPtr<XChFieldDef> made;
        ASSERT_NE(Project()->NewFieldDef(&made, -1), -1);
        smart = dynamic_cast<CFieldDef *>(made.Get());
        ASSERT_NE(smart, nullptr);
        const std::int32_t schema = 0x40101;
        smart->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
        XVariant name;
        name.SetText(QStringLiteral("Smart"));
        smart->SetValue(name);
    });
    XPtr<XDirectory> directory(new XDirectory(QStringLiteral("People"), AsProject()));
    EXPECT_TRUE(directory->IsModified());
    EXPECT_EQ(directory->Name(), QStringLiteral("People"));
    EXPECT_EQ(directory->EvenRows(), XDirectory::kWhite);
    EXPECT_EQ(directory->OddRows(), XDirectory::kWhite);
    EXPECT_TRUE(directory->ShowGrid());
    const auto labels = EntryLabels(*directory);
    ASSERT_FALSE(labels.empty());
    EXPECT_NE(std::find(labels.begin(), labels.end(), QStringLiteral("Department")), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), QStringLiteral("Photo")), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), QStringLiteral("Smart")), labels.end());
    for (const auto &entry : directory->Items())
        EXPECT_TRUE(entry->IsModified());

    // A project without person fields offers none.
    XPtr<CProject> empty = CProject::MakeProject(&host);
    empty->Attach();
    XPtr<XDirectory> none(new XDirectory(QStringLiteral("Empty"), static_cast<XProject *>(empty.Get())));
    EXPECT_TRUE(none->Items().empty());
}

TEST_F(DirectoryCopy, LoadingADirectoryWithoutColumnsKeepsWhiteRowsWhateverItsStyleSays)
{
    for (const bool withColumns : {false, true}) {
        XPtr<XChIndex> index = withColumns ? MakeIndex({0, 1}, QStringLiteral("Coloured"))
                                           : MakeIndex({}, QStringLiteral("Coloured"));
        XPropAuto<CIndexStyleProp> style(CIndexStyle::AllMembers);
        style.m_oddRows.SetType(1);
        style.m_oddRows.m_color = 0x00FF00u;
        style.m_evenRows.SetType(1);
        style.m_evenRows.m_color = 0x0000FFu;
        style.m_gridLines = 0;
        InStep([&] { Project()->ExecuteCommand(XCommand(static_cast<XObj *>(index.Get()), &style)); });
        const XPtr<XDirectory> loaded = XDirectory::Load(index.Get());
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->IsModified());
        EXPECT_EQ(loaded->Name(), QStringLiteral("Coloured"));
        EXPECT_EQ(loaded->EvenRows(), withColumns ? 0x0000FFu : XDirectory::kWhite) << withColumns;
        EXPECT_EQ(loaded->OddRows(), withColumns ? 0x00FF00u : XDirectory::kWhite) << withColumns;
        EXPECT_FALSE(loaded->ShowGrid());
        EXPECT_EQ(int(loaded->Items().size()), withColumns ? 2 : 0);
    }
    XDirectory *out = nullptr;
    EXPECT_FALSE(XDirectory::NewDirectory(&out, nullptr));
    EXPECT_EQ(out, nullptr);
}

TEST_F(DirectoryCopy, AReorderedDirectorySavesItsColumnsInTheNewOrderAndUndoesInOneStep)
{
    XPtr<XChIndex> index = MakeIndex({0, 1, 2, 3}, QStringLiteral("Staff"));
    const CProjectRecording before = CProjectRecording::Take(*project);
    const int undo = UndoCount();

    XPtr<XDirectory> directory = XDirectory::Load(index.Get());
    ASSERT_EQ(directory->Items().size(), 4U);
    auto &items = directory->Items();
    std::swap(items[0], items[3]);
    items.erase(items.begin() + 1); // field 1 removed
    directory->SetName(QStringLiteral("Staff list"));
    directory->SetRowColors(0xEEEEEEu, 0xDDDDDDu);
    directory->SetModified();
    const std::vector<int> order = EntryIds(*directory);

    CRecordingApplyer applyer(*Project(), [&] { return directory->Save(AsProject()) == EDirectorySave::Written; });
    EXPECT_TRUE(applyer.Commit());
    EXPECT_EQ(applyer.begun, 1);
    EXPECT_EQ(applyer.applies, 1);
    EXPECT_EQ(UndoCount(), undo + 1) << "one step for the whole save";
    EXPECT_FALSE(directory->IsModified());
    EXPECT_EQ(ColumnIds(*index), order);
    EXPECT_EQ(NameOf(index.Get()), QStringLiteral("Staff list"));
    const XPtr<XDirectory> back = XDirectory::Load(index.Get());
    EXPECT_EQ(EntryIds(*back), order);
    EXPECT_EQ(back->EvenRows(), 0xEEEEEEu);
    EXPECT_EQ(back->OddRows(), 0xDDDDDDu);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(CProjectComparer::Differences(before, CProjectRecording::Take(*project)),
              std::vector<std::string>{});
}

TEST_F(DirectoryCopy, AnUnmodifiedDirectoryWritesNothingEvenWithAModifiedEntry)
{
    XPtr<XChIndex> index = MakeIndex({0, 1}, QStringLiteral("Staff"));
    XPtr<XDirectory> directory = XDirectory::Load(index.Get());
    directory->Items()[0]->SetLabel(QStringLiteral("Given name"));
    directory->Items()[0]->SetModified();
    const int undo = UndoCount();
    EXPECT_EQ(directory->Save(AsProject()), EDirectorySave::Unchanged);
    EXPECT_EQ(UndoCount(), undo);
    XPtr<XIterator> columns;
    index->GetItems(&columns);
    EXPECT_NE(NameOf(All<XChIndexItem>(columns.Get()).front().Get()), QStringLiteral("Given name"));
}

TEST_F(DirectoryCopy, ANewDirectoryIsMadeOnceAndADuplicateMakesItsOwn)
{
    const std::size_t before = [&] {
        XPtr<XIterator> all;
        Project()->GetIndexes(&all);
        return All<XChIndex>(all.Get()).size();
    }();
    XPtr<XDirectory> directory(new XDirectory(QStringLiteral("Directory2"), AsProject()));
    const std::size_t entries = directory->Items().size();
    InStep([&] { EXPECT_EQ(directory->Save(AsProject()), EDirectorySave::Written); });
    XChIndex *first = directory->GetOriginalIndex();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ColumnIds(*first).size(), entries);
    EXPECT_EQ(directory->Save(AsProject()), EDirectorySave::Unchanged);

    XPtr<XDirectory> duplicate(new XDirectory(*directory));
    EXPECT_NE(duplicate->Items()[0].Get(), directory->Items()[0].Get()) << "entries of its own";
    duplicate->ResetOriginal();
    duplicate->SetName(QStringLiteral("Copy of Directory2"));
    EXPECT_TRUE(duplicate->IsModified());
    for (const auto &entry : duplicate->Items())
        EXPECT_TRUE(entry->IsModified());
    InStep([&] { EXPECT_EQ(duplicate->Save(AsProject()), EDirectorySave::Written); });
    ASSERT_NE(duplicate->GetOriginalIndex(), nullptr);
    EXPECT_NE(duplicate->GetOriginalIndex(), first);
    EXPECT_EQ(ColumnIds(*duplicate->GetOriginalIndex()), ColumnIds(*first));
    EXPECT_EQ(NameOf(first), QStringLiteral("Directory2"));
    XPtr<XIterator> all;
    Project()->GetIndexes(&all);
    EXPECT_EQ(All<XChIndex>(all.Get()).size(), before + 2);

    XPtr<XDirectory> assigned(new XDirectory(QString(), nullptr));
    *assigned = *directory;
    EXPECT_EQ(assigned->Items()[0].Get(), directory->Items()[0].Get()) << "an assignment shares";
    EXPECT_EQ(assigned->GetOriginalIndex(), first);
}

} // namespace
} // namespace kvx::test
