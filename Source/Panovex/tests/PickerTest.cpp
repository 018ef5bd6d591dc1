// The picker base: its sizing from the style's metrics, the popup on a click or the Down key
// (a disabled picker leaves the key to its dialog), the outcome signals in their order with
// the control id, the undefined state drawing only the background, an outside drawer of the
// text, and the window kept looking active while the popup is open.

#include "Panovex/Controls/IDrawExtendedText.h"
#include "Panovex/Controls/XBasePicker.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtGui/QPainter>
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

/// An outside text drawer that records where it was asked to draw and answers `drew`.
class CTextDrawer : public IDrawExtendedText
{
public:
    explicit CTextDrawer(bool drew) : m_drew(drew) {}
    std::vector<QRect> asked;

    bool DrawExtendedText(CXBasePicker &, QPainter &painter, const QRect &textRect) override
    {
        asked.push_back(textRect);
        if (m_drew)
            painter.fillRect(textRect.adjusted(0, 0, -textRect.width() / 2, 0), Qt::blue);
        return m_drew;
    }

private:
    bool m_drew;
};

int pickerPixelsOf(const QImage &shot, QColor colour)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            count += QColor(shot.pixel(x, y)) == colour ? 1 : 0;
    return count;
}

TEST(PickerTest, AnOutsideDrawerThatDrawsTheTextReplacesTheWindowText)
{
    struct CDrawerCase
    {
        const char *name;
        bool drew;
        bool textShows;
        bool blueShows;
    };
    const CDrawerCase cases[] = {
        {"drawer draws", true, false, true},
        {"drawer declines", false, true, false},
    };
    for (const CDrawerCase &c : cases) {
        SCOPED_TRACE(c.name);
        CXBasePicker picker;
        QPalette palette = picker.palette();
        palette.setColor(QPalette::ButtonText, Qt::red);
        picker.setPalette(palette);
        picker.setWindowTitle(QStringLiteral("WWWWWW"));
        picker.resize(140, 26);
        ASSERT_GT(pickerPixelsOf(picker.grab().toImage(), Qt::red), 0);

        CTextDrawer drawer(c.drew);
        picker.setDrawExtendedText(&drawer);
        const QImage shot = picker.grab().toImage();
        ASSERT_FALSE(drawer.asked.empty());
        const int border = picker.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                       &picker);
        const int arrow = picker.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                      &picker);
        EXPECT_EQ(drawer.asked.back(), QRect(border, border, picker.width() - 2 * border - arrow,
                                             picker.height() - 2 * border));
        EXPECT_EQ(pickerPixelsOf(shot, Qt::red) > 0, c.textShows);
        EXPECT_EQ(pickerPixelsOf(shot, Qt::blue) > 0, c.blueShows);

        // The undefined state draws only the background and asks no drawer.
        drawer.asked.clear();
        picker.SetUndefinedState(true);
        picker.grab();
        EXPECT_TRUE(drawer.asked.empty());
    }
}

/// A window that counts the activation events it gets.
class CActivationWindow : public QWidget
{
public:
    int activations = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate)
            ++activations;
        return QWidget::event(e);
    }
};

TEST(PickerTest, OpeningThePopupTellsAnInactiveWindowToLookActive)
{
    CActivationWindow window;
    QWidget *group = new QWidget(&window);
    auto *picker = new CCountingPicker(group);
    picker->resize(120, 24);
    EXPECT_EQ(picker->activatedWnd(), &window);

    // The window is not shown, so not active: opening the popup tells it.
    QTest::keyClick(picker, Qt::Key_Down);
    ASSERT_EQ(picker->popups, 1);
    QApplication::sendPostedEvents(&window, QEvent::WindowActivate);
    EXPECT_EQ(window.activations, 1);

    // An active window is left alone: a Qt popup does not deactivate it.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const int before = window.activations;
    QTest::keyClick(picker, Qt::Key_Down);
    ASSERT_EQ(picker->popups, 2);
    QApplication::sendPostedEvents(&window, QEvent::WindowActivate);
    EXPECT_EQ(window.activations, before);

    // A picker moved to another window finds that one; a picker alone has none.
    CActivationWindow other;
    picker->setParent(&other);
    EXPECT_EQ(picker->activatedWnd(), &other);
    picker->setParent(nullptr);
    EXPECT_EQ(picker->activatedWnd(), nullptr);
    delete picker;
}

} // namespace kvx::test::PickerTest
