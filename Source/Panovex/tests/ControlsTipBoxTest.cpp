// The boxes that show cut-off text as a tip: the combo box's text over its text area but not
// over the drop button, and the drop-down list's items, whose tip is worked out again only
// when the item under the mouse changes.

#include "Panovex/Controls/ZTComboBox.h"
#include "Panovex/Controls/ZTListBox.h"

#include <gtest/gtest.h>

#include <QtCore/QStringListModel>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

namespace kvx::test::ControlsTipBoxTest {

const QString kLong = QStringLiteral("A text much too long to fit into this little box at all");

/// The tip a help event at `pos` of `widget` leaves showing (empty for none).
QString tipAt(QWidget *widget, const QPoint &pos)
{
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void moveMouse(QWidget *viewport, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), viewport->mapToGlobal(QPointF(pos)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

TEST(ControlsTipBoxTest, TheComboBoxShowsACutOffTextWholeOverItsTextAreaOnly)
{
    CZTComboBox combo;
    combo.addItems({QStringLiteral("Short"), kLong});
    combo.setFixedWidth(120);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    const QRect area = combo.textArea();
    ASSERT_TRUE(area.isValid());
    ASSERT_LT(area.right(), combo.width() - 1); // the drop button lies beyond it
    const QPoint inText = area.center();
    const QPoint onButton(combo.width() - 3, combo.height() / 2);

    QString tip;
    QRect rect;
    EXPECT_EQ(combo.OnToolHitTest(inText, &tip, &rect), 0);
    EXPECT_TRUE(tip.isEmpty());
    EXPECT_EQ(tipAt(&combo, inText), QString());

    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.OnToolHitTest(inText, &tip, &rect), 1);
    EXPECT_EQ(tip, kLong);
    EXPECT_EQ(rect, area);
    EXPECT_EQ(tipAt(&combo, inText), kLong);
    EXPECT_EQ(combo.OnToolHitTest(onButton, &tip, &rect), -1);
    EXPECT_EQ(tipAt(&combo, onButton), QString());
    QToolTip::hideText();
}

TEST(ControlsTipBoxTest, AListItemKeepsItsTipWhileTheMouseStaysAndLosesItOnAFittingItem)
{
    CZTComboBox combo;
    EXPECT_NE(qobject_cast<CZTListBox *>(combo.view()), nullptr);
    // A list on its own, the way the drop-down shows its items.
    QStringListModel model({kLong, QStringLiteral("Fits"), kLong + QStringLiteral(" too")});
    CZTListBox listBox;
    CZTListBox *list = &listBox;
    list->setModel(&model);
    list->setFixedSize(100, 120);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    QWidget *viewport = list->viewport();
    QApplication::processEvents();
    const auto pointIn = [&](int row) {
        return QPoint(20, list->visualRect(list->model()->index(row, 0)).center().y());
    };
    const QPoint first = pointIn(0);
    const QPoint second = pointIn(1);
    const QPoint third = pointIn(2);
    EXPECT_EQ(list->lastItem(), -2);

    moveMouse(viewport, first);
    EXPECT_EQ(list->lastItem(), 0);
    EXPECT_EQ(list->tipText(), kLong);
    EXPECT_EQ(tipAt(viewport, first), kLong);

    // The item's text now fits, but moving within it keeps the tip it had.
    list->model()->setData(list->model()->index(0, 0), QStringLiteral("A"));
    moveMouse(viewport, first + QPoint(5, 0));
    EXPECT_EQ(list->tipText(), kLong);

    moveMouse(viewport, second);
    EXPECT_EQ(list->lastItem(), 1);
    EXPECT_TRUE(list->tipText().isEmpty());
    EXPECT_EQ(tipAt(viewport, second), QString());

    moveMouse(viewport, third);
    EXPECT_EQ(list->tipText(), kLong + QStringLiteral(" too"));

    // Leaving the list forgets the item: coming back works the tip out again.
    moveMouse(viewport, QPoint(-5, -5));
    EXPECT_EQ(list->lastItem(), -2);
    moveMouse(viewport, first);
    EXPECT_TRUE(list->tipText().isEmpty());
    QToolTip::hideText();
}

} // namespace kvx::test::ControlsTipBoxTest
