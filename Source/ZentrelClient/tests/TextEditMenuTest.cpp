// The context menu of a text edited in place, in the program's own main window: Edit Text in
// the select tool's menu of a box opens the box's name for editing; a right click in the
// editor shows the text's menu (its clipboard, Undo and Redo, Select All; no link or date
// item in a name without either, no header or footer field in a box's field, which takes
// none), the edit going on; Select All chosen there selects the whole text.

#include "ProgramFrameTestSupport.h"

#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "TessarinEdit/XRichEdit.h"
#include "TessarinEdit/Editors/ZTEditor.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/ContextMenus/ContextMenuTable.h"
#include "ZentrelClient/ContextMenus/ContextMenuTexts.h"
#include "ZentrelClient/Controllers/TextEditController.h"
#include "ZentrelClient/View/ZentrelView.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kvx::test::TextEditMenuTest {

using namespace nmCommand;

class TextEditMenu : public CProgramFrameFixture
{
protected:
    /// The one menu of the main window shown now; none.
    CZTContextMenuPopup *Shown() const
    {
        CZTContextMenuPopup *shown = nullptr;
        int count = 0;
        for (CZTContextMenuPopup *menu : main->findChildren<CZTContextMenuPopup *>())
            if (menu->isVisible()) {
                shown = menu;
                ++count;
            }
        EXPECT_LE(count, 1);
        return shown;
    }
    /// The commands of `menu`'s own items (its sub-menus by their caption's count, none).
    static std::set<unsigned> Commands(const QMenu &menu, int *subMenus = nullptr)
    {
        std::set<unsigned> ids;
        for (const QAction *action : menu.actions()) {
            if (action->menu() && subMenus)
                ++*subMenus;
            if (!action->isSeparator() && !action->menu())
                ids.insert(CZTContextMenuPopup::commandOf(action));
        }
        return ids;
    }
    void Request(QWidget *widget)
    {
        const QPoint at(4, 4);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
        QApplication::processEvents();
    }
    CTextEditController *TextTool(CZentrelView &view)
    {
        return dynamic_cast<CTextEditController *>(view.Viewport().GetController());
    }
};

TEST_F(TextEditMenu, EditTextFromTheBoxsMenuAndTheEditorsMenuWithWhatTheTextOffers)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    view->ClearSelection(false, true, false);
    EXPECT_FALSE(main->CommandRoute().State(kEditText).m_bEnabled) << "no box active";
    view->SetActiveElement(boxes.GetHead(), true, false, true, false);

    // The box's menu offers Edit Text; chosen, the box's name is edited in place.
    Request(view->viewport());
    CZTContextMenuPopup *menu = Shown();
    ASSERT_NE(menu, nullptr);
    QAction *edit = main->Commands().FindAction(kEditText);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(Commands(*menu).count(kEditText));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(edit).center());
    QApplication::processEvents();
    ASSERT_EQ(Shown(), nullptr);
    ASSERT_NE(TextTool(*view), nullptr) << "the name is edited";
    CZTEditor *editor = TextTool(*view)->GetEditor();
    ASSERT_NE(editor, nullptr);
    auto *control = dynamic_cast<CXRichEdit *>(editor->GetControl());
    ASSERT_NE(control, nullptr);
    const QString name = control->toPlainText();
    ASSERT_FALSE(name.isEmpty());

    // A right click in the editor: the text's menu.
    Request(control->viewport());
    menu = Shown();
    ASSERT_NE(menu, nullptr) << "the editor's right click shows a menu";
    EXPECT_EQ(menu->title(), nmContextMenuText::text(nmContextMenuText::kTextEditTitle));
    int subMenus = 0;
    const std::set<unsigned> items = Commands(*menu, &subMenus);
    for (unsigned id : {kEditUndo, kEditRedo, kSelectAll})
        EXPECT_TRUE(items.count(id)) << id;
    for (unsigned id : {kOpenHyperlink, kCopyHyperlink, kEditHyperlink, kFormatEditorDate})
        EXPECT_FALSE(items.count(id)) << id << ": the name holds no link and no date";
    EXPECT_EQ(subMenus, 0) << "a box's field takes no header or footer field";
    ASSERT_NE(TextTool(*view), nullptr) << "the edit goes on under the menu";

    QAction *all = main->Commands().FindAction(kSelectAll);
    ASSERT_NE(all, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    control->setTextCursor(QTextCursor(control->document()));
    ASSERT_FALSE(control->textCursor().hasSelection());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(all).center());
    QApplication::processEvents();
    ASSERT_NE(TextTool(*view), nullptr);
    EXPECT_EQ(control->textCursor().selectionStart(), 0);
    EXPECT_EQ(control->textCursor().selectionEnd(), int(name.size())) << "the whole name selected";
}

TEST_F(TextEditMenu, TheEditorsMenuRequestsOfOneTurnShowOneMenuAfterIt)
{
    auto *view = dynamic_cast<CZentrelView *>(ShowPage(0));
    ASSERT_NE(view, nullptr);
    CZTBoxList boxes;
    view->GetTessarin()->GetBoxList(&boxes, 0);
    ASSERT_FALSE(boxes.IsEmpty());
    view->SetActiveElement(boxes.GetHead(), true, false, true, false);
    ASSERT_TRUE(main->CommandRoute().Execute(kEditText));
    QApplication::processEvents();
    CTextEditController *tool = TextTool(*view);
    ASSERT_NE(tool, nullptr) << "the name is edited";
    ASSERT_EQ(Shown(), nullptr);
    // The editor asks twice from inside its own events: nothing shows before they returned,
    // then one menu, the text's, with the edit going on under it.
    tool->ShowEditorMenu();
    tool->ShowEditorMenu();
    EXPECT_EQ(Shown(), nullptr) << "not from inside the editor's event";
    QApplication::processEvents();
    CZTContextMenuPopup *menu = Shown();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), nmContextMenuText::text(nmContextMenuText::kTextEditTitle));
    EXPECT_EQ(TextTool(*view), tool);
    menu->close();
    QApplication::processEvents();
    // A request the window takes after its tool went (the edit ended at once) shows nothing.
    tool->ShowEditorMenu();
    view->OnToolSwitch(CT_SELECT, 0);
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentTool(), int(CT_SELECT));
    EXPECT_EQ(Shown(), nullptr) << "the select tool shows no text menu of its own";
}

} // namespace kvx::test::TextEditMenuTest
