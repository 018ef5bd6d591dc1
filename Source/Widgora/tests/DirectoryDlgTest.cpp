// The directory design dialog and its grid on a generated organisation of designed boxes: the
// grid's menu, label reset, column widths, refused labels and its one deferred selection
// notice; the dialog's block moves, the entries it keeps while open, what each mode offers and
// hides, the label font a format change stores, and the name the call proposes and checks.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Model/DataHolder.h"
#include "Corvalin/Project/ProjectCreation.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Panovex/Grid/GridModel.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Widgora/Directories/NoTrackListCtrl.h"
#include "Widgora/Directories/TextReceiver.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/Pickers/ColorPicker.h"
#include "Widgora/Holders/XDirectoryHolder.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/tests/EditCopiesChart.h"
#include "Widgora/tests/SizeSheet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kvx::test {
namespace {

using Dlg = CDirectoryDlg;

/// The search results' directory as its panel hands it over: an index the engine numbers -1
/// (the engine makes no top-level object of that number).
class CSearchResultsIndex final : public XChIndex, public CObj
{
public:
    int GetId() override { return -1; }
};

/// A receiver that counts the selection notices it hears.
class CCountingReceiver final : public ITextReceiver
{
public:
    bool ReceiveText(int, const QString &) override { return true; }
    void OnSelChange() override { ++notices; }
    int GetRowsCount() override { return 0; }
    bool SetFormat() override { return true; }
    bool CanResetLabel(int, int col) override { return col == 0; }
    void ResetLabel() override {}
    CTextStyle *GetTextStyle(long, long, unsigned long *, bool) override { return nullptr; }
    int notices = 0;
};

class DirectoryDlgTest : public EditCopiesChart
{
public:
    /// An engine directory of the organisation's fields `fields` (by their index), named `name`,
    /// with the engine id `id` (-1: the next free one).
    XPtr<XChIndex> MakeIndex(std::initializer_list<int> fields, const QString &name, int id = -1)
    {
        XPtr<XObj> made;
        EXPECT_NE(project->Creation().CreateTopLevel(ciIndex, id, &made), -1);
        XPtr<XChIndex> index{made.Get()};
        EXPECT_TRUE(index);
        if (!index)
            return index;
        InStep([&] {
            for (int field : fields) {
                XPtr<XChIndexItem> item;
                EXPECT_TRUE(index->AddField(&item, FieldId(field), nullptr));
            }
            XVariant text;
            text.SetText(name);
            Project()->ExecuteCommand(XCommand(static_cast<XObj *>(index.Get()), text));
        });
        return index;
    }
    /// The dialog shown on a copy of `index`.
    std::unique_ptr<Dlg> Open(XChIndex *index)
    {
        directory = XDirectory::Load(index);
        return Show(directory.Get());
    }
    std::unique_ptr<Dlg> Show(XDirectory *shown)
    {
        auto dialog = std::make_unique<Dlg>(AsProject(), shown);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    static void SelectRows(Dlg &dialog, std::initializer_list<int> rows)
    {
        CDirectoryGrid &grid = *dialog.Grid();
        grid.clearSelection();
        for (int row : rows) {
            QModelIndex cell = grid.Model().index(row, 0);
            grid.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::Select);
        }
        QCoreApplication::processEvents();
    }
    /// The fields of the entries, in the directory's order.
    static std::vector<int> Order(const XDirectory &shown)
    {
        std::vector<int> ids;
        for (const auto &entry : shown.Items())
            ids.push_back(entry->FieldId());
        return ids;
    }
    static QString CellText(Dlg &dialog, int row, int col)
    {
        QString text;
        dialog.Grid()->GetInnerText(col, row, text);
        return text;
    }
    void RightClick(Dlg &dialog, int row, int col)
    {
        CDirectoryGrid &grid = *dialog.Grid();
        const QRect cell = grid.visualRect(grid.Model().index(row, col));
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
    void EditLabel(Dlg &dialog, int row, const QString &text)
    {
        CDirectoryGrid &grid = *dialog.Grid();
        const QModelIndex cell = grid.Model().index(row, 0);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        QWidget *editor = grid.indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        auto *line = qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    /// The field at `index` of the organisation given to the owner `owner`, in one step.
    void GiveOwner(int index, std::int32_t owner)
    {
        // The owner a chart file gives a field as it is read.
        CDataHolder::ReadingScope reading(*project);
        const std::int16_t stored = std::int16_t(owner);
        Fields().at(std::size_t(index))->SetFieldValue(CFieldDef::tagOwner, &stored, 0);
        ASSERT_EQ(Fields().at(std::size_t(index))->Owner(), owner);
    }
    static std::vector<QString> Offered(Dlg &dialog)
    {
        std::vector<QString> names;
        for (int i = 0; i < dialog.Available()->GetItemCount(); ++i)
            names.push_back(dialog.Available()->GetItemText(i, 0));
        return names;
    }

    XPtr<XDirectory> directory;
    zt::test::RecordingPrompter prompter;
};

TEST_F(DirectoryDlgTest, GridAndDialogCasesAsAUserMeetsThem)
{
    XPtr<XChIndex> eight = MakeIndex({0, 1, 2, 3, 4, 5, 6, 7}, QStringLiteral("Eight"));
    struct Case
    {
        const char *why;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"a right click on a Field cell opens no menu; on a label cell the two items, and Use "
         "Original Label gives the field's name back",
         [&] {
             auto dialog = Open(eight.Get());
             EXPECT_EQ(CellText(*dialog, 0, 0), CellText(*dialog, 0, 1))
                 << "a column the engine names by its field shows the field's name as its label";
             RightClick(*dialog, 1, 1);
             EXPECT_EQ(dialog->Grid()->ContextMenu(), nullptr);
             EditLabel(*dialog, 1, QStringLiteral("Job"));
             EXPECT_EQ(directory->Items()[1]->Label(), QStringLiteral("Job"));
             RightClick(*dialog, 1, 0);
             QMenu *menu = dialog->Grid()->ContextMenu();
             ASSERT_NE(menu, nullptr);
             ASSERT_EQ(menu->actions().size(), 2);
             EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("&Use Original Label"));
             menu->actions()[1]->trigger();
             QCoreApplication::processEvents();
             EXPECT_EQ(directory->Items()[1]->Label(), CellText(*dialog, 1, 1));
             EXPECT_EQ(CellText(*dialog, 1, 0), CellText(*dialog, 1, 1));
         }},
        {"a client width of 301 pixels gives columns of 150 and 151",
         [&] {
             auto dialog = Open(eight.Get());
             CDirectoryGrid &grid = *dialog->Grid();
             grid.resize(grid.width() + 301 - grid.viewport()->width(), grid.height());
             QCoreApplication::processEvents();
             ASSERT_EQ(grid.viewport()->width(), 301);
             EXPECT_EQ(grid.GetColWidth(0), 150);
             EXPECT_EQ(grid.GetColWidth(1), 151);
         }},
        {"a label typed into a row that no longer has an entry keeps the old text",
         [&] {
             auto dialog = Open(eight.Get());
             CDirectoryGrid &grid = *dialog->Grid();
             grid.SetCellText(8, 0, QStringLiteral("Old"));
             grid.OnInplaceTextVerify(QStringLiteral("Old"), QStringLiteral("New"), 0, 8);
             grid.Model().TakeCell(0, 8)->text = QStringLiteral("New"); // the editor's write
             QCoreApplication::processEvents();
             EXPECT_EQ(CellText(*dialog, 8, 0), QStringLiteral("Old"));
             EXPECT_EQ(directory->Items().size(), 8u);
         }},
        {"two selection changes before the grid's notice runs give one call, none at once",
         [&] {
             CCountingReceiver receiver;
             auto dialog = Open(eight.Get());
             CDirectoryGrid grid(&receiver);
             grid.SetCellText(0, 0, QStringLiteral("a"));
             grid.SetCellText(1, 0, QStringLiteral("b"));
             grid.SelectRow(0, false);
             grid.SelectRow(1, false);
             EXPECT_EQ(receiver.notices, 0);
             EXPECT_TRUE(grid.IsSelectionNoticePending());
             QCoreApplication::processEvents();
             EXPECT_EQ(receiver.notices, 1);
         }},
        {"Move Up of rows 2 and 5 of 8 gives rows 1 and 2 with row 2 current; of 0 and 3, rows 0 "
         "and 1",
         [&] {
             auto dialog = Open(eight.Get());
             const std::vector<int> before = Order(*directory);
             SelectRows(*dialog, {2, 5});
             QTest::mouseClick(dialog->Button(Dlg::kMoveUpId), Qt::LeftButton);
             std::vector<int> after = Order(*directory);
             EXPECT_EQ(after[1], before[2]);
             EXPECT_EQ(after[2], before[5]);
             EXPECT_EQ(after[3], before[1]);
             EXPECT_EQ(dialog->Grid()->currentIndex().row(), 2);
             EXPECT_EQ(directory->Items()[2]->FieldId(), before[5]);
             EXPECT_EQ(CellText(*dialog, 2, 1), directory->Items()[2]->FieldName())
                 << "the grid shows the new order";
             const std::vector<int> second = Order(*directory);
             SelectRows(*dialog, {0, 3});
             QTest::mouseClick(dialog->Button(Dlg::kMoveUpId), Qt::LeftButton);
             after = Order(*directory);
             EXPECT_EQ(after[0], second[0]);
             EXPECT_EQ(after[1], second[3]);
             EXPECT_EQ(after[2], second[1]);
             EXPECT_TRUE(directory->IsModified());
         }},
        {"Move Down of rows 1 and 6 of 8 gives rows 6 and 7",
         [&] {
             auto dialog = Open(eight.Get());
             const std::vector<int> before = Order(*directory);
             SelectRows(*dialog, {1, 6});
             QTest::mouseClick(dialog->Button(Dlg::kMoveDownId), Qt::LeftButton);
             const std::vector<int> after = Order(*directory);
             EXPECT_EQ(after[6], before[1]);
             EXPECT_EQ(after[7], before[6]);
             EXPECT_EQ(after[5], before[7]);
             EXPECT_EQ(dialog->Grid()->currentIndex().row(), 6);
         }},
        {"a field removed and added again while the dialog is open keeps its label and formats",
         [&] {
             auto dialog = Open(eight.Get());
             EditLabel(*dialog, 3, QStringLiteral("Kept"));
             XProfDirItem *entry = directory->Items()[3].Get();
             auto *text = dynamic_cast<CTextStyle *>(entry->Props().Find(xpTextStyle));
             ASSERT_NE(text, nullptr);
             text->m_color = 0x123456;
             SelectRows(*dialog, {3});
             QTest::mouseClick(dialog->Button(Dlg::kRemoveId), Qt::LeftButton);
             ASSERT_EQ(directory->Items().size(), 7u);
             const std::vector<QString> offered = Offered(*dialog);
             const auto at = std::find(offered.begin(), offered.end(), entry->FieldName());
             ASSERT_NE(at, offered.end());
             dialog->Available()->clearSelection();
             dialog->Available()->SetItemState(int(at - offered.begin()), nsListView::kStateSelected,
                                               nsListView::kStateSelected);
             QTest::mouseClick(dialog->Button(Dlg::kAddId), Qt::LeftButton);
             ASSERT_EQ(directory->Items().size(), 8u);
             XProfDirItem *back = directory->Items().back().Get();
             EXPECT_EQ(back->Label(), QStringLiteral("Kept"));
             auto *backText = dynamic_cast<CTextStyle *>(back->Props().Find(xpTextStyle));
             ASSERT_NE(backText, nullptr);
             EXPECT_EQ(backText->m_color, 0x123456u);
         }},
        {"Add passes over a selected entry of no known field and adds the others selected",
         [&] {
             auto dialog = Open(eight.Get());
             const int removedField = directory->Items()[3]->FieldId();
             SelectRows(*dialog, {3});
             QTest::mouseClick(dialog->Button(Dlg::kRemoveId), Qt::LeftButton);
             ASSERT_EQ(directory->Items().size(), 7u);
             const std::vector<QString> offered = Offered(*dialog);
             ASSERT_FALSE(offered.empty());
             CNoTrackListCtrl &list = *dialog->Available();
             // An entry standing for no field of the project, first in the list.
             const int stranger = list.InsertItem(0, QStringLiteral("Stranger"));
             list.SetItemData(stranger, 987654);
             list.clearSelection();
             for (int row = 0; row < list.GetItemCount(); ++row)
                 list.SetItemState(row, nsListView::kStateSelected, nsListView::kStateSelected);
             QTest::mouseClick(dialog->Button(Dlg::kAddId), Qt::LeftButton);
             EXPECT_EQ(directory->Items().size(), 7u + offered.size());
             EXPECT_TRUE(std::any_of(directory->Items().begin(), directory->Items().end(),
                                     [&](const auto &item) { return item->FieldId() == removedField; }))
                 << "the removed field is back";
             EXPECT_EQ(Offered(*dialog).size(), 0u) << "every known entry was added";
             EXPECT_EQ(dialog->Grid()->GetRowCount(), long(directory->Items().size()))
                 << "the grid shows the entries added";
         }},
        {"the tree panel offers fields of every owner, no directory a picture field; a directory "
         "only person fields",
         [&] {
             GiveOwner(2, 2);
             XPtr<XChIndex> tree = MakeIndex({0}, QStringLiteral("Tree"), -2);
             auto dialog = Open(tree.Get());
             EXPECT_EQ(dialog->GetSetupMode(), Dlg::mdTreePanel);
             std::vector<QString> offered = Offered(*dialog);
             QString name2, picture;
             for (CFieldDef *field : Fields()) {
                 XVariant shown;
                 field->GetDisplayName(shown);
                 if (field == Field(2))
                     name2 = shown.GetText();
                 if ((field->TypeWord() & 0xFF) == 5)
                     picture = shown.GetText();
             }
             ASSERT_FALSE(picture.isEmpty()) << "the designed organisation has a picture field";
             EXPECT_NE(std::find(offered.begin(), offered.end(), name2), offered.end());
             EXPECT_EQ(std::find(offered.begin(), offered.end(), picture), offered.end());
             XPtr<XChIndex> plain = MakeIndex({0}, QStringLiteral("Plain"));
             dialog = Open(plain.Get());
             offered = Offered(*dialog);
             EXPECT_EQ(std::find(offered.begin(), offered.end(), name2), offered.end());
             EXPECT_EQ(std::find(offered.begin(), offered.end(), picture), offered.end());
         }},
        {"the search results hide the name; the staging area also the colours and the grid box",
         [&] {
             XPtr<XChIndex> search(new CSearchResultsIndex);
             auto dialog = Open(search.Get());
             EXPECT_EQ(dialog->GetSetupMode(), Dlg::mdSearchResults);
             EXPECT_TRUE(dialog->NameEdit()->isHidden());
             EXPECT_FALSE(dialog->EvenPicker()->isHidden());
             EXPECT_FALSE(dialog->ShowGridBox()->isHidden());
             EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Search Settings"));
             XPtr<XChIndex> staging = MakeIndex({0}, QStringLiteral("Staging"), -3);
             dialog = Open(staging.Get());
             EXPECT_TRUE(dialog->NameEdit()->isHidden());
             EXPECT_TRUE(dialog->EvenPicker()->isHidden());
             EXPECT_TRUE(dialog->OddPicker()->isHidden());
             EXPECT_TRUE(dialog->ShowGridBox()->isHidden());
             EXPECT_EQ(dialog->GetHelpID(), 400);
             dialog = Open(eight.Get());
             EXPECT_FALSE(dialog->NameEdit()->isHidden());
             EXPECT_FALSE(dialog->OddPicker()->isHidden());
         }},
        {"OK is off while the directory has no field",
         [&] {
             auto dialog = Open(eight.Get());
             EXPECT_TRUE(dialog->Button(1)->isEnabled());
             QTest::mouseClick(dialog->Button(Dlg::kRemoveAllId), Qt::LeftButton);
             EXPECT_FALSE(dialog->Button(1)->isEnabled());
             dialog->accept();
             EXPECT_TRUE(dialog->isVisible()) << "OK without fields does nothing";
             QTest::mouseClick(dialog->Button(Dlg::kAddAllId), Qt::LeftButton);
             EXPECT_TRUE(dialog->Button(1)->isEnabled());
         }},
        {"a font change on a label cell goes to the label's text style, not the value's",
         [&] {
             CSizeSheet sheet;
             IXPropSheetCallBack *former = CXPropInfo::getGlobalPropSheetCallBack();
             // Without the application's format sheet Format is off, in the menu too.
             CXPropInfo::setGlobalPropSheetCallBack(nullptr);
             auto dialog = Open(eight.Get());
             dialog->Grid()->SetCurrentCell(2, 0, 0);
             QCoreApplication::processEvents();
             EXPECT_FALSE(dialog->Button(Dlg::kFormatId)->isEnabled());
             RightClick(*dialog, 2, 0);
             ASSERT_NE(dialog->Grid()->ContextMenu(), nullptr);
             EXPECT_FALSE(dialog->Grid()->ContextMenu()->actions()[0]->isEnabled());
             dialog->Grid()->ContextMenu()->close();
             CXPropInfo::setGlobalPropSheetCallBack(&sheet);
             dialog = Open(eight.Get());
             XProfDirItem *entry = directory->Items()[2].Get();
             auto *label = dynamic_cast<CTextStyle *>(entry->Props().Find(xpTextStyle2));
             auto *value = dynamic_cast<CTextStyle *>(entry->Props().Find(xpTextStyle));
             ASSERT_NE(label, nullptr);
             ASSERT_NE(value, nullptr);
             const std::int32_t valueHeight = value->m_font.lfHeight;
             const int rowHeight = dialog->Grid()->rowHeight(2);
             dialog->Grid()->SetCurrentCell(2, 0, 0);
             QCoreApplication::processEvents();
             ASSERT_TRUE(dialog->Button(Dlg::kFormatId)->isEnabled());
             QTest::mouseClick(dialog->Button(Dlg::kFormatId), Qt::LeftButton);
             CXPropInfo::setGlobalPropSheetCallBack(former);
             EXPECT_EQ(sheet.shown, 1);
             EXPECT_EQ(std::abs(label->m_font.lfHeight), sheet.points);
             EXPECT_EQ(value->m_font.lfHeight, valueHeight);
             EXPECT_GT(dialog->Grid()->rowHeight(2), rowHeight) << "a larger font, a taller row";
             EXPECT_TRUE(entry->IsModified());
         }},
        {"the field list keeps one column as wide as the list after a resize, its divider fixed",
         [&] {
             auto dialog = Open(eight.Get());
             CNoTrackListCtrl &list = *dialog->Available();
             list.resize(list.width() + 37, list.height());
             QCoreApplication::processEvents();
             EXPECT_EQ(list.GetColWidth(0), list.viewport()->width());
             EXPECT_EQ(list.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
         }},
        {"a row colour chosen fills the rows by parity (the first row odd); Show Grid toggles the "
         "lines and the flag",
         [&] {
             auto dialog = Open(eight.Get());
             dialog->EvenPicker()->OnColorSelected(0x00FF00u);
             dialog->OddPicker()->OnColorSelected(0x0000FFu);
             EXPECT_EQ(directory->EvenRows(), 0x00FF00u);
             EXPECT_EQ(directory->OddRows(), 0x0000FFu);
             EXPECT_EQ(dialog->Grid()->OnGbwQueryBackColor(0, 0, 0), 0x0000FFu);
             EXPECT_EQ(dialog->Grid()->OnGbwQueryBackColor(1, 1, 0), 0x00FF00u);
             const bool shown = directory->ShowGrid();
             QTest::mouseClick(dialog->ShowGridBox(), Qt::LeftButton);
             EXPECT_EQ(directory->ShowGrid(), !shown);
             EXPECT_EQ(dialog->ShowGridBox()->isChecked(), !shown);
             EXPECT_EQ(dialog->Grid()->showGrid(), !shown);
             EXPECT_TRUE(directory->IsModified());
         }},
        {"without a directory every button but Cancel is off and OK does nothing",
         [&] {
             auto dialog = Show(nullptr);
             for (int id : {int(Dlg::kAddId), int(Dlg::kRemoveId), int(Dlg::kAddAllId),
                            int(Dlg::kRemoveAllId), int(Dlg::kMoveUpId), int(Dlg::kMoveDownId),
                            int(Dlg::kFormatId), 1})
                 EXPECT_FALSE(dialog->Button(id)->isEnabled()) << id;
             EXPECT_TRUE(dialog->Button(2)->isEnabled());
             dialog->accept();
             EXPECT_TRUE(dialog->isVisible());
         }},
        {"an entry whose field the project removed gets the label Text on reset (last: the removal takes the field out of every directory)",
         [&] {
             XPtr<XChIndex> index = MakeIndex({0, 1}, QStringLiteral("Gone"));
             directory = XDirectory::Load(index.Get());
             InStep([&] { Project()->ExecuteCommand(XCommand::ForObject(static_cast<XObj *>(Field(1)))); });
             auto dialog = Show(directory.Get());
             ASSERT_EQ(dialog->Grid()->GetRowCount(), 2);
             EXPECT_TRUE(CellText(*dialog, 1, 1).isEmpty()) << "no field: no field name";
             RightClick(*dialog, 1, 0);
             ASSERT_NE(dialog->Grid()->ContextMenu(), nullptr);
             dialog->Grid()->ContextMenu()->actions()[1]->trigger();
             QCoreApplication::processEvents();
             EXPECT_EQ(directory->Items()[1]->Label(), QStringLiteral("Text"));
         }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.why);
        each.run();
    }
}

TEST_F(DirectoryDlgTest, TheCallProposesAFreeNameAndAsksAgainKeepingTheInput)
{
    XPtr<XChIndex> first = MakeIndex({0, 1}, QStringLiteral("Directory1"));
    const int undoBefore = UndoCount();
    int round = 0;
    QString proposed, keptName;
    std::size_t keptEntries = 0;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<Dlg &>(shown);
        ++round;
        if (round == 1) {
            proposed = dialog.NameEdit()->text();
            QTest::mouseClick(dialog.Button(Dlg::kRemoveAllId), Qt::LeftButton);
            dialog.Available()->SetItemState(0, nsListView::kStateSelected,
                                             nsListView::kStateSelected);
            QTest::mouseClick(dialog.Button(Dlg::kAddId), Qt::LeftButton);
            dialog.NameEdit()->selectAll();
            QTest::keyClick(dialog.NameEdit(), Qt::Key_Delete);
        } else if (round == 2) {
            keptName = dialog.NameEdit()->text();
            keptEntries = dialog.Directory()->Items().size();
            dialog.NameEdit()->selectAll();
            QTest::keyClicks(dialog.NameEdit(), QStringLiteral("Directory1"));
        } else {
            dialog.NameEdit()->selectAll();
            QTest::keyClicks(dialog.NameEdit(), QStringLiteral("People"));
        }
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    XPtr<XChIndex> made;
    ASSERT_TRUE(DoCallDirictoryDlg(AsProject(), nullptr, nullptr, &made));
    EXPECT_EQ(proposed, QStringLiteral("Directory2"));
    ASSERT_EQ(round, 3);
    EXPECT_TRUE(keptName.isEmpty()) << "the empty name is shown again as typed";
    EXPECT_EQ(keptEntries, 1u) << "the chosen field is kept";
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Please enter a directory name."));
    EXPECT_EQ(prompts[0].icon, zt::platform::MB_ICONERROR);
    EXPECT_EQ(prompts[1].text, QStringLiteral("A directory name \"Directory1\" already exists, "
                                              "please enter a unique directory name."));
    ASSERT_TRUE(made);
    EXPECT_EQ(NameOf(static_cast<XObj *>(made.Get())), QStringLiteral("People"));
    EXPECT_EQ(made->GetItemCount(), 1);
    EXPECT_EQ(UndoCount(), undoBefore + 1) << "the save is one step";

    // Cancel leaves the project as it was.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<Dlg &>(shown);
        QTest::mouseClick(dialog.Button(Dlg::kRemoveAllId), Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_FALSE(DoCallDirictoryDlg(AsProject(), first.Get(), nullptr));
    EXPECT_EQ(first->GetItemCount(), 2);
}

} // namespace
} // namespace kvx::test

namespace kvx::test {
namespace {

TEST_F(DirectoryDlgTest, TheDirectoriesHoldersAddAndModifyOpenTheDesignDialog)
{
    XPtr<XChIndex> first = MakeIndex({0, 1, 2}, QStringLiteral("Staff"));
    XDirectoryHolder holder;
    holder.LoadDirectories(AsProject(), first->GetId());
    ASSERT_EQ(holder.GetSize(), 1);
    QString titles;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<Dlg &>(shown);
        titles += dialog.windowTitle() + u'|';
        QTest::mouseClick(dialog.Button(Dlg::kRemoveAllId), Qt::LeftButton);
        dialog.Available()->clearSelection();
        dialog.Available()->SetItemState(1, nsListView::kStateSelected, nsListView::kStateSelected);
        QTest::mouseClick(dialog.Button(Dlg::kAddId), Qt::LeftButton);
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    ASSERT_TRUE(holder.AddItem(nullptr, AsProject(), nullptr, nullptr));
    ASSERT_EQ(holder.GetSize(), 2);
    EXPECT_EQ(holder.NameAt(1), QStringLiteral("Directory1"));
    ASSERT_EQ(holder.CopyAt(1)->Items().size(), 1u);
    ASSERT_TRUE(holder.ModifyAt(0, nullptr, AsProject(), nullptr, nullptr));
    EXPECT_EQ(holder.CopyAt(0)->Items().size(), 1u) << "the edit went into the list's copy";
    EXPECT_EQ(holder.NameAt(0), QStringLiteral("Staff")) << "its own name is no other's";
    EXPECT_EQ(titles, QStringLiteral("Directory Settings|Directory Settings|"));
    EXPECT_TRUE(prompter.Prompts().empty());
    EXPECT_EQ(first->GetItemCount(), 3) << "nothing reaches the project before the list is saved";
}

} // namespace
} // namespace kvx::test
