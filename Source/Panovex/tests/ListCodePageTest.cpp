// Lists, boxes and trees that show any script: the box entries following their rows, the
// holder list asking for person and field, the code-page list's cell entries following texts
// and rows, the tree forgetting deleted items, and the ordinal order of sorted boxes.

#include "Panovex/Lists/BoxStringDelegate.h"
#include "Panovex/Lists/CPHolderCustomDrawListCtrl.h"
#include "Panovex/Lists/CPHolderCustomTreeCtrl.h"
#include "Panovex/Lists/CodePageCustomDrawListCtrl.h"
#include "Panovex/Lists/CodePageHolder.h"
#include "Panovex/Lists/CustomUnicodeTreeCtrl.h"
#include "Panovex/Lists/UnicodeComboBox.h"
#include "Panovex/Lists/UnicodeListBox.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QAbstractItemView>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kvx::test::ListCodePageTest {

using nsCodePageFonts::kNoSpecialFont;

constexpr std::uint32_t kCyrillic = 0x4; // the Cyrillic code page's bit
constexpr std::uint32_t kGreek = 0x8;

bool shows(const QFont *font, QFontDatabase::WritingSystem system)
{
    return font && QFontDatabase::writingSystems(font->family()).contains(system);
}

TEST(ListCodePage, ComboBoxGivesTheCyrillicStringAFontThatShowsIt)
{
    CUnicodeComboBox box;
    box.addItem(QStringLiteral("Anna"));
    box.addItem(QStringLiteral("Мария"));
    box.addItem(QStringLiteral("Zoe"));
    ASSERT_EQ(box.StringCPCount(), 3);
    EXPECT_EQ(box.GetStringCP(0), kNoSpecialFont);
    EXPECT_TRUE(box.GetStringCP(1) & kCyrillic);
    EXPECT_EQ(box.GetStringCP(2), kNoSpecialFont);
    EXPECT_EQ(box.GetStringCP(3), kNoSpecialFont) << "an index equal to the count";
    EXPECT_EQ(box.FontForString(0), nullptr);
    EXPECT_EQ(box.FontForString(2), nullptr);
    EXPECT_TRUE(shows(box.FontForString(1), QFontDatabase::Cyrillic));

    // The popup's delegate paints with it.
    auto *delegate = dynamic_cast<CBoxStringDelegate *>(box.view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.font = box.font();
    EXPECT_EQ(delegate->OptionFor(option, box.model()->index(1, 0)).font, *box.FontForString(1));
    EXPECT_EQ(delegate->OptionFor(option, box.model()->index(0, 0)).font, box.font());

    box.removeItem(1);
    ASSERT_EQ(box.StringCPCount(), 2);
    EXPECT_EQ(box.GetStringCP(0), kNoSpecialFont);
    EXPECT_EQ(box.GetStringCP(1), kNoSpecialFont) << "Zoe keeps its own entry";
    box.insertItem(0, QStringLiteral("Ωμέγα"));
    EXPECT_TRUE(box.GetStringCP(0) & kGreek) << "an insert at the front";
    EXPECT_EQ(box.StringCPCount(), 3);
    box.clear();
    EXPECT_EQ(box.StringCPCount(), 0);
}

TEST(ListCodePage, ASortedBoxRecordsAtTheRowItChose)
{
    CUnicodeListBox box;
    box.setSortingEnabled(true);
    box.addItem(QStringLiteral("Ωμέγα"));
    box.addItem(QStringLiteral("alpha"));
    ASSERT_EQ(box.count(), 2);
    ASSERT_EQ(box.item(0)->text(), QStringLiteral("alpha"));
    EXPECT_EQ(box.GetStringCP(0), kNoSpecialFont);
    EXPECT_TRUE(box.GetStringCP(1) & kGreek);
    EXPECT_TRUE(shows(box.FontForString(1), QFontDatabase::Greek));
    delete box.takeItem(0);
    EXPECT_EQ(box.StringCPCount(), 1);
    EXPECT_TRUE(box.GetStringCP(0) & kGreek);
}

TEST(ListCodePage, CompareItemIsOrdinal)
{
    struct Case
    {
        const char16_t *first;
        const char16_t *second;
        int order;
    };
    for (const Case &c : {Case{u"a", u"b", -1}, Case{u"b", u"a", 1}, Case{u"same", u"same", 0},
                          Case{u"B", u"a", -1}, Case{u"a", u"B", 1}, Case{u"z", u"Ä", -1}})
        EXPECT_EQ(
            CUnicodeListBox::CompareItem(QString::fromUtf16(c.first), QString::fromUtf16(c.second)),
            c.order)
            << QString::fromUtf16(c.first).toStdString();
}

/// A holder that remembers what it was asked and answers one font.
class RecordingHolder : public ICodePageHolder
{
public:
    QFont font{QStringLiteral("DejaVu Sans")};
    long answer = 0;
    std::vector<std::pair<long, long>> asked;
    long GetPersonFieldFont(long fieldId, long personId, const QFont **result) override
    {
        asked.emplace_back(fieldId, personId);
        *result = &font;
        return answer;
    }
};

TEST(ListCodePage, TheHolderListAsksForFieldAndPerson)
{
    RecordingHolder holder;
    CCPHolderCustomDrawListCtrl list(nullptr, &holder);
    list.InsertColumn(0, QStringLiteral("Name"));
    list.InsertColumn(1, QStringLiteral("Title"));
    const QString text = QStringLiteral("Dr.");
    EXPECT_TRUE(list.SetItemTextCP(0, 1, &text, 7, 3));
    EXPECT_TRUE(list.SetItemTextCP(0, 0, &text, 9, -1));
    EXPECT_EQ(list.RowPersons().at(0), 7) << "the first person stays";
    EXPECT_EQ(list.ColumnFields().count(0), 0u) << "a negative field is not recorded";

    EXPECT_EQ(list.FontForSubItem(0, 1, 0, 0), &holder.font);
    ASSERT_EQ(holder.asked.size(), 1u);
    EXPECT_EQ(holder.asked[0], std::make_pair(3L, 7L));
    EXPECT_EQ(list.FontForSubItem(0, 0, 0, 0), nullptr) << "column 0 shows no field";
    EXPECT_EQ(holder.asked.size(), 1u);
    holder.answer = 1;
    EXPECT_EQ(list.FontForSubItem(0, 1, 0, 0), nullptr) << "a holder that failed";

    EXPECT_FALSE(list.SetItemTextCP(0, 0, nullptr, 1, 1));
    EXPECT_EQ(list.GetItemCount(), 1);
    const QString more = QStringLiteral("second");
    EXPECT_TRUE(list.SetItemTextCP(1, 0, &more, 8, -1));
    EXPECT_EQ(list.GetItemCount(), 2);
    const QString far = QStringLiteral("far");
    EXPECT_FALSE(list.SetItemTextCP(5, 0, &far, 9, 1)) << "item 5 of 2 rows";
    EXPECT_EQ(list.GetItemCount(), 3) << "the row was inserted at the end";
    EXPECT_EQ(list.GetItemText(2, 0), far);
}

TEST(ListCodePage, TheHolderTreeAsksForItsField)
{
    RecordingHolder holder;
    CCPHolderCustomTreeCtrl tree(&holder, 4);
    const QString name = QStringLiteral("Anna");
    QTreeWidgetItem *anna = tree.InsertItemCP(&name, 1, 2, 11);
    QTreeWidgetItem *nobody = tree.InsertItemCP(&name, -1, anna);
    EXPECT_EQ(tree.InsertItemCP(nullptr, 5), nullptr);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->child(0), nobody);
    EXPECT_EQ(tree.FontForItem(anna, 0, 0), &holder.font);
    EXPECT_EQ(holder.asked, (std::vector<std::pair<long, long>>{{4, 11}}));
    EXPECT_EQ(tree.FontForItem(nobody, 0, 0), nullptr) << "no person recorded";
    tree.SetFieldId(-1);
    EXPECT_EQ(tree.FontForItem(anna, 0, 0), nullptr);
    EXPECT_EQ(holder.asked.size(), 1u);
    tree.SetFieldId(4);
    // An item that leaves the tree takes its person along: an item made later at the same
    // address must not be painted for it.
    QTreeWidgetItem *taken = tree.takeTopLevelItem(0);
    ASSERT_EQ(taken, anna);
    EXPECT_EQ(tree.FontForItem(anna, 0, 0), nullptr);
    EXPECT_EQ(holder.asked.size(), 1u);
    delete taken;
}

/// The saver's own operations, as the boxes call them.
struct OpenSaver : CBoxStringDataSaver
{
    using CBoxStringDataSaver::InsertStringCP;
    using CBoxStringDataSaver::RemoveStringCP;
};

TEST(ListCodePage, SaverEntriesOutOfRangeAndCopies)
{
    OpenSaver saver;
    EXPECT_EQ(saver.InsertStringCP(-1, QStringLiteral("Ωμέγα")), 0);
    EXPECT_EQ(saver.StringCPCount(), 0);
    EXPECT_EQ(saver.InsertStringCP(0, QStringLiteral("Ωμέγα")), 1);
    EXPECT_EQ(saver.InsertStringCP(5, QStringLiteral("Мария")), 1) << "a font, but no entry";
    EXPECT_EQ(saver.StringCPCount(), 1);
    EXPECT_EQ(saver.InsertStringCP(1, QStringLiteral("plain")), 0);
    EXPECT_EQ(saver.StringCPCount(), 2);
    EXPECT_EQ(saver.GetStringCP(1), kNoSpecialFont);
    EXPECT_EQ(saver.GetStringCP(2), kNoSpecialFont) << "an index equal to the count";
    saver.RemoveStringCP(7);
    EXPECT_EQ(saver.StringCPCount(), 2);

    const std::uint32_t greek = saver.GetStringCP(0);
    OpenSaver copy;
    static_cast<CBoxStringDataSaver &>(copy) = saver;
    EXPECT_EQ(copy.GetStringCP(0), greek);
    ASSERT_NE(copy.GetItemFont(greek), nullptr);
    EXPECT_NE(copy.GetItemFont(greek), saver.GetItemFont(greek)) << "its own font";
    EXPECT_EQ(*copy.GetItemFont(greek), *saver.GetItemFont(greek));
}

// A cell's entry is dropped when its text changes and moves with its row. A cell found plain
// is therefore examined again when its text changes: it does not stay plain for good.
TEST(ListCodePage, CellEntriesFollowTextsAndRows)
{
    CCodePageCustomDrawListCtrl list;
    list.InsertColumn(0, QStringLiteral("Name"));
    list.InsertItem(0, QStringLiteral("plain"));
    list.InsertItem(1, QStringLiteral("Ελένη"));
    EXPECT_EQ(list.FontForSubItem(0, 0, 0, 0), nullptr);
    const QFont *greek = list.FontForSubItem(1, 0, 0, 0);
    EXPECT_TRUE(shows(greek, QFontDatabase::Greek));
    std::uint32_t mask = 0;
    ASSERT_TRUE(list.GetItemCodePage(0, 0, mask));
    EXPECT_EQ(mask, kNoSpecialFont);
    ASSERT_TRUE(list.GetItemCodePage(1, 0, mask));
    EXPECT_TRUE(mask & kGreek);

    list.SetItemText(0, 0, QStringLiteral("Ирина"));
    EXPECT_FALSE(list.GetItemCodePage(0, 0, mask)) << "the new text is examined again";
    EXPECT_TRUE(shows(list.FontForSubItem(0, 0, 0, 0), QFontDatabase::Cyrillic));

    list.DeleteItem(0);
    ASSERT_TRUE(list.GetItemCodePage(0, 0, mask)) << "the Greek row moved up with its entry";
    EXPECT_TRUE(mask & kGreek);
    EXPECT_FALSE(list.GetItemCodePage(1, 0, mask));
    EXPECT_EQ(list.FontForSubItem(0, 0, 0, 0), greek);

    list.InsertItem(0, QStringLiteral("first"));
    ASSERT_TRUE(list.GetItemCodePage(1, 0, mask)) << "and down again";
    EXPECT_TRUE(mask & kGreek);
}

TEST(ListCodePage, ADeletedTreeItemLosesItsEntry)
{
    CCustomUnicodeTreeCtrl tree;
    auto *greek = new QTreeWidgetItem(QStringList{QStringLiteral("Ελένη")});
    auto *plain = new QTreeWidgetItem(QStringList{QStringLiteral("Anna")});
    auto *child = new QTreeWidgetItem(greek, QStringList{QStringLiteral("Ирина")});
    tree.addTopLevelItem(greek);
    tree.addTopLevelItem(plain);
    EXPECT_TRUE(shows(tree.FontForItem(greek, 0, 0), QFontDatabase::Greek));
    EXPECT_TRUE(shows(tree.FontForItem(child, 0, 0), QFontDatabase::Cyrillic));
    EXPECT_EQ(tree.FontForItem(plain, 0, 0), nullptr);
    std::uint32_t mask = 0;
    ASSERT_TRUE(tree.GetItemCodePage(plain, mask));
    EXPECT_EQ(mask, kNoSpecialFont);
    EXPECT_EQ(tree.FontForItem(greek, 0, 0), tree.FontForItem(greek, 0, 0)) << "from the entry";
    EXPECT_FALSE(tree.GetItemCodePage(nullptr, mask));
    EXPECT_EQ(mask, kNoSpecialFont);

    QTreeWidgetItem *taken = tree.takeTopLevelItem(0);
    ASSERT_EQ(taken, greek);
    EXPECT_FALSE(tree.GetItemCodePage(greek, mask));
    EXPECT_FALSE(tree.GetItemCodePage(child, mask)) << "its child went with it";
    EXPECT_TRUE(tree.GetItemCodePage(plain, mask));
    delete taken;
}

} // namespace kvx::test::ListCodePageTest
