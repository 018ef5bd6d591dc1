// The Templates panel in the program's own main window, over a designed organisation: the
// design templates of the user's templates folder (a folder of the test's own) are listed on
// the "Design" page with their names; the one selected applies to the entire chart, the
// active sub-chart or the selected boxes as one step "Apply template" that one Undo takes
// back; the commands are greyed while nothing can be applied; the lists' menu offers the
// page's apply entries, Delete and Identify Fields; Delete (the panel's command, the key, the
// menu's item) asks first and removes the file only on Yes; a template saved into the folder
// while the program runs is listed after the folder watch's reload; nothing is dropped onto a
// template list; the settings of view templates open on the stored options and keep what OK
// gives.

#include "ChartOpsTestSupport.h"
#include "ChartTemplateTestSupport.h"
#include "EditingToolsSupport.h"
#include "ModelTestSupport.h"
#include "ProgramFrameTestSupport.h"
#include "ScopedDocuments.h"
#include "TemplateFolder.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/Chart/ChartTree.h"
#include "Corvalin/Styles/PropT.h"
#include "Panovex/FileDialogs/ZTFileDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Platform/Prompter/Prompter.h"
#include "Platform/Registry/AppProfile.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/MainFrameHost.h"
#include "ZentrelClient/Frame/Templates/TemplPalette.h"
#include "ZentrelClient/Frame/Templates/TemplPaletteHost.h"
#include "ZentrelClient/Frame/Templates/TemplateSettingsDlg.h"
#include "ZentrelClient/Frame/Templates/TmplListCtrl.h"
#include "ZentrelClient/Frame/Templates/TmplShortcutBar.h"
#include "ZentrelClient/Texts/TemplatePaletteTexts.h"
#include "ZentrelClient/View/TemplateApplyMode.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QDragEnterEvent>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kvx::test::TemplPaletteTest {

using namespace nmCommand;

constexpr std::uint32_t kColour = 0x3366CC;

std::uint32_t colourOf(CPosition &box)
{
    XPropAuto<CBoxStyleProp> look(CBoxStyle::mBackground);
    return box.GetProp(&look, false) ? look.m_background.m_color : 0;
}

class TemplPalette : public CProgramFrameFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(documents.IsValid());
        ASSERT_TRUE(GetMyTemplatesFolder(templates, true));
        ASSERT_TRUE(templates.startsWith(documents.Path())) << templates.toStdString();
        blue = QDir(templates).filePath(QStringLiteral("Blue.ztxt"));
        {
            CModelTestApp writer;
            ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&writer, blue, kColour));
        }
        CProgramFrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto *frame = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->SendCommand(kPanelTemplates));
        QCoreApplication::processEvents();
        panel = dynamic_cast<CTemplPalette *>(frame->GetPanel(CTemplPalette::kPaletteId));
        ASSERT_NE(panel, nullptr) << "the panel is the templates panel, not a placeholder";
        ASSERT_TRUE(panel->IsWatching());
        Reload();
        view = dynamic_cast<CZentrelView *>(ShowPage(0));
        ASSERT_NE(view, nullptr);
    }
    /// The pages loaded anew, as a change in the folder does.
    void Reload()
    {
        // A change the watch saw before (the folders made at the start) reloads first.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !panel->IsReloadPending() && !panel->Bar()->IsLoading(); }, 20000));
        panel->Bar()->StartLoading();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !panel->IsReloadPending() && !panel->Bar()->IsLoading(); }, 20000));
    }
    CTmplListCtrl &Designs() const { return *panel->Bar()->List(0); }
    /// Selects the template named `name` on the Design page; false when it is not listed.
    bool SelectTemplate(const QString &name)
    {
        panel->Bar()->ExpandPage(0);
        CTmplListCtrl &list = Designs();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.TipText(row) == name) {
                list.ClearSelection();
                list.SelectItem(row);
                panel->UpdateCommandStates();
                return true;
            }
        return false;
    }
    long UndoCount()
    {
        XPtr<XIterator> steps;
        long count = 0;
        if (Project().GetUndoSteps(&steps) && steps)
            for (XPtr<XObj> each; steps->Next(each);)
                ++count;
        return count;
    }
    CProject &Project() { return *dynamic_cast<CProject *>(document->GetXProject()->AsDataUnknown()); }
    std::vector<CPosition *> Boxes()
    {
        std::vector<CPosition *> boxes;
        auto *chart = dynamic_cast<CChart *>(view->GetXChart());
        CChartTree::ForEachBox(
            chart->MainRootBox(),
            [&](CPosition &box) {
                if (box.IsRecordBox())
                    boxes.push_back(&box);
            },
            false, false);
        return boxes;
    }
    /// A click on the box of `position` with `held` keys, as the user selects it.
    void ClickBox(CPosition *position, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        const QPoint at = boxCentre(*view, position);
        QWidget *port = view->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(port->mapToGlobal(at)),
                          Qt::LeftButton, Qt::LeftButton, held);
        QApplication::sendEvent(port, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                            QPointF(port->mapToGlobal(at)), Qt::LeftButton, Qt::NoButton, held);
        QApplication::sendEvent(port, &release);
        QCoreApplication::processEvents();
        panel->UpdateCommandStates();
    }

    /// A click on empty paper, which leaves no box selected.
    void ClickPaper()
    {
        const QPoint at(view->viewport()->width() / 3, view->viewport()->height() - 60);
        sendMouse(*view, QEvent::MouseButtonPress, at);
        sendMouse(*view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        panel->UpdateCommandStates();
    }

    /// The panel's commands of the items of page `page`'s menu, in their order (0 for a
    /// separator, ~0 for an item of no panel command).
    std::vector<std::uint32_t> MenuCommands(int page)
    {
        const std::uint32_t known[] = {
            kTemplateApplyToSubChart,          kTemplateApplyToChart,
            kTemplateApplyToBoxes,             kTemplateApplyToSelectedSubCharts,
            kTemplateApplyToSelection,         kTemplateDelete,
            kTemplateBrowse,                   kTemplateIdentifyFields,
            kTemplateSettings};
        panel->Bar()->ExpandPage(page);
        std::unique_ptr<QMenu> menu(panel->Bar()->ShowContextMenu(QPoint(), false));
        std::vector<std::uint32_t> ids;
        CWindowCommands *commands = CWindowCommands::Of(panel);
        if (!menu || !commands)
            return ids;
        for (QAction *action : menu->actions()) {
            std::uint32_t id = action->isSeparator() ? 0 : ~0u;
            for (const std::uint32_t each : known)
                if (commands->FindAction(each) == action)
                    id = each;
            ids.push_back(id);
        }
        return ids;
    }

    CScopedDocuments documents{QStringLiteral("templates-panel")};
    QString templates;
    QString blue;
    CTemplPalette *panel = nullptr;
    CZentrelView *view = nullptr;
};

TEST_F(TemplPalette, TheDesignPageListsTheTemplateAndApplyToEntireChartIsOneStepThatUndoTakesBack)
{
    ASSERT_EQ(Designs().GetItemCount(), 1);
    EXPECT_EQ(Designs().TipText(0), QStringLiteral("Blue"));
    EXPECT_EQ(Designs().PathOf(0), QFileInfo(blue).absoluteFilePath());
    EXPECT_FALSE(panel->IsCommandEnabled(kTemplateApplyToChart)) << "nothing selected yet";
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    EXPECT_TRUE(panel->IsCommandEnabled(kTemplateApplyToChart));
    const std::uint32_t before = ChartTemplates::boxBackgroundOf(view->GetXChart());
    ASSERT_NE(before, kColour);
    ASSERT_TRUE(panel->RunCommand(kTemplateApplyToChart));
    QCoreApplication::processEvents();
    EXPECT_EQ(ChartTemplates::boxBackgroundOf(view->GetXChart()), kColour);
    EXPECT_EQ(NewestUndoText(Project()),
              templatePaletteString(nmTemplatePaletteText::kApplyStep));
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box), kColour) << "box " << box->GetID();
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_EQ(ChartTemplates::boxBackgroundOf(view->GetXChart()), before);
    for (CPosition *box : Boxes())
        EXPECT_NE(colourOf(*box), kColour) << "box " << box->GetID();
}

TEST_F(TemplPalette, ApplyToSelectionColoursTheClickedBoxAloneAndTheSubChartEveryBox)
{
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    ClickPaper();
    ASSERT_FALSE(panel->Host().IsBoxSelected());
    EXPECT_FALSE(panel->IsCommandEnabled(kTemplateApplyToBoxes)) << "no box selected";
    std::vector<CPosition *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 6u);
    CPosition *clicked = visibleBox(*view, {boxes.begin() + 2, boxes.end()});
    ASSERT_NE(clicked, nullptr);
    ClickBox(clicked);
    ASSERT_TRUE(panel->IsCommandEnabled(kTemplateApplyToBoxes));
    ASSERT_TRUE(panel->RunCommand(kTemplateApplyToBoxes));
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box) == kColour, box == clicked) << "box " << box->GetID();
    EXPECT_EQ(NewestUndoText(Project()),
              templatePaletteString(nmTemplatePaletteText::kApplyStep));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_NE(colourOf(*clicked), kColour);

    // The sub-chart shown: every box of it, the chart's own designs kept.
    const std::uint32_t designs = ChartTemplates::boxBackgroundOf(view->GetXChart());
    ASSERT_TRUE(panel->RunCommand(kTemplateApplyToSubChart));
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box), kColour) << "box " << box->GetID();
    EXPECT_EQ(ChartTemplates::boxBackgroundOf(view->GetXChart()), designs);
}

TEST_F(TemplPalette, TheApplicationAppliesATemplateFileToTheActiveWindowsSelectedBoxes)
{
    // What the ribbon's box-template gallery and the panel ask of the application.
    std::vector<CPosition *> boxes = Boxes();
    CPosition *clicked = visibleBox(*view, {boxes.begin() + 1, boxes.end()});
    ASSERT_NE(clicked, nullptr);
    ClickBox(clicked);
    IMainFrameHost &host = *app;
    ASSERT_TRUE(host.ApplyTemplateFileToActiveView(blue, nmTemplateApply::kSelectedBoxes));
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box) == kColour, box == clicked) << "box " << box->GetID();
    // A file that is no template, and a mode of no part, change nothing.
    const long steps = UndoCount();
    EXPECT_FALSE(host.ApplyTemplateFileToActiveView(path, nmTemplateApply::kEntireChart));
    EXPECT_FALSE(host.ApplyTemplateFileToActiveView(blue, 3));
    EXPECT_EQ(UndoCount(), steps);
}

TEST_F(TemplPalette, ADoubleClickAppliesByThePageAndTheExpandedPageIsKept)
{
    struct SRow
    {
        int page;
        bool boxSelected;
        int mode;
    };
    // A design template goes to the whole chart; a box or branch template to the selected
    // boxes when a box is selected, else to the whole chart.
    const SRow rows[] = {
        {0, false, nmTemplateApply::kEntireChart},  {0, true, nmTemplateApply::kEntireChart},
        {1, false, nmTemplateApply::kEntireChart},  {1, true, nmTemplateApply::kSelectedBoxes},
        {2, false, nmTemplateApply::kEntireChart},  {2, true, nmTemplateApply::kSelectedBoxes},
    };
    std::vector<CPosition *> boxes = Boxes();
    CPosition *box = visibleBox(*view, {boxes.begin() + 1, boxes.end()});
    ASSERT_NE(box, nullptr);
    for (const SRow &row : rows) {
        if (row.boxSelected)
            ClickBox(box);
        else
            ClickPaper();
        EXPECT_EQ(panel->Bar()->List(row.page)->DoubleClickMode(), row.mode)
            << "page " << row.page << " box selected " << row.boxSelected;
    }
    // The page expanded last opens again at the next start.
    panel->Bar()->ExpandPage(2);
    EXPECT_EQ(panel->Bar()->GetExpandedPage(), 2);
    EXPECT_EQ(zt::platform::getProfileInt(QStringLiteral("TemplStg"), QStringLiteral("ActiveList"),
                                          -1),
              2);
    panel->Bar()->ExpandPage(0);
}

TEST_F(TemplPalette, TheMainWindowHandsThePanelsCommandsToIt)
{
    auto *frame = dynamic_cast<CMainFrame *>(main);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->CommandRoute().State(kTemplateApplyToSelection).m_bEnabled)
        << "no template selected";
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    EXPECT_TRUE(frame->CommandRoute().State(kTemplateApplyToSelection).m_bEnabled);
    ClickPaper();
    // "Apply To Selection" with no box selected: the sub-chart shown.
    ASSERT_TRUE(frame->SendCommand(kTemplateApplyToSelection));
    QCoreApplication::processEvents();
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box), kColour) << "box " << box->GetID();
    EXPECT_EQ(NewestUndoText(Project()),
              templatePaletteString(nmTemplatePaletteText::kApplyStep));
}

TEST_F(TemplPalette, TheCommandsAreGreyedWhileNothingCanBeApplied)
{
    struct SRow
    {
        std::uint32_t command;
        bool withoutTemplate;
        bool withTemplate;
    };
    // A template selected, no box selected, no sub-chart ticked.
    const SRow rows[] = {
        {kTemplateApplyToChart, false, true},    {kTemplateApplyToSubChart, false, true},
        {kTemplateApplyToSelection, false, true}, {kTemplateApplyToBoxes, false, false},
        {kTemplateApplyToSelectedSubCharts, false, false},
        {kTemplateDelete, false, true},          {kTemplateBrowse, true, true},
        {kTemplateIdentifyFields, true, true},   {kTemplateSettings, true, true},
    };
    ClickPaper();
    ASSERT_FALSE(panel->Host().IsBoxSelected());
    for (const SRow &row : rows)
        EXPECT_EQ(panel->IsCommandEnabled(row.command), row.withoutTemplate) << row.command;
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    for (const SRow &row : rows)
        EXPECT_EQ(panel->IsCommandEnabled(row.command), row.withTemplate) << row.command;
    // The toolbar offers Browse... and View Template Settings alone.
    ASSERT_EQ(panel->ToolBar()->GetButtonsCount(), 2);
    EXPECT_EQ(panel->ToolBar()->GetButtonCommand(0), kTemplateBrowse);
    EXPECT_EQ(panel->ToolBar()->GetButtonCommand(1), kTemplateSettings);
    // The lists' menu: the page's apply entries (the Box page's "Apply To Selection" first;
    // no sub-chart ticked, so no "Apply To Selected Sub-chart(s)"), Delete, Identify Fields.
    const std::vector<std::uint32_t> designItems = {
        kTemplateApplyToSubChart, kTemplateApplyToChart, 0, kTemplateDelete, 0,
        kTemplateIdentifyFields};
    std::vector<std::uint32_t> boxItems = designItems;
    boxItems.insert(boxItems.begin(), kTemplateApplyToBoxes);
    EXPECT_EQ(MenuCommands(0), designItems);
    EXPECT_EQ(MenuCommands(1), boxItems);
    EXPECT_EQ(MenuCommands(2), designItems);
    panel->Bar()->ExpandPage(0);
}

TEST_F(TemplPalette, TheDeleteKeyAndTheMenusDeleteRemoveTheSelectedTemplatesFile)
{
    enum ERoad { kKey, kMenuItem };
    for (const ERoad road : {kKey, kMenuItem}) {
        SCOPED_TRACE(road == kKey ? "the Delete key" : "the menu's Delete");
        const QString red = QDir(templates).filePath(QStringLiteral("Red.ztxt"));
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), red, 0xCC3333));
        Reload();
        ASSERT_EQ(Designs().GetItemCount(), 2);
        // A box selected in the chart: the key deletes the template, not the box.
        std::vector<CPosition *> boxes = Boxes();
        CPosition *clicked = visibleBox(*view, {boxes.begin() + 1, boxes.end()});
        ASSERT_NE(clicked, nullptr);
        ClickBox(clicked);
        ASSERT_TRUE(panel->Host().IsBoxSelected());
        ASSERT_TRUE(SelectTemplate(QStringLiteral("Red")));
        prompter.Script({zt::platform::IDYES});
        if (road == kKey) {
            QTest::keyClick(&Designs(), Qt::Key_Delete);
        } else {
            std::unique_ptr<QMenu> menu(panel->Bar()->ShowContextMenu(QPoint(), false));
            ASSERT_NE(menu, nullptr);
            QAction *item = CWindowCommands::Of(panel)->FindAction(kTemplateDelete);
            ASSERT_TRUE(menu->actions().contains(item));
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(prompter.Prompts().size(), checkedPrompts + 1) << "Delete asks first";
        EXPECT_EQ(prompter.Prompts().back().text,
                  templatePaletteString(nmTemplatePaletteText::kDeleteQuestion));
        checkedPrompts = prompter.Prompts().size();
        EXPECT_FALSE(QFileInfo::exists(red));
        EXPECT_TRUE(QFileInfo::exists(blue)) << "the unselected template stays";
        ASSERT_EQ(Designs().GetItemCount(), 1);
        EXPECT_EQ(Designs().TipText(0), QStringLiteral("Blue"));
        EXPECT_EQ(Boxes().size(), boxes.size()) << "the chart keeps its boxes";
    }
}

TEST_F(TemplPalette, DeleteAsksFirstAndRemovesTheFileOnlyOnYes)
{
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    prompter.Script({zt::platform::IDNO});
    ASSERT_TRUE(panel->RunCommand(kTemplateDelete));
    EXPECT_TRUE(QFileInfo::exists(blue)) << "No keeps the file";
    EXPECT_EQ(Designs().GetItemCount(), 1);
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    prompter.Script({zt::platform::IDYES});
    ASSERT_TRUE(panel->RunCommand(kTemplateDelete));
    EXPECT_FALSE(QFileInfo::exists(blue));
    EXPECT_EQ(Designs().GetItemCount(), 0);
    ASSERT_EQ(prompter.Prompts().size(), 2u);
    EXPECT_EQ(prompter.Prompts()[0].text,
              templatePaletteString(nmTemplatePaletteText::kDeleteQuestion));
    checkedPrompts = 2;
}

TEST_F(TemplPalette, ATemplateSavedIntoTheFolderIsListedAfterTheWatchReloads)
{
    const QString green = QDir(templates).filePath(QStringLiteral("Green.ztxt"));
    ASSERT_TRUE(ChartTemplates::writeColouredTemplate(app.get(), green, 0x33AA33));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Designs().GetItemCount() == 2; }, 20000))
        << "the folder watch reloads the pages";
    EXPECT_EQ(Designs().TipText(0), QStringLiteral("Blue"));
    EXPECT_EQ(Designs().TipText(1), QStringLiteral("Green"));
    // A chart file in the folder and a template of another kind are not listed.
    QFile::copy(path, QDir(templates).filePath(QStringLiteral("Chart.ztxt")));
    Reload();
    EXPECT_EQ(Designs().GetItemCount(), 2);
    EXPECT_EQ(panel->Bar()->List(1)->GetItemCount(), 0);
}

TEST_F(TemplPalette, NothingIsDroppedOntoATemplateList)
{
    CTmplListCtrl &list = Designs();
    list.resize(200, 200);
    const int before = list.GetItemCount();
    for (const QString &format : {CXOleDragListCtrl::getClipboardFormat(),
                                  QStringLiteral("text/plain")}) {
        QMimeData data;
        data.setData(format, QByteArray("\x01\x00\x00\x00", 4));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        const QPoint at(20, 10);
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &move);
        EXPECT_FALSE(move.isAccepted() && move.dropAction() != Qt::IgnoreAction)
            << format.toStdString();
        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &drop);
        EXPECT_FALSE(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction)
            << format.toStdString();
    }
    EXPECT_EQ(list.GetItemCount(), before);
}

/// What the chart view answered to a drag of `data` let go at `at`.
struct SDropAnswer
{
    Qt::DropAction over = Qt::IgnoreAction;
    bool dropped = false;
};

SDropAnswer dropOnView(CZentrelView &view, const QMimeData &data, QPoint at)
{
    SDropAnswer answer;
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QWidget *port = view.viewport();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &move);
    answer.over = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(port, &drop);
    answer.dropped = drop.isAccepted();
    QCoreApplication::processEvents();
    return answer;
}

TEST_F(TemplPalette, ATemplateDraggedOntoABoxColoursThatBoxOrTheSelectionItBelongsTo)
{
    ASSERT_TRUE(SelectTemplate(QStringLiteral("Blue")));
    std::vector<CPosition *> boxes = Boxes();
    ASSERT_GE(boxes.size(), 6u);
    CPosition *first = visibleBox(*view, {boxes.begin() + 1, boxes.end()});
    ASSERT_NE(first, nullptr);
    CPosition *second = visibleBox(*view, {boxes.rbegin(), boxes.rend() - 1});
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // The list's drag as it runs: its record under the list format.
    CTmplListCtrl &list = Designs();
    auto dragged = [&](auto &&drop) {
        CXOleDragListCtrl::CDragInfo info(list, 0, QPoint(5, 5));
        QMimeData data;
        data.setData(CXOleDragListCtrl::getClipboardFormat(), info.Serialize());
        return drop(data);
    };

    // Onto a box not selected: that box alone, which becomes the selection.
    ClickBox(second);
    const long steps = UndoCount();
    const SDropAnswer onFirst =
        dragged([&](const QMimeData &data) { return dropOnView(*view, data, boxCentre(*view, first)); });
    EXPECT_EQ(onFirst.over, Qt::CopyAction);
    EXPECT_TRUE(onFirst.dropped);
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box) == kColour, box == first) << "box " << box->GetID();
    EXPECT_EQ(UndoCount(), steps + 1) << "one step";
    EXPECT_EQ(NewestUndoText(Project()),
              templatePaletteString(nmTemplatePaletteText::kApplyStep));
    ASSERT_TRUE(document->GetModel().Undo());
    EXPECT_NE(colourOf(*first), kColour);

    // Onto a box of a selection of two (a click, a Ctrl+click): both.
    ClickBox(first);
    ClickBox(second, Qt::ControlModifier);
    ASSERT_EQ(view->GetSelection()->GetCount(), 2);
    ASSERT_TRUE(dragged([&](const QMimeData &data) {
                    return dropOnView(*view, data, boxCentre(*view, second));
                }).dropped);
    for (CPosition *box : Boxes())
        EXPECT_EQ(colourOf(*box) == kColour, box == first || box == second)
            << "box " << box->GetID();
    ASSERT_TRUE(document->GetModel().Undo());

    // Onto empty paper: the whole chart.
    ASSERT_TRUE(dragged([&](const QMimeData &data) {
                    return dropOnView(*view, data,
                                      QPoint(view->viewport()->width() / 3,
                                             view->viewport()->height() - 60));
                }).dropped);
    EXPECT_EQ(ChartTemplates::boxBackgroundOf(view->GetXChart()), kColour);
    ASSERT_TRUE(document->GetModel().Undo());

    // The list's format without a running drag of the list is not a template: refused.
    QMimeData stale;
    {
        CXOleDragListCtrl::CDragInfo info(list, 0, QPoint(5, 5));
        stale.setData(CXOleDragListCtrl::getClipboardFormat(), info.Serialize());
    }
    const long before = UndoCount();
    EXPECT_FALSE(dropOnView(*view, stale, boxCentre(*view, first)).dropped);
    EXPECT_EQ(UndoCount(), before);
    EXPECT_NE(colourOf(*first), kColour);
}

/// The open dialog's file factory of the program, for the test's length.
class CScopedFileDialogs
{
public:
    CScopedFileDialogs() { m_former = setFileDialogFactory(&m_factory); }
    ~CScopedFileDialogs() { setFileDialogFactory(m_former); }

private:
    CZTFileDialogFactory m_factory;
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(TemplPalette, BrowseCopiesATemplateIntoThePagesFolderAndRefusesAFileOfAnotherKind)
{
    CScopedFileDialogs dialogs;
    QTemporaryDir elsewhere(templateFolderPattern(QStringLiteral("templates-elsewhere")));
    ASSERT_TRUE(elsewhere.isValid());
    const QString green = QDir(elsewhere.path()).filePath(QStringLiteral("Green.ztxt"));
    {
        CModelTestApp writer;
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&writer, green, 0x33AA33));
    }
    auto choose = [&](const QString &file) {
        prompter.OnModal([&, file](QDialog &shown) {
            auto *files = dynamic_cast<CZTFileDialog *>(&shown);
            if (!files) {
                shown.reject();
                return;
            }
            files->NavigatePath(elsewhere.path());
            files->SelectFile(file);
            QApplication::processEvents();
            files->Submit();
            QApplication::processEvents();
            if (files->isVisible())
                files->reject(); // the dialog refused the file: the test fails below
        });
    };
    panel->Bar()->ExpandPage(0);
    // A chart is no design template: said so, nothing copied.
    const QString chartCopy = QDir(elsewhere.path()).filePath(QStringLiteral("Chart.ztxt"));
    ASSERT_TRUE(QFile::copy(path, chartCopy));
    choose(chartCopy);
    ASSERT_TRUE(panel->RunCommand(kTemplateBrowse));
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text,
              templatePaletteString(nmTemplatePaletteText::kInvalidType));
    EXPECT_FALSE(QFileInfo::exists(QDir(templates).filePath(QStringLiteral("Chart.ztxt"))));
    // A design template: copied into the page's folder, listed and selected.
    choose(green);
    ASSERT_TRUE(panel->RunCommand(kTemplateBrowse));
    const QString copied = QDir(templates).filePath(QStringLiteral("Green.ztxt"));
    EXPECT_TRUE(QFileInfo::exists(copied));
    EXPECT_TRUE(QFileInfo::exists(green)) << "the chosen file stays where it was";
    const int row = Designs().FindItemByPath(copied);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Designs().GetTemplatePath(false), QFileInfo(copied).absoluteFilePath());
    EXPECT_EQ(prompter.Prompts().size(), 1u) << "no further message";
    checkedPrompts = prompter.Prompts().size();
    for (QWidget *menu : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(menu))
            menu->close();
}

TEST_F(TemplPalette, TheSettingsOpenOnTheStoredOptionsAndKeepWhatOkGives)
{
    struct SRow
    {
        bool ok;
        int stored;
    };
    // Both ticked when never written; OK with "Apply Design" cleared stores 2, Cancel nothing.
    const SRow rows[] = {{true, 2}, {false, 2}};
    int opened = -1;
    for (const SRow &row : rows) {
        prompter.OnModal([&](QDialog &shown) {
            auto *dialog = dynamic_cast<CTemplateSettingsDlg *>(&shown);
            ASSERT_NE(dialog, nullptr);
            opened = dialog->Options();
            dialog->findChild<QCheckBox *>(QString::number(CTemplateSettingsDlg::kApplyDesignId))
                ->setChecked(false);
            dialog->findChild<QCheckBox *>(QString::number(CTemplateSettingsDlg::kClearPreviousId))
                ->setChecked(true);
            dialog->findChild<QDialogButtonBox *>()
                ->button(row.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        const int before = app->GetApplyTemplateOptions();
        ASSERT_TRUE(panel->RunCommand(kTemplateSettings));
        EXPECT_EQ(opened, before);
        EXPECT_EQ(app->GetApplyTemplateOptions(), row.stored);
    }
}

} // namespace kvx::test::TemplPaletteTest
