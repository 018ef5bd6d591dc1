// The callout of a box's other managers, shown offscreen without a blocking run: the names
// listed sorted, a click on a row answering the row's index in the list given, a click on the
// caption or outside the list, Escape and the loss of the focus answering -1, and the window's
// size and outline as the caption's and the names' text sizes make them.

#include "Common/TestSupport/RecordingPrompter.h"
#include "Panovex/ChartView/CalloutDlg.h"
#include "Platform/Prompter/Prompter.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::CalloutDialogTest {

QStringList reversed()
{
    return {QStringLiteral("Zoe Wolf"), QStringLiteral("Adam Berg")};
}

/// Opens a callout over `names`, runs `act` on it and answers what it ended with; -2 when it
/// did not end.
int endedWith(const QStringList &names, const std::function<void(CCalloutDlg &)> &act)
{
    CCalloutDlg callout(nullptr, nullptr, names, nullptr);
    QSignalSpy finished(&callout, &QDialog::finished);
    callout.Open();
    EXPECT_TRUE(callout.isVisible());
    act(callout);
    if (finished.isEmpty() && !finished.wait(2000))
        return -2;
    EXPECT_FALSE(callout.isVisible());
    EXPECT_NE(QWidget::mouseGrabber(), &callout) << "the mouse is let go";
    return callout.GetResult();
}

TEST(CalloutDialog, NamesAreListedSortedAndAClickOnARowAnswersItsIndexInTheList)
{
    CCalloutDlg callout(nullptr, nullptr, reversed(), nullptr);
    EXPECT_EQ(callout.Names(),
              QStringList({QStringLiteral("Adam Berg"), QStringLiteral("Zoe Wolf")}));
    EXPECT_EQ(callout.Caption(), QStringLiteral("Also reports to:"));
    EXPECT_EQ(callout.GetResult(), -1);

    const auto rowPoint = [](CCalloutDlg &dlg, int row) {
        return QPoint(dlg.TextOrigin().x() + 3,
                      dlg.TextOrigin().y() + row * dlg.LineHeight() + dlg.LineHeight() / 2);
    };
    EXPECT_EQ(endedWith(reversed(),
                        [&](CCalloutDlg &dlg) {
                            QTest::mouseClick(&dlg, Qt::LeftButton, {}, rowPoint(dlg, 0));
                        }),
              1)
        << "the first row is the second name given";
    EXPECT_EQ(endedWith(reversed(),
                        [&](CCalloutDlg &dlg) {
                            QTest::mouseClick(&dlg, Qt::LeftButton, {}, rowPoint(dlg, 1));
                        }),
              0);
}

TEST(CalloutDialog, ItsModalRunIsThePrompters)
{
    const auto rowPoint = [](CCalloutDlg &dlg, int row) {
        return QPoint(dlg.TextOrigin().x() + 3,
                      dlg.TextOrigin().y() + row * dlg.LineHeight() + dlg.LineHeight() / 2);
    };
    const struct
    {
        const char *what;
        std::function<void(CCalloutDlg &)> answer;
        int expected;
    } rows[] = {
        {"the first row chosen",
         [&](CCalloutDlg &dlg) { QTest::mouseClick(&dlg, Qt::LeftButton, {}, rowPoint(dlg, 0)); },
         1},
        {"the second row chosen",
         [&](CCalloutDlg &dlg) { QTest::mouseClick(&dlg, Qt::LeftButton, {}, rowPoint(dlg, 1)); },
         0},
        {"Escape", [](CCalloutDlg &dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        zt::test::RecordingPrompter prompter;
        prompter.OnModal([&](QDialog &dialog) {
            auto *callout = dynamic_cast<CCalloutDlg *>(&dialog);
            ASSERT_NE(callout, nullptr);
            row.answer(*callout);
        });
        CCalloutDlg callout(nullptr, nullptr, reversed(), nullptr);
        EXPECT_EQ(callout.DoModal(), row.expected);
        EXPECT_EQ(prompter.ModalRuns(), 1);
        EXPECT_FALSE(callout.isVisible());
    }
    // A run without a window shows nothing and chooses nobody.
    zt::platform::IPrompter *former = zt::platform::setPrompter(nullptr);
    CCalloutDlg unseen(nullptr, nullptr, reversed(), nullptr);
    EXPECT_EQ(unseen.DoModal(), -1);
    EXPECT_FALSE(unseen.isVisible());
    zt::platform::setPrompter(former);
}

TEST(CalloutDialog, TheHotRowFollowsTheMouseOverTheList)
{
    CCalloutDlg callout(nullptr, nullptr, reversed(), nullptr);
    callout.Open();
    const auto moveTo = [&](QPoint point) {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), callout.mapToGlobal(QPointF(point)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&callout, &move);
    };
    const QPoint first(callout.TextOrigin().x() + 3, callout.TextOrigin().y() + 1);
    moveTo(first);
    EXPECT_EQ(callout.HotRow(), 0);
    moveTo(first + QPoint(0, callout.LineHeight()));
    EXPECT_EQ(callout.HotRow(), 1);
    moveTo(QPoint(2, 2));
    EXPECT_EQ(callout.HotRow(), -1);
    callout.reject();
}

TEST(CalloutDialog, CaptionOutsideEscapeAndFocusLossAnswerMinusOne)
{
    const struct
    {
        const char *what;
        std::function<void(CCalloutDlg &)> act;
    } cases[] = {
        {"a click on the caption",
         [](CCalloutDlg &dlg) {
             QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(dlg.TextOrigin().x() + 3, 6));
         }},
        {"a click on the pointer",
         [](CCalloutDlg &dlg) {
             QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(3, dlg.height() / 2));
         }},
        {"a click outside the window",
         [](CCalloutDlg &dlg) {
             QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(dlg.width() + 40, -30));
         }},
        {"a click below the last row",
         [](CCalloutDlg &dlg) {
             QTest::mouseClick(&dlg, Qt::LeftButton, {},
                               QPoint(dlg.TextOrigin().x() + 3, dlg.height() - 3));
         }},
        {"Escape", [](CCalloutDlg &dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }},
        {"another window takes the focus",
         [](CCalloutDlg &dlg) {
             dlg.activateWindow();
             dlg.setFocus();
             ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.hasFocus(); }, 2000));
             auto *other = new QWidget;
             other->setAttribute(Qt::WA_DeleteOnClose);
             other->setFocusPolicy(Qt::StrongFocus);
             other->show();
             other->activateWindow();
             other->setFocus();
             EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }, 2000));
             other->close();
         }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(endedWith(reversed(), row.act), -1);
    }
}

TEST(CalloutDialog, AnEmptyListShowsTheCaptionAloneAndAnyClickAnswersMinusOne)
{
    CCalloutDlg callout(nullptr, nullptr, {}, nullptr);
    EXPECT_EQ(callout.height(), callout.LineHeight() + 11 + 6);
    EXPECT_EQ(endedWith({},
                        [](CCalloutDlg &dlg) {
                            QTest::mouseClick(
                                &dlg, Qt::LeftButton, {},
                                QPoint(dlg.TextOrigin().x() + 3, dlg.TextOrigin().y() + 1));
                        }),
              -1);
}

TEST(CalloutDialog, SizeAndOutlineFollowTheTextsAndThePointer)
{
    const QStringList names = {QStringLiteral("A much longer manager name than the caption"),
                               QStringLiteral("Bo")};
    CCalloutDlg callout(nullptr, nullptr, names, nullptr);
    QFont normal = QApplication::font("QStatusBar");
    QFont bold = normal;
    bold.setWeight(QFont::Bold);
    const QFontMetrics boldMetrics(bold), normalMetrics(normal);
    const int line = boldMetrics.height();
    int width = boldMetrics.horizontalAdvance(QStringLiteral("Also reports to:"));
    int height = line + 11;
    for (const QString &name : names) {
        width = std::max(width, normalMetrics.horizontalAdvance(name));
        height += normalMetrics.height();
    }
    width += 15 + 8 + 2;
    height += 4 + 2;
    EXPECT_EQ(callout.LineHeight(), line);
    EXPECT_EQ(callout.size(), QSize(width, height));
    EXPECT_EQ(callout.TextOrigin(), QPoint(19, line + 11));

    // The outline: the pointer on the left middle, the shadow strip right and bottom.
    const int dy = (height - 30 - 2) / 2;
    const QPolygon outline({{15, 0},
                            {width - 2, 0},
                            {width - 2, 2},
                            {width, 2},
                            {width, height},
                            {17, height},
                            {17, height - 2},
                            {15, height - 2},
                            {15, height - dy - 2},
                            {0, (height - 2) / 2},
                            {15, dy}});
    EXPECT_EQ(CCalloutDlg::RegionPoints(width, height, 15, 30), outline);
    EXPECT_EQ(callout.mask(), QRegion(outline, Qt::OddEvenFill));
    const QPolygon bubble({{15, 0},
                           {width - 2, 0},
                           {width - 2, height - 2},
                           {15, height - 2},
                           {15, height - dy - 2},
                           {0, (height - 2) / 2},
                           {15, dy}});
    EXPECT_EQ(CCalloutDlg::BubblePoints(width, height, 15, 30), bubble);
    // A small case by its numbers: 100 by 60 gives dy 14.
    EXPECT_EQ(CCalloutDlg::RegionPoints(100, 60, 15, 30)[8], QPoint(15, 44));
    EXPECT_EQ(CCalloutDlg::RegionPoints(100, 60, 15, 30)[9], QPoint(0, 29));
    EXPECT_EQ(CCalloutDlg::RegionPoints(100, 60, 15, 30)[10], QPoint(15, 14));
}

} // namespace kvx::test::CalloutDialogTest
