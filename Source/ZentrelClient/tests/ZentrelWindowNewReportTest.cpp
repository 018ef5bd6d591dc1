// A user's road to a new report in the real program, on an X server, driven by xdotool as a
// user drives it: on a chart without reports the Reports panel, opened from the View tab,
// offers its link to create one; in the report settings the report is named "Staff", Name
// and Title are added, Title is dragged with the mouse above Name in the selected fields'
// grid; on Grouping the records are grouped by Department with a count after grouping; OK:
// the panel lists "Staff" with Title as its first column, its rows grouped by department;
// one Ctrl+Z takes the report away again. What the window shows is read from its report
// (ZT_WINDOW_REPORT: the sheet's tabs, buttons, edits, grids and trees, the panel's list and
// cells). Runs only on the xcb platform (ctest's ZentrelClientNewReportWindow runs it under a
// virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include "Panovex/Dialogs/ExtPropertySheet.h"
#include "Panovex/Resources/CommandIds.h"
#include "Widgora/ReportWizard/RepGroupPg.h"
#include "Widgora/ReportWizard/RepSelFieldsPg.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kvx::test::ZentrelWindowNewReportTest {

/// The words of the report's lines, each line split at its spaces.
std::vector<QStringList> linesOf(const QString &report)
{
    std::vector<QStringList> lines;
    for (const QString &line : report.split(QLatin1Char('\n')))
        lines.push_back(line.split(QLatin1Char(' ')));
    return lines;
}

/// The words after the key of the first line "<key> <id> ..."; empty without one.
QStringList lineOf(const QString &report, const QString &key, const QString &id)
{
    for (const QStringList &words : linesOf(report))
        if (words.size() > 1 && words[0] == key && words[1] == id)
            return words.mid(1);
    return {};
}

/// Where the cell of the grid `grid` showing `text` in column `column` stands; empty
/// without it.
QRect cellPlace(const QString &report, const QString &grid, int column, const QString &text)
{
    for (const QStringList &words : linesOf(report))
        if (words.size() >= 11 && words[0] == QLatin1String("gridcell") && words[1] == grid &&
            words[3] == QString::number(column) && words.mid(10).join(QLatin1Char(' ')) == text)
            return rectAt(words, 4);
    return {};
}

/// The texts of column `column` of the grid `grid`, in the order of its rows.
QStringList gridColumn(const QString &report, const QString &grid, int column)
{
    std::map<int, QString> rows;
    for (const QStringList &words : linesOf(report))
        if (words.size() >= 10 && words[0] == QLatin1String("gridcell") && words[1] == grid &&
            words[3] == QString::number(column))
            rows[words[2].toInt()] = words.mid(10).join(QLatin1Char(' '));
    QStringList texts;
    for (const auto &[row, text] : rows)
        texts << text;
    return texts;
}

/// Where the nested row `text` of the tree `tree` stands; empty without it.
QRect treeItemPlace(const QString &report, const QString &tree, const QString &text,
                    bool *current = nullptr)
{
    for (const QStringList &words : linesOf(report))
        if (words.size() >= 9 && words[0] == QLatin1String("treeitem") && words[1] == tree &&
            words.mid(8).join(QLatin1Char(' ')) == text) {
            if (current)
                *current = words[7] == QLatin1String("1");
            return rectAt(words, 3);
        }
    return {};
}

/// The rectangle of the sheet's tab `text`; empty without it.
QRect tabPlace(const QString &report, const QString &text)
{
    for (const QStringList &words : linesOf(report))
        if (words.size() >= 8 && words[0] == QLatin1String("sheettab") &&
            words.mid(7).join(QLatin1Char(' ')) == text)
            return rectAt(words, 2);
    return {};
}

/// The panel's rows as their cells, the header first.
std::vector<QStringList> panelRows(const QString &report)
{
    std::vector<QStringList> rows;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("reportcell ")))
            rows.push_back(line.section(QLatin1Char(' '), 2).split(QLatin1Char('\t')));
    return rows;
}

/// The reports the panel lists.
QStringList panelItems(const QString &report)
{
    QStringList items;
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("reportitem ")))
            items << line.section(QLatin1Char(' '), 2);
    return items;
}

bool showsSheet(const QString &text)
{
    return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Report Settings"));
}

class ZentrelWindowNewReport : public CZentrelWindowFixture
{
protected:
    QString reportFile = home.filePath(QStringLiteral("report.txt"));
    const QString selected = QString::number(CRepSelFieldsPg::kSelectedId);
    const QString available = QString::number(CRepSelFieldsPg::kAvailableId);

    template <class Holds> QString When(Holds holds) { return reportWhen(reportFile, holds); }
    QString dump() const { return reportText(reportFile); }

    /// Clicks the sheet's control `id` of kind `key` once it shows, near its left end (a
    /// radio takes clicks on its mark and text only).
    bool clickControl(const QString &key, unsigned id)
    {
        const QString report = When([&](const QString &text) {
            return !lineOf(text, key, QString::number(id)).isEmpty();
        });
        const QRect place = rectAt(lineOf(report, key, QString::number(id)), 1);
        return !place.isEmpty() && clickAt(QPoint(place.left() + 8, place.center().y()));
    }
    bool clickButton(unsigned id) { return clickControl(QStringLiteral("sheetbutton"), id); }
    bool clickCell(const QString &grid, const QString &text)
    {
        const QString report = When(
            [&](const QString &now) { return !cellPlace(now, grid, 0, text).isEmpty(); });
        const QRect place = cellPlace(report, grid, 0, text);
        return !place.isEmpty() && clickAt(place.center());
    }
    /// Presses the mouse on `from`, moves it in steps as a hand does onto `to` and lets go.
    static bool drag(const QPoint &from, const QPoint &to)
    {
        auto at = [](const QPoint &point) {
            return QStringList{QStringLiteral("mousemove"), QString::number(point.x()),
                               QString::number(point.y())};
        };
        if (!xdo(at(from)) || !xdo({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        QThread::msleep(150);
        for (int step = 1; step <= 10; ++step) {
            if (!xdo(at(from + (to - from) * step / 10)))
                return false;
            QThread::msleep(60);
        }
        QThread::msleep(200);
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
};

TEST_F(ZentrelWindowNewReport, StaffWithTitleDraggedFirstGroupedByDepartmentAndUndoneInOneStep)
{
    const QString chart = file(QStringLiteral("plain.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 16)); // a chart without reports
    start(chart, reportFile);
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(reportFile, report, window));
    ASSERT_TRUE(fillScreen(window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // View, Reports: the empty panel offers to create a report.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(reportFile, QStringLiteral("ribbonbutton %1").arg(nmCommand::kPanelReports),
                          shown))
        << dump().toStdString();
    report = When([](const QString &text) {
        return text.contains(QLatin1String("\nreportlink ")) &&
               text.contains(QLatin1String("\nreportspanel visible="));
    });
    ASSERT_FALSE(report.isEmpty()) << dump().toStdString();
    EXPECT_TRUE(panelItems(report).isEmpty());
    ASSERT_TRUE(clickAt(rectAt(reportLine(report, QStringLiteral("reportlink")), 0).center()));
    report = When([](const QString &text) { return showsSheet(text); });
    ASSERT_FALSE(report.isEmpty()) << dump().toStdString();

    // Select Fields: the name, then Name and Title added in that order.
    ASSERT_TRUE(clickControl(QStringLiteral("sheetedit"), CRepSelFieldsPg::kNameId));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                     QStringLiteral("Staff")}));
    for (const QString &field : {QStringLiteral("Name"), QStringLiteral("Title")}) {
        ASSERT_TRUE(clickCell(available, field)) << field.toStdString() << dump().toStdString();
        ASSERT_TRUE(clickButton(CRepSelFieldsPg::kAddId));
        report = When([&](const QString &text) {
            return gridColumn(text, selected, 0).contains(field);
        });
        ASSERT_FALSE(report.isEmpty()) << field.toStdString() << " added: " << dump().toStdString();
    }
    ASSERT_EQ(gridColumn(report, selected, 0),
              (QStringList{QStringLiteral("Name"), QStringLiteral("Title")}));

    // Title dragged with the mouse onto Name's row: it goes first.
    const QRect title = cellPlace(report, selected, 0, QStringLiteral("Title"));
    const QRect name = cellPlace(report, selected, 0, QStringLiteral("Name"));
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(drag(title.center(), name.center()));
    report = When([&](const QString &text) {
        return gridColumn(text, selected, 0) ==
               QStringList{QStringLiteral("Title"), QStringLiteral("Name")};
    });
    ASSERT_FALSE(report.isEmpty()) << "Title dragged above Name: " << dump().toStdString();

    // Grouping: by Department, its count after grouping.
    const QString tree = QString::number(CRepGroupPg::kTreeId);
    {
        const QString now = When([](const QString &text) {
            return !tabPlace(text, QStringLiteral("Grouping")).isEmpty();
        });
        ASSERT_TRUE(clickAt(tabPlace(now, QStringLiteral("Grouping")).center()));
    }
    report = When([&](const QString &text) {
        return !treeItemPlace(text, tree, QStringLiteral("Department")).isEmpty();
    });
    ASSERT_FALSE(report.isEmpty()) << dump().toStdString();
    ASSERT_TRUE(clickAt(treeItemPlace(report, tree, QStringLiteral("Department")).center()));
    report = When([&](const QString &text) {
        bool current = false;
        return !treeItemPlace(text, tree, QStringLiteral("Department"), &current).isEmpty() &&
               current;
    });
    ASSERT_FALSE(report.isEmpty()) << "Department chosen: " << dump().toStdString();
    ASSERT_TRUE(clickButton(CRepGroupPg::kAddId));
    ASSERT_TRUE(clickButton(CRepGroupPg::kAfterId));
    report = When([](const QString &text) {
        const QStringList after =
            lineOf(text, QStringLiteral("sheetbutton"), QString::number(CRepGroupPg::kAfterId));
        return after.size() > 6 && after[6] == QLatin1String("1");
    });
    ASSERT_FALSE(report.isEmpty()) << "a count after grouping: " << dump().toStdString();

    // OK: the panel lists Staff, Title its first column, its rows grouped by department.
    ASSERT_TRUE(clickButton(CExtPropertySheet::kOkId));
    report = When([](const QString &text) {
        return !showsSheet(text) && panelItems(text).contains(QStringLiteral("Staff")) &&
               text.contains(QLatin1String("\nreportcell 1 "));
    });
    if (report.isEmpty())
        screen();
    ASSERT_FALSE(report.isEmpty()) << dump().toStdString();
    report = settledReport(reportFile);
    EXPECT_EQ(panelItems(report), QStringList{QStringLiteral("Staff")});
    const std::vector<QStringList> rows = panelRows(report);
    ASSERT_GE(rows.size(), 3u) << report.toStdString();
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("Department"), QStringLiteral("Count"),
                                    QStringLiteral("Title"), QStringLiteral("Name")}))
        << rows[0].join(QLatin1Char('|')).toStdString();
    // Each department's row with its count, then its people, Title before Name.
    std::set<QString> departments;
    int people = 0;
    int counted = 0;
    int underGroup = -1;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        ASSERT_EQ(rows[row].size(), 4) << row;
        if (!rows[row][0].isEmpty()) {
            if (underGroup >= 0) {
                EXPECT_EQ(underGroup, counted) << "the count before " << rows[row][0].toStdString();
            }
            EXPECT_TRUE(departments.insert(rows[row][0]).second) << rows[row][0].toStdString();
            bool number = false;
            counted = rows[row][1].toInt(&number);
            EXPECT_TRUE(number && counted > 0) << rows[row].join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(rows[row][2].isEmpty() && rows[row][3].isEmpty());
            underGroup = 0;
            continue;
        }
        ASSERT_GE(underGroup, 0) << "a person before any department: " << row;
        EXPECT_TRUE(rows[row][1].isEmpty());
        EXPECT_FALSE(rows[row][2].isEmpty()) << "a title: " << row;
        EXPECT_FALSE(rows[row][3].isEmpty()) << "a name: " << row;
        ++underGroup;
        ++people;
    }
    EXPECT_EQ(underGroup, counted) << "the last department's count";
    EXPECT_GE(departments.size(), 2u);
    EXPECT_EQ(people, 16) << "every box once";
    EXPECT_EQ(reportLine(report, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Create report"));

    // One Ctrl+Z: the report is gone.
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    report = When([](const QString &text) {
        return text.contains(QLatin1String("\nreportspanel ")) && panelItems(text).isEmpty();
    });
    ASSERT_FALSE(report.isEmpty()) << "undone: " << dump().toStdString();
}

} // namespace kvx::test::ZentrelWindowNewReportTest
