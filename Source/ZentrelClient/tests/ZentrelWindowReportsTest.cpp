// A user's road through the Reports and Summary panels in the real program, on an X server,
// driven by xdotool as a user drives it, on a designed chart (its boxes show their fields)
// with two reports, a shown predefined report whose definition is in the user's Reports
// folder, and a summary: the Reports panel opened from the View tab lists the three reports,
// the predefined one as "[Zentrel] ..."; the second picked in the list fills the grid with its
// columns and Ctrl+Z brings the first back; with a box selected, Dynamic shows its branch and
// Entire chart every box; Copy puts the table on the clipboard, which xclip reads as HTML and
// as text; the Summary panel opened from the View tab shows the top box's values, and its Edit
// button opens "Summary Settings", where a text row added with the keys and OK is shown and
// Ctrl+Z takes it back. The panel's Manage Reports lists the reports in the manage dialog, the
// predefined one as "[Zentrel] ..." with Edit and Delete greyed for it; its Copy adds "Copy of
// ..." in one step, which the panel lists and shows after Close; Ctrl+Z gives back the report
// shown before, a second takes the copy away. Its Predefined unchecks the predefined report:
// the manage dialog and the panel no longer list it, yet Predefined still offers it, and
// checked again it is listed again with the prefix. What the
// window shows is read from its report (ZT_WINDOW_REPORT: the panels' lists, cells and
// buttons, the dialogs' lists and buttons). Runs only on the xcb platform (ctest's ZentrelClientReportsWindow runs it under a
// virtual X server); elsewhere it is skipped.

#include "ReportsChartSupport.h"
#include "ZentrelWindowFixture.h"

#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Reports/SummaryPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Utilities/AppFolders.h"
#include "Widgora/Pickers/ColorRef.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowReportsTest {

using namespace reports_chart;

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

/// The value of `name=` on the report's "reportspanel" (or `panel`) line; null without it.
QString panelValue(const QString &report, const QString &name,
                   const QString &panel = QStringLiteral("reportspanel"))
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (!line.startsWith(panel + QLatin1Char(' ')))
            continue;
        const qsizetype at = line.indexOf(QLatin1Char(' ') + name + QLatin1Char('='));
        if (at < 0)
            return {};
        const qsizetype from = at + name.size() + 2;
        // The mode's text runs to the end of the line.
        if (name == QLatin1String("mode"))
            return line.mid(from);
        const qsizetype end = line.indexOf(QLatin1Char(' '), from);
        return line.mid(from, end < 0 ? -1 : end - from);
    }
    return {};
}

/// The text after "<key> <index> " on the report; null without that line.
QString indexedLine(const QString &report, const QString &key, int index)
{
    const QString start = QStringLiteral("%1 %2 ").arg(key).arg(index);
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            return line.mid(start.size());
    return {};
}

class ZentrelWindowReports : public CZentrelWindowFixture
{
protected:
    bool ribbonTab(const QString &letter)
    {
        return key(QStringLiteral("alt")) && (QThread::msleep(300), key(letter)) &&
               (QThread::msleep(300), key(QStringLiteral("Escape")));
    }
    /// Clicks the View tab's button of `command`; false when it is not shown.
    bool viewButton(std::uint32_t command)
    {
        if (!ribbonTab(QStringLiteral("v")))
            return false;
        const QString report = reportWhen(reportFile, [command](const QString &text) {
            return text.contains(QStringLiteral("\nribbonbutton %1 ").arg(command));
        });
        const QRect button =
            placeOf(report, QStringLiteral("ribbonbutton"), QString::number(command));
        return !button.isEmpty() && clickAt(button.center());
    }
    static QByteArray clipboardAs(const QString &target)
    {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"),
                                              QStringLiteral("clipboard"), QStringLiteral("-o"),
                                              QStringLiteral("-t"), target});
        if (!xclip.waitForFinished(20000) || xclip.exitCode() != 0)
            return {};
        return xclip.readAllStandardOutput();
    }
    /// The user's Reports folder of the program started (its documents under its own home).
    QString reportsFolder() const
    {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString below = QDir(documents).relativeFilePath(ReportsFolderPath());
        return QDir(home.filePath(QStringLiteral("Documents"))).filePath(below);
    }
    /// Writes the chart with its predefined report `predefined`, whose definition goes into
    /// the user's Reports folder, and starts the program on it filling the screen.
    ::testing::AssertionResult openReportsChart(const QString &predefined, unsigned long &window)
    {
        const QString chart = file(QStringLiteral("reports.ztx"));
        if (!writeReportsChart(chart, 8, 1, predefined) || !QDir().mkpath(reportsFolder()))
            return ::testing::AssertionFailure() << "the chart could not be written";
        QFile definition(QDir(reportsFolder()).filePath(predefined + QStringLiteral(".ztxr")));
        if (!definition.open(QIODevice::WriteOnly) ||
            definition.write(predefinedDefinition(predefined)) < 0)
            return ::testing::AssertionFailure() << "the definition could not be written";
        definition.close();
        start(chart, reportFile);
        QString report;
        if (::testing::AssertionResult settled = settledWithWindow(reportFile, report, window);
            !settled)
            return settled;
        if (!fillScreen(window) || !xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                        QString::number(window)}))
            return ::testing::AssertionFailure() << "the window did not take the screen";
        return ::testing::AssertionSuccess();
    }
    QString reportFile = home.filePath(QStringLiteral("report.txt"));
};

/// The names the manage dialog's list shows, in order.
QStringList manageRows(const QString &report)
{
    QStringList names;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("listrow") &&
            words[1] == QLatin1String("5211")) {
            const int row = words[2].toInt();
            while (names.size() <= row)
                names << QString();
            names[row] = words.mid(7).join(QLatin1Char(' '));
        }
    }
    return names;
}

/// The place of the manage dialog's row `row`; empty without it.
QRect manageRow(const QString &report, int row)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("listrow") &&
            words[1] == QLatin1String("5211") && words[2].toInt() == row)
            return rectAt(words, 3);
    }
    return {};
}

/// Whether the dialog's button `id` shows enabled; false without it.
bool buttonOn(const QString &report, unsigned id)
{
    const QStringList line = reportLine(report, QStringLiteral("sheetbutton %1").arg(id));
    return line.size() >= 5 && line[4] == QLatin1String("1");
}

/// The names the Reports panel lists, in order.
QStringList panelReports(const QString &report)
{
    QStringList names;
    for (int at = 0;; ++at) {
        const QString name = indexedLine(report, QStringLiteral("reportitem"), at);
        if (name.isNull())
            return names;
        names << name;
    }
}

TEST_F(ZentrelWindowReports, ReportsListedChosenUndoneCopiedAndTheSummaryShown)
{
    const QString predefined = QStringLiteral("Head count");
    const QString chart = file(QStringLiteral("reports.ztx"));
    ASSERT_TRUE(writeReportsChart(chart, 8, 1, predefined));
    ASSERT_TRUE(QDir().mkpath(reportsFolder()));
    {
        QFile definition(QDir(reportsFolder()).filePath(predefined + QStringLiteral(".ztxr")));
        ASSERT_TRUE(definition.open(QIODevice::WriteOnly));
        definition.write(predefinedDefinition(predefined));
    }
    start(chart, reportFile);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, report, window));
    ASSERT_TRUE(fillScreen(window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // View, Reports: the three reports, the chart's current one shown.
    ASSERT_TRUE(viewButton(nmCommand::kPanelReports));
    report = reportWhen(reportFile, [](const QString &text) {
        return panelValue(text, QStringLiteral("visible")) == QLatin1String("1") &&
               panelValue(text, QStringLiteral("items")) == QLatin1String("3");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_EQ(indexedLine(report, QStringLiteral("reportitem"), 0), QLatin1String(kFirstReport));
    EXPECT_EQ(indexedLine(report, QStringLiteral("reportitem"), 1), QLatin1String(kSecondReport));
    EXPECT_EQ(indexedLine(report, QStringLiteral("reportitem"), 2),
              QStringLiteral("[Zentrel] ") + predefined);
    EXPECT_EQ(panelValue(report, QStringLiteral("current")), QLatin1String("0"));
    const QString firstHeader = indexedLine(report, QStringLiteral("reportcell"), 0);
    EXPECT_EQ(firstHeader, QStringLiteral("Name\tTitle"));

    // The list opened and its second entry picked with the keys.
    const QRect combo = rectAt(reportLine(report, QStringLiteral("reportcombo")), 0);
    ASSERT_FALSE(combo.isEmpty());
    ASSERT_TRUE(clickAt(combo.center()));
    QThread::msleep(500);
    ASSERT_TRUE(keysInTurn({QStringLiteral("Down"), QStringLiteral("Return")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return panelValue(text, QStringLiteral("current")) == QLatin1String("1") &&
               indexedLine(text, QStringLiteral("reportcell"), 0) ==
                   QLatin1String("Department\tName");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // Ctrl+Z: the first report again.
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&firstHeader](const QString &text) {
        return panelValue(text, QStringLiteral("current")) == QLatin1String("0") &&
               indexedLine(text, QStringLiteral("reportcell"), 0) == firstHeader;
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // A box low in the chart selected: Dynamic shows its branch; Entire chart every box.
    const std::vector<QPoint> boxes = boxCentres(report);
    ASSERT_GE(boxes.size(), 2u) << report.toStdString();
    ASSERT_TRUE(clickAt(boxes.back()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nselected 0 "));
    });
    ASSERT_FALSE(report.isEmpty());
    QThread::msleep(500);
    report = reportText(reportFile);
    const int dynamicRows = panelValue(report, QStringLiteral("rows")).toInt();
    const QRect mode = rectAt(reportLine(report, QStringLiteral("reportmode")), 0);
    ASSERT_FALSE(mode.isEmpty());
    ASSERT_TRUE(clickAt(mode.center()));
    QThread::msleep(500);
    ASSERT_TRUE(keysInTurn({QStringLiteral("Down"), QStringLiteral("Down"),
                            QStringLiteral("Down"), QStringLiteral("Return")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return panelValue(text, QStringLiteral("mode")) == QLatin1String("Entire chart");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_EQ(panelValue(report, QStringLiteral("rows")).toInt(), 8) << "every box";
    EXPECT_LT(dynamicRows, 8) << "Dynamic: the selected box's branch and the levels above";
    EXPECT_GT(dynamicRows, 0);
    const QString topRow = indexedLine(report, QStringLiteral("reportcell"), 1);
    ASSERT_FALSE(topRow.isEmpty());
    const QString topName = topRow.section(QLatin1Char('\t'), 0, 0);

    // Copy: HTML and text on the clipboard, read by another program.
    const QRect copy = placeOf(report, QStringLiteral("reportbutton"),
                               QString::number(CReportPanel::cmdCopy));
    ASSERT_FALSE(copy.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(copy.center()));
    QThread::msleep(800);
    const QString html = QString::fromUtf8(clipboardAs(QStringLiteral("text/html")));
    const QString text = QString::fromUtf8(clipboardAs(QStringLiteral("UTF8_STRING")));
    EXPECT_TRUE(html.contains(QLatin1String("<table"), Qt::CaseInsensitive)) << html.toStdString();
    EXPECT_TRUE(html.contains(topName.toHtmlEscaped())) << html.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Name\tTitle"))) << text.toStdString();
    EXPECT_TRUE(text.contains(topName)) << text.toStdString();

    // View, Summary: the top box's values.
    ASSERT_TRUE(viewButton(nmCommand::kPanelSummary));
    report = reportWhen(reportFile, [](const QString &text) {
        return panelValue(text, QStringLiteral("visible"), QStringLiteral("summarypanel")) ==
                   QLatin1String("1") &&
               panelValue(text, QStringLiteral("rows"), QStringLiteral("summarypanel")) ==
                   QLatin1String("3");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_EQ(indexedLine(report, QStringLiteral("summaryrow"), 0),
              QStringLiteral("Name\t") + topName);
    EXPECT_TRUE(indexedLine(report, QStringLiteral("summaryrow"), 1)
                    .endsWith(QLatin1String(kFixedText)));

    // Edit Summary: a text row added in "Summary Settings" with the keys, kept by OK; Ctrl+Z
    // takes it back.
    const QRect edit = placeOf(report, QStringLiteral("summarybutton"),
                               QString::number(CSummaryPanel::cmdEdit));
    ASSERT_FALSE(edit.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(edit.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ndialog Summary Settings\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+v"), QStringLiteral("End"),
                            QStringLiteral("alt+a")}));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ngridcell 4904 3 1 "));
    });
    ASSERT_FALSE(report.isEmpty()) << "the row added in the dialog's grid: "
                                   << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Summary Settings\n")) &&
               panelValue(text, QStringLiteral("rows"), QStringLiteral("summarypanel")) ==
                   QLatin1String("4");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_EQ(indexedLine(report, QStringLiteral("summaryrow"), 3), QStringLiteral("Text\tText"));
    // The main window has the keys again once the dialog is gone.
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [](const QString &text) {
        return panelValue(text, QStringLiteral("rows"), QStringLiteral("summarypanel")) ==
               QLatin1String("3");
    });
    ASSERT_FALSE(report.isEmpty()) << "Undo: " << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowReports, ManageReportsListsThePredefinedOneWithThePrefixAndCopiesIt)
{
    const QString predefined = QStringLiteral("Head count");
    const QString shownName = QStringLiteral("[Zentrel] ") + predefined;
    unsigned long window = 0;
    ASSERT_TRUE(openReportsChart(predefined, window));
    ASSERT_TRUE(viewButton(nmCommand::kPanelReports));
    const QStringList listed{QLatin1String(kFirstReport), QLatin1String(kSecondReport), shownName};
    QString report = reportWhen(reportFile, [&listed](const QString &text) {
        return panelValue(text, QStringLiteral("visible")) == QLatin1String("1") &&
               panelReports(text) == listed;
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The panel's Manage Reports: the manage dialog lists the three, the predefined one last
    // with the prefix.
    const QRect manage = placeOf(report, QStringLiteral("reportbutton"),
                                 QString::number(CReportPanel::cmdManageReports));
    ASSERT_FALSE(manage.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(manage.center()));
    report = reportWhen(reportFile, [&listed](const QString &text) {
        return text.contains(QLatin1String("\ndialog Manage Reports\n")) &&
               manageRows(text) == listed;
    });
    if (report.isEmpty())
        screen();
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // The predefined one selected: neither Edit nor Delete, but Copy.
    QThread::msleep(300);
    ASSERT_TRUE(clickAt(manageRow(report, 2).center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return buttonOn(text, 5437) && !buttonOn(text, 1322) && !buttonOn(text, 1252);
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    // A report of the chart's own can be edited and deleted.
    ASSERT_TRUE(clickAt(manageRow(report, 0).center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return buttonOn(text, 1322) && buttonOn(text, 1252);
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // Copy of the predefined one: a report of the chart's own named "Copy of ...", written in
    // one step while the dialog stays open.
    ASSERT_TRUE(clickAt(manageRow(report, 2).center()));
    const QString copyName = QStringLiteral("Copy of ") + predefined;
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 5437"), report));
    report = reportWhen(reportFile, [&](const QString &text) {
        return manageRows(text) == listed + QStringList{copyName} &&
               text.contains(QLatin1String("\nundo 0 Undo Change reports\n"));
    });
    if (report.isEmpty())
        screen();
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_TRUE(buttonOn(report, 1322)) << "the copy is the chart's own: it can be edited";
    EXPECT_TRUE(buttonOn(report, 1252));

    // Close: the panel lists the copy and shows it, the entry the dialog left selected; Ctrl+Z
    // in the chart window first gives back the report shown before, then takes the copy away.
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 1"), report));
    report = reportWhen(reportFile, [&](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Manage Reports\n")) &&
               panelReports(text) == listed + QStringList{copyName} &&
               panelValue(text, QStringLiteral("current")) == QLatin1String("3");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&](const QString &text) {
        return panelReports(text) == listed + QStringList{copyName} &&
               panelValue(text, QStringLiteral("current")) == QLatin1String("0");
    });
    ASSERT_FALSE(report.isEmpty()) << "Undo: " << reportText(reportFile).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = reportWhen(reportFile, [&listed](const QString &text) {
        return panelReports(text) == listed &&
               panelValue(text, QStringLiteral("current")) == QLatin1String("0");
    });
    ASSERT_FALSE(report.isEmpty()) << "Undo: " << reportText(reportFile).toStdString();
}

TEST_F(ZentrelWindowReports, APredefinedReportUncheckedInManageReportsIsHiddenAndCanBeShownAgain)
{
    const QString predefined = QStringLiteral("Head count");
    const QString shownName = QStringLiteral("[Zentrel] ") + predefined;
    unsigned long window = 0;
    ASSERT_TRUE(openReportsChart(predefined, window));
    ASSERT_TRUE(viewButton(nmCommand::kPanelReports));
    const QStringList own{QLatin1String(kFirstReport), QLatin1String(kSecondReport)};
    QString report = reportWhen(reportFile, [&](const QString &text) {
        return panelReports(text) == own + QStringList{shownName};
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QRect manage = placeOf(report, QStringLiteral("reportbutton"),
                                 QString::number(CReportPanel::cmdManageReports));
    ASSERT_FALSE(manage.isEmpty()) << report.toStdString();

    // Manage Reports, Predefined: the predefined report ticked; Uncheck All and OK.
    const auto openPredefined = [&](const QString &ticked) {
        ASSERT_TRUE(clickAt(manage.center()));
        report = reportWhen(reportFile, [](const QString &text) {
            return text.contains(QLatin1String("\ndialog Manage Reports\n"));
        });
        ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
        QThread::msleep(300);
        ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 5456"), report));
        report = reportWhen(reportFile, [&ticked](const QString &text) {
            return text.contains(QLatin1String("\ndialog Predefined Reports\n")) &&
                   reportLine(text, QStringLiteral("ticks 5454")).join(QLatin1Char(' ')) == ticked;
        });
        if (report.isEmpty())
            screen();
        ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
        QThread::msleep(300);
    };
    openPredefined(predefined);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 5439"), report));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nticks 5454 \n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [&own](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Predefined Reports\n")) &&
               manageRows(text) == own;
    });
    ASSERT_FALSE(report.isEmpty()) << "the manage dialog no longer lists it: "
                                   << reportText(reportFile).toStdString();

    // Close: the panel lists only the chart's own reports.
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 1"), report));
    report = reportWhen(reportFile, [&own](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Manage Reports\n")) &&
               panelReports(text) == own;
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // Hidden, not deleted: Predefined still offers it, unticked; Check All and OK list it again.
    QThread::msleep(300);
    openPredefined(QString());
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 5438"), report));
    report = reportWhen(reportFile, [&predefined](const QString &text) {
        return reportLine(text, QStringLiteral("ticks 5454")).join(QLatin1Char(' ')) == predefined;
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [&](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Predefined Reports\n")) &&
               manageRows(text) == own + QStringList{shownName};
    });
    ASSERT_FALSE(report.isEmpty()) << "listed again with the prefix: "
                                   << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("sheetbutton 1"), report));
    report = reportWhen(reportFile, [&](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Manage Reports\n")) &&
               panelReports(text) == own + QStringList{shownName};
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
}

} // namespace kvx::test::ZentrelWindowReportsTest

namespace kvx::test::ZentrelWindowReportsTest {

/// Summary Settings' Format in the real program: the name row's value cell clicked, Format
/// clicked, the format sheet's Font colour picker clicked and a strong red of its popup
/// clicked, the sheet's OK, then the dialog's OK: the Summary panel draws the value in red;
/// one Ctrl+Z takes it back.
class ZentrelWindowSummaryFormat : public ZentrelWindowReports
{
protected:
    static int redPixels(const QImage &shot, const QColor &colour)
    {
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel(shot.pixel(x, y));
                count += std::abs(pixel.red() - colour.red()) < 24 &&
                         std::abs(pixel.green() - colour.green()) < 24 &&
                         std::abs(pixel.blue() - colour.blue()) < 24;
            }
        return count;
    }
};

TEST_F(ZentrelWindowSummaryFormat, TheFormatSheetsFontColourReachesTheSummaryAndCtrlZTakesItBack)
{
    unsigned long window = 0;
    ASSERT_TRUE(openReportsChart(QStringLiteral("Head count"), window));
    ASSERT_TRUE(viewButton(nmCommand::kPanelSummary));
    QString report = reportWhen(reportFile, [](const QString &text) {
        return panelValue(text, QStringLiteral("visible"), QStringLiteral("summarypanel")) ==
                   QLatin1String("1") &&
               panelValue(text, QStringLiteral("rows"), QStringLiteral("summarypanel")) ==
                   QLatin1String("3");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QThread::msleep(500);

    // Summary Settings: the name's value cell, then Format.
    const QRect edit = placeOf(report, QStringLiteral("summarybutton"),
                               QString::number(CSummaryPanel::cmdEdit));
    ASSERT_FALSE(edit.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(edit.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ndialog Summary Settings\n")) &&
               text.contains(QLatin1String("\ngridcell 4904 0 1 "));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    const QStringList cell = reportLine(report, QStringLiteral("gridcell 4904 0 1"));
    ASSERT_GE(cell.size(), 4) << report.toStdString();
    ASSERT_TRUE(clickAt(rectAt(cell, 0).center()));
    report = reportWhen(reportFile, [](const QString &text) { return buttonOn(text, 4777); });
    ASSERT_FALSE(report.isEmpty()) << "Format enabled: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(rectAt(reportLine(report, QStringLiteral("sheetbutton 4777")), 0).center()));

    // The format sheet: its Font page's colour picker, a strong red of the popup, OK.
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\nsheetpicker 4050 "));
    });
    ASSERT_FALSE(report.isEmpty()) << "the Font page: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickAt(rectAt(reportLine(report, QStringLiteral("sheetpicker 4050")), 0).center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return text.contains(QLatin1String("\ncolorcell 39 "));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QRect red;
    QColor colour;
    for (int i = 0; i < 40 && red.isEmpty(); ++i) {
        const QStringList words = reportLine(report, QStringLiteral("colorcell %1").arg(i));
        if (words.size() < 5)
            continue;
        const QColor candidate = nmZTUI::Popup::qColorOf(words[4].toUInt());
        if (candidate.red() > 200 && candidate.green() < 60 && candidate.blue() < 60) {
            red = rectAt(words, 0);
            colour = candidate;
        }
    }
    ASSERT_FALSE(red.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(red.center()));
    QThread::msleep(300);
    // The sheet's OK: the last OK the report lists (the dialog's own comes first).
    report = reportText(reportFile);
    QRect ok;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("sheetbutton 1 ")))
            ok = rectAt(line.split(QLatin1Char(' ')), 2);
    ASSERT_FALSE(ok.isEmpty()) << report.toStdString();
    ASSERT_TRUE(clickAt(ok.center()));
    report = reportWhen(reportFile, [](const QString &text) {
        return !text.contains(QLatin1String("\nsheetpicker 4050 ")) &&
               text.contains(QLatin1String("\ndialog Summary Settings\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << "back in the dialog: " << reportText(reportFile).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = reportWhen(reportFile, [](const QString &text) {
        return !text.contains(QLatin1String("\ndialog Summary Settings\n"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    QThread::msleep(800);
    const QImage coloured = screen();
    ASSERT_FALSE(coloured.isNull());
    const int shown = redPixels(coloured, colour);

    QThread::msleep(300);
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    QThread::msleep(1000);
    const QImage undone = screen();
    const int afterUndo = redPixels(undone, colour);
    EXPECT_GT(shown, afterUndo + 20) << "the panel drew the name's value in red; Ctrl+Z took it back";
    EXPECT_LT(afterUndo, 20) << "no red once undone";
    coloured.save(file(QStringLiteral("summary-red.png")));
}

} // namespace kvx::test::ZentrelWindowReportsTest
