// The context menu built from the library's menus: removing, enabling and checking items by
// position and by command, the icons of a toolbar's buttons, a chosen item's command posted
// to the receiver, and the menu deleting itself when it closes. The icons a toolbar gave stay
// the receiver's for its later menus.

#include "Panovex/Controls/ZTCommandIcons.h"
#include "Panovex/Controls/ZTContextMenuPopup.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"
#include "Panovex/Resources/PanovexMenus.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QActionGroup>
#include <QtGui/QPixmap>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <vector>

namespace kvx::test::ControlsPopupTest {

using nmZTUI::ToolBar::CZTStaticToolBar;

constexpr std::uint32_t kMenuId = 0x7A31;

/// Commands 501 to 504 with a separator after the second, and a popup at the end.
void registerTestMenu()
{
    registerPanovexMenu(kMenuId, {{501, 1, {}}, {502, 1, {}}, {}, {503, 1, {}}, {504, 1, {}},
                                  {0, 1, {{505, 1, {}}}}});
}

std::vector<std::uint32_t> commandsOf(const CZTContextMenuPopup &menu)
{
    std::vector<std::uint32_t> commands;
    for (const QAction *action : menu.actions())
        commands.push_back(CZTContextMenuPopup::commandOf(action));
    return commands;
}

class CReceiver : public QObject
{
public:
    std::vector<std::uint32_t> commands;

    /// The commands handed to it, through its own actions.
    CWindowCommands *recorder = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        commands.push_back(command);
        return true;
    });
};

TEST(ControlsPopupTest, LoadsTheMenuWithoutToolbarIconsAndFailsForAnUnknownMenu)
{
    registerTestMenu();
    CReceiver receiver;
    CZTContextMenuPopup menu;
    ASSERT_TRUE(menu.LoadMenuW(&receiver, kMenuId));
    EXPECT_EQ(commandsOf(menu), (std::vector<std::uint32_t>{501, 502, 0, 503, 504, 0}));
    EXPECT_TRUE(menu.actions().at(2)->isSeparator());
    ASSERT_NE(menu.actions().at(5)->menu(), nullptr);
    EXPECT_EQ(CZTContextMenuPopup::commandOf(menu.actions().at(5)->menu()->actions().at(0)),
              505u);
    for (const QAction *action : menu.actions())
        EXPECT_TRUE(action->icon().isNull());

    CZTContextMenuPopup unknown;
    EXPECT_FALSE(unknown.LoadMenuW(&receiver, 0x7A3F));
    EXPECT_TRUE(unknown.actions().isEmpty());
}

TEST(ControlsPopupTest, ItemsShowTheIconsOfTheToolbarButtonsWithTheirCommands)
{
    registerTestMenu();
    CZTStaticToolBar toolbar;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    toolbar.AddButton(503, QIcon(red), QStringLiteral("three"));
    CReceiver receiver;
    CZTContextMenuPopup menu;
    ASSERT_TRUE(menu.LoadMenuW(&receiver, kMenuId, &toolbar));
    EXPECT_TRUE(menu.actions().at(0)->icon().isNull());
    ASSERT_FALSE(menu.actions().at(3)->icon().isNull());
    EXPECT_EQ(menu.actions().at(3)->icon().pixmap(16, 16).toImage().pixelColor(8, 8),
              QColor(Qt::red));
}

QIcon filledIcon(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

QColor iconColour(const QAction *action)
{
    return action->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
}

TEST(ControlsPopupTest, TheToolbarsIconsStayTheReceiversForItsLaterMenus)
{
    registerTestMenu();
    auto *receiver = new CReceiver;
    CReceiver other;
    CZTStaticToolBar toolbar;
    toolbar.AddButton(503, filledIcon(Qt::red), QStringLiteral("three"));
    toolbar.AddButton(501, filledIcon(Qt::green), QStringLiteral("one"));
    {
        CZTContextMenuPopup menu;
        ASSERT_TRUE(menu.LoadMenuW(receiver, kMenuId, &toolbar));
    }
    EXPECT_EQ(CZTCommandIcons::IconCount(receiver), 2);

    // A later menu of the same receiver, without a toolbar, shows them and changes nothing.
    CZTContextMenuPopup later;
    ASSERT_TRUE(later.LoadMenuW(receiver, kMenuId));
    EXPECT_EQ(CZTCommandIcons::IconCount(receiver), 2);
    EXPECT_EQ(iconColour(later.actions().at(0)), QColor(Qt::green));
    EXPECT_EQ(iconColour(later.actions().at(3)), QColor(Qt::red));
    EXPECT_TRUE(later.actions().at(1)->icon().isNull());

    // Another receiver has none of them.
    CZTContextMenuPopup another;
    ASSERT_TRUE(another.LoadMenuW(&other, kMenuId));
    for (const QAction *action : another.actions())
        EXPECT_TRUE(action->icon().isNull());

    // A second toolbar replaces the icon of its command and keeps the others.
    CZTStaticToolBar second;
    second.AddButton(503, filledIcon(Qt::blue), QStringLiteral("three"));
    CZTContextMenuPopup replaced;
    ASSERT_TRUE(replaced.LoadMenuW(receiver, kMenuId, &second));
    EXPECT_EQ(iconColour(replaced.actions().at(3)), QColor(Qt::blue));
    EXPECT_EQ(iconColour(replaced.actions().at(0)), QColor(Qt::green));

    // The receiver's icons go with it.
    const QObject *gone = receiver;
    delete receiver;
    EXPECT_EQ(CZTCommandIcons::IconCount(gone), 0);
}

struct CRemoveCase
{
    int item;
    bool byCommand;
    bool answer;
    std::vector<std::uint32_t> left;
};

TEST(ControlsPopupTest, RemovesByPositionOrByCommand)
{
    registerTestMenu();
    const CRemoveCase cases[] = {
        {2, false, true, {501, 502, 503, 504, 0}},   // the third item, the separator
        {0, false, true, {502, 0, 503, 504, 0}},
        {503, true, true, {501, 502, 0, 504, 0}},
        {999, true, false, {501, 502, 0, 503, 504, 0}},
        {505, true, false, {501, 502, 0, 503, 504, 0}}, // inside the popup: not a top item
        {6, false, false, {501, 502, 0, 503, 504, 0}},
        {-1, false, false, {501, 502, 0, 503, 504, 0}},
    };
    CReceiver receiver;
    for (const CRemoveCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << (c.byCommand ? " by command" : ""));
        CZTContextMenuPopup menu;
        ASSERT_TRUE(menu.LoadMenuW(&receiver, kMenuId));
        EXPECT_EQ(menu.ItemRemove(c.item, c.byCommand), c.answer);
        EXPECT_EQ(commandsOf(menu), c.left);
    }
}

TEST(ControlsPopupTest, EnablesAndChecksByPositionAndByCommandWithExclusiveRadioItems)
{
    registerTestMenu();
    CReceiver receiver;
    CZTContextMenuPopup menu;
    ASSERT_TRUE(menu.LoadMenuW(&receiver, kMenuId));
    const QList<QAction *> items = menu.actions();

    menu.EnableMenuItem(1, false, false);
    menu.EnableMenuItem(503, false, true);
    menu.EnableMenuItem(999, false, true); // nobody
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_FALSE(items[3]->isEnabled());
    EXPECT_TRUE(items[4]->isEnabled());
    menu.EnableMenuItem(1, true, false);
    EXPECT_TRUE(items[1]->isEnabled());

    menu.CheckMenuItem(0, true, false, false); // a check mark
    menu.CheckMenuItem(503, true, true, true); // radio
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_EQ(items[0]->actionGroup(), nullptr);
    EXPECT_TRUE(items[3]->isChecked());
    ASSERT_NE(items[3]->actionGroup(), nullptr);
    EXPECT_TRUE(items[3]->actionGroup()->isExclusive());

    menu.CheckMenuItem(4, true, true, false); // another radio item clears the first
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_FALSE(items[3]->isChecked());
    EXPECT_TRUE(items[0]->isChecked()); // a check mark is not one of the radio items

    menu.CheckMenuItem(501, false, false, true);
    EXPECT_FALSE(items[0]->isChecked());
    menu.CheckMenuItem(999, true, false, true); // nobody
    EXPECT_FALSE(items[1]->isChecked());
}

TEST(ControlsPopupTest, AChosenItemPostsItsCommandAndTheMenuDeletesItselfOnClose)
{
    registerTestMenu();
    CReceiver receiver;
    QPointer<CZTContextMenuPopup> menu = new CZTContextMenuPopup;
    ASSERT_TRUE(menu->LoadMenuW(&receiver, kMenuId));
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu && menu->isVisible(); }));
    menu->actions().at(3)->trigger();
    menu->close();
    QTest::qWait(0);
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(receiver.commands, (std::vector<std::uint32_t>{503}));
    EXPECT_TRUE(menu.isNull());
}

} // namespace kvx::test::ControlsPopupTest
