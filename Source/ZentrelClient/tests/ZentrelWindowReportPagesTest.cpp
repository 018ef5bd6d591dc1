// A user's road through the report settings sheet's Sorting, Criteria and Range pages in the
// real program, on an X server, driven by xdotool as a user drives it: the Reports panel
// opened from the View tab, Edit Current Report on the chart's staff report; Department added
// as a column; Name added as the sort key and set to Descending; the criterion Department
// equal to Sales chosen in the editor's first row; the range two levels up to two levels up
// refused with its message when the user leaves the tab; then from the box two levels down;
// on Format, Show grid ticked and a light colour of the popup for the odd rows; OK: the panel
// shows only Sales rows, by name from Z to A, with grid lines and its odd rows drawn in the
// light colour on the screen. What the window shows is read
// from its report (ZT_WINDOW_REPORT: the sheet's tabs, buttons, edits, lists and drop-down
// lists, the message shown, the panel's cells). Runs only on the xcb platform (ctest's
// ZentrelClientReportPagesWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ReportsChartSupport.h"
#include "ZentrelWindowFixture.h"

#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Reports/ReportPanel.h"
#include "Panovex/Resources/CommandIds.h"
#include "Widgora/ReportWizard/RepFontTreePg.h"
#include "Widgora/ReportWizard/RepRangePg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"
#include "Widgora/ReportWizard/RepSortPg.h"

#include <gtest/gtest.h>

namespace kvx::test::ZentrelWindowReportPagesTest {

using namespace reports_chart;

/// The fields of the report's first line that starts with `key` and whose first field is `id`.
QStringList lineOf(const QString &report, const QString &key, const QString &id)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() > 1 && words[0] == key && words[1] == id)
            return words.mid(1);
    }
    return {};
}

/// The rectangle of the sheet's tab `text`; empty without it.
QRect tabPlace(const QString &report, const QString &text, bool *current = nullptr)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("sheettab") &&
            words.mid(7).join(QLatin1Char(' ')) == text) {
            if (current)
                *current = words[6] == QLatin1String("1");
            return rectAt(words, 2);
        }
    }
    return {};
}

/// The rectangle of the row showing `text` of the dialog's list or grid `name` (its
/// "listrow" or "gridcell" line); empty without it.
QRect rowPlace(const QString &report, const QString &name, const QString &text)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("listrow") && words[1] == name &&
            words.mid(7).join(QLatin1Char(' ')) == text)
            return rectAt(words, 3);
        if (words.size() >= 11 && words[0] == QLatin1String("gridcell") && words[1] == name &&
            words.mid(10).join(QLatin1Char(' ')) == text)
            return rectAt(words, 4);
    }
    return {};
}

/// The colour of a "bbggrr" word of the report.
QColor colourOf(const QString &word)
{
    const unsigned value = word.toUInt(nullptr, 16);
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

class ZentrelWindowReportPages : public CZentrelWindowFixture
{
protected:
    QString reportFile = home.filePath(QStringLiteral("report.txt"));

    template <class Holds> QString When(Holds holds) { return reportWhen(reportFile, holds); }
    /// Clicks the sheet's control `id` ("sheetbutton" or "sheetedit") once it shows, near its
    /// left end.
    bool clickControl(const QString &key, unsigned id)
    {
        const QString report = When([&](const QString &text) {
            return !lineOf(text, key, QString::number(id)).isEmpty();
        });
        const QRect place = rectAt(lineOf(report, key, QString::number(id)), 1);
        // Near the left end: a radio or check box takes clicks on its mark and text only.
        return !place.isEmpty() && clickAt(QPoint(place.left() + 8, place.center().y()));
    }
    bool clickButton(unsigned id) { return clickControl(QStringLiteral("sheetbutton"), id); }
    /// Clicks the edit `id` and types `text` over what it holds.
    bool typeInto(unsigned id, const QString &text)
    {
        return clickControl(QStringLiteral("sheetedit"), id) && key(QStringLiteral("ctrl+a")) &&
               xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    }
    bool clickTab(const QString &text)
    {
        const QString report = When([&](const QString &now) { return !tabPlace(now, text).isEmpty(); });
        const QRect place = tabPlace(report, text);
        return !place.isEmpty() && clickAt(place.center());
    }
    bool clickRow(const QString &name, const QString &text)
    {
        const QString report =
            When([&](const QString &now) { return !rowPlace(now, name, text).isEmpty(); });
        const QRect place = rowPlace(report, name, text);
        return !place.isEmpty() && clickAt(place.center());
    }
    /// Opens the drop-down list `name` of the dialog, types `text` to find its item and takes
    /// it with Return; into an editable box (`typed`) the text is only typed (Return there
    /// would press the sheet's OK).
    bool chooseIn(const QString &name, const QString &text, bool typed = false)
    {
        const QString report = When([&](const QString &now) {
            return !reportLine(now, QStringLiteral("combo ") + name).isEmpty();
        });
        const QRect place = rectAt(reportLine(report, QStringLiteral("combo ") + name), 0);
        if (place.isEmpty() || !clickAt(place.center()))
            return false;
        QThread::msleep(300);
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text}) &&
               (typed || (QThread::msleep(300), key(QStringLiteral("Return"))));
    }
    static QString comboText(const QString &report, const QString &name)
    {
        const QStringList words = reportLine(report, QStringLiteral("combo ") + name);
        return words.size() > 5 ? words.mid(5).join(QLatin1Char(' ')) : QString();
    }
    static bool showsDialog(const QString &text, const QString &title)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
    /// The panel's rows as their cells, the header first.
    static std::vector<QStringList> panelRows(const QString &report)
    {
        std::vector<QStringList> rows;
        for (const QString &line : report.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("reportcell ")))
                continue;
            const QString cells = line.section(QLatin1Char(' '), 2);
            rows.push_back(cells.split(QLatin1Char('\t')));
        }
        return rows;
    }
};

TEST_F(ZentrelWindowReportPages, SortedFilteredAndRangedTheStaffReportShowsTheSalesRowsFromZToA)
{
    const QString chart = file(QStringLiteral("staff.ztx"));
    ASSERT_TRUE(writeReportsChart(chart, 16, 1, QString(), false)); // no grid lines yet
    start(chart, reportFile);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, report, window));
    ASSERT_TRUE(fillScreen(window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // View, Reports; then the panel's Edit Current Report.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("ribbonbutton %1").arg(nmCommand::kPanelReports),
                          shown))
        << reportText(reportFile).toStdString();
    report = When([](const QString &text) {
        return text.contains(QStringLiteral("\nreportbutton %1 ").arg(CReportPanel::cmdEditReport)) &&
               text.contains(QLatin1String("\nreportspanel visible=1"));
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    EXPECT_TRUE(reportLine(report, QStringLiteral("reportspanel")).contains(QStringLiteral("grid=0")));
    const QRect edit = rectAt(lineOf(report, QStringLiteral("reportbutton"),
                                     QString::number(CReportPanel::cmdEditReport)),
                              1);
    ASSERT_TRUE(clickAt(edit.center()));
    report = When([](const QString &text) { return showsDialog(text, QStringLiteral("Report Settings")); });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // Select Fields: Department added as a column.
    ASSERT_TRUE(clickRow(QString::number(CRepSelFieldsPg::kAvailableId), QStringLiteral("Department")));
    ASSERT_TRUE(clickButton(CRepSelFieldsPg::kAddId));

    // Sorting: Name, descending.
    ASSERT_TRUE(clickTab(QStringLiteral("Sorting")));
    ASSERT_TRUE(clickRow(QString::number(CRepSortPg::kAvailableId), QStringLiteral("Name")));
    ASSERT_TRUE(clickButton(CRepSortPg::kAddId));
    ASSERT_TRUE(clickRow(QString::number(CRepSortPg::kSortListId), QStringLiteral("Name")));
    ASSERT_TRUE(clickButton(CRepSortPg::kDescendingId));
    report = When([](const QString &text) {
        const QStringList radio = lineOf(text, QStringLiteral("sheetbutton"),
                                         QString::number(CRepSortPg::kDescendingId));
        return radio.size() > 6 && radio[6] == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Descending set: " << reportText(reportFile).toStdString();

    // Criteria: Department equal to Sales.
    ASSERT_TRUE(clickTab(QStringLiteral("Criteria")));
    ASSERT_TRUE(chooseIn(QStringLiteral("field0"), QStringLiteral("Department")));
    ASSERT_TRUE(chooseIn(QStringLiteral("comparison0"), QStringLiteral("equal to")));
    ASSERT_TRUE(chooseIn(QStringLiteral("contents0"), QStringLiteral("Sales"), true));
    report = When([](const QString &text) {
        return comboText(text, QStringLiteral("field0")) == QLatin1String("Department") &&
               comboText(text, QStringLiteral("comparison0")) == QLatin1String("equal to") &&
               comboText(text, QStringLiteral("contents0")) == QLatin1String("Sales");
    });
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();

    // Range: two levels up to two levels up is refused when the user leaves the tab.
    using P = CRepRangePg;
    ASSERT_TRUE(clickTab(QStringLiteral("Range")));
    ASSERT_TRUE(clickButton(P::kTopUpId)) << reportText(reportFile).toStdString();
    ASSERT_TRUE(typeInto(P::kTopUpEditId, QStringLiteral("2")));
    ASSERT_TRUE(clickButton(P::kBottomUpId));
    ASSERT_TRUE(typeInto(P::kBottomUpEditId, QStringLiteral("2")));
    ASSERT_TRUE(clickTab(QStringLiteral("Sorting")));
    report = When([](const QString &text) {
        return text.contains(QLatin1String("\nmessage The top level must be above the bottom level."));
    });
    ASSERT_FALSE(report.isEmpty()) << "the range's message: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    report = When([](const QString &text) {
        bool current = false;
        return !text.contains(QLatin1String("\nmessage ")) &&
               !tabPlace(text, QStringLiteral("Range"), &current).isEmpty() && current;
    });
    ASSERT_FALSE(report.isEmpty()) << "still on Range: " << reportText(reportFile).toStdString();

    // From the box two levels down.
    ASSERT_TRUE(clickButton(P::kTopSelfId));
    ASSERT_TRUE(clickButton(P::kBottomDownId));
    ASSERT_TRUE(typeInto(P::kBottomDownEditId, QStringLiteral("2")));

    // Format: Show grid ticked, a light colour of the popup for the odd rows; OK.
    ASSERT_TRUE(clickTab(QStringLiteral("Format")));
    report = When([](const QString &text) {
        return !lineOf(text, QStringLiteral("sheetbutton"), QString::number(CRepFontTreePg::kShowGridId))
                    .isEmpty();
    });
    const QStringList showGrid = lineOf(report, QStringLiteral("sheetbutton"),
                                        QString::number(CRepFontTreePg::kShowGridId));
    ASSERT_GT(showGrid.size(), 6) << reportText(reportFile).toStdString();
    ASSERT_EQ(showGrid[6], QLatin1String("0")) << "the report shows no grid lines yet";
    ASSERT_TRUE(clickButton(CRepFontTreePg::kShowGridId));
    report = When([](const QString &text) {
        const QStringList box = lineOf(text, QStringLiteral("sheetbutton"),
                                       QString::number(CRepFontTreePg::kShowGridId));
        return box.size() > 6 && box[6] == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "Show grid ticked: " << reportText(reportFile).toStdString();
    ASSERT_TRUE(clickControl(QStringLiteral("sheetpicker"), CRepFontTreePg::kOddId));
    report = When([](const QString &text) { return text.contains(QLatin1String("\ncolorcell ")); });
    ASSERT_FALSE(report.isEmpty()) << "the colour popup: " << reportText(reportFile).toStdString();
    QString light;
    QRect lightCell;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() != 7 || words[0] != QLatin1String("colorcell"))
            continue;
        const QColor colour = colourOf(words[6]);
        if (light.isEmpty() && colour != QColor(Qt::white) && colour.red() >= 0xC0 &&
            colour.green() >= 0xC0 && colour.blue() >= 0xC0) {
            light = words[6];
            lightCell = rectAt(words, 2);
        }
    }
    ASSERT_FALSE(light.isEmpty()) << "a light colour among the popup's: " << report.toStdString();
    ASSERT_TRUE(clickAt(lightCell.center()));
    ASSERT_TRUE(clickButton(CExtPropertySheet::kOkId));
    report = When([](const QString &text) {
        return !showsDialog(text, QStringLiteral("Report Settings")) &&
               text.contains(QLatin1String("\nreportcell 0 Name\tTitle\tDepartment\n")) &&
               text.contains(QLatin1String("\nreportcell 1 "));
    });
    if (report.isEmpty())
        screen();
    ASSERT_FALSE(report.isEmpty()) << reportText(reportFile).toStdString();
    report = settledReport(reportFile);
    const std::vector<QStringList> rows = panelRows(report);
    ASSERT_GE(rows.size(), 3u) << "a header and at least two Sales rows: " << report.toStdString();
    for (std::size_t row = 1; row < rows.size(); ++row) {
        ASSERT_EQ(rows[row].size(), 3) << row;
        EXPECT_EQ(rows[row][2], QStringLiteral("Sales")) << "row " << row << " " << rows[row][0].toStdString();
        if (row > 1) {
            EXPECT_GE(QString::compare(rows[row - 1][0], rows[row][0], Qt::CaseInsensitive), 0)
                << "by name from Z to A: " << rows[row - 1][0].toStdString() << " before "
                << rows[row][0].toStdString();
        }
    }
    // The grid's lines and the light odd rows, as the panel draws them.
    const QStringList panelLine = reportLine(report, QStringLiteral("reportspanel"));
    EXPECT_TRUE(panelLine.contains(QStringLiteral("grid=1"))) << panelLine.join(' ').toStdString();
    EXPECT_TRUE(panelLine.contains(QStringLiteral("oddfill=") + light))
        << light.toStdString() << ": " << panelLine.join(' ').toStdString();
    const QRect cells = rectAt(reportLine(report, QStringLiteral("reportgrid")), 0);
    ASSERT_FALSE(cells.isEmpty());
    QThread::msleep(500);
    const QImage shot = screen();
    const QColor fill = colourOf(light);
    int filled = 0;
    for (int y = cells.top(); y <= cells.bottom(); y += 2)
        for (int x = cells.left(); x <= cells.right(); x += 2)
            if (shot.pixelColor(x, y) == fill)
                ++filled;
    EXPECT_GT(filled, cells.width() * cells.height() / 4 / 20)
        << "the odd rows are drawn in the light colour";
    EXPECT_EQ(reportLine(report, QStringLiteral("undo 0")).join(QLatin1Char(' ')).left(5),
              QStringLiteral("Undo ")) << "the change is one step to undo";
}

} // namespace kvx::test::ZentrelWindowReportPagesTest
