// The creation tools' context menu in the program's own main window: with a drawing or a
// position tool current, a right click in the chart shows only Undo and Redo (greyed when
// they cannot be done); back with the select tool, the select tool's menu shows again.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <vector>

namespace kvx::test::CreationToolsMenuTest {

class CreationToolsMenu : public CProgramFrameFixture
{
protected:
    /// The menu a right click at (30, 30) of `view` shows, its items' commands in order;
    /// `title` its title.
    std::vector<std::uint32_t> RightClick(CZTView &view, QString &title)
    {
        QWidget *port = view.viewport();
        const QPoint at(30, 30);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
        QApplication::sendEvent(port, &request);
        QApplication::processEvents();
        std::vector<std::uint32_t> items;
        for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>()) {
            if (!menu->isVisible())
                continue;
            title = menu->title();
            for (QAction *action : menu->actions())
                if (!action->isSeparator())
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
};

TEST_F(CreationToolsMenu, ACreationToolsRightClickShowsOnlyUndoAndRedo)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    const std::vector<std::uint32_t> undoRedo{nmCommand::kEditUndo, nmCommand::kEditRedo};
    for (unsigned tool : {nmCommand::kInsertRectangle, nmCommand::kInsertDiagonalLine,
                          nmCommand::kAddSubordinate}) {
        SCOPED_TRACE(tool);
        ASSERT_TRUE(Pick(*view, tool));
        QString title;
        EXPECT_EQ(RightClick(*view, title), undoRedo);
        EXPECT_EQ(title, creationString(nmCreationText::kNewControllerMenuTitle));
        ASSERT_TRUE(Pick(*view, nmCommand::kSelectTool));
    }
    QString title;
    const std::vector<std::uint32_t> items = RightClick(*view, title);
    EXPECT_NE(items, undoRedo) << "the select tool's menu again";
    EXPECT_NE(title, creationString(nmCreationText::kNewControllerMenuTitle));
}

} // namespace kvx::test::CreationToolsMenuTest
