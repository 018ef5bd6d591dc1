// The editing tools' context menus in the program's own main window with a chart open: a
// right click in the chart view shows the select tool's menu for the view's selection,
// holding only the commands that can be carried out now, with Undo and Redo always there
// (greyed when they cannot be); disabled items, sub-menus left empty and superfluous
// separators are taken out; a chosen item is the main window's ordinary command.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "TessarinEdit/View/ZTView.h"
#include "ZentrelClient/ContextMenus/ContextMenuBuilder.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"
#include "ZentrelClient/ContextMenus/ViewContextMenu.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvx::test::ContextMenusTest {

using Item = SContextMenuItem;

class ContextMenus : public CProgramFrameFixture
{
protected:
    /// The menus of the main window shown now.
    std::vector<CZTContextMenuPopup *> ShownMenus() const
    {
        std::vector<CZTContextMenuPopup *> shown;
        for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>())
            if (menu->isVisible())
                shown.push_back(menu);
        return shown;
    }
};

/// The menu's items in order: a command's id, "-" for a separator, a sub-menu as
/// "[caption: items]".
std::string layoutOf(const QMenu &menu)
{
    std::string out;
    for (const QAction *action : menu.actions()) {
        if (!out.empty())
            out += ' ';
        if (action->isSeparator())
            out += '-';
        else if (const QMenu *sub = action->menu())
            out += '[' + sub->title().toStdString() + ": " + layoutOf(*sub) + ']';
        else
            out += std::to_string(CZTContextMenuPopup::commandOf(action));
    }
    return out;
}

/// What a user may see wrongly in `menu`: a disabled item other than Undo and Redo, a
/// leading, doubled or trailing separator, an empty sub-menu.
std::vector<std::string> faultsOf(const QMenu &menu)
{
    std::vector<std::string> faults;
    const QList<QAction *> items = menu.actions();
    for (int at = 0; at < items.size(); ++at) {
        const QAction *action = items.at(at);
        if (action->isSeparator()) {
            if (at == 0 || items.at(at - 1)->isSeparator() || at + 1 == items.size())
                faults.push_back("a separator at " + std::to_string(at));
            continue;
        }
        if (const QMenu *sub = action->menu()) {
            if (sub->actions().isEmpty())
                faults.push_back("an empty sub-menu");
            const std::vector<std::string> inner = faultsOf(*sub);
            faults.insert(faults.end(), inner.begin(), inner.end());
            continue;
        }
        const std::uint32_t id = CZTContextMenuPopup::commandOf(action);
        if (!action->isEnabled() && id != nmCommand::kEditUndo && id != nmCommand::kEditRedo)
            faults.push_back("disabled " + std::to_string(id));
    }
    return faults;
}

bool holds(const QMenu &menu, std::uint32_t id)
{
    for (const QAction *action : menu.actions())
        if (CZTContextMenuPopup::commandOf(action) == id)
            return true;
    return false;
}

TEST_F(ContextMenus, ARightClickInTheChartShowsTheSelectToolsMenuForTheSelection)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    QWidget *port = view->viewport();
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    struct Case
    {
        const char *name;
        int selected;
        std::uint32_t menu;
        std::uint32_t title;
    };
    const Case cases[] = {
        {"nothing selected", 0, nmContextMenu::kSelectNothingSelected,
         nmContextMenuText::kSelectNothingTitle},
        {"a box selected", 1, nmContextMenu::kSelect, nmContextMenuText::kSelectTitle},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearSelection(false, true, false);
        if (c.selected)
            view->SetActiveElement(boxes.GetHead(), true, false, true, false);
        ASSERT_EQ(view->GetSelection()->GetCount(), c.selected);
        const QPoint at(30, 30);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
        QApplication::sendEvent(port, &request);
        QApplication::processEvents();
        const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
        ASSERT_EQ(shown.size(), 1u) << "one menu at the click";
        CZTContextMenuPopup &menu = *shown.front();
        EXPECT_EQ(menu.title(), nmContextMenuText::text(c.title)) << "menu " << c.menu;
        EXPECT_TRUE(faultsOf(menu).empty()) << layoutOf(menu);
        EXPECT_TRUE(holds(menu, nmCommand::kEditUndo));
        EXPECT_TRUE(holds(menu, nmCommand::kEditRedo));
        EXPECT_EQ(holds(menu, nmCommand::kSelectSimilarFormatting), c.selected == 1)
            << layoutOf(menu);
        // Every command item, in the menu or one of its sub-menus, is the window's action.
        std::vector<QMenu *> menus{&menu};
        for (std::size_t at = 0; at < menus.size(); ++at)
            for (QAction *action : menus[at]->actions()) {
                if (action->isSeparator())
                    continue;
                if (QMenu *sub = action->menu()) {
                    menus.push_back(sub);
                    continue;
                }
                EXPECT_EQ(action, main->Commands().FindAction(
                                      CZTContextMenuPopup::commandOf(action)))
                    << "an item is the window's action";
            }
        menu.close();
        QApplication::processEvents();
        EXPECT_TRUE(ShownMenus().empty());
    }
}

TEST_F(ContextMenus, DisabledItemsEmptySubMenusAndSuperfluousSeparatorsAreTakenOut)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    // Nothing selected and nothing on the clipboard: Cut, Copy and Paste cannot be done.
    view->ClearSelection(false, false, false);
    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    // A command no level of the route knows.
    constexpr std::uint32_t kNoSuchCommand = 1;
    const std::uint32_t caption = nmContextMenuText::kSelectTitle;
    const SContextMenuTable table{
        0,
        nmContextMenuText::kSelectTitle,
        {Item::Separator(), Item::Command(nmCommand::kEditUndo),
         Item::Command(nmCommand::kEditRedo), Item::Separator(), Item::Separator(),
         Item::Command(nmCommand::kEditCut),
         Item::Popup(caption, {Item::Command(nmCommand::kEditCopy),
                               Item::Command(nmCommand::kEditPaste)}),
         Item::Separator(), Item::Command(nmCommand::kFitToWindow), Item::Separator(),
         Item::Popup(caption, {Item::Command(nmCommand::kThumbnail), Item::Separator(),
                               Item::Command(kNoSuchCommand)}),
         Item::Separator(), Item::Command(nmCommand::kPublishPowerPoint), Item::Separator()}};
    const std::string title = nmContextMenuText::text(caption).toStdString();
    const std::string undo = std::to_string(nmCommand::kEditUndo);
    const std::string redo = std::to_string(nmCommand::kEditRedo);
    const std::string fit = std::to_string(nmCommand::kFitToWindow);
    const std::string thumbnail = std::to_string(nmCommand::kThumbnail);
    struct Case
    {
        const char *name;
        std::list<unsigned> kept;
        std::string layout;
    };
    const Case cases[] = {
        {"Undo and Redo kept", {nmCommand::kEditUndo, nmCommand::kEditRedo},
         undo + " " + redo + " - " + fit + " - [" + title + ": " + thumbnail + "]"},
        {"nothing kept", {}, fit + " - [" + title + ": " + thumbnail + "]"},
        {"Cut kept", {nmCommand::kEditCut},
         std::to_string(nmCommand::kEditCut) + " - " + fit + " - [" + title + ": " +
             thumbnail + "]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CZTContextMenuPopup> menu(CContextMenuBuilder::Build(main, table, c.kept));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(layoutOf(*menu), c.layout);
        for (const std::uint32_t greyed : {nmCommand::kEditUndo, nmCommand::kEditRedo})
            if (QAction *action = main->Commands().FindAction(greyed); holds(*menu, greyed)) {
                EXPECT_FALSE(action->isEnabled()) << "shown greyed: it cannot be done";
            }
    }
    EXPECT_EQ(CContextMenuBuilder::Build(nullptr, table, {}), nullptr) << "no main window";
}

TEST_F(ContextMenus, UndoAndRedoStayForTheMenuOnlyAndAMenuWithoutATableShowsNothing)
{
    ASSERT_NE(ShowPage(0), nullptr);
    std::list<unsigned> kept{nmCommand::kEditCut};
    std::unique_ptr<CZTContextMenuPopup> menu(
        CContextMenuBuilder::BuildMenu(main, nmContextMenu::kSelect, &kept));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(holds(*menu, nmCommand::kEditUndo));
    EXPECT_TRUE(holds(*menu, nmCommand::kEditRedo));
    EXPECT_TRUE(holds(*menu, nmCommand::kEditCut)) << "the tool's own kept command";
    EXPECT_EQ(kept, (std::list<unsigned>{nmCommand::kEditCut})) << "the tool's list as it was";
    std::unique_ptr<CZTContextMenuPopup> plain(
        CContextMenuBuilder::BuildMenu(main, nmContextMenu::kSelectNothingSelected, nullptr));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(faultsOf(*plain).empty()) << layoutOf(*plain);
    EXPECT_EQ(CContextMenuBuilder::ShowMenuAtCursor(main, 1, nullptr, {10, 10}), nullptr);
    EXPECT_TRUE(ShownMenus().empty());
}

TEST_F(ContextMenus, AChosenItemIsCarriedOutAsTheMainWindowsCommand)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    const SContextMenuTable table{0,
                                  nmContextMenuText::kSelectTitle,
                                  {Item::Command(nmCommand::kEditUndo),
                                   Item::Command(nmCommand::kFitToWindow)}};
    CZTContextMenuPopup *menu = CContextMenuBuilder::Build(main, table, {nmCommand::kEditUndo});
    ASSERT_NE(menu, nullptr);
    QAction *fit = main->Commands().FindAction(nmCommand::kFitToWindow);
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(holds(*menu, nmCommand::kFitToWindow));
    QSignalSpy chosen(fit, &QAction::triggered);
    const unsigned modeBefore = view->CZTZoomView::GetZoomMode();
    menu->popup(view->mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fit).center());
    QApplication::processEvents();
    EXPECT_EQ(chosen.count(), 1) << "the window's action was triggered";
    EXPECT_EQ(main->CommandRoute().State(nmCommand::kFitToWindow).m_nCheck, 1)
        << "the view fits the chart now (mode " << modeBefore << " before)";
    EXPECT_TRUE(ShownMenus().empty()) << "the menu closed";
}

TEST_F(ContextMenus, SimilarFormattingFromTheBoxMenuSelectsTheBoxesDrawnLikeIt)
{
    CZTView *view = ShowPage(0);
    ASSERT_NE(view, nullptr);
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    CZTBox *box = boxes.GetHead();
    view->ClearSelection(false, true, false);
    view->SetActiveElement(box, true, false, true, false);
    ASSERT_EQ(view->GetSelection()->GetCount(), 1);
    QWidget *port = view->viewport();
    const QPoint at(30, 30);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
    QApplication::sendEvent(port, &request);
    QApplication::processEvents();
    const std::vector<CZTContextMenuPopup *> shown = ShownMenus();
    ASSERT_EQ(shown.size(), 1u);
    CZTContextMenuPopup &menu = *shown.front();
    QAction *similar = main->Commands().FindAction(nmCommand::kSelectSimilarFormatting);
    ASSERT_NE(similar, nullptr);
    ASSERT_TRUE(holds(menu, nmCommand::kSelectSimilarFormatting)) << layoutOf(menu);
    EXPECT_EQ(similar->text(), QStringLiteral("&Select Boxes with Similar Formatting"));
    const long before = view->GetSelection()->GetCount();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(similar).center());
    QApplication::processEvents();
    EXPECT_TRUE(ShownMenus().empty()) << "the menu closed";
    EXPECT_GT(view->GetSelection()->GetCount(), before) << "the chart's boxes are drawn alike";
    EXPECT_TRUE(view->GetSelection()->IsSelect(box));
    for (CZTElement *element : view->GetSelection()->GetSelectionList())
        EXPECT_NE(dynamic_cast<CZTBox *>(element), nullptr) << "boxes only";
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kSelectSimilarFormatting).m_bEnabled)
        << "with more than one box selected";
}

} // namespace kvx::test::ContextMenusTest
