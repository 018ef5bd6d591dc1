// A user's road through the Review tab's change tracking in the real program, on an X server,
// driven by xdotool as a user drives it, on a designed chart (its boxes show their fields):
// the pointer resting on Track Changes shows the command's prompt in the status bar; Track
// Changes clicked, a box selected and deleted, Reject All (offered only now) clicked, and the
// box is back. What the window shows is read from its report (ZT_WINDOW_REPORT: the boxes,
// the ribbon's buttons with their enabled state, the status bar's message). Runs only on the
// xcb platform (ctest's ZentrelClientTrackChangesWindow runs it under a virtual X server).

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <utility>

namespace kvx::test::ZentrelWindowTrackChangesTest {

/// The words of the last box line of document 0 that lies whole on the screen below the
/// ribbon (a box below the top box, which a chart keeps); empty without one.
QStringList shownBox(const QString &report)
{
    QStringList found;
    bool first = true;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("box 0 ")))
            continue;
        const QStringList words = line.split(QLatin1Char(' '));
        const QRect at = rectAt(words, 3);
        if (!at.isEmpty() && at.left() > 0 && at.top() > 200 && at.right() < 1000 &&
            at.bottom() < 600 && !std::exchange(first, false))
            found = words;
    }
    return found;
}

bool showsBox(const QString &report, const QString &id)
{
    return report.contains(QStringLiteral("\nbox 0 %1 ").arg(id));
}

class ZentrelWindowTrackChanges : public CZentrelWindowFixture
{
protected:
    /// Opens a tab of the ribbon by its key tip, the keys' tips put away again.
    bool ribbonTab(const QString &letter)
    {
        return key(QStringLiteral("alt")) && (QThread::msleep(300), key(letter)) &&
               (QThread::msleep(300), key(QStringLiteral("Escape")));
    }
    /// The place of the ribbon's button of `command` once the report shows it (enabled when
    /// `enabled`, else in either state); empty when it never does.
    QRect buttonOf(unsigned command, bool enabled)
    {
        QRect place;
        reportWhen(reportFile, [&](const QString &text) {
            place = ribbonButton(text, command, enabled);
            return !place.isEmpty();
        });
        return place;
    }
    QString reportFile = home.filePath(QStringLiteral("report.txt"));
};

TEST_F(ZentrelWindowTrackChanges, APromptShowsThenADeletedBoxIsTrackedAndRejectedBack)
{
    const QString chart = file(QStringLiteral("tracked.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    report = reportWhen(reportFile, [](const QString &text) { return !shownBox(text).isEmpty(); });
    const QStringList box = shownBox(report);
    ASSERT_FALSE(box.isEmpty()) << reportText(reportFile).toStdString();
    const QString id = box[2];

    // Review: Track Changes offered, Reject All not (nothing tracked yet).
    ASSERT_TRUE(ribbonTab(QStringLiteral("r")));
    const QRect track = buttonOf(nmCommand::kTrackChanges, true);
    ASSERT_FALSE(track.isEmpty()) << reportText(reportFile).toStdString();
    report = reportText(reportFile);
    EXPECT_FALSE(ribbonButton(report, nmCommand::kRejectAllChanges, false).isEmpty());
    EXPECT_TRUE(ribbonButton(report, nmCommand::kRejectAllChanges, true).isEmpty())
        << "Reject All waits for a tracked change";

    // The pointer rests on Track Changes: the status bar says what it does.
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(track.center().x()),
                     QString::number(track.center().y())}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nstatusmessage Switch changes tracking On/Off\n"));
    });
    EXPECT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // Tracking on, then the box deleted.
    ASSERT_TRUE(clickAt(track.center()));
    QThread::msleep(500);
    ASSERT_TRUE(clickAt(rectAt(box, 3).center()));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1").arg(id));
    });
    ASSERT_FALSE(report.isEmpty()) << "the box is selected";
    ASSERT_TRUE(key(QStringLiteral("Delete")));
    report = reportWhen(reportFile, [&id](const QString &text) {
        return text.contains(QLatin1String("\nbox 0 ")) && !showsBox(text, id);
    });
    ASSERT_FALSE(report.isEmpty()) << "the box is deleted";

    // Reject All is offered now, and takes the deletion back.
    const QRect reject = buttonOf(nmCommand::kRejectAllChanges, true);
    ASSERT_FALSE(reject.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(reject.center()));
    report = reportWhen(reportFile, [&id](const QString &text) { return showsBox(text, id); });
    EXPECT_FALSE(report.isEmpty()) << "the box is back: " << reportText(reportFile).toStdString();
    report = reportWhen(reportFile, [](const QString &text) {
        return ribbonButton(text, nmCommand::kRejectAllChanges, true).isEmpty() &&
               !ribbonButton(text, nmCommand::kRejectAllChanges, false).isEmpty();
    });
    EXPECT_FALSE(report.isEmpty()) << "nothing is left to reject";
}

} // namespace kvx::test::ZentrelWindowTrackChangesTest
