// The field tools' context menus in the program's own main window: with Select Fields current
// and every field selected (Select All), a right click shows the fields' menu with Delete and
// Select All and without Copy (more than one field); with Move Person current and a box with
// a person active, the persons' menu with Copy and Delete; its Insert new person makes a
// person of the chart that no box names, in one step that Undo takes back (not offered while
// the master page is shown).

#include "ProgramFrameTestSupport.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Smorvale/Model/XChChart.h"
#include "Smorvale/Model/XIterator.h"
#include "UndoStepsSupport.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::FieldsToolMenuTest {

class FieldsToolMenu : public CProgramFrameFixture
{
protected:
    /// The commands of the menu a right click at the view's centre shows, in order; `title`
    /// its title.
    std::vector<std::uint32_t> RightClick(CZTView &view, QString &title)
    {
        QWidget *port = view.viewport();
        const QPoint at = port->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
        QApplication::sendEvent(port, &request);
        QApplication::processEvents();
        std::vector<std::uint32_t> items;
        for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>()) {
            if (!menu->isVisible())
                continue;
            title = menu->title();
            for (QAction *action : menu->actions())
                if (!action->isSeparator() && action->isEnabled())
                    items.push_back(CZTContextMenuPopup::commandOf(action));
            menu->close();
        }
        QApplication::processEvents();
        return items;
    }
    bool Pick(CZentrelView &view, unsigned command)
    {
        nmZTUI::Commands::CCmdUIState state(command);
        if (!view.OnUpdateCommand(state) || !state.m_bEnabled || !view.OnCommand(command))
            return false;
        QApplication::processEvents();
        return true;
    }
    /// Picks `command` in the menu a right click at the view's centre shows; false when the
    /// menu does not offer it.
    bool PickInMenu(CZTView &view, std::uint32_t command)
    {
        QWidget *port = view.viewport();
        const QPoint at = port->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
        QApplication::sendEvent(port, &request);
        QApplication::processEvents();
        QAction *picked = nullptr;
        for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>()) {
            if (!menu->isVisible())
                continue;
            for (QAction *action : menu->actions())
                if (action->isEnabled() && CZTContextMenuPopup::commandOf(action) == command)
                    picked = action;
            if (picked)
                picked->trigger();
            menu->close();
        }
        QApplication::processEvents();
        return picked != nullptr;
    }
    /// How many persons the scenario of `view` holds.
    static int PersonCount(CZentrelView &view)
    {
        XPtr<XChScenario> scenario;
        view.GetScenario(&scenario);
        XPtr<XIterator> persons;
        if (scenario)
            scenario->GetPersons(&persons);
        int count = 0;
        for (XPtr<XObj> person; persons && persons->Next(person);)
            ++count;
        return count;
    }
    static bool Has(const std::vector<std::uint32_t> &items, std::uint32_t command)
    {
        return std::find(items.begin(), items.end(), command) != items.end();
    }
};

TEST_F(FieldsToolMenu, EachToolShowsItsMenuWithWhatCanBeDoneNow)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Pick(*view, nmCommand::kSelectFields));
    ASSERT_EQ(view->GetCurrentTool(), int(CT_FIELDS));
    ASSERT_TRUE(Pick(*view, nmCommand::kSelectAll));
    ASSERT_GT(view->GetSelection()->GetSelectionList().GetCount(), 1);
    QString title;
    std::vector<std::uint32_t> items = RightClick(*view, title);
    EXPECT_EQ(title, QStringLiteral("Fields Controller Context"));
    EXPECT_TRUE(Has(items, nmCommand::kEditClear)) << "the fields have values";
    EXPECT_TRUE(Has(items, nmCommand::kSelectAll));
    EXPECT_FALSE(Has(items, nmCommand::kEditCopy)) << "more than one field";

    ASSERT_TRUE(Pick(*view, nmCommand::kMovePerson));
    ASSERT_EQ(view->GetCurrentTool(), int(CT_PERSONS));
    items = RightClick(*view, title);
    EXPECT_EQ(title, QStringLiteral("Person Controller Context"));
    EXPECT_TRUE(Has(items, nmCommand::kEditCopy)) << "the active box names a person";
    EXPECT_TRUE(Has(items, nmCommand::kEditClear));
    EXPECT_FALSE(Has(items, nmCommand::kSelectAll));
}

TEST_F(FieldsToolMenu, InsertNewPersonInThePersonsMenuMakesAPersonNoBoxNamesInOneStep)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Pick(*view, nmCommand::kMovePerson));
    const int before = PersonCount(*view);
    ASSERT_GT(before, 0) << "the designed chart's people";
    const std::size_t steps = undoNames(document->GetProject()).size();

    ASSERT_TRUE(PickInMenu(*view, nmCommand::kInsertNewPerson));
    EXPECT_EQ(PersonCount(*view), before + 1);
    const std::vector<QString> names = undoNames(document->GetProject());
    ASSERT_EQ(names.size(), steps + 1) << "one step";
    EXPECT_EQ(names.front(), QStringLiteral("New person"));
    ASSERT_TRUE(main->SendCommand(nmCommand::kEditUndo));
    QApplication::processEvents();
    EXPECT_EQ(PersonCount(*view), before) << "Undo takes the person back";

    // Not on the master page: the command is greyed and nothing is made.
    ASSERT_TRUE(main->SendCommand(nmCommand::kViewMasterPage));
    QApplication::processEvents();
    ASSERT_TRUE(view->GetMasterPageMode());
    EXPECT_FALSE(main->CommandRoute().State(nmCommand::kInsertNewPerson).m_bEnabled);
    EXPECT_FALSE(main->SendCommand(nmCommand::kInsertNewPerson));
    EXPECT_EQ(PersonCount(*view), before);
}

} // namespace kvx::test::FieldsToolMenuTest
