// The panel toolbars: the keyboard highlight that wraps, Space sending the highlighted
// button's command to the owner, removing by a negative index, and the themed background and
// frame.

#include "Panovex/Panels/PanelColors.h"
#include "Panovex/Panels/ZTPanelToolBar.h"
#include "Panovex/Panels/ZTStaticToolBar.h"
#include "Panovex/Panels/WindowCommands.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <vector>

namespace kvx::test::PanelToolBarTest {

using nmZTUI::ToolBar::CZTStaticToolBar;

/// The toolbar's owner, recording the commands it gets.
class COwner : public QWidget
{
public:
    std::vector<std::uint32_t> commands;

    /// The commands handed to it, through its own actions.
    CWindowCommands *recorder = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        commands.push_back(command);
        return true;
    });
};

struct CFocusedBar
{
    COwner owner;
    CZTStaticToolBar *bar = new CZTStaticToolBar(&owner);
    CFocusedBar()
    {
        for (std::uint32_t command : {501u, 502u, 503u})
            bar->AddButton(command, QIcon(), QStringLiteral("b%1").arg(command));
        owner.resize(200, 40);
        owner.show();
        QApplication::setActiveWindow(&owner);
        bar->setFocus();
        QApplication::processEvents();
    }
};

TEST(PanelToolBar, KeyboardHighlightAndSpace)
{
    struct CCase
    {
        std::vector<Qt::Key> keys;
        int highlighted;
        std::vector<std::uint32_t> sent;
        const char *why;
    };
    const CCase cases[] = {
        {{Qt::Key_Right, Qt::Key_Space}, 1, {502}, "Right highlights the second"},
        {{Qt::Key_Left}, 2, {}, "Left on the first wraps to the last"},
        {{Qt::Key_Space}, -1, {501}, "Space before any arrow: the first button"},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 0, {501}, "Right wraps"},
        {{Qt::Key_A, Qt::Key_Space}, -1, {501}, "other keys do nothing"},
    };
    for (const CCase &c : cases) {
        CFocusedBar focused;
        ASSERT_TRUE(focused.bar->hasFocus()) << c.why;
        for (Qt::Key key : c.keys)
            QTest::keyClick(focused.bar, key);
        EXPECT_EQ(focused.owner.commands, c.sent) << c.why;
        for (int i = 0; i < focused.bar->GetButtonsCount(); ++i)
            EXPECT_EQ(focused.bar->IsButtonHighlighted(i), i == c.highlighted) << c.why << " " << i;
    }
}

// A disabled button sends nothing, from the keyboard as from the mouse; enabled again, it does.
TEST(PanelToolBar, SpaceOnADisabledButtonSendsNothing)
{
    struct CCase
    {
        int disabled;
        std::vector<Qt::Key> keys;
        std::vector<std::uint32_t> sent;
        const char *why;
    };
    const CCase cases[] = {
        {1, {Qt::Key_Right, Qt::Key_Space}, {}, "the second button disabled"},
        {0, {Qt::Key_Space}, {}, "the first, before any arrow"},
        {0, {Qt::Key_Right, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space}, {502}, "only the enabled one"},
        {2, {Qt::Key_Left, Qt::Key_Space, Qt::Key_Left, Qt::Key_Space}, {502}, "the last, reached by wrapping"},
    };
    for (const CCase &c : cases) {
        CFocusedBar focused;
        ASSERT_TRUE(focused.bar->hasFocus()) << c.why;
        focused.bar->GetButton(c.disabled)->setEnabled(false);
        for (Qt::Key key : c.keys)
            QTest::keyClick(focused.bar, key);
        EXPECT_EQ(focused.owner.commands, c.sent) << c.why;
        QTest::mouseClick(focused.bar->GetButton(c.disabled), Qt::LeftButton);
        EXPECT_EQ(focused.owner.commands, c.sent) << "a click neither: " << c.why;
    }
    CFocusedBar focused;
    focused.bar->GetButton(0)->setEnabled(false);
    QTest::keyClick(focused.bar, Qt::Key_Space);
    focused.bar->GetButton(0)->setEnabled(true);
    QTest::keyClick(focused.bar, Qt::Key_Space);
    EXPECT_EQ(focused.owner.commands, std::vector<std::uint32_t>{501});
}

TEST(PanelToolBar, LosingTheFocusDropsTheHighlightAndAClickSendsTheCommand)
{
    CFocusedBar focused;
    QTest::keyClick(focused.bar, Qt::Key_Right);
    ASSERT_TRUE(focused.bar->IsButtonHighlighted(1));
    focused.bar->clearFocus();
    QApplication::processEvents();
    EXPECT_FALSE(focused.bar->IsButtonHighlighted(1));
    focused.bar->GetButton(2)->click();
    EXPECT_EQ(focused.owner.commands, std::vector<std::uint32_t>{503});
}

TEST(PanelToolBar, RemoveButtonWithANegativeIndexRemovesNothing)
{
    CZTStaticToolBar bar;
    bar.AddButton(1, QIcon(), QStringLiteral("one"));
    bar.AddButton(2, QIcon(), QStringLiteral("two"));
    EXPECT_EQ(bar.RemoveButton(-1), 0);
    EXPECT_EQ(bar.GetButtonsCount(), 2);
    EXPECT_EQ(bar.RemoveButton(0), 1);
    EXPECT_EQ(bar.GetButtonsCount(), 1);
    EXPECT_EQ(bar.GetButtonCommand(0), 2u);
}

std::uint32_t colorRefAt(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8)
           | (static_cast<std::uint32_t>(c.blue()) << 16);
}

TEST(PanelToolBar, PaintsTheThemeAsItWasWhenMade)
{
    CZTPanelToolBar themed;
    themed.resize(60, 24);
    const QImage shot = themed.grab().toImage();
    EXPECT_EQ(colorRefAt(shot, 0, 0), 0xD9D9D9u) << "the frame";
    EXPECT_EQ(colorRefAt(shot, 59, 23), 0xD9D9D9u);
    EXPECT_EQ(colorRefAt(shot, 30, 12), 0xFAFAFAu) << "the background";

    const std::uint32_t before = ZT::Panel::color::alternatingRowBkgnd;
    ZT::Panel::color::alternatingRowBkgnd = 0x0000FF;
    CZTPanelToolBar changed;
    ZT::Panel::color::alternatingRowBkgnd = before;
    changed.resize(60, 24);
    EXPECT_EQ(changed.GetBkColor(), 0x0000FFu);
    EXPECT_EQ(colorRefAt(changed.grab().toImage(), 30, 12), 0x0000FFu);
    EXPECT_EQ(themed.GetBkColor(), 0xFAFAFAu);
}

} // namespace kvx::test::PanelToolBarTest
