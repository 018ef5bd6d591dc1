// The colour themes and their names, the popup defaults, the drag detection with and without
// waiting for the pointer to leave its point, and the listing of a frame's bars.

#include "Panovex/Panels/PaletteManager.h"
#include "Panovex/Themes/DragDetect.h"
#include "Panovex/Themes/OfficeTheme.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace kvx::test::ThemeChoiceTest {

using namespace kvx::nmZTUI;

TEST(ThemeChoice, EveryThemeHasItsNameAndItsOwnLookAndOthersFallBackToTheFirst)
{
    struct Row
    {
        int style;
        const char *name;
        int lookOf;
    };
    const std::vector<Row> rows = {
        {0, "Office 2010 Silver", 0}, {1, "Office 2010 Blue", 1},
        {2, "Office 2010 Black", 2},  {3, "Office 2007 Silver", 3},
        {4, "Office 2007 Blue", 4},   {5, "Office 2007 Black", 5},
        {6, "", 0},                   {-1, "", 0},
    };
    std::set<QRgb> windows;
    for (const Row &row : rows) {
        EXPECT_EQ(GetUIThemeName(row.style), QString::fromLatin1(row.name)) << row.style;
        EXPECT_EQ(GetThemePalette(row.style), GetThemePalette(row.lookOf)) << row.style;
        EXPECT_EQ(GetThemeStyleSheet(row.style), GetThemeStyleSheet(row.lookOf)) << row.style;
        windows.insert(GetThemePalette(row.style).color(QPalette::Window).rgb());
    }
    EXPECT_EQ(windows.size(), 6u) << "each theme has a window colour of its own";
    // The dark themes write light text on their bars.
    for (int style : {2, 5})
        EXPECT_GT(GetThemePalette(style).color(QPalette::WindowText).lightness(), 200) << style;
}

TEST(ThemeChoice, InstallingAThemeGivesTheFrameItsPaletteAndStyleSheet)
{
    const QPalette before = QApplication::palette();
    QMainWindow frame;
    EXPECT_FALSE(InstallUITheme(nullptr, 1));
    ASSERT_TRUE(InstallUITheme(&frame, eOffice2007Black));
    EXPECT_EQ(frame.palette().color(QPalette::Window),
              GetThemePalette(eOffice2007Black).color(QPalette::Window));
    EXPECT_EQ(frame.styleSheet(), GetThemeStyleSheet(eOffice2007Black));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              GetThemePalette(eOffice2007Black).color(QPalette::Window));
    SetUIDefaultFlags();
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_AnimateMenu));
    EXPECT_FALSE(QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    QApplication::setPalette(before);
}

/// A widget the user presses a mouse button on and moves the pointer over; `moves` run in
/// turn while the detection waits, each after the one before.
class CDragDetectFixture
{
public:
    CDragDetectFixture()
    {
        widget.resize(300, 300);
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    bool Detect(const std::vector<std::function<void()>> &steps, bool untilMoved)
    {
        QTest::mousePress(&widget, Qt::LeftButton, {}, start);
        for (std::size_t i = 0; i < steps.size(); ++i)
            QTimer::singleShot(int(20 * (i + 1)), &widget, steps[i]);
        const bool drag = ZTDragDetect(&widget, start, false, untilMoved);
        QTest::qWait(int(20 * (steps.size() + 1)));
        return drag;
    }
    void Move(QPoint to) { QTest::mouseMove(&widget, to); }
    void Release(QPoint at) { QTest::mouseRelease(&widget, Qt::LeftButton, {}, at); }

    QWidget widget;
    const QPoint start{100, 100};
};

TEST(ThemeChoice, ADragIsDetectedOnceThePointerLeavesThePointAndNotOnARelease)
{
    const int far = QApplication::startDragDistance() + 2;
    struct Row
    {
        const char *why;
        bool untilMoved;
        bool drag;
        int stepKind; ///< 0 out; 1 release; 2 out and back, then release; 3 out and back, out
    };
    const std::vector<Row> rows = {
        {"moved out", false, true, 0},
        {"released", false, false, 1},
        {"out and back without waiting", false, true, 2},
        {"out and back, waiting, released", true, false, 2},
        {"out and back, waiting, out again", true, true, 3},
        {"moved out, waiting", true, true, 0},
    };
    for (const Row &row : rows) {
        CDragDetectFixture f;
        const QPoint out = f.start + QPoint(far, 0);
        std::vector<std::function<void()>> steps;
        switch (row.stepKind) {
        case 0:
            steps = {[&] { f.Move(out); }, [&] { f.Release(out); }};
            break;
        case 1:
            steps = {[&] { f.Release(f.start); }};
            break;
        case 2:
            steps = {[&] { f.Move(out); f.Move(f.start); }, [&] { f.Release(f.start); }};
            break;
        default:
            steps = {[&] { f.Move(out); f.Move(f.start); }, [&] { f.Move(out); },
                     [&] { f.Release(out); }};
            break;
        }
        EXPECT_EQ(f.Detect(steps, row.untilMoved), row.drag) << row.why;
    }
}

TEST(ThemeChoice, TheFramesBarsAreListedWithoutTheExcludedOne)
{
    QMainWindow frame;
    auto *tools = new QToolBar(QStringLiteral("Standard"), &frame);
    frame.addToolBar(tools);
    auto *persons = new QDockWidget(QStringLiteral("Persons"), &frame);
    auto *inner = new QToolBar(QStringLiteral("Inner"), persons);
    persons->setWidget(inner);
    frame.addDockWidget(Qt::LeftDockWidgetArea, persons);
    auto *search = new QDockWidget(QStringLiteral("Search"), &frame);
    search->setWidget(new QLabel(QStringLiteral("search")));
    frame.addDockWidget(Qt::RightDockWidgetArea, search);

    std::vector<QWidget *> all;
    CPaletteManager::_GetFrameControlBars(nullptr, &frame, all);
    EXPECT_EQ(std::set<QWidget *>(all.begin(), all.end()),
              (std::set<QWidget *>{tools, persons, inner, search}));
    std::vector<QWidget *> without;
    CPaletteManager::_GetFrameControlBars(persons, &frame, without);
    EXPECT_EQ(std::set<QWidget *>(without.begin(), without.end()),
              (std::set<QWidget *>{tools, search}));
    std::vector<QWidget *> none;
    CPaletteManager::_GetFrameControlBars(nullptr, nullptr, none);
    EXPECT_TRUE(none.empty());
}

} // namespace kvx::test::ThemeChoiceTest
