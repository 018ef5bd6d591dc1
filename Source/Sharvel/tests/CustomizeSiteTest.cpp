// The frame's command site: the two lists of commands that customising respects, the menu
// trees cleaned of deleted commands, the user's toolbars and the quick access toolbar, the
// fields and lists of the bars routed to the frame's data holders (a disabled field shows
// nothing, a command without a holder keeps what it was given), the tool tips the frame gives
// and the menu bar's button size.

#include "BarsTestSupport.h"
#include "Panovex/ValueEntry/HolderButton.h"
#include "Panovex/ValueEntry/LevelHolder.h"
#include "Sharvel/Bars/BarFieldAction.h"
#include "Sharvel/Bars/ZTCustomizeSite.h"
#include "Sharvel/Bars/ZTExtMenuBar.h"
#include "Sharvel/Bars/ZTExtToolBar.h"
#include "Sharvel/Commands/CommandManager.h"
#include "Sharvel/Commands/CommandRoute.h"
#include "Sharvel/Commands/CommandTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

namespace kvx::test::CustomizeSiteTest {

using namespace nmZTUI;
using namespace nmZTUI::ToolBar;
using Commands::CCommandManager;

constexpr unsigned kLevelCommand = 32950;
constexpr unsigned kNoHolderCommand = 32951;

class CustomizeSite : public ::testing::Test
{
protected:
    CustomizeSite()
        : holders(std::make_shared<CTestHoldersMap>())
        , frame(holders)
        , site(&frame)
        , manager(&route)
    {
        holders->AddDataHolder(nullptr, HolderLevel, kLevelCommand);
        route.SetLevel(Commands::CCommandRoute::eFrame, &table);
        table.Register(kLevelCommand, [](unsigned) {});
        table.Register(kNoHolderCommand, [](unsigned) {});
    }
    CLevelHolder *levelHolder() const
    {
        return dynamic_cast<CLevelHolder *>(holders->GetDataHolder(kLevelCommand));
    }

    std::shared_ptr<CTestHoldersMap> holders;
    CBarsTestFrame frame;
    CZTCustomizeSite site;
    Commands::CCommandTable table;
    Commands::CCommandRoute route;
    CCommandManager manager;
};

TEST_F(CustomizeSite, EachListRefusesWhatItSays)
{
    site.AddNonCustomizedMenu(100);
    site.AddDeletedMenuItem(200);
    struct Row
    {
        unsigned id;
        bool insert;
        bool customize;
        const char *why;
    };
    const Row rows[] = {
        {100, false, false, "fixed: neither customised nor inserted"},
        {200, false, true, "deleted: only not inserted"},
        {300, true, true, "in neither list: the site's own answer and true"},
        {0, false, true, "no command: nothing to insert"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(site.OnCanInsertCommandToAnyCategory(row.id), row.insert) << row.why;
        EXPECT_EQ(site.OnCanCustomizeCommand(row.id), row.customize) << row.why;
        // The user's two places for a command ask both answers.
        QAction *action = manager.Action(row.id == 0 ? 1 : row.id);
        if (row.id == 0)
            continue;
        EXPECT_EQ(site.AddToQuickAccess(action), row.insert && row.customize) << row.why;
        QMenu menu;
        site.FillCommandContextMenu(menu, action);
        ASSERT_FALSE(menu.actions().isEmpty());
        EXPECT_EQ(menu.actions().front()->isEnabled(), row.insert && row.customize) << row.why;
    }
    // Put once only.
    EXPECT_FALSE(site.AddToQuickAccess(manager.Action(300)));
    EXPECT_EQ(site.QuickAccessBar()->actions().size(), 1);
}

TEST_F(CustomizeSite, DeletedCommandsLeaveEveryMenuTree)
{
    site.AddDeletedMenuItem(200);
    QMenuBar bar;
    QMenu *file = bar.addMenu(QStringLiteral("File"));
    file->addAction(manager.Action(200));
    file->addAction(manager.Action(201));
    QMenu *more = file->addMenu(QStringLiteral("More"));
    more->addAction(manager.Action(200));
    QMenu context;
    context.addAction(manager.Action(200));
    context.addAction(manager.Action(202));
    site.MenuInfoAdd(&bar);
    site.MenuInfoAdd(&context);
    ASSERT_EQ(site.MenuInfoGetCount(), 2);

    site.DeleteUnusedCustomizeCmdTreeNodes();
    auto ids = [](QWidget *tree) {
        std::vector<unsigned> found;
        for (QAction *action : tree->actions())
            found.push_back(CCommandManager::CommandId(action));
        return found;
    };
    EXPECT_EQ(ids(file), (std::vector<unsigned>{201, 0}));
    EXPECT_TRUE(ids(more).empty());
    EXPECT_EQ(ids(&context), std::vector<unsigned>{202});
}

TEST_F(CustomizeSite, AUserToolbarIsAShellToolBarOfTheFrame)
{
    CZTExtToolBar *bar = site.OnUserBarCreate(QStringLiteral("Mine"), 60001);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &frame);
    EXPECT_EQ(bar->GetBarId(), 60001u);
    EXPECT_EQ(frame.toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_TRUE(site.AddToUserBar(manager.Action(300), bar));
    site.AddNonCustomizedMenu(301);
    EXPECT_FALSE(site.AddToUserBar(manager.Action(301), bar));
    QMenu menu;
    site.FillCommandContextMenu(menu, manager.Action(302));
    ASSERT_EQ(menu.actions().size(), 2);
    menu.actions()[1]->trigger();
    EXPECT_EQ(bar->actions().size(), 2);
    CZTCustomizeSite frameless(nullptr);
    EXPECT_EQ(frameless.OnUserBarCreate(QStringLiteral("None"), 1), nullptr);
}

TEST_F(CustomizeSite, FieldsAreTheFramesHolders)
{
    levelHolder()->SetLevel(3, 5);
    QString text = QStringLiteral("given");
    EXPECT_TRUE(site.OnTextFieldInplaceTextGet(true, kLevelCommand, text));
    EXPECT_EQ(text, QStringLiteral("3"));
    // Disabled: empty even though the holder has a value.
    text = QStringLiteral("given");
    EXPECT_TRUE(site.OnTextFieldInplaceTextGet(false, kLevelCommand, text));
    EXPECT_TRUE(text.isEmpty());

    QListWidget list;
    EXPECT_FALSE(site.OnPopupListBoxInitContent(kLevelCommand, list));
    ASSERT_EQ(list.count(), 5);
    list.setCurrentRow(1);
    list.item(1)->setSelected(true);
    EXPECT_TRUE(site.OnPopupListBoxSelEndOK(kLevelCommand, list));
    EXPECT_EQ(frame.values, (std::vector<std::pair<unsigned, unsigned>>{{2, kLevelCommand}}));
    CHolderButton button;
    button.textField = true;
    button.maxDropDownHeight = 1000;
    QSize size(-7, -7);
    EXPECT_TRUE(site.OnPopupListBoxMeasureTrackSize(button, kLevelCommand, size));
    EXPECT_GT(size.height(), 0);
}

TEST_F(CustomizeSite, ACommandWithoutAHolderKeepsWhatItWasGiven)
{
    QString text = QStringLiteral("given");
    EXPECT_FALSE(site.OnTextFieldInplaceTextGet(true, kNoHolderCommand, text));
    EXPECT_EQ(text, QStringLiteral("given"));
    EXPECT_FALSE(site.OnTextFieldInplaceTextSet(kNoHolderCommand, QStringLiteral("7")));
    QListWidget list;
    EXPECT_FALSE(site.OnPopupListBoxInitContent(kNoHolderCommand, list));
    EXPECT_EQ(list.count(), 0);
    list.addItem(QStringLiteral("own"));
    list.setCurrentRow(0);
    EXPECT_FALSE(site.OnPopupListBoxSelEndOK(kNoHolderCommand, list));
    unsigned styles = 0;
    EXPECT_FALSE(site.OnPopupListBoxGetStyles(kNoHolderCommand, styles));
    QSize size(11, 12);
    EXPECT_FALSE(site.OnPopupListBoxMeasureTrackSize(CHolderButton{}, kNoHolderCommand, size));
    EXPECT_EQ(size, QSize(11, 12));
    EXPECT_TRUE(frame.values.empty());
    // A site without a frame has no holder at all.
    CZTCustomizeSite frameless(nullptr);
    EXPECT_FALSE(frameless.OnTextFieldInplaceTextGet(true, kLevelCommand, text));
}

TEST_F(CustomizeSite, ABarFieldShowsTheHoldersTextAndReportsTheChoice)
{
    // The frame's holder of the field shows on the site's bars.
    holders->AddDataHolder(&site, HolderLevel, kLevelCommand);
    levelHolder()->SetLevel(4, 6);
    Commands::CCommandField *field =
        manager.Action(kLevelCommand) ? manager.CmdGetPtr(kLevelCommand) : nullptr;
    ASSERT_NE(field, nullptr);
    field->m_bComboBox = true;
    field->m_bEditable = false;
    field->m_nTextFieldWidth = 80;
    CZTExtToolBar bar(&frame);
    bar.SetCommandSources(&manager, &site);
    const unsigned ids[] = {kLevelCommand};
    ASSERT_TRUE(bar.SetButtons(ids, 1));
    auto *fieldAction = dynamic_cast<CBarFieldAction *>(bar.actions().front());
    ASSERT_NE(fieldAction, nullptr);
    auto *combo = dynamic_cast<QComboBox *>(bar.widgetForAction(fieldAction));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->width(), 80);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("4"));
    // The command disabled by its rule: the field shows nothing.
    table.Register(
        kLevelCommand, [](unsigned) {}, [](Commands::CCmdUIState &s) { s.Enable(false); });
    manager.UpdateAction(kLevelCommand);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_TRUE(combo->placeholderText().isEmpty());
    table.Register(kLevelCommand, [](unsigned) {});
    manager.UpdateAction(kLevelCommand);
    // Opened, the list is the holder's; the chosen entry goes to the frame.
    combo->showPopup();
    EXPECT_EQ(combo->count(), 6);
    combo->hidePopup();
    auto *list = dynamic_cast<QListWidget *>(combo->view());
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(4);
    list->item(4)->setSelected(true);
    emit combo->activated(4);
    EXPECT_EQ(frame.values, (std::vector<std::pair<unsigned, unsigned>>{{5, kLevelCommand}}));
    // The holder's value changes (the frame's update pass): the field shows it at once.
    levelHolder()->SetLevel(2, 6);
    EXPECT_EQ(combo->placeholderText(), QStringLiteral("2"));
}

TEST_F(CustomizeSite, ToolTipsComeFromTheFrameWhenItGivesOne)
{
    frame.tips[400] = QStringLiteral("The frame's tip");
    CZTExtToolBar bar(&frame);
    bar.SetCommandSources(&manager, &site);
    const unsigned ids[] = {400, 401};
    bar.SetButtons(ids, 2);
    EXPECT_EQ(bar.TipText(manager.Action(400), QStringLiteral("own")),
              QStringLiteral("The frame's tip"));
    EXPECT_EQ(bar.TipText(manager.Action(401), QStringLiteral("own")), QStringLiteral("own"));
    CZTExtToolBar orphan;
    EXPECT_EQ(orphan.TipText(manager.Action(400), QStringLiteral("own")), QStringLiteral("own"));
}

TEST(ZTExtMenuBar, TheButtonSizeFollowsTheIconSize)
{
    CZTExtMenuBar::CMdiRightButtonsInfo &info = CZTExtMenuBar::MdiMenuBarRightButtonsInfo();
    const CZTExtMenuBar::CMdiRightButtonsInfo saved = info;
    struct Row
    {
        int icon;
        QSize horizontal;
        QSize vertical;
    };
    const Row rows[] = {
        {16, QSize(22, 19), QSize(19, 22)},
        {20, QSize(22, 22), QSize(22, 22)},
        {10, QSize(22, 19), QSize(19, 22)},
    };
    CZTExtMenuBar bar;
    for (const Row &row : rows) {
        info.m_nIconWidth = row.icon;
        info.m_nIconHeight = row.icon;
        EXPECT_EQ(bar._GetDefButtonSize(true), row.horizontal) << row.icon;
        EXPECT_EQ(bar._GetDefButtonSize(false), row.vertical) << row.icon;
    }
    info = saved;
    EXPECT_GE(bar.sizeHint().height(), 19);
}

} // namespace kvx::test::CustomizeSiteTest
