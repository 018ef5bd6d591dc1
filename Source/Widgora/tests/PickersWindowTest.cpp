// The pickers in real windows on an X server: a dialog with a colour picker, a background
// picker, a line width picker and an arrow picker, each opened with the mouse; a colour cell,
// a custom colour from the desktop's colour dialog, a width row and an arrow row picked; then
// Fill Effects opened from the background picker, its sample painting the colour chosen. The
// box shape, shadow, shadow direction and path style pickers of a second dialog likewise,
// each opened with the mouse and a row clicked.
// Runs only on the xcb platform (ctest's WidgoraPickersWindow runs it under a virtual X
// server).

#include "Common/TestSupport/RecordingPrompter.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Pickers/AuxStylePicker.h"
#include "Widgora/Pickers/BkgndPicker.h"
#include "Widgora/Pickers/BoxShapePicker.h"
#include "Widgora/Pickers/ShadowPickers.h"
#include "Widgora/Pickers/ColorGridPopup.h"
#include "Widgora/Pickers/ColorRef.h"
#include "Widgora/Pickers/LineArrowPicker.h"
#include "Widgora/Pickers/LineWidthPicker.h"
#include "Widgora/Pickers/RecentCustomColors.h"
#include "Widgora/Pickers/ValueListPopup.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace kvx::test::PickersWindowTest {

using nmZTUI::Popup::CColorGridPopup;
using nmZTUI::Popup::CValueListPopup;

class PickersWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            if (std::getenv("ZT_WINDOW_TEST"))
                FAIL() << "the window test runs on the xcb platform";
            GTEST_SKIP() << "needs real windows (ctest -R WidgoraPickersWindow)";
        }
        dialog.resize(320, 200);
        colour = new CColorPicker(&dialog);
        colour->setGeometry(10, 10, 150, 26);
        fill = new CMyBkgndPicker(true, &dialog);
        fill->setGeometry(10, 50, 150, 26);
        width = new CXLineWidthPicker(&dialog);
        width->setGeometry(10, 90, 150, 26);
        arrows = new CXLineArrowPicker(false, &dialog);
        arrows->setGeometry(10, 130, 150, 26);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    /// A click on `picker`: the popup it opened, shown on the screen.
    template <class Popup> Popup *Open(QWidget *picker)
    {
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(20, 13));
        for (int i = 0; i < 50; ++i) {
            for (QObject *child : picker->children())
                if (auto *popup = dynamic_cast<Popup *>(child); popup && popup->isVisible()) {
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
                    return popup;
                }
            QTest::qWait(20);
        }
        return nullptr;
    }
    static void Click(QWidget *popup, QPoint at)
    {
        QTest::mouseMove(popup, at);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(50);
    }

    QDialog dialog;
    CColorPicker *colour = nullptr;
    CMyBkgndPicker *fill = nullptr;
    CXLineWidthPicker *width = nullptr;
    CXLineArrowPicker *arrows = nullptr;
    zt::test::RecordingPrompter prompter;
};

TEST_F(PickersWindow, EachPickerOpensWithTheMouseAndFillEffectsShowsTheColourChosen)
{
    // A colour cell of the colour picker.
    CColorGridPopup *grid = Open<CColorGridPopup>(colour);
    ASSERT_NE(grid, nullptr);
    const std::uint32_t cell = grid->ItemColor(CColorGridPopup::itColor, 13);
    Click(grid, grid->ItemRect(CColorGridPopup::itColor, 13).center());
    EXPECT_EQ(colour->GetBkColor(), cell);

    // A custom colour for the background picker, from the desktop's colour dialog.
    std::uint32_t custom = 0x002080E0u;
    const std::vector<std::uint32_t> &recent = CRecentCustomColors::Shared().Colors();
    while (std::find(recent.begin(), recent.end(), custom) != recent.end())
        custom += 0x000001u;
    prompter.OnModal([custom](QDialog &shown) {
        auto *colours = dynamic_cast<QColorDialog *>(&shown);
        ASSERT_NE(colours, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(colours));
        colours->setCurrentColor(nmZTUI::Popup::qColorOf(custom));
        shown.accept();
    });
    grid = Open<CColorGridPopup>(fill);
    ASSERT_NE(grid, nullptr);
    Click(grid, grid->ItemRect(CColorGridPopup::itCustom).center());
    EXPECT_EQ(fill->getBoxBkgnd().m_type, bkSimple);
    EXPECT_EQ(fill->getBoxBkgnd().m_color, custom);
    EXPECT_EQ(recent.back(), custom);

    // A width and an arrow row.
    CValueListPopup *list = Open<CValueListPopup>(width);
    ASSERT_NE(list, nullptr);
    Click(list, list->RowRect(4).center()); // 3 points
    EXPECT_DOUBLE_EQ(width->getLineWidth(), 6.0 / 144.0);
    list = Open<CValueListPopup>(arrows);
    ASSERT_NE(list, nullptr);
    Click(list, list->RowRect(6).center());
    EXPECT_EQ(arrows->getLineArrow(), 6);

    // Fill Effects from the background picker: its sample paints the custom colour.
    QColor sampled;
    bool boxAligned = false;
    prompter.OnModal([&](QDialog &shown) {
        auto *sheet = dynamic_cast<CBackgroundSheet *>(&shown);
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        boxAligned = sheet->getBkAlignment() == 1;
        QWidget *sample = sheet->SamplePanel()->Sample();
        const QImage painted = sample->grab().toImage();
        sampled = QColor(painted.pixel(painted.width() / 2, painted.height() / 2));
        shown.accept();
    });
    grid = Open<CColorGridPopup>(fill);
    ASSERT_NE(grid, nullptr);
    Click(grid, grid->ItemRect(CColorGridPopup::itFillEffects).center());
    EXPECT_EQ(prompter.ModalRuns(), 2);
    EXPECT_EQ(sampled, nmZTUI::Popup::qColorOf(custom));
    EXPECT_TRUE(boxAligned) << "the picker asks the sheet to align to the box";
    EXPECT_EQ(fill->getBoxBkgnd().m_color, custom);
}

TEST_F(PickersWindow, TheShapeShadowDirectionAndPathPickersOpenWithTheMouseAndTakeTheRowClicked)
{
    QDialog styles;
    styles.resize(320, 200);
    auto *shape = new CXBoxShapePicker(&styles);
    shape->setGeometry(10, 10, 180, 26);
    auto *shadow = new CXBoxShadowPicker(xpBoxShadow, &styles);
    shadow->setGeometry(10, 50, 180, 26);
    auto *direction = new CXShdwDirPicker(&styles);
    direction->setGeometry(10, 90, 180, 26);
    auto *path = new CAuxStylePicker(&styles);
    path->setGeometry(10, 130, 260, 26);
    styles.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&styles));
    struct Row
    {
        QWidget *picker;
        int rows;
        int row;
        std::function<std::int32_t()> value;
        std::int32_t expected;
    };
    const Row rows[] = {
        {shape, 9, 4, [shape] { return shape->getBoxShape(); }, 5},
        {shadow, 10, 7, [shadow] { return shadow->getBoxShadow(); }, 7},
        {direction, 4, 1, [direction] { return direction->getShdwDir(); }, 3},
        {path, 3, 1, [path] { return std::int32_t(path->getPathStyle()); }, 1},
    };
    for (const Row &row : rows) {
        CValueListPopup *list = Open<CValueListPopup>(row.picker);
        ASSERT_NE(list, nullptr) << row.expected;
        EXPECT_EQ(list->RowCount(), row.rows);
        const QPointer<CValueListPopup> open(list);
        Click(list, list->RowRect(row.row).center());
        EXPECT_TRUE(!open || !open->isVisible()) << "the list closed";
        EXPECT_EQ(row.value(), row.expected);
    }
}

} // namespace kvx::test::PickersWindowTest
