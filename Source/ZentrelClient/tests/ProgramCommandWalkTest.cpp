// The program's own main window with its ribbon and a chart open: every command the shipped
// ribbon (its tabs, the application menu, the quick access bar, the right-hand buttons), the
// Insert toolbar, the editing tools' context menus, the chart tabs' menus and the keys name
// has a handler at some level of the window's command route, or is listed as disabled until
// its feature is built (and then no level handles it and it shows disabled). The list is
// printed, each command with where it is named and where it is handled.

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Tabs/ScrollTab.h"
#include "Panovex/Tabs/ZTExtTabOneNoteWnd.h"
#include "ProgramFrameTestSupport.h"
#include "SelectToolTestSupport.h"
#include "Sharvel/App/ActiveViewProvider.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Ribbon/RibbonBar.h"
#include "Sharvel/Ribbon/RibbonHolder.h"
#include "Sharvel/Ribbon/RibbonNode.h"
#include "UndoStepsSupport.h"
#include "ZentrelClient/App/CommandsNotBuilt.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/Controllers/ControllerType.h"
#include "ZentrelClient/Controllers/ZTViewport.h"
#include "ZentrelClient/Frame/MainFrame.h"
#include "ZentrelClient/Frame/Ribbon/MainFrameBars.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kvx::test::ProgramCommandWalkTest {
namespace {

using nmZTUI::Commands::CCommandManager;
using nmZTUI::Commands::CCommandRoute;
using nmZTUI::Ribbons::CRibbonNode;
using EKind = CRibbonNode::EKind;

/// Where each command is named: command id, the places.
using CPlaces = std::map<std::uint32_t, std::set<std::string>>;

void walkNodes(const CRibbonNode &node, const std::function<void(const CRibbonNode &)> &visit)
{
    visit(node);
    for (int i = 0; i < node.GetNodeCount(); ++i)
        walkNodes(*node.ElementAt(i), visit);
}

/// The commands of a ribbon subtree: its buttons, menu items, galleries and launchers (groups,
/// rows and labels carry ids of their own that are no commands; a separator has none).
void addRibbonCommands(const CRibbonNode &subtree, const char *place, CPlaces &places)
{
    walkNodes(subtree, [&](const CRibbonNode &node) {
        switch (node.Kind()) {
        case EKind::Button:
        case EKind::MenuNode:
        case EKind::Gallery:
        case EKind::DialogLauncher:
            if (const unsigned id = node.GetCmdID(false))
                places[id].insert(place);
            break;
        default:
            break;
        }
    });
}

void addMenuItems(const std::vector<SContextMenuItem> &items, const std::string &place,
                  CPlaces &places)
{
    for (const SContextMenuItem &item : items) {
        if (item.command != 0)
            places[item.command].insert(place);
        addMenuItems(item.popup, place, places);
    }
}

void addBarActions(QToolBar *bar, const char *place, CPlaces &places)
{
    ASSERT_NE(bar, nullptr) << place;
    for (QAction *action : bar->actions())
        if (const unsigned id = CCommandManager::CommandId(action))
            places[id].insert(place);
}

class ProgramCommandWalk : public CProgramFrameFixture
{
protected:
    /// The first editing tool with a context menu of its own whose controller, the tool chosen
    /// in the active view, makes a level of the route handle `id`; -1 for none. The view is
    /// given the select tool back.
    int ToolHandling(std::uint32_t id)
    {
        auto *view = dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(main));
        if (!view)
            return -1;
        int found = -1;
        for (const int type : {CT_PERSONS, CT_FIELDS, CT_PICTURE_FIELD, CT_FREE_FORM,
                               CT_LEGEND_ITEM, CT_MRB_CHILD_BOX, CT_COMMENT}) {
            view->Viewport().SetTool(type, true, false);
            if (view->Viewport().CurrentTool() == type &&
                main->CommandRoute().HandlingStep(id) != CCommandRoute::stNone) {
                found = type;
                break;
            }
        }
        view->Viewport().SetTool(CT_SELECT, true, false);
        return found;
    }

    /// Every command the ribbon, the bars, the menus and the keys name, with where.
    void NamedCommands(CPlaces &places)
    {
        auto *mainFrame = dynamic_cast<CMainFrame *>(main);
        ASSERT_NE(mainFrame, nullptr);
        auto *holder = dynamic_cast<nmZTUI::Ribbons::CRibbonHolder *>(main->RibbonHolder());
        ASSERT_NE(holder, nullptr) << "the program's window has its ribbon";
        nmZTUI::Ribbons::CRibbonBar *bar = holder->Bar();
        ASSERT_NE(bar, nullptr);

        // The ribbon as shipped: its tab pages and the application menu, from the ribbon's tree.
        bool tabs = false;
        bool applicationMenu = false;
        for (int i = 0; i < holder->Root().GetNodeCount(); ++i) {
            const CRibbonNode &part = *holder->Root().ElementAt(i);
            if (part.Kind() == EKind::TabPageCollection) {
                addRibbonCommands(part, "ribbon", places);
                tabs = true;
            } else if (part.Kind() == EKind::File) {
                addRibbonCommands(part, "application menu", places);
                applicationMenu = true;
            }
        }
        EXPECT_TRUE(tabs) << "the ribbon's tab pages";
        EXPECT_TRUE(applicationMenu) << "the application menu";
        addBarActions(bar->QuickAccessBar(), "quick access", places);
        addBarActions(bar->RightButtonsBar(), "right-hand buttons", places);

        // The Insert toolbar.
        nmZTUI::ToolBar::CZTExtToolBar *insert = mainFrame->Bars().InsertToolbar();
        ASSERT_NE(insert, nullptr);
        for (const unsigned id : insert->ButtonIds())
            if (id != 0)
                places[id].insert("Insert toolbar");

        // The editing tools' context menus, from their tables.
        ASSERT_FALSE(allContextMenuTables().empty());
        for (const SContextMenuTable &table : allContextMenuTables())
            addMenuItems(table.items, "context menu " + std::to_string(table.id), places);

        // The menus of every chart tab, the insert tab and the window's keys: the window's
        // actions once the user has opened each tab's menu and chosen the insert tab.
        CZTChildTabWnd *chartTabs = frame->TabWnd();
        QTabBar *tabRow = chartTabs->GetTabRow()->GetTabBar();
        for (int page = 0; page < chartTabs->GetPageCount(); ++page) {
            if (chartTabs->IsInsertPage(page)) {
                chartTabs->ActivateTab(page);
                QCoreApplication::processEvents();
                continue;
            }
            std::unique_ptr<CZTContextMenuPopup> menu(
                chartTabs->MakeTabContextMenu(tabRow->tabRect(page).center()));
            ASSERT_NE(menu, nullptr);
            for (QAction *action : menu->actions())
                if (const std::uint32_t id = CZTContextMenuPopup::commandOf(action)) {
                    EXPECT_EQ(action, main->Commands().FindAction(id))
                        << "a menu item is the window's action";
                    places[id].insert("chart tab menu");
                }
        }
        for (QAction *action : main->findChildren<QAction *>())
            if (const unsigned id = CCommandManager::CommandId(action);
                id != 0 && main->Commands().FindAction(id) == action && !places.count(id))
                places[id].insert(action->shortcut().isEmpty() ? "window" : "key");
        EXPECT_TRUE(places.count(nmCommand::kInsertNewChart)) << "the insert tab's command";
    }
};

TEST_F(ProgramCommandWalk, EveryCommandTheRibbonBarsMenusAndKeysNameHasAHandlerOrIsListedNotBuilt)
{
    CPlaces places;
    NamedCommands(places);
    ASSERT_FALSE(HasFatalFailure());
    const auto notBuilt = [](std::uint32_t id) -> const SCommandNotBuilt * {
        for (const SCommandNotBuilt &command : commandsNotBuilt())
            if (command.id == id)
                return &command;
        return nullptr;
    };
    const CCommandRoute &route = main->CommandRoute();
    std::size_t handled = 0;
    std::printf("The commands the ribbon, the bars, the menus and the keys name:\n");
    for (const auto &[id, where] : places) {
        std::string named;
        for (const std::string &place : where)
            named += (named.empty() ? "" : ", ") + place;
        const nmCommand::SCommand *row = nmCommand::findCommand(id);
        EXPECT_NE(row, nullptr) << id << " (" << named << ") is not in the command table";
        const char *name = row ? row->name : "?";
        const CCommandRoute::EStep step = route.HandlingStep(id);
        if (const SCommandNotBuilt *missing = notBuilt(id)) {
            EXPECT_EQ(step, CCommandRoute::stNone) << name << " is built: take it off the list";
            EXPECT_FALSE(route.State(id).m_bEnabled) << name;
            std::printf("  %5u %-22s disabled until built: %s [%s]\n", id, name, missing->feature,
                        named.c_str());
        } else if (step != CCommandRoute::stNone) {
            ++handled;
            std::printf("  %5u %-22s handled at the %s [%s]\n", id, name,
                        CCommandRoute::StepName(step), named.c_str());
        } else if (const int tool = ToolHandling(id); tool >= 0) {
            ++handled;
            std::printf("  %5u %-22s handled at the controller of tool %d [%s]\n", id, name, tool,
                        named.c_str());
        } else {
            ADD_FAILURE() << id << " " << name << " (" << named
                          << ") has no handler and is not listed";
        }
    }
    std::printf("%zu commands named, %zu handled; disabled until their feature is built:\n",
                places.size(), handled);
    for (const SCommandNotBuilt &command : commandsNotBuilt()) {
        const nmCommand::SCommand *row = nmCommand::findCommand(command.id);
        ASSERT_NE(row, nullptr) << command.id;
        EXPECT_TRUE(places.count(command.id))
            << row->name << " is named nowhere the user meets it: take it off the list";
        std::printf("  %5u %-22s %s\n", command.id, row->name, command.feature);
    }
    std::fflush(stdout);
}

/// Whether the command's feature leaves the chart: it opens, closes or makes a document, ends
/// the program, prints or publishes, goes out to another program, the help or a link, or walks
/// the undo history itself. The walk of the steps leaves those out.
bool leavesTheChart(const char *name)
{
    static const QRegularExpression outward(QStringLiteral(
        "Exit|Close|Open|New|Print|Publish|Help|Mail|Send|Import|Export|Save|Window|About|Link|"
        "Web|Url|Launch|Office|Excel|Word|PowerPoint|Pdf|Html|Wizard|Scheduler|Recent|File|"
        "Merge|Compare|Nimbrel|PlugIn|Options|Customize|Undo|Redo|Switch|Tab|Preview|Report|"
        "Consolidation|Push|Photo|Minimize|FullScreen|Options|"
        // The buttons whose own command only drops their menu.
        "^(ShowFeatures|SelectMenu|AnchorMenu|AddCoWorker|CalculationOptions)$"));
    return outward.match(QLatin1String(name)).hasMatch();
}

TEST_F(ProgramCommandWalk, EveryCommandThatLeavesAStepNamesItAndMarksTheDocument)
{
    CPlaces places;
    NamedCommands(places);
    ASSERT_FALSE(HasFatalFailure());
    // Every dialog a command opens is cancelled, as a user who changes their mind does.
    prompter.OnModal([](QDialog &dialog) { dialog.reject(); });
    XProject *project = document->GetProject();
    ASSERT_NE(project, nullptr);
    const CCommandRoute &route = main->CommandRoute();
    const std::size_t documents = app->GetDocuments().size();
    // The box the user has selected: the top box (a click on it, through its command), or
    // the first box below it (the Down key after that).
    const auto select = [&](bool below) {
        main->MdiArea()->setActiveSubWindow(frame);
        ShowPage(0);
        auto *view = dynamic_cast<CZentrelView *>(CActiveViewProvider::ActiveView(main));
        ASSERT_NE(view, nullptr);
        view->Viewport().SetTool(CT_SELECT, true, false);
        ASSERT_TRUE(main->SendCommand(nmCommand::kSelectTopBox)) << "a box selected";
        if (below)
            selectKey(*view, Qt::Key_Down);
        QCoreApplication::processEvents();
        // Saved when a command before left it modified, so that it is unmodified now.
        if (document->IsModified()) {
            ASSERT_TRUE(document->OnSaveDocument(path.toStdWString().c_str()));
        }
        ASSERT_FALSE(document->IsModified());
    };
    std::size_t run = 0;
    std::set<std::uint32_t> stepping;
    for (const bool below : {false, true}) {
        std::printf("The steps the program's commands leave on a designed chart, %s selected:\n",
                    below ? "a box below the top box" : "the top box");
        for (const auto &[id, where] : places) {
            const nmCommand::SCommand *row = nmCommand::findCommand(id);
            if (!row || leavesTheChart(row->name) ||
                route.HandlingStep(id) == CCommandRoute::stNone)
                continue;
            select(below);
            ASSERT_FALSE(HasFatalFailure());
            if (!route.State(id).m_bEnabled)
                continue;
            SCOPED_TRACE(row->name);
            const std::vector<QString> before = undoNames(project);
            main->SendCommand(id);
            QCoreApplication::processEvents();
            ++run;
            ASSERT_EQ(app->GetDocuments().size(), documents)
                << row->name << " made or closed a document";
            const std::vector<QString> after = undoNames(project);
            if (after.size() <= before.size()) {
                std::printf("  %5u %-24s no step%s\n", id, row->name,
                            document->IsModified() ? ", the document marked" : "");
                continue;
            }
            stepping.insert(id);
            EXPECT_EQ(after.size(), before.size() + 1) << row->name << " is one step";
            EXPECT_FALSE(after.front().isEmpty()) << row->name << " leaves a step without a name";
            EXPECT_TRUE(document->IsModified()) << row->name << " leaves the document unmarked";
            std::printf("  %5u %-24s \"%s\"\n", id, row->name, after.front().toUtf8().constData());
            // Back to the chart as it was for the next command.
            main->SendCommand(nmCommand::kEditUndo);
            QCoreApplication::processEvents();
        }
    }
    std::printf("%zu commands carried out, %zu of them left a step\n", run, stepping.size());
    std::fflush(stdout);
    EXPECT_GE(stepping.size(), 15u) << "the walk reached the chart's editing commands";
    // The messages the commands gave (each answered with its default) were seen here.
    for (std::size_t i = checkedPrompts; i < prompter.Prompts().size(); ++i)
        std::printf("  a message: %s\n", prompter.Prompts()[i].text.toUtf8().constData());
    checkedPrompts = prompter.Prompts().size();
}
} // namespace
} // namespace kvx::test::ProgramCommandWalkTest
