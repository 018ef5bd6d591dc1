// A user's road in the program's real window: the project protected with a password from the
// application menu's Prepare (typed twice), the chart's data exported from the Data tab's
// Export Data (nothing selected: the whole chart) to a comma-separated file that Python's csv module reads, the file saved with
// Ctrl+S, and the file opened again asking for its password before it shows its charts.

#include "ZentrelWindowTabs.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowProtectExportTest {

class ZentrelWindowProtectExport : public CZentrelWindowTabsFixture
{
protected:
    static bool typeText(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    static bool waitForFile(const QString &path)
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(path) && clock.elapsed() < 60000)
            QThread::msleep(100);
        QThread::msleep(500);
        return QFileInfo::exists(path);
    }
    static bool showsDialog(const QString &report, const QString &title)
    {
        return report.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
};

TEST_F(ZentrelWindowProtectExport, AProtectedChartExportsItsDataAndAsksForThePasswordReopened)
{
    const QString chart = file(QStringLiteral("two-charts.ztx"));
    const QString report = file(QStringLiteral("first.txt"));
    const QString password = QStringLiteral("Tulip-7");
    QString text;
    ASSERT_TRUE(startedOnTwoCharts(chart, report, text));
    const unsigned long window = windowOf(text);

    // Alt, M: the application menu; R: Prepare; P: Protect Project.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("m")}));
    QThread::msleep(500);
    ASSERT_TRUE(keysInTurn({QStringLiteral("r"), QStringLiteral("p")}));
    text = reportWhen(report, [](const QString &shown) {
        return showsDialog(shown, QStringLiteral("Protect Project"));
    });
    ASSERT_FALSE(text.isEmpty()) << "no Protect Project dialog: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(typeText(password));
    ASSERT_TRUE(key(QStringLiteral("Tab")));
    ASSERT_TRUE(typeText(password));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) {
        return isModified(shown) && !showsDialog(shown, QStringLiteral("Protect Project"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the project was not protected: "
                                 << reportText(report).toStdString();

    // Nothing selected: Export Data takes the whole chart. Alt, D: the Data tab; Export Data:
    // every field, a comma-separated file.
    ASSERT_TRUE(clickBesideBoxes(viewArea(text)));
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("d")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_TRUE(clickLine(report, QStringLiteral("button 32918"), text));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return showsDialog(shown, QStringLiteral("Export Data"));
                 }).isEmpty())
        << "no Export Data dialog: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+d"))); // Add all
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+e"))); // Export
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return showsDialog(shown, QStringLiteral("Save As"));
                 }).isEmpty())
        << "no Save As: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+t")));
    ASSERT_TRUE(key(QStringLiteral("Down"))); // comma-separated
    ASSERT_TRUE(key(QStringLiteral("alt+n")));
    const QString csv = file(QStringLiteral("chart.csv"));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(typeText(csv));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitForFile(csv)) << reportText(report).toStdString();
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "data = open(sys.argv[1], 'rb').read()\n"
                                 "text = data.decode('utf-16') if data[:2] == b'\\xff\\xfe' else data.decode('utf-8')\n"
                                 "rows = list(csv.reader(text.splitlines(), delimiter=','))\n"
                                 "print(len(rows), min(len(r) for r in rows), max(len(r) for r in rows))\n"),
                  csv});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QStringList counts =
        QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(counts.size(), 3) << reader.readAllStandardError().toStdString();
    EXPECT_GE(counts[0].toInt(), 13) << "a header and the chart's twelve boxes: "
                                     << bytesOf(csv).toStdString();
    EXPECT_GE(counts[1].toInt(), 2);
    EXPECT_EQ(counts[1], counts[2]) << "every row as wide as the header";

    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    text = reportWhen(report, [](const QString &shown) { return !isModified(shown); });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+S did not save the chart";
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // Opened again, the file asks for its password before its charts show.
    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    // The prompt comes before the main window reports: it is found by its title.
    QString prompt;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 &&
           !(xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                  QStringLiteral("^Zentrel Protection$")},
                 &prompt) &&
             !prompt.trimmed().isEmpty()))
        QThread::msleep(200);
    ASSERT_FALSE(prompt.trimmed().isEmpty()) << "the file did not ask for its password";
    EXPECT_TRUE(tabsOf(reportText(again)).empty()) << "no chart shows before the password";
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     prompt.trimmed().split(QLatin1Char('\n')).first()}));
    ASSERT_TRUE(typeText(password));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(again, [](const QString &shown) {
        return textsOf(tabsOf(shown)).size() == 2 && shown.contains(QLatin1String("\nbox 0 "));
    });
    EXPECT_FALSE(text.isEmpty()) << "the password did not open the file: "
                                 << reportText(again).toStdString();
}

} // namespace kvx::test::ZentrelWindowProtectExportTest
