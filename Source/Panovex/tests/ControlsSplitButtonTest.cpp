// The split button: its menu part opening the menu and a second click there closing it, the
// strip pressing the button when there are no items, the command posted on a release over the
// button and not on one outside, a menu item's command reaching the parent, the classic
// frames of a default or pressed button, the focus rectangle, the hot state of a pressed
// button the pointer left, and the kept button image.

#include "Panovex/Controls/XCoolBtn.h"
#include "Panovex/Controls/ZTContextMenuPopupExt.h"
#include "Panovex/Panels/WindowCommands.h"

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

    /// The commands handed to it, through its own actions.
    CWindowCommands *recorder = CWindowCommands::Attach(this, [this](std::uint32_t command) {
        commands.push_back(command);
        return true;
    });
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

const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kInvertedFace(0x3F, 0x3F, 0x3F); // the face under a dot of the focus rectangle
const QColor kLight(Qt::white);
const QColor kBlack(Qt::black);

/// A classic palette whose frame colours tell the frames apart.
void useClassicColours(QWidget &widget)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Button, kFace);
    palette.setColor(QPalette::Light, kLight);
    palette.setColor(QPalette::Midlight, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::WindowText, Qt::blue);
    widget.setPalette(palette);
}

int splitButtonPixelsOf(const QImage &shot, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += QColor(shot.pixel(x, y)) == colour ? 1 : 0;
    return count;
}

TEST(ControlsSplitButtonTest, ADefaultOrPressedButtonGetsItsBlackFrames)
{
    struct CFrameCase
    {
        const char *name;
        bool isDefault;
        bool pressed;
        QColor corner;   // pixel (0, 0)
        QColor inside;   // pixel (1, 1)
        bool focusShows; // the dotted focus rectangle
    };
    const CFrameCase cases[] = {
        {"plain", false, false, kLight, kFace, false},
        {"default", true, false, kBlack, kLight, false},
        {"pressed", false, true, kBlack, kFace, true},
        {"default and pressed", true, true, kBlack, kBlack, true},
    };
    for (const CFrameCase &c : cases) {
        SCOPED_TRACE(c.name);
        CButtonWindow w(false);
        useClassicColours(w.parent);
        w.button->setDefaultButton(c.isDefault);
        w.parent.setFocus();
        if (c.pressed)
            QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(20, 10));
        ASSERT_EQ(w.button->isPressed(), c.pressed);
        const QImage shot = w.button->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(0, 0)), c.corner);
        EXPECT_EQ(QColor(shot.pixel(1, 1)), c.inside);
        EXPECT_EQ(splitButtonPixelsOf(shot, kInvertedFace) > 0, c.focusShows);
        if (c.pressed)
            QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(20, 10));
    }
}

TEST(ControlsSplitButtonTest, TheFocusRectangleShowsExactlyWhileTheButtonHasTheFocus)
{
    CButtonWindow w(false);
    useClassicColours(w.parent);
    auto *other = new CXCoolBtn(&w.parent, 1202);
    other->setGeometry(10, 50, 100, 26);
    other->show();
    w.parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.parent));
    const auto focusDots = [&] {
        return splitButtonPixelsOf(w.button->grab().toImage(), kInvertedFace);
    };
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_EQ(focusDots(), 0);
    w.button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.button->hasFocus(); }));
    const int dots = focusDots();
    // Every other pixel of the text rectangle's edge (the button less 3 pixels each side).
    EXPECT_GE(dots, (94 - 1 + 20 - 1) - 2);
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    EXPECT_EQ(focusDots(), 0);
}

TEST(ControlsSplitButtonTest, APressedButtonThePointerLeftIsHotUntilItComesBack)
{
    CButtonWindow w(false);
    QTest::mousePress(w.button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(w.button->isPressed());
    EXPECT_FALSE(w.button->isHot());
    QTest::mouseMove(w.button, QPoint(150, 60));
    EXPECT_FALSE(w.button->isPressed());
    EXPECT_TRUE(w.button->isHot());
    QTest::mouseMove(w.button, QPoint(30, 12));
    EXPECT_TRUE(w.button->isPressed());
    EXPECT_FALSE(w.button->isHot());
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(30, 12));
    EXPECT_FALSE(w.button->isPressed());
    EXPECT_FALSE(w.button->isHot());
    EXPECT_EQ(w.posted(), std::vector<std::uint32_t>{1201});
}

TEST(ControlsSplitButtonTest, AButtonImageIsKeptButNotDrawn)
{
    CButtonWindow w(true);
    useClassicColours(w.parent);
    w.parent.setFocus();
    const QImage before = w.button->grab().toImage();
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.setPixel(0, 0, qRgb(255, 0, 255));
    EXPECT_FALSE(w.button->hasButtonImage());
    EXPECT_TRUE(w.button->SetButtonImage(image, QColor(255, 0, 255)));
    EXPECT_TRUE(w.button->hasButtonImage());
    EXPECT_EQ(w.button->grab().toImage(), before);
    EXPECT_EQ(splitButtonPixelsOf(before, Qt::green), 0);
}

TEST(ControlsSplitButtonTest, TheOpenMenuSinksTheStripAndHidesTheFocusRectangle)
{
    CButtonWindow w(true);
    useClassicColours(w.parent);
    w.parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.parent));
    w.button->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.button->hasFocus(); }));
    // The strip's sunken edge runs one pixel left of the 13-pixel strip inside the frame.
    const QPoint edge(w.button->width() - 2 - CXCoolBtn::kMenuPartWidth - 1, 10);
    const QImage closed = w.button->grab().toImage();
    EXPECT_EQ(QColor(closed.pixel(edge)), kFace);
    EXPECT_GT(splitButtonPixelsOf(closed, kInvertedFace), 0);

    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.strip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
    ASSERT_TRUE(w.button->isMenuShowing());
    const QImage open = w.button->grab().toImage();
    EXPECT_EQ(QColor(open.pixel(edge)), w.parent.palette().color(QPalette::Dark));
    EXPECT_EQ(splitButtonPixelsOf(open, kInvertedFace), 0);
    w.button->menu()->close();
}

} // namespace kvx::test::ControlsSplitButtonTest
