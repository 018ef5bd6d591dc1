// The Profile panel over a generated organisation shown by the application's active chart
// view: it follows the view's selection through the application's observers, shows the
// chart's profile first and lists the others in its combo, steps to the next and previous box
// with Right and Left (not while a value is being edited), offers the link that makes a
// profile in a project of none, and forgets a document that closes.

#include "ProfilePanelTestSupport.h"

#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Links/PanelLink.h"
#include "Panovex/Panels/IProfileEdit.h"
#include "Panovex/Profile/ProfileCtl.h"
#include "Panovex/Profile/ProfilePanel.h"
#include "Panovex/Notify/ZTEditor.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Corvalin/Styles/ProfileStyles.h"
#include "Smorvale/Model/XObject.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ProfilePanelTest {

using namespace profile_support;

/// Makes the profile through the engine, as the application's face does in one step.
class CMakingProfileEdit final : public IProfileEdit
{
public:
    explicit CMakingProfileEdit(CProfileChart &chart)
        : m_chart(chart)
    {}
    bool NewFieldsProfile(XProject *project, const QString &, const QString &,
                          XPtr<XChProfile> *out) override
    {
        ++asked;
        if (project != static_cast<XProject *>(m_chart.project.Get()))
            return false;
        XPtr<XChProfile> made =
            m_chart.NewProfile({int(m_chart.Field(COrgFields::designedNameField)->GetId())});
        if (out)
            *out = made;
        return made != nullptr;
    }
    int asked = 0;

private:
    CProfileChart &m_chart;
};

struct CPanelBoard
{
    CProfileChart chart;
    XPtr<XChProfile> first;
    XPtr<XChProfile> second;
    std::unique_ptr<CProfilePanel> panel;

    explicit CPanelBoard(bool withProfiles = true)
    {
        if (!chart.Ready())
            return;
        if (withProfiles) {
            first = chart.NewProfile({int(chart.Field(COrgFields::designedNameField)->GetId()),
                                      int(chart.Field(COrgFields::designedTitleField)->GetId())});
            second = chart.NewProfile({int(chart.FieldOfType(3)->GetId())});
            // Neither asks for the top box unless a case says so.
            for (XChProfile *profile : {first.Get(), second.Get()}) {
                XPropAuto<CProfileStyleProp> options(CProfileStyle::mShowForTopBox);
                options.m_options = 0;
                chart.project->ExecuteCommand(XCommand(static_cast<XObj *>(profile), &options));
            }
        }
        panel = std::make_unique<CProfilePanel>(nullptr);
        panel->resize(330, 500);
        panel->doCreate(&chart.app, nullptr);
        panel->show();
    }
    bool Ready() const { return panel != nullptr; }
    void Select(CPosition *position) { chart.Select(position); }
};

TEST(ProfilePanel, TheGridFollowsTheBoxSelectedInTheActiveView)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    EXPECT_EQ(board.panel->GetProject(), static_cast<XProject *>(board.chart.project.Get()));
    EXPECT_EQ(board.panel->GetProfile(), board.first.Get()) << "the chart's own profile";
    EXPECT_EQ(board.panel->Combo()->count(), 2);
    EXPECT_EQ(board.panel->Combo()->currentIndex(), 0);
    for (std::size_t skip : {0u, 3u, 1u}) {
        CPosition *box = board.chart.BoxWithPerson(skip);
        ASSERT_NE(box, nullptr);
        board.Select(box);
        EXPECT_EQ(board.panel->GetPosition(), static_cast<XChPosition *>(box)) << skip;
        EXPECT_EQ(board.panel->Grid()->GetPosition(), static_cast<XChPosition *>(box));
        EXPECT_EQ(board.panel->Grid()->GetRowCount(), 2);
    }
    board.chart.view->ClearSelection(true, true, false);
    EXPECT_EQ(board.panel->GetPosition(), nullptr);
}

TEST(ProfilePanel, AnotherProfileChosenInTheComboShowsItsItems)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    board.panel->Combo()->setFocus();
    QTest::keyClick(board.panel->Combo(), Qt::Key_Down);
    // A keyed choice is taken as the user's.
    board.panel->Combo()->activated(board.panel->Combo()->currentIndex());
    EXPECT_EQ(board.panel->GetProfile(), board.second.Get());
    EXPECT_EQ(board.panel->Grid()->GetRowCount(), 1);
    EXPECT_EQ(board.panel->Combo()->currentIndex(), 1);
}

TEST(ProfilePanel, RightAndLeftStepThroughTheBoxesUnlessAValueIsEdited)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    CPosition *start = board.chart.BoxWithPerson();
    board.Select(start);
    board.panel->Grid()->setFocus();
    QTest::keyClick(board.panel->Grid(), Qt::Key_Right);
    XChPosition *next = board.panel->GetPosition();
    EXPECT_NE(next, static_cast<XChPosition *>(start));
    EXPECT_NE(next, nullptr);
    QTest::keyClick(board.panel->Combo(), Qt::Key_Left);
    EXPECT_EQ(board.panel->GetPosition(), static_cast<XChPosition *>(start));

    // With the editor open the keys move in the text.
    board.panel->Grid()->setCurrentIndex(board.panel->Grid()->model()->index(0, 1));
    ASSERT_TRUE(board.panel->Grid()->DoCommand(CProfileCtl::pcEditCell));
    QWidget *editor = board.panel->Grid()->indexWidget(board.panel->Grid()->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(board.panel->GetPosition(), static_cast<XChPosition *>(start));
}

TEST(ProfilePanel, AProjectWithoutProfilesOffersTheLinkThatMakesOne)
{
    CPanelBoard board(false);
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    EXPECT_EQ(board.panel->Combo()->count(), 0);
    EXPECT_FALSE(board.panel->CreateLink()->isVisible())
        << "no link when the application makes no profile";

    CMakingProfileEdit edit(board.chart);
    board.chart.app.Services().Register<IProfileEdit>(&edit);
    board.panel->SetProject(board.chart.project.Get());
    QCoreApplication::processEvents(); // the link comes after the events queued before it
    ASSERT_TRUE(board.panel->CreateLink()->isVisible());
    EXPECT_EQ(board.panel->CreateLink()->text(), QStringLiteral("Click here to create a Profile"));
    QTest::mouseClick(board.panel->CreateLink(), Qt::LeftButton);
    EXPECT_EQ(edit.asked, 1);
    EXPECT_NE(board.panel->GetProfile(), nullptr);
    EXPECT_EQ(board.panel->Combo()->count(), 1);
    EXPECT_FALSE(board.panel->CreateLink()->isVisible());
    EXPECT_EQ(board.panel->Grid()->GetRowCount(), 1);
    EXPECT_EQ(board.panel->Grid()->GetPosition(), board.panel->GetPosition());
    board.chart.app.Services().Unregister<IProfileEdit>(&edit);
}

TEST(ProfilePanel, ABurstOfLinkRequestsMovesTheLinkOnceToTheLastOne)
{
    CPanelBoard board(false);
    ASSERT_TRUE(board.Ready());
    CMakingProfileEdit edit(board.chart);
    board.chart.app.Services().Register<IProfileEdit>(&edit);
    board.panel->SetProject(board.chart.project.Get());
    QCoreApplication::processEvents();
    ASSERT_TRUE(board.panel->CreateLink()->isVisible());
    struct Case
    {
        std::vector<bool> requests;
        bool shown;
        int moves;
    };
    const Case cases[] = {
        {{false, true, true, true, true}, true, 1},  // hidden at once, shown once after
        {{true, false, true, false, false}, false, 0}, // each hide is at once: none queued moves
        {{true, true, true, true, true}, true, 1},
        {{false, false, false, false, true}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requests.size());
        board.panel->RequestLinkShown(false);
        QCoreApplication::processEvents();
        ASSERT_FALSE(board.panel->CreateLink()->isVisible());
        const int before = board.panel->LinkMoves();
        for (bool request : c.requests) {
            board.panel->RequestLinkShown(request);
            if (!request) {
                EXPECT_FALSE(board.panel->CreateLink()->isVisible()) << "a link going goes at once";
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(board.panel->CreateLink()->isVisible(), c.shown);
        EXPECT_EQ(board.panel->LinkMoves() - before, c.moves);
    }
    // Making the profile takes the link away at once, before any event runs.
    board.panel->RequestLinkShown(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(board.panel->CreateLink()->isVisible());
    const int before = board.panel->LinkMoves();
    ASSERT_TRUE(board.panel->CreateProfile());
    EXPECT_FALSE(board.panel->CreateLink()->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(board.panel->CreateLink()->isVisible()) << "the queued request leaves it hidden";
    EXPECT_EQ(board.panel->LinkMoves(), before);
    board.chart.app.Services().Unregister<IProfileEdit>(&edit);
}

TEST(ProfilePanel, AClosedDocumentIsForgottenAndAnotherDocumentsCloseIsNot)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    XPtr<CProject> other = CProject::MakeProject(&board.chart.app);
    board.chart.app.NotifyDocumentClosed(other.Get());
    EXPECT_NE(board.panel->GetPosition(), nullptr);
    board.chart.app.NotifyDocumentClosed(board.chart.project.Get());
    EXPECT_EQ(board.panel->GetProject(), nullptr);
    EXPECT_EQ(board.panel->GetPosition(), nullptr);
    EXPECT_EQ(board.panel->Grid()->GetRowCount(), 0);
}

TEST(ProfilePanel, TheGridsMenuCopiesTheWholeProfileAndEditsTheCurrentCell)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    CProfileCtl &grid = *board.panel->Grid();
    ASSERT_EQ(grid.GetRowCount(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    CZTContextMenuPopup *menu = board.panel->ShowMenu(grid.viewport()->mapToGlobal(QPoint(5, 5)));
    ASSERT_NE(menu, nullptr);
    std::map<std::uint32_t, QAction *> items;
    for (QAction *action : menu->actions())
        if (CZTContextMenuPopup::commandOf(action))
            items[CZTContextMenuPopup::commandOf(action)] = action;
    ASSERT_EQ(items.size(), 7u) << "no profile dialogs in this program: no Manage, no Edit";
    EXPECT_FALSE(items[CProfilePanel::kEditLink]->isEnabled()) << "no link field";
    EXPECT_FALSE(items[CProfilePanel::kEditCurrentCell]->isEnabled()) << "a caption is current";
    EXPECT_FALSE(items[CProfilePanel::kGoToUrl]->isEnabled()) << "no link";
    EXPECT_TRUE(items[CProfilePanel::kCopyProfile]->isEnabled());
    EXPECT_TRUE(items[CProfilePanel::kPrintProfile]->isEnabled());
    EXPECT_TRUE(items[CProfilePanel::kPrintPreview]->isEnabled());
    EXPECT_TRUE(items[CProfilePanel::kSendToSpreadsheet]->isEnabled());
    QGuiApplication::clipboard()->clear();
    items[CProfilePanel::kCopyProfile]->trigger();
    menu->close();
    QCoreApplication::processEvents();
    const QString copied = QGuiApplication::clipboard()->text();
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        QString caption, value;
        grid.GetInnerText(0, row, caption);
        grid.GetInnerText(1, row, value);
        EXPECT_TRUE(copied.contains(caption + QLatin1Char('\t') + value)) << copied.toStdString();
    }
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 1) << "the focus cell alone";

    grid.setCurrentIndex(grid.model()->index(0, 1));
    menu = board.panel->ShowMenu(grid.viewport()->mapToGlobal(QPoint(5, 5)));
    for (QAction *action : menu->actions())
        if (CZTContextMenuPopup::commandOf(action) == CProfilePanel::kEditCurrentCell) {
            EXPECT_TRUE(action->isEnabled());
            action->trigger();
        }
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.IsEditing());
}

TEST(ProfilePanel, TheProfilePrintsOntoAPdfPrinter)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    const QString path = zt::test::makeTempFolder(QStringLiteral("profile-print")) +
                         QStringLiteral("/profile.pdf");
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    EXPECT_TRUE(board.panel->PrintProfile(false, printer));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_TRUE(board.panel->Message().isEmpty());

    // Without a box or a profile shown there is nothing to print.
    board.panel->SetProject(nullptr);
    QPrinter none(QPrinter::ScreenResolution);
    none.setOutputFormat(QPrinter::PdfFormat);
    none.setOutputFileName(path + QStringLiteral(".none.pdf"));
    EXPECT_FALSE(board.panel->PrintProfile(false, none));
}

TEST(ProfilePanel, PrintPreviewRunsFromItsToolBarButtonAndItsMenuItem)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    zt::test::RecordingPrompter prompter;
    prompter.OnModal([](QDialog &shown) { shown.reject(); });
    nmZTUI::ToolBar::CZTStaticToolBar *bar = board.panel->ToolBar();
    QToolButton *button = nullptr;
    for (int i = 0; i < bar->GetButtonsCount(); ++i)
        if (bar->GetButtonCommand(i) == CProfilePanel::kPrintPreview)
            button = bar->GetButton(i);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), 1) << "the button's command ran";
    CZTContextMenuPopup *menu = board.panel->ShowMenu(QPoint(5, 5));
    QAction *item = nullptr;
    for (QAction *action : menu->actions())
        if (CZTContextMenuPopup::commandOf(action) == CProfilePanel::kPrintPreview)
            item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.ModalRuns(), 2) << "the menu item's command ran";
}

TEST(ProfilePanel, PrintPreviewShowsTheProfilesPage)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    ASSERT_TRUE(board.panel->CanRunCommand(CProfilePanel::kPrintPreview));
    zt::test::RecordingPrompter prompter;
    int pages = -1;
    QString name;
    prompter.OnModal([&](QDialog &shown) {
        name = shown.objectName();
        QCoreApplication::processEvents();
        if (auto *preview = shown.findChild<QPrintPreviewWidget *>())
            pages = preview->pageCount();
        shown.reject();
    });
    EXPECT_TRUE(board.panel->RunCommand(CProfilePanel::kPrintPreview));
    EXPECT_EQ(prompter.ModalRuns(), 1);
    EXPECT_EQ(name, QStringLiteral("ProfilePreview"));
    EXPECT_EQ(pages, 1) << "the two-row profile on one page";
}

TEST(ProfilePanel, AHiddenPanelIgnoresTheSelectionAndCatchesUpWhenShown)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    CPosition *first = board.chart.BoxWithPerson(0);
    board.Select(first);
    board.panel->NotifyHideShow(1);
    for (std::size_t skip : {1u, 2u, 3u})
        board.Select(board.chart.BoxWithPerson(skip));
    EXPECT_EQ(board.panel->GetPosition(), static_cast<XChPosition *>(first))
        << "three selection changes while hidden";
    board.panel->NotifyHideShow(0);
    EXPECT_EQ(board.panel->GetPosition(),
              static_cast<XChPosition *>(board.chart.BoxWithPerson(3)));
}

TEST(ProfilePanel, HiddenAndShownAgainThePanelSelectsItsFocusCellAlone)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    CProfileCtl &grid = *board.panel->Grid();
    ASSERT_GE(grid.model()->rowCount(), 2);
    const QModelIndex title = grid.model()->index(1, 1);
    const QPoint at = grid.visualRect(title).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(grid.currentIndex(), title);
    ASSERT_TRUE(grid.selectionModel()->isSelected(title));
    // Ctrl and a click take the cell out of the selection; the focus stays on it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(grid.currentIndex(), title);
    ASSERT_FALSE(grid.selectionModel()->isSelected(title));
    for (int hidden : {1, 0}) {
        SCOPED_TRACE(hidden);
        board.panel->NotifyHideShow(hidden);
        EXPECT_EQ(grid.selectionModel()->selectedIndexes(), QModelIndexList{title});
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        ASSERT_FALSE(grid.selectionModel()->isSelected(title));
    }
}

TEST(ProfilePanel, AProfileThatAsksForTheTopBoxShowsItWhileNoBoxIsSelected)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    XPropAuto<CProfileStyleProp> top(CProfileStyle::mShowForTopBox);
    top.m_options = poShowForTopBox;
    ASSERT_EQ(board.chart.project->ExecuteCommand(
                  XCommand(static_cast<XObj *>(board.second.Get()), &top)),
              0);
    board.chart.view->ClearSelection(true, true, false);
    EXPECT_EQ(board.panel->GetPosition(), nullptr) << "the first profile does not ask";
    board.panel->SetProfile(board.second.Get());
    XChPosition *shown = board.panel->GetPosition();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(board.panel->IsPositionAuto());
    EXPECT_TRUE(shown->IsKindFrom2To4());
    for (CPosition *box : board.chart.generator->Boxes()) {
        auto *other = static_cast<XChPosition *>(box);
        if (other->IsKindFrom2To4()) {
            EXPECT_GE(other->GetLevel(), shown->GetLevel());
        }
    }
    EXPECT_FALSE(board.panel->StepBox(true)) << "no stepping from a box the panel chose";
    // A selected box wins; back to a profile that does not ask: the chosen box goes.
    CPosition *picked = board.chart.BoxWithPerson(2);
    board.Select(picked);
    EXPECT_EQ(board.panel->GetPosition(), static_cast<XChPosition *>(picked));
    EXPECT_FALSE(board.panel->IsPositionAuto());
    board.chart.view->ClearSelection(true, true, false);
    EXPECT_EQ(board.panel->GetPosition(), shown);
    board.panel->SetProfile(board.first.Get());
    EXPECT_EQ(board.panel->GetPosition(), nullptr);

    // A panel of no application answers no top position.
    CProfilePanel alone(nullptr);
    alone.doCreate(nullptr, nullptr);
    EXPECT_EQ(alone.TopPosition(), nullptr);
}

TEST(ProfilePanel, CtrlCInTheGridCopiesTheWholeProfile)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    CProfileCtl &grid = *board.panel->Grid();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QString caption, value;
    grid.GetInnerText(0, 1, caption);
    grid.GetInnerText(1, 1, value);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(caption + QLatin1Char('\t') + value));
}

TEST(ProfilePanel, TheToolBarsButtonsFollowTheirCommandsAndStepTheBoxes)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    nmZTUI::ToolBar::CZTStaticToolBar *bar = board.panel->ToolBar();
    ASSERT_EQ(bar->GetButtonsCount(), 10);
    const auto button = [bar](std::uint32_t command) -> QToolButton * {
        for (int i = 0; i < bar->GetButtonsCount(); ++i)
            if (bar->GetButtonCommand(i) == command)
                return bar->GetButton(i);
        return nullptr;
    };
    board.chart.view->ClearSelection(true, true, false);
    ASSERT_NE(button(CProfilePanel::kNextBox), nullptr);
    EXPECT_FALSE(button(CProfilePanel::kNextBox)->isEnabled()) << "no box selected";
    CPosition *start = board.chart.BoxWithPerson();
    board.Select(start);
    EXPECT_TRUE(button(CProfilePanel::kNextBox)->isEnabled());
    EXPECT_TRUE(button(CProfilePanel::kCopyProfile)->isEnabled());
    CProfileCtl &grid = *board.panel->Grid();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    EXPECT_FALSE(button(CProfilePanel::kEditCurrentCell)->isEnabled()) << "a caption";
    grid.setCurrentIndex(grid.model()->index(0, 1));
    EXPECT_TRUE(button(CProfilePanel::kEditCurrentCell)->isEnabled());
    QTest::mouseClick(button(CProfilePanel::kNextBox), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_NE(board.panel->GetPosition(), static_cast<XChPosition *>(start));
    QTest::mouseClick(button(CProfilePanel::kPreviousBox), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(board.panel->GetPosition(), static_cast<XChPosition *>(start));
}

/// An in-place editor elsewhere that closes only when allowed.
class CRefusingEditor final : public IZTEditor
{
public:
    bool OnActivateEditor(XChartApp *) override { return true; }
    bool OnDeActivateEditor(XChartApp *) override { return willClose; }
    bool IsActiveEditor() const override { return !willClose; }
    bool CanCloseEditor() override { return willClose; }
    bool ElementChanging(XObj *, EReason) override { return true; }
    bool willClose = false;
};

TEST(ProfilePanel, AChoiceAnEditorRefusesLeavesTheComboNamingTheProfileShown)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    CRefusingEditor editor;
    ASSERT_EQ(board.chart.app.ActivateNewZTEditor(&editor), &editor);
    board.panel->Combo()->setCurrentIndex(1); // the user's pick, before it is carried out
    EXPECT_FALSE(board.panel->OnComboChoice(1));
    EXPECT_EQ(board.panel->GetProfile(), board.first.Get());
    EXPECT_EQ(board.panel->Combo()->currentIndex(), 0) << "the combo goes back";
    EXPECT_EQ(board.panel->Combo()->currentText(),
              board.panel->Combo()->itemText(0));
    // Once the editor closes the choice is carried out.
    editor.willClose = true;
    EXPECT_TRUE(board.panel->OnComboChoice(1));
    EXPECT_EQ(board.chart.app.GetActiveZTEditor(), nullptr);
    EXPECT_EQ(board.panel->GetProfile(), board.second.Get());
    EXPECT_EQ(board.panel->Combo()->currentIndex(), 1);
}

TEST(ProfilePanel, AHostThatPrintsNoProfileLosesPrintAndSendEverywhere)
{
    CPanelBoard board;
    ASSERT_TRUE(board.Ready());
    board.Select(board.chart.BoxWithPerson());
    ASSERT_TRUE(board.panel->CanRunCommand(CProfilePanel::kPrintProfile));
    board.panel->DisablePrint();
    board.panel->DisableSendToExcel();
    EXPECT_FALSE(board.panel->CanRunCommand(CProfilePanel::kPrintProfile));
    EXPECT_FALSE(board.panel->CanRunCommand(CProfilePanel::kSendToSpreadsheet));
    EXPECT_TRUE(board.panel->CanRunCommand(CProfilePanel::kCopyProfile));
    for (int i = 0; i < board.panel->ToolBar()->GetButtonsCount(); ++i) {
        const std::uint32_t command = board.panel->ToolBar()->GetButtonCommand(i);
        // Manage and Edit Current Profile need the program's profile dialogs, which this
        // program has not.
        const bool gone =
            command == CProfilePanel::kPrintProfile || command == CProfilePanel::kPrintPreview ||
            command == CProfilePanel::kSendToSpreadsheet ||
            command == CProfilePanel::kManageProfiles ||
            command == CProfilePanel::kEditCurrentProfile;
        EXPECT_EQ(board.panel->ToolBar()->GetButton(i)->isHidden(), gone) << command;
    }
    CZTContextMenuPopup *menu = board.panel->ShowMenu(QPoint(5, 5));
    for (QAction *action : menu->actions()) {
        EXPECT_NE(CZTContextMenuPopup::commandOf(action), CProfilePanel::kPrintProfile);
        EXPECT_NE(CZTContextMenuPopup::commandOf(action), CProfilePanel::kPrintPreview);
        EXPECT_NE(CZTContextMenuPopup::commandOf(action), CProfilePanel::kSendToSpreadsheet);
    }
    menu->close();
    EXPECT_FALSE(board.panel->RunCommand(CProfilePanel::kPrintProfile));
    EXPECT_FALSE(board.panel->RunCommand(CProfilePanel::kPrintPreview));
}

} // namespace kvx::test::ProfilePanelTest
