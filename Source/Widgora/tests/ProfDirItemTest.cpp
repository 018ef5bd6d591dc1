// The entries of profiles and directories: a new text entry, the formats a new entry takes
// from the entries before it with the link look following its own field, the names written
// into the engine's items, and saving the same entry again, all on engine-made profiles and
// directories of a designed organisation.

#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/ProfileItemStyle.h"
#include "Corvalin/Styles/PropT.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/tests/EditCopiesChart.h"

#include <gtest/gtest.h>

namespace kvx::test {
namespace {

constexpr std::uint32_t kBlue = 0xFF0000u;

class ProfDirItem : public EditCopiesChart
{
public:
    XPtr<XChProfile> NewProfile()
    {
        XPtr<XChProfile> made;
        EXPECT_NE(Project()->NewProfile(&made), -1);
        return made;
    }
    XPtr<XChIndex> NewIndex()
    {
        XPtr<XChIndex> made;
        EXPECT_NE(Project()->NewIndex(&made), -1);
        return made;
    }
    std::vector<XPtr<XChProfileItem>> ItemsOf(XChProfile &profile)
    {
        XPtr<XIterator> items;
        profile.GetItems(&items);
        return All<XChProfileItem>(items.Get());
    }
    std::vector<XPtr<XChIndexItem>> ItemsOf(XChIndex &index)
    {
        XPtr<XIterator> items;
        index.GetItems(&items);
        return All<XChIndexItem>(items.Get());
    }
    /// Marks field `index` a link field, as the field's options do.
    void MakeLinkField(int index)
    {
        XPropAuto<CFieldDefStyleProp> style(CFieldDefStyle::mLink);
        style.m_flags = CFieldDefStyle::flagOf(CFieldDefStyle::mLink);
        InStep([&] {
            ASSERT_EQ(Project()->ExecuteCommand(XCommand(static_cast<XObj *>(Field(index)), &style)), 0);
        });
    }
    static CTextStyle *TextStyleOf(XProfDirItem &entry)
    {
        return dynamic_cast<CTextStyle *>(entry.Props().Find(xpTextStyle));
    }
    static bool HasLinkLook(XProfDirItem &entry)
    {
        CTextStyle *text = TextStyleOf(entry);
        return text && text->m_font.lfItalic && text->m_font.lfUnderline && text->m_color == kBlue &&
               text->FaceName() == QStringLiteral("Verdana");
    }
    XPtr<XProfDirItem> NewEntry(int field, const ProfDirVector &existing, bool directory = false)
    {
        return XPtr<XProfDirItem>(new XProfDirItem(field < 0 ? nullptr : Field(field), AsProject(),
                                                   directory, existing));
    }
};

TEST_F(ProfDirItem, ANewTextEntryIsNamedTextAndHasNoKey)
{
    const XPtr<XProfDirItem> entry = NewEntry(-1, {});
    EXPECT_EQ(entry->Label(), QStringLiteral("Text"));
    EXPECT_EQ(entry->Text1(), QStringLiteral("Text"));
    EXPECT_TRUE(entry->Text2().isEmpty());
    EXPECT_EQ(entry->FieldId(), XProfDirItem::kNoKey);
    EXPECT_TRUE(entry->IsModified());
    EXPECT_NE(entry->Props().Find(xpProfileItemStyle), nullptr);

    const XPtr<XProfDirItem> field = NewEntry(COrgFields::designedDepartmentField, {});
    EXPECT_EQ(field->Label(), QStringLiteral("Department"));
    EXPECT_EQ(field->FieldName(), field->Label());
    EXPECT_EQ(field->FieldId(), FieldId(COrgFields::designedDepartmentField));
    ASSERT_NE(TextStyleOf(*field), nullptr);
    EXPECT_EQ(TextStyleOf(*field)->FaceName(), QStringLiteral("Verdana")) << "the project's defaults";

    const XPtr<XProfDirItem> noProject(new XProfDirItem(Field(0), nullptr, false, {}));
    EXPECT_TRUE(noProject->Label().isEmpty()) << "without a project nothing more happens";
    EXPECT_EQ(noProject->Props().Size(), 0);
}

TEST_F(ProfDirItem, TheLinkLookFollowsTheNewEntrysOwnField)
{
    const int plain = COrgFields::designedDepartmentField;
    const int link = COrgFields::designedDepartmentField + 1;
    MakeLinkField(link);
    ProfDirVector entries;
    entries.push_back(NewEntry(plain, entries));
    EXPECT_FALSE(HasLinkLook(*entries.back()));
    // A link field after it takes its formats with the link look.
    entries.push_back(NewEntry(link, entries));
    EXPECT_TRUE(HasLinkLook(*entries.back()));
    // A plain field after the link field takes the same formats without the look.
    const XPtr<XProfDirItem> after = NewEntry(plain + 2, entries);
    EXPECT_FALSE(HasLinkLook(*after));
    ASSERT_NE(TextStyleOf(*after), nullptr);
    EXPECT_EQ(TextStyleOf(*after)->m_font.lfHeight, TextStyleOf(*entries.back())->m_font.lfHeight);
    // The profile-item style comes over without its first text.
    auto *style = dynamic_cast<CProfileItemStyle *>(after->Props().Find(xpProfileItemStyle));
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->m_firstText.GetText().isEmpty());
    // A link field gets the look whatever the entry before it had.
    entries.push_back(after);
    EXPECT_TRUE(HasLinkLook(*NewEntry(link, entries)));
}

TEST_F(ProfDirItem, AProfileEntryNamedAsItsFieldIsWrittenWithoutANameUntilRenamed)
{
    XPtr<XChProfile> profile = NewProfile();
    XPtr<XProfDirItem> entry = NewEntry(COrgFields::designedTitleField, {});
    InStep([&] { EXPECT_TRUE(entry->Save(AsProject(), profile.Get())); });
    EXPECT_FALSE(entry->IsModified());
    auto items = ItemsOf(*profile);
    ASSERT_EQ(items.size(), 1U);
    const XPtr<XProfDirItem> loaded(new XProfDirItem(items[0].Get()));
    EXPECT_TRUE(loaded->Label().isEmpty()) << "the engine shows the field's own name";
    EXPECT_EQ(loaded->FieldName(), QStringLiteral("Title"));

    entry->SetLabel(QStringLiteral("Job"));
    entry->SetModified();
    InStep([&] { EXPECT_TRUE(entry->Save(AsProject(), profile.Get())); });
    items = ItemsOf(*profile);
    ASSERT_EQ(items.size(), 1U) << "the same item";
    EXPECT_EQ(NameOf(items[0].Get()), QStringLiteral("Job"));
}

TEST_F(ProfDirItem, ADirectoryEntryCarriesItsLabelAsTheItemsName)
{
    XPtr<XChIndex> index = NewIndex();
    ProfDirVector entries;
    entries.push_back(NewEntry(COrgFields::designedTitleField, entries, true));
    InStep([&] { EXPECT_TRUE(entries[0]->Save(AsProject(), index.Get())); });
    auto items = ItemsOf(*index);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(NameOf(items[0].Get()), QStringLiteral("Title"));
    EXPECT_EQ(items[0]->GetId(), FieldId(COrgFields::designedTitleField));
}

TEST_F(ProfDirItem, AnUnmodifiedEntryIsStillMovedLastAndAnswersTrue)
{
    XPtr<XChProfile> profile = NewProfile();
    ProfDirVector entries;
    for (int field : {COrgFields::designedTitleField, COrgFields::designedDepartmentField})
        entries.push_back(NewEntry(field, entries));
    InStep([&] {
        for (auto &entry : entries)
            EXPECT_TRUE(entry->Save(AsProject(), profile.Get()));
    });
    const int undo = UndoCount();
    EXPECT_FALSE(entries[0]->IsModified());
    InStep([&] { EXPECT_TRUE(entries[0]->Save(AsProject(), profile.Get())); });
    const auto items = ItemsOf(*profile);
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0]->GetId(), FieldId(COrgFields::designedDepartmentField));
    EXPECT_EQ(items[1]->GetId(), FieldId(COrgFields::designedTitleField));
    EXPECT_LE(UndoCount(), undo + 1);
}

TEST_F(ProfDirItem, ATextEntrySavedTwiceKeepsItsOneItemAndItsTexts)
{
    XPtr<XChProfile> profile = NewProfile();
    XPtr<XProfDirItem> entry = NewEntry(-1, {});
    entry->SetLabel(QStringLiteral("Note"));
    entry->SetText1(QStringLiteral("Call first"));
    entry->SetText2(QStringLiteral("after six"));
    InStep([&] { EXPECT_TRUE(entry->Save(AsProject(), profile.Get())); });
    auto items = ItemsOf(*profile);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(entry->FieldId(), items[0]->GetId()) << "the entry keys on the item it made";

    // Saved again (the way its owner saves every entry), it finds the same item.
    InStep([&] { EXPECT_TRUE(entry->Save(AsProject(), profile.Get())); });
    items = ItemsOf(*profile);
    ASSERT_EQ(items.size(), 1U) << "no second, empty item";

    // Reloaded, saved and saved again: the texts stay.
    XPtr<XProfDirItem> reloaded(new XProfDirItem(items[0].Get()));
    EXPECT_EQ(reloaded->Label(), QStringLiteral("Note"));
    EXPECT_EQ(reloaded->Text1(), QStringLiteral("Call first"));
    EXPECT_EQ(reloaded->Text2(), QStringLiteral("after six"));
    reloaded->SetModified();
    InStep([&] { EXPECT_TRUE(reloaded->Save(AsProject(), profile.Get())); });
    InStep([&] { EXPECT_TRUE(reloaded->Save(AsProject(), profile.Get())); });
    items = ItemsOf(*profile);
    ASSERT_EQ(items.size(), 1U);
    const XPtr<XProfDirItem> last(new XProfDirItem(items[0].Get()));
    EXPECT_EQ(last->Text1(), QStringLiteral("Call first"));
    EXPECT_EQ(last->Text2(), QStringLiteral("after six"));
}

TEST_F(ProfDirItem, ACopyDuplicatesEveryPropertyAndAnAssignmentSharesThem)
{
    const XPtr<XProfDirItem> source = NewEntry(COrgFields::designedTitleField, {});
    const XPtr<XProfDirItem> copy(new XProfDirItem(*source));
    ASSERT_EQ(copy->Props().Size(), source->Props().Size());
    ASSERT_NE(copy->Props().Find(xpTextStyle), nullptr);
    EXPECT_NE(copy->Props().Find(xpTextStyle), source->Props().Find(xpTextStyle));
    EXPECT_TRUE(copy->Props().Find(xpTextStyle)->IsEqual(*source->Props().Find(xpTextStyle)));
    EXPECT_EQ(copy->Label(), source->Label());
    EXPECT_EQ(copy->FieldId(), source->FieldId());

    XPtr<XProfDirItem> assigned = NewEntry(-1, {});
    *assigned = *source;
    EXPECT_EQ(assigned->Props().Find(xpTextStyle), source->Props().Find(xpTextStyle));
    EXPECT_EQ(assigned->Label(), source->Label());
}

} // namespace
} // namespace kvx::test
