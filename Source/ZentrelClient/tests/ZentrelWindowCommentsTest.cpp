// A user's road through the chart's comments in the real program, on an X server, driven by
// xdotool as a user drives it, on a designed chart (its boxes show their fields): a box
// clicked, New of the ribbon's Review tab, a text typed and Escape; the Comments panel opened
// from the View tab lists the comment with the typed text; a click on its row selects the
// box; with Show Comments off, resting on the box's comment mark shows the comment's balloon
// (photographed); Ctrl+Z shows the comments again, the next takes the comment back with its
// text. A second road comments two boxes (the second by the panel's Insert Comment),
// both listed; a double-click on a row, typing and Escape change the box's balloon in the
// chart, and Ctrl+Z gives the old text back. A third road formats a comment's text: in its
// open cell, the text selected, Font... of the cell's menu opens the font sheet, whose
// Underline underlines the selection at once, OK keeps the cell open, Escape stores it, and
// Ctrl+Z takes the underline back. A fourth road types into a comment on the chart: a double
// click on the box's comment marker opens it, a click away stores the typing, and one Ctrl+Z
// takes it back. What the window
// shows is read from its report (ZT_WINDOW_REPORT: the boxes and their comment marks, the
// ribbon's buttons, the panel's rows, the balloon's place). Runs
// only on the xcb platform (ctest's ZentrelClientCommentsWindow runs it under a virtual X
// server); elsewhere it is skipped.

#include "Common/TestSupport/ImageCompare.h"
#include "Panovex/Comments/CommentPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>

#include <vector>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowCommentsTest {

/// The rectangle of the report line `key` whose first word is `id`.
QRect placeOf(const QString &report, const QString &key, const QString &id)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() > 5 && words[0] == key && words[1] == id)
            return rectAt(words, 2);
    }
    return {};
}

/// The text of the panel's row `row` ("commentrow <row> x y w h <text>"); null without it.
QString rowText(const QString &report, int row)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 6 && words[0] == QLatin1String("commentrow") &&
            words[1].toInt() == row)
            return words.mid(6).join(QLatin1Char(' '));
    }
    return {};
}

/// The words of the first box line of the report that lies whole on the screen, below the
/// ribbon; empty without one.
QStringList shownBox(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        const QRect at = rectAt(words, 3);
        if (!at.isEmpty() && at.left() > 0 && at.top() > 200 && at.right() < 1000 &&
            at.bottom() < 600)
            return words;
    }
    return {};
}

/// The place of the comment mark of box `id` of document 0; empty without it.
QRect markOf(const QString &report, const QString &id)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("commentmark") &&
            words[1] == QLatin1String("0") && words[2] == id)
            return rectAt(words, 3);
    }
    return {};
}

/// The words of every box line of document 0 that lies whole on the screen below the ribbon
/// and outside `besides`.
std::vector<QStringList> shownBoxes(const QString &report, const QRect &besides)
{
    std::vector<QStringList> boxes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        const QRect at = rectAt(words, 3);
        if (!at.isEmpty() && at.left() > 0 && at.top() > 200 && at.right() < 1270 &&
            at.bottom() < 790 && !at.intersects(besides))
            boxes.push_back(words);
    }
    return boxes;
}

/// The text of the chart's balloon of the comment of box `id` of document 0 ("balloon 0 <id>
/// <visible> x y w h <text>"); null without the balloon.
QString balloonText(const QString &report, const QString &id)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("balloon") &&
            words[1] == QLatin1String("0") && words[2] == id)
            return words.mid(8).join(QLatin1Char(' '));
    }
    return {};
}

class ZentrelWindowComments : public CZentrelWindowFixture
{
protected:
    /// Opens a tab of the ribbon by its key tip, the keys' tips put away again.
    bool ribbonTab(const QString &letter)
    {
        return key(QStringLiteral("alt")) && (QThread::msleep(300), key(letter)) &&
               (QThread::msleep(300), key(QStringLiteral("Escape")));
    }
    QString await(bool (*holds)(const QString &))
    {
        return reportWhen(reportFile, [holds](const QString &text) { return holds(text); });
    }
    /// A designed chart of six boxes written as `name`, opened in the program and its window
    /// (given to `opened` when asked) focused: the report once it shows a box whole (empty when
    /// a step failed).
    QString openDesigned(const QString &name, unsigned long *opened = nullptr)
    {
        const QString chart = file(name);
        QString report;
        unsigned long window = 0;
        if (!writeDesignedChart(chart, 6) || !openSettled(chart, reportFile, report, window) ||
            !xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}))
            return {};
        if (opened)
            *opened = window;
        return reportWhen(reportFile, [](const QString &text) { return !shownBox(text).isEmpty(); });
    }
    /// View, Comments: the panel opened on the chart without a comment; the boxes the screen
    /// shows whole beside it once there are `wanted` (fewer when a step failed).
    std::vector<QStringList> openEmptyPanel(std::size_t wanted)
    {
        if (!clickRibbonButton(QStringLiteral("v"), nmCommand::kPanelComments))
            return {};
        const QString report = await([](const QString &text) {
            return text.contains(QLatin1String("\ncommentspanel visible=1 rows=0\n")) &&
                   text.contains(QLatin1String("\ncommentspanelat "));
        });
        const QRect panelAt = rectAt(reportLine(report, QStringLiteral("commentspanelat")), 0);
        if (panelAt.isEmpty())
            return {};
        return shownBoxes(reportWhen(reportFile,
                                     [&panelAt, wanted](const QString &text) {
                                         return shownBoxes(text, panelAt).size() >= wanted;
                                     }),
                          panelAt);
    }
    /// The ribbon's tab of key tip `tab` opened and its button of `command` clicked; false
    /// when the report shows no such button.
    bool clickRibbonButton(const QString &tab, unsigned command)
    {
        if (!ribbonTab(tab))
            return false;
        const QString report = reportWhen(reportFile, [command](const QString &text) {
            return text.contains(QStringLiteral("\nribbonbutton %1 ").arg(command));
        });
        const QRect button = placeOf(report, QStringLiteral("ribbonbutton"), QString::number(command));
        return !button.isEmpty() && clickAt(button.center());
    }
    QString reportFile = home.filePath(QStringLiteral("report.txt"));
};

TEST_F(ZentrelWindowComments, NewCommentTypedListedInThePanelAndUndone)
{
    // "box 0 <id> x y w h name": a box the screen shows whole, once the window filled it.
    QString report = openDesigned(QStringLiteral("comments.ztx"));
    const QStringList second = shownBox(report);
    ASSERT_FALSE(second.isEmpty()) << reportText(reportFile).toStdString();
    const QString id = second[2];
    const QRect box = rectAt(second, 3);
    ASSERT_TRUE(clickAt(box.center()));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1").arg(id));
    });
    ASSERT_FALSE(report.isEmpty()) << "the box is selected";

    // Review, New: the comment's balloon opens for typing.
    ASSERT_TRUE(clickRibbonButton(QStringLiteral("r"), nmCommand::kNewComment))
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Call back")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QThread::msleep(300);

    // View, Comments: the panel lists the comment with the text typed.
    ASSERT_TRUE(clickRibbonButton(QStringLiteral("v"), nmCommand::kPanelComments))
        << reportText(reportFile).toStdString();
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommentspanel visible=1 rows=1\n")) &&
               rowText(text, 0) == QLatin1String("Call back");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QRect row = placeOf(report, QStringLiteral("commentrow"), QStringLiteral("0"));
    ASSERT_FALSE(row.isEmpty());

    // A click elsewhere in the chart, then on the row: the row selects the comment's box.
    ASSERT_TRUE(clickAt(row.center()));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1").arg(id));
    });
    EXPECT_FALSE(report.isEmpty()) << "the row's box is selected";

    // Show Comments off by its key; resting on the box's comment mark shows the balloon.
    ASSERT_TRUE(key(QStringLiteral("ctrl+shift+m")));
    QThread::msleep(500);
    report = reportWhen(reportFile, [&id](const QString &text) {
        return !markOf(text, id).isEmpty();
    });
    const QRect mark = markOf(report, id);
    ASSERT_FALSE(mark.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(mark.center().x() - 1),
                     QString::number(mark.center().y())}));
    QThread::msleep(100);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(mark.center().x()),
                     QString::number(mark.center().y())}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ncommenttip "));
    });
    ASSERT_FALSE(report.isEmpty()) << "the balloon shows: " << reportText(reportFile).toStdString();
    const QStringList tipLine = reportLine(report, QStringLiteral("commenttip"));
    const QRect tip = rectAt(tipLine, 0);
    ASSERT_FALSE(tip.isEmpty());
    QThread::msleep(300);
    const QImage shot = screen();
    ASSERT_FALSE(shot.isNull());
    // The balloon's light yellow body near its lower right corner, its shadow beyond it.
    const QColor body = shot.pixelColor(tip.right() - 6, tip.bottom() - 6);
    EXPECT_EQ(body, QColor(0xFF, 0xFF, 0xE0)) << body.name().toStdString();
    EXPECT_EQ(shot.pixelColor(tip.right() - 1, tip.bottom()), QColor(Qt::black)) << "shadow";
    EXPECT_EQ(shot.pixelColor(tip.left() + 1, tip.top() + 9), QColor(Qt::black)) << "pointer";
    // The balloon's body inside its frame (the typed text on light yellow) against its golden
    // picture, photographed from this road once and looked at.
    const QImage inside = shot.copy(QRect(tip.left() + 11, tip.top() + 1, tip.width() - 14,
                                        tip.height() - 4));
    QString why;
    EXPECT_TRUE(zt::test::matchesGolden(
        inside, QStringLiteral(ZT_TEST_DATA_DIR "/goldens/comment-balloon-on-screen.png"),
        why))
        << why.toStdString();
    // Hiding the comments was a step of its own: the first Ctrl+Z shows them again.
    ASSERT_TRUE(clickAt(row.center()));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(500);

    // Ctrl+Z: the comment goes with its typed text (the typing is part of the insert).
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommentspanel visible=1 rows=0\n"));
    });
    EXPECT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
}

// Two boxes commented (one from the Review tab, one by the panel's Insert Comment), both
// listed; a row selects its box; a double-click on a row's comment, typing and Escape change
// the balloon in the chart, and Ctrl+Z gives the old text back.
TEST_F(ZentrelWindowComments, TwoCommentsListedOneEditedInThePanelAndUndone)
{
    QString report = openDesigned(QStringLiteral("two-comments.ztx"));
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // View, Comments: the panel opens on the chart, no comment yet; two boxes the screen
    // shows whole beside the panel.
    const std::vector<QStringList> boxes = openEmptyPanel(2);
    ASSERT_GE(boxes.size(), 2u) << reportText(reportFile).toStdString();
    const QString first = boxes[0][2];
    const QString second = boxes[1][2];
    const QRect firstBox = rectAt(boxes[0], 3);
    const QRect secondBox = rectAt(boxes[1], 3);

    // The first box: Review, New, a text typed and Escape.
    ASSERT_TRUE(clickAt(firstBox.center()));
    ASSERT_FALSE(reportWhen(reportFile, [&first](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1").arg(first));
                 }).isEmpty());
    ASSERT_TRUE(clickRibbonButton(QStringLiteral("r"), nmCommand::kNewComment))
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Call back")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommentspanel visible=1 rows=1\n")) &&
               rowText(text, 0) == QLatin1String("Call back");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The second box: the panel's Insert Comment opens its cell for typing.
    ASSERT_TRUE(clickAt(secondBox.center()));
    const QString insert = QString::number(CCommentPanel::cmdInsert);
    report = reportWhen(reportFile, [&second, &insert](const QString &text) {
        const QRect button = placeOf(text, QStringLiteral("commentbutton"), insert);
        return text.contains(QStringLiteral("\nselected 0 %1").arg(second)) &&
               !button.isEmpty() &&
               text.contains(QStringLiteral("\ncommentbutton %1 %2 %3 %4 %5 1\n")
                                 .arg(insert)
                                 .arg(button.x())
                                 .arg(button.y())
                                 .arg(button.width())
                                 .arg(button.height()));
    });
    ASSERT_FALSE(report.isEmpty()) << "Insert Comment enabled for the second box: "
                                   << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(placeOf(report, QStringLiteral("commentbutton"), insert).center()));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommenteditor open=1 row=1\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the new comment's cell opens: "
                                   << reportText(reportFile).toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Leaves in June")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = reportWhen(reportFile, [&second](const QString &text) {
        return text.contains(QLatin1String("\ncommentspanel visible=1 rows=2\n")) &&
               text.contains(QLatin1String("\ncommenteditor open=0 ")) &&
               rowText(text, 0) == QLatin1String("Call back") &&
               rowText(text, 1) == QLatin1String("Leaves in June") &&
               balloonText(text, second) == QLatin1String("Leaves in June");
    });
    ASSERT_FALSE(report.isEmpty()) << "both listed, the second typed: "
                                   << reportText(reportFile).toStdString();

    // The first row selects the first box.
    const QRect firstRow = placeOf(report, QStringLiteral("commentrow"), QStringLiteral("0"));
    ASSERT_FALSE(firstRow.isEmpty());
    ASSERT_TRUE(clickAt(firstRow.center()));
    EXPECT_FALSE(reportWhen(reportFile, [&first](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1").arg(first));
                 }).isEmpty())
        << "the row's box is selected";

    // A double-click on its comment, a new text and Escape: the chart's balloon changes.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(firstRow.center().x()),
                     QString::number(firstRow.center().y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommenteditor open=1 row=0\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Called on Monday")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = reportWhen(reportFile, [&first](const QString &text) {
        return text.contains(QLatin1String("\ncommenteditor open=0 ")) &&
               rowText(text, 0) == QLatin1String("Called on Monday") &&
               balloonText(text, first) == QLatin1String("Called on Monday");
    });
    ASSERT_FALSE(report.isEmpty()) << "the edited text in the chart's balloon: "
                                   << reportText(reportFile).toStdString();

    // Ctrl+Z: the old text, in the balloon and in the list; the other comment kept.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&first, &second](const QString &text) {
        return rowText(text, 0) == QLatin1String("Call back") &&
               balloonText(text, first) == QLatin1String("Call back") &&
               balloonText(text, second) == QLatin1String("Leaves in June");
    });
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z gives the old text: "
                                   << reportText(reportFile).toStdString();
}

// A comment's text formatted through the font sheet of its cell's menu, one step.
TEST_F(ZentrelWindowComments, FontSheetOfACommentCellUnderlinesTheSelectionAtOnce)
{
    unsigned long window = 0;
    QString report = openDesigned(QStringLiteral("font-comment.ztx"), &window);
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // View, Comments; a box beside the panel selected; the panel's Insert Comment.
    const std::vector<QStringList> boxes = openEmptyPanel(1);
    ASSERT_FALSE(boxes.empty()) << reportText(reportFile).toStdString();
    const QString id = boxes[0][2];
    ASSERT_TRUE(clickAt(rectAt(boxes[0], 3).center()));
    const QString insert = QString::number(CCommentPanel::cmdInsert);
    report = reportWhen(reportFile, [&id, &insert](const QString &text) {
        const QRect button = placeOf(text, QStringLiteral("commentbutton"), insert);
        return text.contains(QStringLiteral("\nselected 0 %1").arg(id)) && !button.isEmpty() &&
               text.contains(QStringLiteral("\ncommentbutton %1 %2 %3 %4 %5 1\n")
                                 .arg(insert)
                                 .arg(button.x())
                                 .arg(button.y())
                                 .arg(button.width())
                                 .arg(button.height()));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(placeOf(report, QStringLiteral("commentbutton"), insert).center()));
    ASSERT_FALSE(await([](const QString &text) {
                     return text.contains(QLatin1String("\ncommenteditor open=1 row=0\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Call back")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommenteditor open=0 ")) &&
               rowText(text, 0) == QLatin1String("Call back") &&
               text.contains(QLatin1String("\ncommentunderlined 0 0\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QRect row = placeOf(report, QStringLiteral("commentrow"), QStringLiteral("0"));
    ASSERT_FALSE(row.isEmpty());

    // The cell opened again, its text selected, Font... of its menu.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(row.center().x()),
                     QString::number(row.center().y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    ASSERT_FALSE(await([](const QString &text) {
                     return text.contains(QLatin1String("\ncommenteditor open=1 row=0\n"));
                 }).isEmpty())
        << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("click"), QStringLiteral("3")}));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("f")));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommentfontsheet ")) &&
               text.contains(QLatin1String("\ncommenteditor open=1 row=0\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "the font sheet opens over the open cell: "
                                   << reportText(reportFile).toStdString();

    // Underline: the selected text is underlined while the sheet is still shown.
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+u")));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommentfontsheet ")) &&
               text.contains(QLatin1String("\ncommenteditorunderlined 9\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "at once: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = await([](const QString &text) {
        return !text.contains(QLatin1String("\ncommentfontsheet ")) &&
               text.contains(QLatin1String("\ncommenteditor open=1 row=0\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "OK keeps the cell open: "
                                   << reportText(reportFile).toStdString();

    // Escape stores the underlined text; Ctrl+Z takes the underline back, the text stays.
    // (No window manager gives the keys back to the chart's window once the sheet has closed:
    // the test does, as one would.)
    ASSERT_TRUE(press(window, QStringLiteral("Escape")));
    report = await([](const QString &text) {
        return text.contains(QLatin1String("\ncommenteditor open=0 ")) &&
               rowText(text, 0) == QLatin1String("Call back") &&
               text.contains(QLatin1String("\ncommentunderlined 0 9\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    report = await([](const QString &text) {
        return rowText(text, 0) == QLatin1String("Call back") &&
               text.contains(QLatin1String("\ncommentunderlined 0 0\n"));
    });
    EXPECT_FALSE(report.isEmpty()) << "Ctrl+Z takes the underline back: "
                                   << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowCommentsTest

namespace kvx::test::ZentrelWindowCommentsTest {

// A box's comment typed into on the chart: the box commented (Review, New, a text, Escape),
// selected again, a double click on its comment marker opens the comment for typing, the
// text typed is stored by a click away (the balloon shows it), and one Ctrl+Z gives the old
// text back.
TEST_F(ZentrelWindowComments, ADoubleClickOnTheMarkerEditsTheCommentOnTheChartAndCtrlZUndoesIt)
{
    QString report = openDesigned(QStringLiteral("comment-marker.ztx"));
    const QStringList shown = shownBox(report);
    ASSERT_FALSE(shown.isEmpty()) << reportText(reportFile).toStdString();
    const QString id = shown[2];
    const QRect box = rectAt(shown, 3);
    ASSERT_TRUE(clickAt(box.center()));
    ASSERT_FALSE(reportWhen(reportFile, [&id](const QString &text) {
                     return text.contains(QStringLiteral("\nselected 0 %1").arg(id));
                 }).isEmpty());
    ASSERT_TRUE(clickRibbonButton(QStringLiteral("r"), nmCommand::kNewComment))
        << reportText(reportFile).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Call")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return balloonText(text, id) == QLatin1String("Call") && !markOf(text, id).isEmpty();
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QRect mark = markOf(report, id);

    // The box selected again; a double click on its marker opens the comment at its end.
    ASSERT_TRUE(clickAt(box.center()));
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(mark.center().x()),
                     QString::number(mark.center().y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    QThread::msleep(600);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral(" back")}));
    QThread::msleep(300);
    // A click away, on the chart beside the boxes: the text is stored.
    ASSERT_TRUE(clickBesideBoxes(viewArea(report)));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return balloonText(text, id) == QLatin1String("Call back");
    });
    ASSERT_FALSE(report.isEmpty()) << "the balloon shows the new text: "
                                   << reportText(reportFile).toStdString();

    // One Ctrl+Z takes the whole edit back.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return balloonText(text, id) == QLatin1String("Call");
    });
    EXPECT_FALSE(report.isEmpty()) << "the old text again: " << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowCommentsTest
