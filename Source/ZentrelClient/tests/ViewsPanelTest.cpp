// The Views panel in the program's own window (offscreen): opened by its View-tab command over a
// designed chart; a view made from the chart by "Add New View" and named in its row, renamed,
// copied and deleted in the user's view folder; a coloured view double-clicked or dropped onto
// the chart takes the chart's box look in one undo step that one Undo takes back. A view file
// picked in Apply Template File is taken the same way, without a dialog; the first view keeps
// the chart's own layout (a second keeps it) for the Original Layout row to bring back.

#include "ChartTemplateTestSupport.h"
#include "ProgramFrameTestSupport.h"
#include "UndoStepsSupport.h"

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Panovex/Panels/ZTPanelToolBar.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Corvalin/Annotations/RefGroup.h"
#include "Corvalin/Clampings/Clamping.h"
#include "Corvalin/Clampings/ClampingItem.h"
#include "Corvalin/Templates/ApplyTemplateFile.h"
#include "Widgora/EditCopies/XGroup.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/ViewsFolder.h"
#include "ZentrelClient/Frame/ViewsListCtrl.h"
#include "ZentrelClient/Frame/ViewsOrder.h"
#include "ZentrelClient/Frame/ViewsPanel.h"
#include "ZentrelClient/Model/CFListItem.h"
#include "ZentrelClient/Model/CondGroupCatcher.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/Model/ZTTransaction.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace kvx::test::ViewsPanelTest {

constexpr std::uint32_t kBlue = 0x00FF0000;

class ViewsPanelProgram : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
        // The views' order of an earlier test is not this one's, nor its template options
        // (a view gives its design).
        zt::platform::deleteProfileSection(CViewsOrder::Section());
        app->SetApplyTemplateOptions(3);
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kPanelViews));
        Settle();
        CZTPalette *palette = Main()->GetPanel(CViewsPanel::kPaletteId);
        ASSERT_NE(palette, nullptr);
        panel = dynamic_cast<CViewsPanel *>(palette->GetPaletteWnd());
        ASSERT_NE(panel, nullptr) << "the Views panel, not a placeholder";
        list = panel->List();
        ASSERT_NE(list, nullptr);
    }

    CMainFrame *Main() const { return dynamic_cast<CMainFrame *>(main); }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QString Folder() const { return panel->ViewsFolder(true); }
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0);
        return rows;
    }
    /// Types `name` into the label editor of the row being edited and presses `key`.
    void TypeIntoLabel(const QString &name, Qt::Key key = Qt::Key_Return)
    {
        auto *editor = qobject_cast<QLineEdit *>(list->GetEditControl());
        ASSERT_NE(editor, nullptr) << "the row's label is being edited";
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, key);
        Settle();
    }
    /// A view made by "Add New View" and named `name`.
    void AddView(const QString &name)
    {
        ASSERT_TRUE(panel->IsCommandEnabled(CViewsPanel::cmdAddNewView));
        ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdAddNewView));
        Settle();
        TypeIntoLabel(name);
    }
    /// A coloured chart template brought into the view folder (as Browse copies one in).
    QString AddBlueView(const QString &name)
    {
        const QString path = CViewsFolder::PathOf(Folder(), name);
        EXPECT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), path, kBlue));
        panel->RescanViews();
        return path;
    }
    std::uint32_t ChartBackground() const
    {
        return ChartTemplates::boxBackgroundOf(view->GetXChart());
    }
    std::vector<QString> Steps() const { return undoNames(document->GetModel().GetProject()); }
    void DoubleClickRow(int row)
    {
        const QRect at = list->visualRect(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
        Settle();
    }

    QTemporaryDir home;
    zt::test::ScopedEnv homeEnv{"HOME", home.path().toLocal8Bit()};
    CZentrelView *view = nullptr;
    CViewsPanel *panel = nullptr;
    CViewsListCtrl *list = nullptr;
};

TEST_F(ViewsPanelProgram, AFreshFolderListsOnlyTheOriginalLayoutWithItsTip)
{
    EXPECT_EQ(Rows(), QStringList{QStringLiteral("Original Layout")});
    QString tip;
    EXPECT_TRUE(list->GetRowTip(0, tip));
    EXPECT_EQ(tip, QStringLiteral("Restores the original chart layout"));
    EXPECT_FALSE(panel->IsCommandEnabled(CViewsPanel::cmdManageViews));
    EXPECT_FALSE(panel->IsCommandEnabled(CViewsPanel::cmdDeleteView)) << "Original Layout";
}

TEST_F(ViewsPanelProgram, AddNewViewSavesTheChartAsANamedViewAndListsIt)
{
    AddView(QStringLiteral("Sales"));
    const QString saved = CViewsFolder::PathOf(Folder(), QStringLiteral("Sales"));
    EXPECT_TRUE(QFileInfo(saved).isFile());
    Settle();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Original Layout"), QStringLiteral("Sales")}));
    EXPECT_TRUE(Steps().empty()) << "saving a view is no change of the chart";
    // The next new view is offered the first free name.
    ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdAddNewView));
    Settle();
    auto *editor = qobject_cast<QLineEdit *>(list->GetEditControl());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("New View"));
    // Escape drops the row and leaves no file.
    QTest::keyClick(editor, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("Original Layout"), QStringLiteral("Sales")}));
    EXPECT_FALSE(QFileInfo::exists(CViewsFolder::PathOf(Folder(), QStringLiteral("New View"))));
}

TEST_F(ViewsPanelProgram, ANewViewIsNeverSavedOutsideTheViewFolderNorOverAFile)
{
    // A file of the folder that the list does not show is not overwritten by a new view.
    const QString hidden = CViewsFolder::PathOf(Folder(), QStringLiteral("Kept"));
    QFile file(hidden);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    for (const char *typed : {"../Escaped", "a/b", "Kept"}) {
        SCOPED_TRACE(typed);
        list->SetEntries({});
        ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdAddNewView));
        Settle();
        TypeIntoLabel(QString::fromUtf8(typed));
        const auto prompts = prompter.Prompts();
        ASSERT_EQ(prompts.size(), checkedPrompts + 1);
        checkedPrompts = prompts.size();
        // The new view is named again; Escape drops it.
        ASSERT_NE(list->GetEditControl(), nullptr);
        QTest::keyClick(list->GetEditControl(), Qt::Key_Escape);
        Settle();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(Folder()).filePath(QStringLiteral("../Escaped.ztxt"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(Folder()).filePath(QStringLiteral("a"))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{QStringLiteral("Kept.ztxt")});
}

TEST_F(ViewsPanelProgram, ADoubleClickedViewTakesTheChartsLookInOneStepThatUndoTakesBack)
{
    const std::uint32_t before = ChartBackground();
    ASSERT_NE(before, kBlue);
    AddBlueView(QStringLiteral("Blue"));
    const int row = list->FindRowByName(QStringLiteral("Blue"));
    ASSERT_EQ(row, 1);
    DoubleClickRow(row);
    EXPECT_EQ(ChartBackground(), kBlue);
    const std::vector<QString> steps = Steps();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.front(), QStringLiteral("Apply Template"));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ChartBackground(), before);
    // The first row applies nothing on a chart that stored no layout of its own.
    DoubleClickRow(0);
    EXPECT_EQ(ChartBackground(), before);
}

TEST_F(ViewsPanelProgram, AViewSwitchesTheChartsOwnConditionalFormatsOffInTheSameStep)
{
    // A conditional format of the chart, on, made as the Conditional Formatting dialog makes
    // one (its catcher's item written in a step of its own).
    XProject *project = document->GetModel().GetProject();
    CCondGroupCatcher catcher(nullptr, project, view->GetXChart());
    {
        CondItemList items;
        catcher.FillItems(items);
        items.push_back(catcher.NewItem(QStringLiteral("CondForm1"), -1));
        catcher.SetItems(items);
        CZTTransaction step(&document->GetModel(), QStringLiteral("Conditional formatting"));
        ASSERT_TRUE(catcher.Apply());
        ASSERT_EQ(step.End(), 0);
    }
    CClamping *rules = CApplyTemplateFile::RuleSetOf(view->GetXChart(), false);
    ASSERT_NE(rules, nullptr);
    const auto made = [rules]() -> CClampingItem * {
        for (const XPtr<CClampingItem> &item : rules->Items())
            if (XGroup::Load(static_cast<XChExpGroup *>(item->ExpGroup()))->Name() ==
                QLatin1String("CondForm1"))
                return item.Get();
        return nullptr;
    };
    ASSERT_NE(made(), nullptr);
    ASSERT_TRUE(made()->IsOn());
    const std::size_t stepsBefore = Steps().size();
    // The design alone: with "Clear Previous Template" on the chart's criteria, and so its
    // format, would be deleted rather than switched off.
    app->SetApplyTemplateOptions(1);

    AddBlueView(QStringLiteral("Blue"));
    DoubleClickRow(list->FindRowByName(QStringLiteral("Blue")));
    EXPECT_EQ(ChartBackground(), kBlue);
    ASSERT_NE(made(), nullptr);
    EXPECT_FALSE(made()->IsOn()) << "the view switched the chart's own format off";
    ASSERT_EQ(Steps().size(), stepsBefore + 1) << "in the view's one step";
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_TRUE(made()->IsOn()) << "Undo brings it back on";
}

TEST_F(ViewsPanelProgram, AViewMadeFromTheChartBringsItsLookBackAfterAnotherView)
{
    const std::uint32_t before = ChartBackground();
    AddView(QStringLiteral("Mine"));
    AddBlueView(QStringLiteral("Blue"));
    DoubleClickRow(list->FindRowByName(QStringLiteral("Blue")));
    ASSERT_EQ(ChartBackground(), kBlue);
    DoubleClickRow(list->FindRowByName(QStringLiteral("Mine")));
    EXPECT_EQ(ChartBackground(), before) << "the view made from the chart gives its look back";
    const std::vector<QString> steps = Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.front(), QStringLiteral("Apply Template"));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ChartBackground(), kBlue);
}

TEST_F(ViewsPanelProgram, OriginalLayoutBringsBackTheChartAsItWasBeforeItsFirstView)
{
    const std::uint32_t before = ChartBackground();
    AddBlueView(QStringLiteral("Blue"));
    DoubleClickRow(list->FindRowByName(QStringLiteral("Blue")));
    ASSERT_EQ(ChartBackground(), kBlue);
    ASSERT_EQ(Steps().size(), 1u) << "the layout kept is part of the view's step";
    DoubleClickRow(0);
    EXPECT_EQ(ChartBackground(), before);
    EXPECT_EQ(Steps().size(), 2u);
    // Brought back, the layout is no longer kept: the first row does nothing more.
    DoubleClickRow(0);
    EXPECT_EQ(Steps().size(), 2u);
    // Undo gives the view's look and the kept layout back.
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ChartBackground(), kBlue);
    DoubleClickRow(0);
    EXPECT_EQ(ChartBackground(), before);
}

TEST_F(ViewsPanelProgram, ApplyTemplateFileTakesAViewUnaskedAndTheFirstViewKeepsTheOwnLayout)
{
    constexpr std::uint32_t kGreen = 0x0033AA33;
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString blue = files.filePath(QStringLiteral("Blue view.ztxt"));
    const QString green = files.filePath(QStringLiteral("Green view.ztxt"));
    ASSERT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), blue, kBlue, 3));
    ASSERT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), green, kGreen, 3));
    {
        CApplyTemplateFile applier(document->GetModel().GetProject());
        ASSERT_TRUE(applier.LoadTemplate(blue, false));
        ASSERT_EQ(applier.GetTemplateType(), CApplyTemplateFile::eViewTemplate);
    }
    CZTFileDialogFactory factory;
    IFileDialogFactory *former = setFileDialogFactory(&factory);
    const std::uint32_t before = ChartBackground();
    struct SCase
    {
        const char *what;
        const QString &file;
        std::uint32_t colour;
    };
    const SCase cases[] = {{"the first view", blue, kBlue}, {"a second view", green, kGreen}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.what);
        int dialogs = 0;
        prompter.OnModal([&](QDialog &shown) {
            ++dialogs;
            auto *open = dynamic_cast<CZTFileDialog *>(&shown);
            if (!open) {
                shown.reject();
                return;
            }
            open->NavigatePath(files.path());
            open->SelectFile(c.file);
            QApplication::processEvents();
            open->Submit();
        });
        const std::size_t messages = prompter.Prompts().size();
        ASSERT_TRUE(Main()->SendCommand(nmCommand::kApplyTemplate));
        Settle();
        EXPECT_EQ(dialogs, 1) << "the open dialog alone";
        EXPECT_EQ(prompter.Prompts().size(), messages) << "no message";
        EXPECT_EQ(ChartBackground(), c.colour);
    }
    setFileDialogFactory(former);
    const std::vector<QString> steps = Steps();
    ASSERT_EQ(steps.size(), 2u) << "one step a view, the layout kept inside the first";
    EXPECT_EQ(steps.front(), QStringLiteral("Apply Template"));
    // The Original Layout row gives the chart as it was before the first view.
    DoubleClickRow(0);
    EXPECT_EQ(ChartBackground(), before);
    EXPECT_EQ(Steps().size(), 3u);
    // Undo: the second view and its kept layout; two more: the chart before any view, which
    // keeps no layout of its own (the first row does nothing).
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ChartBackground(), kGreen);
    ASSERT_TRUE(document->GetModel().Undo());
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ChartBackground(), before);
    DoubleClickRow(0);
    EXPECT_EQ(Steps().size(), 0u);
}

TEST_F(ViewsPanelProgram, AViewHandedToTheTemplatesApplyGoesToTheWholeChartAndKeepsTheOwnLayout)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString blue = files.filePath(QStringLiteral("Blue view.ztxt"));
    ASSERT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), blue, kBlue, 3));
    const std::uint32_t before = ChartBackground();
    // The sub-chart shown (6) or the whole chart (8): a view takes the whole chart.
    ASSERT_TRUE(app->ApplyTemplateFileToActiveView(blue, 6));
    EXPECT_EQ(ChartBackground(), kBlue);
    ASSERT_EQ(Steps().size(), 1u);
    EXPECT_EQ(Steps().front(), QStringLiteral("Apply Template"));
    DoubleClickRow(0);
    EXPECT_EQ(ChartBackground(), before) << "the layout kept by the view comes back";
    EXPECT_EQ(Steps().size(), 2u);
}

TEST_F(ViewsPanelProgram, AViewDroppedOntoTheChartIsAppliedAndOnlyTheListsOwnDragCounts)
{
    const std::uint32_t before = ChartBackground();
    AddBlueView(QStringLiteral("Blue"));
    const int row = list->FindRowByName(QStringLiteral("Blue"));
    ASSERT_GT(row, 0);
    list->SelectItem(row);
    QMimeData data;
    data.setData(CXOleDragListCtrl::getClipboardFormat(), QByteArray("x"));
    QWidget *area = view->viewport();
    ASSERT_NE(area, nullptr);
    const QPoint middle = area->rect().center();
    // The list's format with no drag of this list running: refused.
    {
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(area, &enter);
        QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, {});
        drop.setAccepted(false);
        QCoreApplication::sendEvent(area, &drop);
        EXPECT_FALSE(drop.isAccepted());
        EXPECT_EQ(ChartBackground(), before);
    }
    // The list's own drag (the record it keeps while its drag runs).
    CXOleDragListCtrl::CDragInfo info(*list, row, QPoint(4, 4));
    data.setData(CXOleDragListCtrl::getClipboardFormat(), info.Serialize());
    list->SetDragInfo(&info);
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area, &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, {});
    drop.setAccepted(false);
    QCoreApplication::sendEvent(area, &drop);
    list->SetDragInfo(nullptr);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(ChartBackground(), kBlue);
    EXPECT_EQ(Steps().size(), 1u);
    // "Original Layout" dragged onto the chart brings back the chart's own layout.
    list->ClearSelection();
    list->SelectItem(0);
    EXPECT_TRUE(list->canBeginDrag(0));
    CXOleDragListCtrl::CDragInfo first(*list, 0, QPoint(4, 4));
    data.setData(CXOleDragListCtrl::getClipboardFormat(), first.Serialize());
    list->SetDragInfo(&first);
    // The layout is written out to a folder of the program's own that its user alone can
    // read, never under a fixed name in the shared temporary folder, and is gone once applied.
    QString written;
    ASSERT_TRUE(panel->GetViewFile(&data, written));
    const QFileInfo writtenFile(written);
    EXPECT_TRUE(writtenFile.isFile());
    EXPECT_NE(writtenFile.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(writtenFile.absolutePath()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFileDevice::Permissions{});
    QDragEnterEvent enterBack(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area, &enterBack);
    QDragMoveEvent moveBack(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(area, &moveBack);
    QDropEvent back(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, {});
    back.setAccepted(false);
    QCoreApplication::sendEvent(area, &back);
    list->SetDragInfo(nullptr);
    EXPECT_TRUE(back.isAccepted());
    EXPECT_EQ(ChartBackground(), before);
    EXPECT_EQ(Steps().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(written)) << "the written-out layout was left behind";
}

struct SRenameCase
{
    const char *typed;
    const char *message; ///< the message shown; none when the rename is taken
    const char *listed;  ///< the file title the view has afterwards
};

TEST_F(ViewsPanelProgram, RenamingAViewRenamesItsFileOrSaysWhyNot)
{
    AddBlueView(QStringLiteral("Sales"));
    AddBlueView(QStringLiteral("Budget"));
    const SRenameCase cases[] = {
        {"../Outside", "Invalid file name.", "Sales"},
        {"a/b", "Invalid file name.", "Sales"},
        {"budget", "A View with that name already exists!", "Sales"},
        {"SALES", nullptr, "Sales"}, // only the case: nothing happens
        {"Forecast", nullptr, "Forecast"},
    };
    QString current = QStringLiteral("Sales");
    for (const SRenameCase &each : cases) {
        SCOPED_TRACE(each.typed);
        const std::size_t shown = prompter.Prompts().size();
        const int row = list->FindRowByName(current);
        ASSERT_GT(row, 0);
        ASSERT_NE(list->EditLabel(row), nullptr);
        TypeIntoLabel(QString::fromUtf8(each.typed));
        Settle();
        const auto prompts = prompter.Prompts();
        if (each.message) {
            ASSERT_EQ(prompts.size(), shown + 1);
            EXPECT_EQ(prompts.back().text, QString::fromUtf8(each.message));
        } else {
            EXPECT_EQ(prompts.size(), shown);
        }
        checkedPrompts = prompts.size();
        current = QString::fromUtf8(each.listed);
        EXPECT_TRUE(QFileInfo(CViewsFolder::PathOf(Folder(), current)).isFile());
        EXPECT_GT(list->FindRowByName(current), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(CViewsFolder::PathOf(Folder(), QStringLiteral("Sales"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(Folder()).filePath(QStringLiteral("../Outside.ztxt"))));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 2);
}

TEST_F(ViewsPanelProgram, CopyMakesNumberedCopiesAndDeleteAsksFirst)
{
    AddBlueView(QStringLiteral("Sales"));
    for (const char *expected : {"Copy of Sales", "Copy (2) of Sales", "Copy (3) of Sales"}) {
        list->ClearSelection();
        list->SelectItem(list->FindRowByName(QStringLiteral("Sales")));
        ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdCopyView));
        EXPECT_TRUE(QFileInfo(CViewsFolder::PathOf(Folder(), QString::fromUtf8(expected))).isFile())
            << expected;
    }
    EXPECT_EQ(list->GetItemCount(), 5);
    // Delete: No keeps the file, Yes removes it and its row.
    const QString sales = CViewsFolder::PathOf(Folder(), QStringLiteral("Sales"));
    prompter.Script({zt::platform::IDNO, zt::platform::IDYES});
    for (int answer = 0; answer < 2; ++answer) {
        list->ClearSelection();
        list->SelectItem(list->FindRowByName(QStringLiteral("Sales")));
        ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdDeleteView));
        EXPECT_EQ(QFileInfo::exists(sales), answer == 0);
    }
    const auto prompts = prompter.Prompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, QStringLiteral("Are you sure you want to delete the selected view?"));
    checkedPrompts = prompts.size();
    EXPECT_EQ(list->FindRowByName(QStringLiteral("Sales")), -1);
    EXPECT_EQ(list->GetItemCount(), 4);
}

TEST_F(ViewsPanelProgram, TheToolbarFollowsTheSelectedRowAndEditOpensTheViewAsAChart)
{
    const QString path = AddBlueView(QStringLiteral("Sales"));
    const QString locked = AddBlueView(QStringLiteral("Locked"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    struct SState
    {
        const char *row;
        bool edit, remove, copy;
    };
    const SState states[] = {
        {"Original Layout", false, false, false},
        {"Sales", true, true, true},
        {"Locked", false, false, true}, // a read-only view is copied, never changed
    };
    for (const SState &state : states) {
        SCOPED_TRACE(state.row);
        const QString name = QString::fromUtf8(state.row);
        const int row = name == QLatin1String("Original Layout") ? 0 : list->FindRowByName(name);
        ASSERT_GE(row, 0);
        list->ClearSelection();
        list->SelectItem(row);
        EXPECT_EQ(panel->IsCommandEnabled(CViewsPanel::cmdEditView), state.edit);
        EXPECT_EQ(panel->IsCommandEnabled(CViewsPanel::cmdDeleteView), state.remove);
        EXPECT_EQ(panel->IsCommandEnabled(CViewsPanel::cmdCopyView), state.copy);
        EXPECT_FALSE(panel->IsCommandEnabled(CViewsPanel::cmdManageViews));
        EXPECT_TRUE(panel->IsCommandEnabled(CViewsPanel::cmdAddNewView));
    }
    // The label of a read-only view is not edited.
    EXPECT_EQ(list->EditLabel(list->FindRowByName(QStringLiteral("Locked"))), nullptr);
    // A copy of the read-only view may be changed.
    list->ClearSelection();
    list->SelectItem(list->FindRowByName(QStringLiteral("Locked")));
    ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdCopyView));
    EXPECT_TRUE(QFileInfo(CViewsFolder::PathOf(Folder(), QStringLiteral("Copy of Locked")))
                    .permissions() &
                QFileDevice::WriteOwner);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Edit Selected View opens the view's file as a chart of its own.
    const std::size_t open = app->GetDocuments().size();
    list->ClearSelection();
    list->SelectItem(list->FindRowByName(QStringLiteral("Sales")));
    ASSERT_TRUE(panel->RunCommand(CViewsPanel::cmdEditView));
    Settle();
    EXPECT_EQ(app->GetDocuments().size(), open + 1);
    (void)path;
}

TEST_F(ViewsPanelProgram, F2RenamesTheSelectedViewAndDeleteDeletesItAfterAYes)
{
    AddBlueView(QStringLiteral("Sales"));
    list->ClearSelection();
    list->SelectItem(list->FindRowByName(QStringLiteral("Sales")));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    Settle();
    TypeIntoLabel(QStringLiteral("Budget"));
    Settle();
    const QString budget = CViewsFolder::PathOf(Folder(), QStringLiteral("Budget"));
    EXPECT_TRUE(QFileInfo(budget).isFile());
    prompter.Script({zt::platform::IDYES});
    list->ClearSelection();
    list->SelectItem(list->FindRowByName(QStringLiteral("Budget")));
    ASSERT_TRUE(panel->IsCommandEnabled(CViewsPanel::cmdDeleteView));
    ASSERT_FALSE(list->IsEditing());
    QTest::keyClick(list, Qt::Key_Delete);
    Settle();
    EXPECT_FALSE(QFileInfo::exists(budget));
    checkedPrompts = prompter.Prompts().size();
    EXPECT_EQ(checkedPrompts, 1u);
}

TEST_F(ViewsPanelProgram, AButtonsPromptShowsInTheStatusLineWhileTheMouseIsOverIt)
{
    QLabel *status = panel->StatusLabel();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Double-click a View to apply it to Chart"));
    QToolButton *add = nullptr;
    for (int at = 0; at < panel->ToolBar()->GetButtonsCount(); ++at)
        if (panel->ToolBar()->GetButtonCommand(at) == CViewsPanel::cmdAddNewView)
            add = panel->ToolBar()->GetButton(at);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), QStringLiteral("Add New View"));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(add, &enter);
    EXPECT_EQ(status->text(), QStringLiteral("Create a custom view for your organization"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(add, &leave);
    EXPECT_EQ(status->text(), QStringLiteral("Double-click a View to apply it to Chart"));
}

TEST(ViewsFolderNames, NewViewAndCopyNamesSkipTheTakenOnes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ViewsTemplateFileList listed;
    EXPECT_EQ(CViewsFolder::NewViewName(listed, folder.path()), QStringLiteral("New View"));
    listed.push_back(std::make_unique<ViewsTemplateFile>(QString(), QStringLiteral("new view"), 300));
    listed.push_back(std::make_unique<ViewsTemplateFile>(QString(), QStringLiteral("New View (1)"), 301));
    EXPECT_EQ(CViewsFolder::NewViewName(listed, folder.path()), QStringLiteral("New View (2)"));
    // A title with a percent sign is taken literally.
    const QString odd = QDir(folder.path()).filePath(QStringLiteral("50% %1.ztxt"));
    EXPECT_EQ(QFileInfo(CViewsFolder::MakeCopyName(odd)).fileName(),
              QStringLiteral("Copy of 50% %1.ztxt"));
    // Sorting: order first, then the name without regard to case.
    const ViewsTemplateFile alpha(QString(), QStringLiteral("alpha"), 300);
    const ViewsTemplateFile beta(QString(), QStringLiteral("Beta"), 300);
    const ViewsTemplateFile made(QString(), QStringLiteral("Zed"), ViewsTemplateFile::kNewViewOrder);
    EXPECT_LT(ViewsTemplateFile::Compare(&alpha, &beta), 0);
    EXPECT_LT(ViewsTemplateFile::Compare(&made, &alpha), 0);
    EXPECT_LT(ViewsTemplateFile::Compare(nullptr, &made), 0) << "Original Layout first";
}

} // namespace kvx::test::ViewsPanelTest
