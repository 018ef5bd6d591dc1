// The Profile panel in the program's own main window, over a generated chart without a profile:
// the panel's command docks it; it follows the active chart view; its link opens Profile
// Settings over a new profile of the chart's fields, saved after OK as one undoable step "New
// Profile"; a name typed into the grid is the
// box's name in one step, which the panel and the chart show; one Undo puts the old name back
// in both, Redo the new one, and a refused money text changes nothing. Edit Hyperlink from the
// grid's menu edits a link field's title and link in one step that one Undo takes back.

#include "ProgramFrameTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/FieldDefStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XChRecord.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/View/ZTView.h"
#include "Widgora/Links/LinkPropsDlg.h"
#include "Widgora/Profiles/ProfileDlg.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/FrameToolbarHooks.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ProfilePanelProgramTest {

/// The boxes of a chart that have a person.
std::vector<CPosition *> boxesWithPersons(CZTView &view)
{
    std::vector<CPosition *> boxes;
    CChart *chart = CChart::Of(view.GetXChart());
    if (!chart)
        return boxes;
    chart->ForEachOwnBox(
        [](CPosition &box, void *data) {
            XPtr<XChPerson> person;
            if (box.Record() && box.Record()->GetPerson(&person) && person)
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
        },
        &boxes, false, true);
    return boxes;
}

/// The text the person of `box` holds for `fieldId`.
QString valueOf(CPosition *box, int fieldId)
{
    XPtr<XChPerson> person;
    if (!box->Record() || !box->Record()->GetPerson(&person) || !person)
        return {};
    CPerson *own = person->AsDataUnknown() ? person->AsDataUnknown()->AsPerson() : nullptr;
    XPtr<XObj> held;
    auto *value = own && own->GetFieldValue(fieldId, &held) && held
                      ? dynamic_cast<XObject *>(held.Get())
                      : nullptr;
    XVariant text;
    if (!value || !value->GetValueWatched(text) || text.GetKind() != xvText)
        return {};
    return text.GetText();
}

class ProfilePanelProgram : public CProgramFrameFixture
{
protected:
    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    CProfilePanel *Panel() const
    {
        CZTPalette *palette = Main() ? Main()->GetPanel(CProfilePanel::kPaletteId) : nullptr;
        return palette ? dynamic_cast<CProfilePanel *>(palette->GetPaletteWnd()) : nullptr;
    }
    QString UndoText() const
    {
        QString text;
        CFrameToolbarHooks::UndoRedoTipText(CFrameToolbarHooks::kUndoCommand,
                                            &document->GetModel(), false, text);
        return text;
    }
    /// Types `text` into the value cell of `row` as a user does: a double click, the keys,
    /// Return.
    void Type(CProfileCtl &grid, int row, const QString &text)
    {
        const QRect cell = grid.visualRect(grid.model()->index(row, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    /// The row of the grid showing the field `fieldId`; -1 for none.
    static int RowOf(const CProfileCtl &grid, int fieldId)
    {
        for (std::size_t i = 0; i < grid.Rows().size(); ++i)
            if (grid.Rows()[i].FieldId() == fieldId)
                return int(i);
        return -1;
    }
};

TEST_F(ProfilePanelProgram, ANameTypedIntoTheProfileIsOneStepTheChartShowsAndUndoTakesBack)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelProfile));
    QCoreApplication::processEvents();
    CProfilePanel *panel = Panel();
    ASSERT_NE(panel, nullptr) << "the panel of the profiles is built";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->GetProject(), document->GetModel().GetProject()) << "it follows the view";
    QCoreApplication::processEvents(); // the link comes after the events queued before it
    ASSERT_TRUE(panel->CreateLink()->isVisible()) << "a chart without a profile offers one";

    prompter.OnModal([](QDialog &shown) {
        auto *settings = dynamic_cast<CProfileDlg *>(&shown);
        ASSERT_NE(settings, nullptr) << "the link opens Profile Settings";
        QTest::mouseClick(settings->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->CreateLink(), Qt::LeftButton);
    EXPECT_EQ(prompter.ModalRuns(), 1);
    ASSERT_NE(panel->GetProfile(), nullptr);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo New Profile"));
    EXPECT_FALSE(panel->CreateLink()->isVisible());

    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 2u);
    CPosition *box = boxes[1];
    view->DoSelectPosition(static_cast<XChPosition *>(box), false, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->GetPosition(), static_cast<XChPosition *>(box));

    CProfileCtl &grid = *panel->Grid();
    // The first field of the new chart is the name the boxes show.
    ASSERT_FALSE(grid.Rows().empty());
    const int nameField = grid.Rows().front().FieldId();
    const QString before = valueOf(box, nameField);
    ASSERT_FALSE(before.isEmpty());
    QString shown;
    grid.GetInnerText(1, 0, shown);
    EXPECT_EQ(shown, before);

    Type(grid, 0, QStringLiteral("Wilma Ortega"));
    EXPECT_EQ(grid.LastCommit(), CProfileCtl::ECommit::Written);
    EXPECT_EQ(valueOf(box, nameField), QStringLiteral("Wilma Ortega"));
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Change person"))) << UndoText().toStdString();
    grid.GetInnerText(1, 0, shown);
    EXPECT_EQ(shown, QStringLiteral("Wilma Ortega"));
    EXPECT_TRUE(document->IsModified());

    // A money text that does not read changes nothing and says so.
    const int money = [&] {
        for (const CProfileRow &row : grid.Rows())
            if (row.FieldType() == 3)
                return RowOf(grid, row.FieldId());
        return -1;
    }();
    ASSERT_GE(money, 0);
    QString moneyBefore;
    grid.GetInnerText(1, money, moneyBefore);
    Type(grid, money, QStringLiteral("plenty"));
    EXPECT_EQ(grid.LastCommit(), CProfileCtl::ECommit::Refused);
    QString moneyAfter;
    grid.GetInnerText(1, money, moneyAfter);
    EXPECT_EQ(moneyAfter, moneyBefore);
    EXPECT_FALSE(panel->Message().isEmpty());
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Change person"))) << "no step was added";

    // One Undo: the box and the panel show the old name again.
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(valueOf(box, nameField), before);
    grid.GetInnerText(1, 0, shown);
    EXPECT_EQ(shown, before) << "the panel follows the undo";
    EXPECT_EQ(UndoText(), QStringLiteral("Undo New Profile"));
    // Redo: the new name again in both; undone once more.
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kRedoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(valueOf(box, nameField), QStringLiteral("Wilma Ortega"));
    grid.GetInnerText(1, 0, shown);
    EXPECT_EQ(shown, QStringLiteral("Wilma Ortega")) << "the panel follows the redo";
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(valueOf(box, nameField), before);

    // Undoing the profile too brings the link back.
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->GetProfile(), nullptr);
    EXPECT_TRUE(panel->CreateLink()->isVisible());
}

TEST_F(ProfilePanelProgram, OpenedInAWindowAsWideAsTheScreenThePanelLeavesTheChartItsRoom)
{
    ASSERT_NE(ShowPage(0), nullptr);
    Main()->resize(1280, 960);
    QCoreApplication::processEvents();
    ASSERT_EQ(Main()->width(), 1280);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelProfile));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    CProfilePanel *panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CreateLink()->isVisible());
    prompter.OnModal([](QDialog &shown) {
        auto *settings = dynamic_cast<CProfileDlg *>(&shown);
        ASSERT_NE(settings, nullptr);
        QTest::mouseClick(settings->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->CreateLink(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_NE(panel->GetProfile(), nullptr);
    // The profile's toolbar and combo are there now, and the dock keeps a panel's width.
    ASSERT_TRUE(panel->ToolBar()->isVisible());
    ASSERT_TRUE(panel->Combo()->isVisible());
    QWidget *dock = panel;
    while (dock && !qobject_cast<QDockWidget *>(dock))
        dock = dock->parentWidget();
    ASSERT_NE(dock, nullptr);
    EXPECT_LE(dock->width(), 1280 / 3);
    EXPECT_GE(dock->width(), 200);
    ASSERT_NE(Main()->centralWidget(), nullptr);
    EXPECT_GE(Main()->centralWidget()->width(), 1280 / 2) << "the chart keeps most of the width";
    EXPECT_LE(panel->minimumSizeHint().width(), 1280 / 4);
    // The buttons a narrow panel cuts off are on its menu: every command but the box steps.
    CZTContextMenuPopup *menu = panel->ShowMenu(panel->mapToGlobal(QPoint(20, 20)));
    ASSERT_NE(menu, nullptr);
    std::set<std::uint32_t> items;
    for (QAction *action : menu->actions())
        items.insert(action->data().toUInt());
    for (int b = 0; b < panel->ToolBar()->GetButtonsCount(); ++b) {
        const std::uint32_t command = panel->ToolBar()->GetButtonCommand(b);
        if (command != CProfilePanel::kPreviousBox && command != CProfilePanel::kNextBox) {
            EXPECT_TRUE(items.count(command)) << command;
        }
    }
    menu->close();
}

/// A small picture as the bytes of a PNG file.
QByteArray pngBytes()
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(qRgb(200, 90, 20));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST_F(ProfilePanelProgram, ADoubleClickOnAPictureChoosesANewOneInOneStepUndoTakesBack)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelProfile));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    CProfilePanel *panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->CreateLink()->isVisible());
    prompter.OnModal([](QDialog &shown) {
        auto *settings = dynamic_cast<CProfileDlg *>(&shown);
        ASSERT_NE(settings, nullptr);
        QTest::mouseClick(settings->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->CreateLink(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_NE(panel->GetProfile(), nullptr);
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_GE(boxes.size(), 2u);
    view->DoSelectPosition(static_cast<XChPosition *>(boxes[1]), false, false);
    QCoreApplication::processEvents();
    CProfileCtl &grid = *panel->Grid();
    int row = -1;
    for (std::size_t i = 0; i < grid.Rows().size() && row < 0; ++i)
        if (grid.Rows()[i].IsPictureRow())
            row = int(i);
    ASSERT_GE(row, 0) << "the chart's profile shows its picture field";
    const QImage before = grid.Rows()[std::size_t(row)].Picture(CProfileCtl::kPictureSize);
    const QString undoBefore = UndoText();

    const QDir folder(zt::test::makeTempFolder("profile-pictures"));
    const QString file = folder.filePath(QStringLiteral("portrait.png"));
    ASSERT_TRUE(zt::test::writeFile(file, pngBytes()));
    // Cancelled, nothing changes.
    prompter.OnModal([](QDialog &dialog) {
        ASSERT_NE(dynamic_cast<COpenPictureDialog *>(&dialog), nullptr) << "the picture dialog";
        dialog.reject();
    });
    const QRect cell = grid.visualRect(grid.model()->index(row, grid.Rows()[std::size_t(row)].IsFullWidth() ? 0 : 1));
    const int runs = prompter.ModalRuns();
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), runs + 1) << "the double click opened the dialog";
    EXPECT_EQ(UndoText(), undoBefore);
    // The panel's Edit (its button, its menu item, F2) opens it too on the picture.
    EXPECT_TRUE(panel->CanRunCommand(CProfilePanel::kEditCurrentCell));
    // A file chosen: one step, the panel shows the new picture.
    prompter.OnModal([&](QDialog &dialog) {
        auto &pictures = dynamic_cast<COpenPictureDialog &>(dialog);
        pictures.FileNameBox()->lineEdit()->setText(file);
        sendCommand(&pictures, nmCommand::kPictureOpen);
        if (pictures.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            pictures.reject();
        }
    });
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), runs + 2);
    EXPECT_EQ(UndoText(), QStringLiteral("Undo Change person"));
    const QImage after = grid.Rows()[std::size_t(row)].Picture(CProfileCtl::kPictureSize);
    ASSERT_FALSE(after.isNull());
    EXPECT_NE(after, before);
    EXPECT_EQ(QColor(after.pixel(after.width() / 2, after.height() / 2)), QColor(200, 90, 20))
        << "the chosen picture";
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(UndoText(), undoBefore);
    EXPECT_EQ(grid.Rows()[std::size_t(row)].Picture(CProfileCtl::kPictureSize), before);
}

TEST_F(ProfilePanelProgram, EditHyperlinkFromTheGridsMenuIsOneStepUndoTakesBack)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelProfile));
    QCoreApplication::processEvents();
    CProfilePanel *panel = Panel();
    ASSERT_NE(panel, nullptr);
    prompter.OnModal([](QDialog &shown) {
        auto *settings = dynamic_cast<CProfileDlg *>(&shown);
        ASSERT_NE(settings, nullptr);
        QTest::mouseClick(settings->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->CreateLink(), Qt::LeftButton);
    ASSERT_NE(panel->GetProfile(), nullptr);
    const std::vector<CPosition *> boxes = boxesWithPersons(*view);
    ASSERT_FALSE(boxes.empty());
    CPosition *box = boxes.front();
    view->DoSelectPosition(static_cast<XChPosition *>(box), false, false);
    QCoreApplication::processEvents();
    CProfileCtl &grid = *panel->Grid();
    ASSERT_FALSE(grid.Rows().empty());
    const int nameField = grid.Rows().front().FieldId();
    // The name field made a link field, as the field definitions do.
    {
        XPtr<XChFieldDef> definition;
        ASSERT_TRUE(document->GetModel().GetProject()->GetFieldDef(nameField, &definition));
        CZTTransaction step(&document->GetModel(), QStringLiteral("Link field"));
        XPropAuto<CFieldDefStyleProp> link(CFieldDefStyle::mLink);
        link.m_flags = 0x8;
        ASSERT_TRUE(document->GetModel().ApplyObject(static_cast<XObj *>(definition.Get()), &link,
                                                     0, nullptr));
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.Rows().front().IsLinkField());
    const QString before = valueOf(box, nameField);
    const QString undoBefore = UndoText();

    // The user right-clicks the name's value and picks Edit Hyperlink in the grid's menu.
    const QRect cell = grid.visualRect(grid.model()->index(0, 1));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell.center());
    CZTContextMenuPopup *menu = panel->ShowMenu(grid.viewport()->mapToGlobal(cell.center()));
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (CZTContextMenuPopup::commandOf(action) == CProfilePanel::kEditLink)
            item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Edit &Hyperlink..."));
    ASSERT_TRUE(item->isEnabled());
    QString offered;
    prompter.OnModal([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CLinkPropsDlg &>(shown);
        offered = dialog.TitleEdit()->text();
        dialog.TitleEdit()->setText(QStringLiteral("Team pages"));
        dialog.LinkEdit()->setText(QStringLiteral("https://example.org/team"));
        dialog.accept();
    });
    item->trigger();
    menu->close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, before) << "the dialog starts from the value";
    EXPECT_EQ(valueOf(box, nameField), QStringLiteral("Team pages"));
    QString shown;
    grid.GetInnerText(1, 0, shown);
    EXPECT_EQ(shown, QStringLiteral("Team pages")) << "the panel shows the new title";
    EXPECT_EQ(grid.Rows().front().LinkTarget(), QStringLiteral("https://example.org/team"));
    EXPECT_NE(UndoText(), undoBefore);

    // One Undo takes title and link back.
    ASSERT_TRUE(Main()->SendCommand(CFrameToolbarHooks::kUndoCommand));
    QCoreApplication::processEvents();
    EXPECT_EQ(valueOf(box, nameField), before);
    grid.GetInnerText(1, 0, shown);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(UndoText(), undoBefore);
}

} // namespace kvx::test::ProfilePanelProgramTest
