// The split button: its menu part opening the menu and a second click there closing it, the
// strip pressing the button when there are no items, the command posted on a release over the
// button and not on one outside, and a menu item's command reaching the parent.

#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/Panels/ZtCommandEvent.h"

#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <vector>

namespace kvx::test::ControlsSplitButtonTest {

class CParent : public QWidget
{
public:
    std::vector<std::uint32_t> commands;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == ZtCommandEvent::eventType()) {
            commands.push_back(static_cast<ZtCommandEvent *>(e)->command());
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

struct CButtonWindow
{
    CParent parent;
    CXCoolBtn *button = new CXCoolBtn(&parent, 1201);

    explicit CButtonWindow(bool withItems)
    {
        button->setText(QStringLiteral("Go"));
        button->setGeometry(10, 10, 100, 26);
        if (withItems) {
            button->AddMenuItem(3001, QStringLiteral("First"));
            button->AddMenuItem(3002, QStringLiteral("Second"));
        }
        parent.resize(200, 100);
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    QPoint strip() const { return QPoint(button->width() - 5, button->height() / 2); }
    std::vector<std::uint32_t> posted()
    {
        QApplication::sendPostedEvents();
        return parent.commands;
    }
};

TEST(ControlsSplitButtonTest, TheStripOpensTheMenuAndASecondClickThereClosesIt)
{
    CButtonWindow w(true);
    EXPECT_TRUE(w.button->HitMenuBtn(w.strip()));
    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.strip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    CZTContextMenuPopupExt *menu = w.button->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_TRUE(w.button->isMenuShowing());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(CZTContextMenuPopup::commandOf(menu->actions().at(1)), 3002u);

    // While the menu shows, the press reaches the menu.
    const QPoint global = w.button->mapToGlobal(w.strip());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(menu->mapFromGlobal(global)),
                      QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_FALSE(w.button->isMenuShowing());
    EXPECT_TRUE(w.posted().empty());
}

TEST(ControlsSplitButtonTest, AChosenMenuItemPostsItsCommandToTheParent)
{
    CButtonWindow w(true);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.strip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.button->menu() != nullptr; }));
    w.button->menu()->actions().at(0)->trigger();
    w.button->menu()->close();
    EXPECT_EQ(w.posted(), std::vector<std::uint32_t>{3001});
}

TEST(ControlsSplitButtonTest, WithoutItemsTheStripPressesTheButton)
{
    CButtonWindow w(false);
    EXPECT_FALSE(w.button->HitMenuBtn(w.strip()));
    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.strip());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w.posted(), std::vector<std::uint32_t>{1201});
}

TEST(ControlsSplitButtonTest, AReleaseOutsideTheButtonPostsNoCommand)
{
    CButtonWindow w(true);
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(w.button, QPoint(150, 60));
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_TRUE(w.posted().empty());

    QTest::mouseClick(w.button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(w.posted(), std::vector<std::uint32_t>{1201});
}

} // namespace kvx::test::ControlsSplitButtonTest
