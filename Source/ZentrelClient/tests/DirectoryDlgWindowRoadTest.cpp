// The user's road to a new directory in the real program, on an X server, driven with
// xdotool: the Directory panel from the ribbon, its link "Click here to create a Directory"
// opens "Directory Settings"; Remove All (Alt+M), then Name and Title picked in the field list
// and added (Alt+A) one by one, Title's label typed over as "Job" in the grid, Return for OK.
// The panel then lists the new directory with the columns "Name" and "Job", and one Ctrl+Z in
// the chart window takes the directory away again (the link shows once more). The program's
// window report (ZT_WINDOW_REPORT) tells the panel, the dialog's list rows and grid cells.
// Runs only on the xcb platform (ctest's ZentrelClientDirectoryDlgWindow runs it under a
// virtual X server).

#include "WindowReportLines.h"
#include "ZentrelWindowFixture.h"

#include <gtest/gtest.h>

namespace kvx::test::DirectoryDlgWindowRoadTest {

class ZentrelWindowDirectoryDlg : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
    static bool showsDialog(const QString &text, const QString &title)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
    /// The rectangle of the field list's row showing `name`; empty when none shows it.
    static QRect listRow(const QString &text, const QString &name)
    {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 8 && words[0] == QStringLiteral("listrow") &&
                words[1] == QStringLiteral("1120") && words.mid(7).join(QLatin1Char(' ')) == name)
                return rectAt(words, 3);
        }
        return {};
    }
    /// The texts of the dialog grid's cells of `column`, by row.
    static QStringList gridColumn(const QString &text, int column)
    {
        QStringList cells;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 10 && words[0] == QStringLiteral("gridcell") &&
                words[1] == QStringLiteral("5277") && words[3].toInt() == column) {
                const int row = words[2].toInt();
                while (cells.size() <= row)
                    cells << QString();
                cells[row] = words.mid(10).join(QLatin1Char(' '));
            }
        }
        return cells;
    }
    static QRect gridCell(const QString &text, int row, int column)
    {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 10 && words[0] == QStringLiteral("gridcell") &&
                words[1] == QStringLiteral("5277") && words[2].toInt() == row &&
                words[3].toInt() == column)
                return rectAt(words, 4);
        }
        return {};
    }
    /// The captions of the Directory panel's column headers, in order.
    static QStringList panelHeaders(const QString &text)
    {
        QStringList captions;
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("dirheader ")))
                captions << line.section(QLatin1Char(' '), 6);
        return captions;
    }
};

TEST_F(ZentrelWindowDirectoryDlg, ADirectoryOfNameAndJobDesignedInTheDialogIsListedAndUndone)
{
    const QString chart = file(QStringLiteral("directory.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));
    text = settledReport(report());
    const QRect area = viewArea(text);

    // Alt, V: the View tab; its Directory button opens the panel, a chart without a directory
    // offers the link, and the link opens the dialog.
    ASSERT_TRUE(clickViewTabButton(window, report(), 265)) << "the View tab shows no Directory button";
    ASSERT_TRUE(clickLine(report(), QStringLiteral("dirlink"), text))
        << "the panel offers no link to make a directory";
    text = ReportWhen([](const QString &shown) {
        return showsDialog(shown, QStringLiteral("Directory Settings")) &&
               !gridColumn(shown, 0).isEmpty();
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();

    // Remove All, then Name and Title added one by one.
    ASSERT_TRUE(key(QStringLiteral("alt+m")));
    for (const QString &field : {QStringLiteral("Name"), QStringLiteral("Title")}) {
        text = ReportWhen([&field](const QString &shown) { return !listRow(shown, field).isEmpty(); });
        ASSERT_FALSE(text.isEmpty()) << "the list offers no " << field.toStdString() << ": "
                                     << reportText(report()).toStdString();
        ASSERT_TRUE(clickAt(listRow(text, field).center()));
        ASSERT_TRUE(key(QStringLiteral("alt+a")));
        text = ReportWhen([&field](const QString &shown) {
            return gridColumn(shown, 1).contains(field);
        });
        ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
    }
    EXPECT_EQ(gridColumn(text, 1), (QStringList{QStringLiteral("Name"), QStringLiteral("Title")}));

    // Title's label typed over as "Job".
    ASSERT_TRUE(clickAt(gridCell(text, 1, 0).center()));
    ASSERT_TRUE(keysInTurn({QStringLiteral("F2"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Job")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &shown) {
        return gridColumn(shown, 0).value(1) == QStringLiteral("Job");
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();

    // Return is the dialog's OK: the panel lists the directory with the label typed.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &shown) {
        return !showsDialog(shown, QStringLiteral("Directory Settings")) &&
               panelHeaders(shown).contains(QStringLiteral("Job"));
    });
    ASSERT_FALSE(text.isEmpty()) << "no column Job after OK: " << reportText(report()).toStdString();
    EXPECT_EQ(panelHeaders(text), (QStringList{QStringLiteral("Name"), QStringLiteral("Job")}));
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo New Directory"));

    // One Ctrl+Z in the chart window takes the directory away: the link shows again.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([](const QString &shown) {
                     return !reportLine(shown, QStringLiteral("dirlink")).isEmpty() &&
                            panelHeaders(shown).isEmpty();
                 }).isEmpty())
        << reportText(report()).toStdString();
}

} // namespace kvx::test::DirectoryDlgWindowRoadTest
