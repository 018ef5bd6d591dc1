// The picker base: its sizing from the style's metrics, the popup on a click or the Down key
// (a disabled picker leaves the key to its dialog), the outcome signals in their order with
// the control id, and the undefined state drawing only the background.

#include "Panovex/Controls/XBasePicker.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <string>
#include <vector>

namespace kvx::test::PickerTest {

/// A picker that counts its popups (and leaves them open).
class CCountingPicker : public CXBasePicker
{
public:
    using CXBasePicker::CXBasePicker;
    int popups = 0;

protected:
    void doPopup(const QRect &) override { ++popups; }
};

/// The picker's dialog, recording the keys that reach it.
class CDialog : public QWidget
{
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.push_back(event->key()); }
};

TEST(PickerTest, ALowPickerGrowsAndANarrowOneWidens)
{
    CCountingPicker picker;
    const int border = picker.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &picker);
    const int arrow = picker.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &picker);
    const int thumb = picker.style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, &picker);
    ASSERT_GT(thumb, 10 - 2 * border);
    picker.resize(200, 10);
    EXPECT_EQ(picker.size(), QSize(200, thumb + 2 * border));
    picker.resize(5, 40);
    EXPECT_EQ(picker.size(), QSize(2 * border + 2 * arrow, 40));
    EXPECT_EQ(picker.arrowRect(),
              QRect(QPoint(picker.width() - arrow - border, border),
                    QPoint(picker.width() - border - 1, 40 - border - 1)));
}

TEST(PickerTest, AClickOrDownOpensThePopupAndADisabledPickerLeavesDownToItsDialog)
{
    CDialog dialog;
    auto *picker = new CCountingPicker(&dialog);
    picker->resize(120, 24);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(picker->popups, 1);
    EXPECT_TRUE(picker->isActive());
    QTest::keyClick(picker, Qt::Key_Down);
    EXPECT_EQ(picker->popups, 2);
    EXPECT_TRUE(dialog.keys.empty());

    picker->setEnabled(false);
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(10, 10));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(picker, &down);
    EXPECT_EQ(picker->popups, 2);
    EXPECT_EQ(dialog.keys, std::vector<int>{Qt::Key_Down});
}

TEST(PickerTest, TheBasePopupOpensNothingAndLeavesThePickerInactive)
{
    CXBasePicker picker;
    picker.resize(120, 24);
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(picker.isActive());
}

TEST(PickerTest, TheOutcomeReachesTheOwnerInOrderWithTheControlId)
{
    struct COutcomeCase
    {
        const char *outcome;
        bool (CXBasePicker::*handler)(std::uintptr_t);
        std::vector<std::string> order;
        bool activeDuring;
    };
    const COutcomeCase cases[] = {
        {"chosen", &CXBasePicker::handleSelEndOK, {"close", "ok", "change"}, false},
        {"cancelled", &CXBasePicker::handleSelEndCancel, {"close", "cancel"}, false},
        {"changed", &CXBasePicker::handleSelChange, {"change"}, true},
    };
    for (const COutcomeCase &c : cases) {
        SCOPED_TRACE(c.outcome);
        CCountingPicker picker;
        picker.setControlId(1042);
        picker.resize(120, 24);
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(picker.isActive());
        std::vector<std::string> seen;
        const auto record = [&](const char *name) {
            return [&seen, &picker, &c, name](std::uintptr_t value, int id) {
                EXPECT_EQ(value, 77u);
                EXPECT_EQ(id, 1042);
                EXPECT_EQ(picker.isActive(), c.activeDuring);
                seen.push_back(name);
            };
        };
        QObject::connect(&picker, &CXBasePicker::pickerClose, record("close"));
        QObject::connect(&picker, &CXBasePicker::selEndOk, record("ok"));
        QObject::connect(&picker, &CXBasePicker::selEndCancel, record("cancel"));
        QObject::connect(&picker, &CXBasePicker::selChange, record("change"));
        EXPECT_TRUE((picker.*c.handler)(77));
        EXPECT_EQ(seen, c.order);
    }
}

TEST(PickerTest, TheUndefinedStateDrawsOnlyTheBackground)
{
    CXBasePicker picker;
    picker.setWindowTitle(QStringLiteral("WWWW"));
    picker.resize(120, 24);
    const auto colours = [&] {
        const QImage shot = picker.grab().toImage();
        std::vector<QRgb> seen;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (std::find(seen.begin(), seen.end(), shot.pixel(x, y)) == seen.end())
                    seen.push_back(shot.pixel(x, y));
        return seen;
    };
    EXPECT_GT(colours().size(), 2u); // frame, arrow and text
    picker.SetUndefinedState(true);
    const std::vector<QRgb> undefined = colours();
    ASSERT_EQ(undefined.size(), 1u);
    EXPECT_EQ(QColor(undefined[0]), picker.palette().color(QPalette::Button));
}

} // namespace kvx::test::PickerTest
