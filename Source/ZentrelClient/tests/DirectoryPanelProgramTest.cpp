// The Directory panel in the program's own main window, over a generated chart without a
// directory: the panel's command docks it; its link opens the directory design dialog, whose OK
// makes a directory of the chart's fields in one step; Edit Current Directory is one step too,
// and its Cancel changes nothing; it lists the chart's people; the sort dialog sorts the rows;
// a name typed into the grid (in its multi-line editor) is the person's in one step that Undo takes back, while a
// refused money text changes nothing; a new person is listed as an orphan and, dropped onto a
// vacant box, fills it in one step (onto an occupied box, a new box below it); Find by Photo lists the photos and a click selects the box;
// Manage Directories copies the directory in one step and the panel shows the copy left
// selected; Edit Hyperlink changes a link cell's title and link in one step that Undo takes
// back, and its Cancel changes nothing.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Persons/DirComboDlg.h"
#include "Panovex/Persons/DsplModePicker.h"
#include "Panovex/Persons/FindByPhotoPanel.h"
#include "Panovex/Persons/IdxCtlNew.h"
#include "Panovex/Persons/PersonCfInfo.h"
#include "Panovex/Persons/PersonsPanel.h"
#include "Widgora/Directories/DirectoryDlg.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Sorting/SortDlg.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "Widgora/Manage/ManageDialog.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/Controllers/ControllerChart.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::DirectoryPanelProgramTest {

XChPerson *personOf(CPosition *box)
{
    XPtr<XChPerson> person;
    return box && box->Record() && box->Record()->GetPerson(&person) ? person.Get() : nullptr;
}

std::vector<CPosition *> boxesWithPersons(CZTView &view)
{
    std::vector<CPosition *> boxes;
    if (CChart *chart = CChart::Of(view.GetXChart()))
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                if (personOf(&box))
                    static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, true);
    return boxes;
}

/// The centre of the box of `position` in the view's drawing area.
QPoint centreOf(CZentrelView &view, CPosition *position)
{
    CZTGroupBox *box = CControllerChart::FindBox(&view, position);
    if (!box)
        return {-1, -1};
    IZTEditView &edit = view;
    const zt::platform::Rect at = edit.ABStoDP(box->GetDrawRect());
    return {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
}

/// A drag of `data` entering the view's drawing area and dropped at `point`, as the toolkit
/// hands it over; whether the drop was taken.
bool dropInto(CZentrelView &view, const QMimeData *data, const QPoint &point)
{
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view.viewport(), &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    return enter.isAccepted() && drop.isAccepted();
}

class DirectoryPanelProgram : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    template <class T> T *PanelOf(unsigned id) const
    {
        CZTPalette *palette = Main() ? Main()->GetPanel(id) : nullptr;
        return palette ? dynamic_cast<T *>(palette->GetPaletteWnd()) : nullptr;
    }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    void Undo()
    {
        ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
        QCoreApplication::processEvents();
    }
    /// The panel docked by its command, with a directory made by its link.
    CPersonsPanel *DirectoryPanel()
    {
        if (!Main()->SendCommand(nmCommand::kPanelDirectory))
            return nullptr;
        QCoreApplication::processEvents();
        auto *panel = PanelOf<CPersonsPanel>(CPersonsPanel::kPaletteId);
        if (!panel || !panel->isVisible() || !panel->CreateLink()->isVisible())
            return nullptr;
        // The link opens the directory design dialog on a new directory of every field it
        // shows; OK keeps it.
        prompter.OnModal([](QDialog &shown) { shown.accept(); });
        QTest::mouseClick(panel->CreateLink(), Qt::LeftButton);
        QCoreApplication::processEvents();
        prompter.OnModal({});
        return panel->CurrentDirectory() ? panel : nullptr;
    }
    /// Types `text` into the cell as a user does: a double click, the keys, Return.
    void Type(CIdxCtlNew &grid, int row, int column, const QString &text)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QWidget *editor = grid.indexWidget(grid.currentIndex());
        ASSERT_NE(editor, nullptr);
        if (auto *lines = qobject_cast<QPlainTextEdit *>(editor))
            lines->selectAll();
        else
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    static long ColumnOfType(const CIdxCtlNew &grid, int type)
    {
        for (long column = 0; column < grid.ColumnCount(); ++column)
            if (grid.GetColumnData(column)->m_fieldType == type)
                return column;
        return -1;
    }
};

TEST_F(DirectoryPanelProgram, ListsTheChartSortsAndAnEditIsOneStepThatUndoTakesBack)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CPersonsPanel *panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr) << "the panel is docked and its link makes a directory";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo New Directory"));
    CIdxCtlNew &grid = *panel->Grid();
    ASSERT_TRUE(grid.isVisible());
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 3u);
    EXPECT_EQ(grid.GetRowCount(), long(boxes.size())) << "the whole chart, each person once";
    ASSERT_GT(grid.ColumnCount(), 2);

    // The sort dialog: the first column descending.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CSortDlg &>(shown);
        dialog.KeyList(0)->setCurrentIndex(1);
        QTest::mouseClick(static_cast<QAbstractButton *>(dialog.Control(CSortDlg::kFirstDescending)),
                          Qt::LeftButton);
        QTest::mouseClick(static_cast<QAbstractButton *>(dialog.Control(zt::platform::IDOK)),
                          Qt::LeftButton);
    });
    ASSERT_TRUE(panel->RunCommand(CPersonsPanel::kSort));
    ASSERT_EQ(grid.GetSortOrder().size(), 1u);
    EXPECT_FALSE(grid.GetSortOrder().front().second);
    for (long row = 1; row < grid.GetRowCount(); ++row)
        EXPECT_GE(grid.CellText(0, row - 1).compare(grid.CellText(0, row), Qt::CaseInsensitive),
                  0)
            << row;

    // A name typed into the first row: one step; Undo puts the old one back in the grid too.
    XChPerson *person = grid.GetXChPerson(0);
    const QString before = grid.CellText(0, 0);
    ASSERT_FALSE(before.isEmpty());
    Type(grid, 0, 0, QStringLiteral("Wilma Ortega"));
    EXPECT_EQ(grid.LastCommit(), CIdxCtlNew::ECommit::Written);
    const long moved = grid.RowOf(person);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(grid.CellText(0, moved), QStringLiteral("Wilma Ortega"));
    QString shown;
    grid.GetInnerText(0, moved, shown);
    EXPECT_EQ(shown, QStringLiteral("Wilma Ortega"));
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Change person"))) << UndoText().toStdString();

    // A money text that does not read changes nothing and adds no step.
    const long money = ColumnOfType(grid, 3);
    ASSERT_GE(money, 0);
    const QString moneyBefore = grid.CellText(money, 1);
    Type(grid, 1, int(money), QStringLiteral("plenty"));
    EXPECT_EQ(grid.LastCommit(), CIdxCtlNew::ECommit::Refused);
    grid.GetInnerText(money, 1, shown);
    EXPECT_EQ(shown, moneyBefore);
    EXPECT_FALSE(panel->Message().isEmpty());
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Change person")));

    Undo();
    const long back = grid.RowOf(person);
    ASSERT_GE(back, 0);
    EXPECT_EQ(grid.CellText(0, back), before);
    grid.GetInnerText(0, back, shown);
    EXPECT_EQ(shown, before) << "the grid follows the undo";
}

TEST_F(DirectoryPanelProgram, ANewPersonIsAnOrphanThatADropPutsIntoAVacantBoxOrBelowAnOccupiedOne)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CPersonsPanel *panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    CIdxCtlNew &grid = *panel->Grid();
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 3u);
    CPosition *vacant = boxes[2];
    XChPerson *former = personOf(vacant);
    ASSERT_TRUE(document->GetModel().SetPositionPerson(nullptr, vacant)) << "a vacant box";
    QCoreApplication::processEvents();

    ASSERT_TRUE(panel->RunCommand(CPersonsPanel::kNewPerson));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->getChoice(), CIdxCtlNew::chOrphans) << "the mode turns to the orphans";
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("New person"))) << UndoText().toStdString();
    ASSERT_EQ(grid.GetRowCount(), 2) << "the new person and the one the box let go";
    const long formerRow = grid.RowOf(former);
    ASSERT_GE(formerRow, 0);
    const long newRow = 1 - formerRow;
    XChPerson *made = grid.GetXChPerson(newRow);
    EXPECT_EQ(grid.RowIconOfRow(newRow), CIdxCtlNew::riUnassigned);
    ASSERT_TRUE(grid.CanDragRow(newRow));

    // A drop onto a box that names a person puts the person into a new box below it, one
    // step that Undo takes back; onto the vacant one it fills that box.
    std::unique_ptr<QMimeData> data(grid.MakeDragData(newRow));
    ASSERT_NE(data, nullptr);
    XChPerson *manager = personOf(boxes[0]);
    const std::size_t shown = boxesWithPersons(*view).size();
    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, boxes[0])));
    QCoreApplication::processEvents();
    EXPECT_EQ(personOf(boxes[0]), manager) << "the box dropped on keeps its person";
    const std::vector<CPosition *> after = boxesWithPersons(*view);
    EXPECT_EQ(after.size(), shown + 1) << "one new box, which shows the person";
    CPosition *below = nullptr;
    for (CPosition *box : after)
        if (personOf(box) == made)
            below = box;
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->ParentBox(), boxes[0]) << "the new box stands below the box dropped on";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Paste person"));
    EXPECT_EQ(grid.RowOf(made), -1) << "placed: no orphan any more";
    EXPECT_EQ(grid.GetRowCount(), 1) << "the new box's blank person left no orphan behind";
    Undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxesWithPersons(*view).size(), shown);
    EXPECT_EQ(personOf(boxes[0]), manager);
    ASSERT_EQ(grid.GetRowCount(), 2) << "the person an orphan again";
    ASSERT_GE(grid.RowOf(made), 0);
    data.reset(grid.MakeDragData(grid.RowOf(made)));
    ASSERT_NE(data, nullptr);
    // A record of another panel names nobody, even with the person's id.
    TPersonCfInfo record;
    ASSERT_TRUE(TPersonCfInfo::FromMimeData(data.get(), record));
    std::unique_ptr<QMimeData> foreign(
        TPersonCfInfo(record.getTimeStamp() + 1, record.getPersonUNID()).MakeMimeData());
    EXPECT_FALSE(dropInto(*view, foreign.get(), centreOf(*view, vacant)));
    EXPECT_EQ(personOf(vacant), nullptr);

    ASSERT_TRUE(dropInto(*view, data.get(), centreOf(*view, vacant)));
    QCoreApplication::processEvents();
    EXPECT_EQ(personOf(vacant), made);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Place person"));
    EXPECT_EQ(grid.RowOf(made), -1) << "placed: no orphan any more";
    Undo();
    EXPECT_EQ(personOf(vacant), nullptr);
    EXPECT_GE(grid.RowOf(made), 0) << "an orphan again";
}

TEST_F(DirectoryPanelProgram, FindByPhotoListsThePhotosAndAClickSelectsTheBox)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    auto *photos = PanelOf<CFindByPhotoPanel>(CFindByPhotoPanel::kPaletteId);
    ASSERT_NE(photos, nullptr) << "the panel of the photos is built";
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    view->DoSelectPosition(static_cast<XChPosition *>(boxes.front()), false, false);
    QCoreApplication::processEvents();
    view->ShowFindByFace();
    QCoreApplication::processEvents();
    ASSERT_TRUE(photos->isVisible());
    ASSERT_GE(photos->List()->count(), 1) << "the generated chart gives some persons a photo";
    EXPECT_EQ(photos->List()->count(), int(photos->FoundPositions().size()));
    const QRect first = photos->List()->visualItemRect(photos->List()->item(0));
    QTest::mouseClick(photos->List()->viewport(), Qt::LeftButton, {}, first.center());
    QCoreApplication::processEvents();
    std::vector<XObj *> selected;
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        selected.push_back(element ? element->GetXObj() : nullptr);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), static_cast<XObj *>(photos->FoundPositions().front().Get()));
}

// The docked panel's directory bar: the display-mode picker shows its icon and a click opens
// the display-mode menu.
TEST_F(DirectoryPanelProgram, TheBarsDisplayModeButtonShowsItsIconAndOpensTheMenu)
{
    ASSERT_NE(ShowPage(0), nullptr);
    CPersonsPanel *panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    CDsplModePicker *button = panel->DirectoryBar()->GetDisplayModeBtn();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    const QImage face = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage icon = QImage(QStringLiteral(":/res/Panovex/ICON/12818"))
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    // The icon's first opaque pixel, found on the button's face.
    QColor mark;
    for (int y = 0; y < icon.height() && !mark.isValid(); ++y)
        for (int x = 0; x < icon.width() && !mark.isValid(); ++x)
            if (icon.pixelColor(x, y).alpha() == 255)
                mark = icon.pixelColor(x, y);
    bool shown = false;
    for (int y = 0; y < face.height() && !shown; ++y)
        for (int x = 0; x < face.width() && !shown; ++x)
            shown = face.pixelColor(x, y) == mark;
    EXPECT_TRUE(shown) << "the display-mode icon is on the button";

    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("DirectoryModeMenu"));
    EXPECT_GE(menu->actions().size(), 5);
    menu->close();
}

TEST_F(DirectoryPanelProgram, EditCurrentDirectoryIsOneStepAndCancelChangesNothing)
{
    ASSERT_NE(ShowPage(0), nullptr);
    CPersonsPanel *panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    CIdxCtlNew &grid = *panel->Grid();
    const long columns = grid.ColumnCount();
    ASSERT_GT(columns, 2);
    ASSERT_TRUE(panel->CanRunCommand(CPersonsPanel::kEditDirectory));

    // Cancel after every field was removed: the directory keeps its columns and no step is made.
    const QString undoBefore = UndoText();
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kRemoveAllId), Qt::LeftButton);
        dialog.reject();
    });
    EXPECT_FALSE(panel->RunCommand(CPersonsPanel::kEditDirectory));
    EXPECT_EQ(grid.ColumnCount(), columns);
    EXPECT_EQ(UndoText(), undoBefore);

    // The last column moved up and the first label typed over: one step Undo takes back.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CDirectoryDlg &>(shown);
        CDirectoryGrid &rows = *dialog.Grid();
        rows.SetCurrentCell(rows.GetRowCount() - 1, 0, 0);
        QCoreApplication::processEvents(); // the grid's selection notice
        QTest::mouseClick(dialog.Button(CDirectoryDlg::kMoveUpId), Qt::LeftButton);
        ASSERT_TRUE(dialog.ReceiveText(0, QStringLiteral("Who")));
        QTest::mouseClick(dialog.Button(1), Qt::LeftButton);
    });
    const QString lastCaption = grid.GetColumnData(columns - 1)->m_caption;
    ASSERT_TRUE(panel->RunCommand(CPersonsPanel::kEditDirectory));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Modify Directory"));
    EXPECT_EQ(grid.ColumnCount(), columns);
    EXPECT_EQ(grid.GetColumnData(0)->m_caption, QStringLiteral("Who"));
    EXPECT_EQ(grid.GetColumnData(columns - 2)->m_caption, lastCaption);
    Undo();
    EXPECT_EQ(UndoText(), undoBefore);
    EXPECT_NE(grid.GetColumnData(0)->m_caption, QStringLiteral("Who"));
    EXPECT_EQ(grid.GetColumnData(columns - 1)->m_caption, lastCaption);
}

TEST_F(DirectoryPanelProgram, ManageDirectoriesCopiesInOneStepAndThePanelShowsTheCopyLeftSelected)
{
    ShowPage(0);
    CPersonsPanel *panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CanRunCommand(CPersonsPanel::kManageDirectories));
    XChIndex *first = panel->CurrentDirectory();
    ASSERT_NE(first, nullptr);
    QComboBox *combo = panel->getCbIndexes();
    ASSERT_EQ(combo->count(), 1);
    QString title;
    prompter.OnModal([&](QDialog &dialog) {
        auto *manage = dynamic_cast<CManageDialog *>(&dialog);
        ASSERT_NE(manage, nullptr);
        title = manage->windowTitle();
        ASSERT_EQ(manage->Selected(), 0) << "the panel's directory selected";
        manage->Button(CManageDialog::kCopyId)->click();
        EXPECT_EQ(manage->Selected(), 1) << "the copy";
        manage->Button(CManageDialog::kCloseId)->click();
    });
    ASSERT_TRUE(panel->RunCommand(CPersonsPanel::kManageDirectories));
    QCoreApplication::processEvents();
    EXPECT_EQ(title, QStringLiteral("Manage Directories"));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_NE(panel->CurrentDirectory(), first) << "the copy is shown";
    EXPECT_EQ(combo->currentText(), combo->itemText(1));
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Edit directory"));
    Undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->getCbIndexes()->count(), 1) << "one Undo takes the copy away";
}

TEST_F(DirectoryPanelProgram, EditHyperlinkChangesTitleAndLinkInOneStepAndCancelNothing)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    // The chart's first plain text field made a link field, as the field definitions do.
    CZTModel &model = document->GetModel();
    XPtr<XIterator> fields;
    dynamic_cast<XChProject *>(model.GetProject())->GetFieldDefs(&fields);
    ASSERT_TRUE(fields);
    fields->xiRestart();
    XPtr<XChFieldDef> linked;
    for (XPtr<XObj> each; fields->Next(each);)
        if (XChFieldDef *definition = each ? each->AsFieldDef() : nullptr;
            definition && definition->FieldType() == 1 && (definition->TypeWord() >> 8) == 1) {
            linked = definition;
            break;
        }
    ASSERT_TRUE(linked);
    {
        CZTTransaction step(&model, QStringLiteral("Link field"));
        XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
        link.m_flags = 0x8;
        ASSERT_TRUE(model.ApplyObject(static_cast<XObj *>(linked.Get()), &link, 0, nullptr));
    }
    CPersonsPanel *panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    CIdxCtlNew &grid = *panel->Grid();
    long column = -1;
    for (long at = 0; at < grid.ColumnCount(); ++at)
        if (grid.GetColumnData(at)->m_fieldId == int(linked->GetId()))
            column = at;
    ASSERT_GE(column, 0);
    ASSERT_TRUE(grid.GetColumnData(column)->m_isLink);
    grid.setCurrentIndex(grid.model()->index(0, int(column)));
    XChPerson *person = grid.GetXChPerson(0);
    const QString before = grid.CellText(column, 0);
    const QString undoBefore = UndoText();
    // The item is on the grid's menu, enabled on a link cell.
    QMenu *menu = panel->ShowContextMenu(QPoint(10, 10));
    ASSERT_NE(menu, nullptr);
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("Edit &Hyperlink..."))
            item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    menu->close();

    // Cancel: nothing changes, no step.
    prompter.OnModal([](QDialog &shown) {
        auto &dialog = dynamic_cast<CLinkPropsDlg &>(shown);
        dialog.TitleEdit()->setText(QStringLiteral("Ignored"));
        dialog.reject();
    });
    EXPECT_FALSE(panel->RunCommand(CPersonsPanel::kEditLink));
    EXPECT_EQ(UndoText(), undoBefore);
    EXPECT_EQ(grid.CellText(column, grid.RowOf(person)), before);

    // OK with a new title and link: one step; the cell shows the title and holds the link.
    QString offeredTitle;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CLinkPropsDlg &>(shown);
        offeredTitle = dialog.TitleEdit()->text();
        dialog.TitleEdit()->setText(QStringLiteral("Team pages"));
        dialog.LinkEdit()->setText(QStringLiteral("https://example.org/team"));
        dialog.accept();
    });
    ASSERT_TRUE(panel->RunCommand(CPersonsPanel::kEditLink));
    QCoreApplication::processEvents();
    EXPECT_EQ(offeredTitle, before) << "the dialog starts from the cell's text";
    EXPECT_NE(UndoText(), undoBefore);
    long row = grid.RowOf(person);
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid.CellText(column, row), QStringLiteral("Team pages"));
    QString url;
    ASSERT_TRUE(grid.isLink(column, row, url));
    EXPECT_EQ(url, QStringLiteral("https://example.org/team"));

    // Undo takes both back.
    Undo();
    row = grid.RowOf(person);
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid.CellText(column, row), before);
    EXPECT_EQ(UndoText(), undoBefore);
}

} // namespace kvx::test::DirectoryPanelProgramTest
