// The user's road to a new directory in the real program, on an X server, driven with
// xdotool: the Directory panel from the ribbon, its link "Click here to create a Directory"
// opens "Directory Settings"; Remove All (Alt+M), then Name and Title picked in the field list
// and added (Alt+A) one by one, Title's label typed over as "Job" in the grid, Return for OK.
// The panel then lists the new directory with the columns "Name" and "Job", and one Ctrl+Z in
// the chart window takes the directory away again (the link shows once more). The program's
// window report (ZT_WINDOW_REPORT) tells the panel, the dialog's list rows and grid cells.
// The same dialog reached from Manage Directories of the panel's toolbar over a chart that has
// a directory "Staff": Add opens it, the new directory of Name and Job goes in at once as one
// step, Move Up puts it first in another, Close leaves the panel showing it first in its list
// with the column "Job", and each Ctrl+Z takes one of the two steps back.
// Runs only on the xcb platform (ctest's ZentrelClientDirectoryDlgWindow runs it under a
// virtual X server).

#include "Corvalin/Model/DoingScope.h"
#include "Widgora/EditCopies/XDirectory.h"
#include "WindowReportLines.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::DirectoryDlgWindowRoadTest {

/// As writeDesignedChart, with one directory `name` of every person field, made by the engine.
bool writeChartWithDirectory(const QString &path, int boxes, const QString &name)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        written = generator.Build() == COrgGenerator::EBuild::Built;
        auto *asProject = static_cast<XProject *>(static_cast<XChProject *>(project.Get()));
        XPtr<XDirectory> directory(new XDirectory(name, asProject));
        written = written && !directory->Items().empty();
        if (written) {
            CDoingScope step(project.Get());
            written = directory->Save(asProject) == XDirectory::ESaveResult::Written;
        }
        written =
            written && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                        path.toStdWString().c_str(), ftCurrentChart, false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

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
    /// The names of the manage dialog's list rows, in order.
    static QStringList manageRows(const QString &text)
    {
        QStringList names;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() >= 8 && words[0] == QStringLiteral("listrow") &&
                words[1] == QStringLiteral("5211")) {
                const int row = words[2].toInt();
                while (names.size() <= row)
                    names << QString();
                names[row] = words.mid(7).join(QLatin1Char(' '));
            }
        }
        return names;
    }
    /// The panel's directory list: the entry shown, then the names in order; -1 without one.
    static std::pair<int, QStringList> panelList(const QString &text)
    {
        const QStringList line = reportLine(text, QStringLiteral("dirlist"));
        if (line.isEmpty())
            return {-1, {}};
        return {line[0].toInt(),
                line.mid(1).join(QLatin1Char(' ')).split(QLatin1Char('|'), Qt::SkipEmptyParts)};
    }
    /// Whether a dialog button `id` shows enabled.
    static bool buttonOn(const QString &text, unsigned id)
    {
        const QStringList line = reportLine(text, QStringLiteral("sheetbutton %1").arg(id));
        return line.size() >= 5 && line[4] == QStringLiteral("1");
    }
    QString undoText(const QString &text) const
    {
        return reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' '));
    }
    /// Picks Name and Title for the open directory dialog's columns (Remove All first) and
    /// types "Job" over Title's label.
    void designNameAndJob()
    {
        ASSERT_TRUE(key(QStringLiteral("alt+m")));
        QString text;
        for (const QString &field : {QStringLiteral("Name"), QStringLiteral("Title")}) {
            text = ReportWhen(
                [&field](const QString &shown) { return !listRow(shown, field).isEmpty(); });
            ASSERT_FALSE(text.isEmpty()) << "the list offers no " << field.toStdString() << ": "
                                         << reportText(report()).toStdString();
            ASSERT_TRUE(clickAt(listRow(text, field).center()));
            ASSERT_TRUE(key(QStringLiteral("alt+a")));
            text = ReportWhen(
                [&field](const QString &shown) { return gridColumn(shown, 1).contains(field); });
            ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
        }
        EXPECT_EQ(gridColumn(text, 1),
                  (QStringList{QStringLiteral("Name"), QStringLiteral("Title")}));
        ASSERT_TRUE(clickAt(gridCell(text, 1, 0).center()));
        ASSERT_TRUE(keysInTurn({QStringLiteral("F2"), QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                         QStringLiteral("Job")}));
        ASSERT_TRUE(key(QStringLiteral("Return")));
        text = ReportWhen([](const QString &shown) {
            return gridColumn(shown, 0).value(1) == QStringLiteral("Job");
        });
        ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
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
    ASSERT_TRUE(clickViewTabButton(window, report(), 265))
        << "the View tab shows no Directory button";
    ASSERT_TRUE(clickLine(report(), QStringLiteral("dirlink"), text))
        << "the panel offers no link to make a directory";
    text = ReportWhen([](const QString &shown) {
        return showsDialog(shown, QStringLiteral("Directory Settings")) &&
               !gridColumn(shown, 0).isEmpty();
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();

    // Remove All, then Name and Title added one by one; Title's label typed over as "Job".
    designNameAndJob();
    if (HasFatalFailure())
        return;

    // Return is the dialog's OK: the panel lists the directory with the label typed.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &shown) {
        return !showsDialog(shown, QStringLiteral("Directory Settings")) &&
               panelHeaders(shown).contains(QStringLiteral("Job"));
    });
    ASSERT_FALSE(text.isEmpty()) << "no column Job after OK: "
                                 << reportText(report()).toStdString();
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

TEST_F(ZentrelWindowDirectoryDlg,
       ManageDirectoriesAddsAndMovesUpADirectoryOfNameAndJobInStepsUndoneOneByOne)
{
    const QString chart = file(QStringLiteral("managed.ztx"));
    const QString staff = QStringLiteral("Staff");
    ASSERT_TRUE(writeChartWithDirectory(chart, 6, staff));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));
    text = settledReport(report());

    // The Directory panel from the View tab shows Staff; its toolbar's Manage Directories.
    ASSERT_TRUE(clickViewTabButton(window, report(), 265))
        << "the View tab shows no Directory button";
    const unsigned manage = 12178;
    text = ReportWhen([&staff, manage](const QString &shown) {
        const QStringList button = reportLine(shown, QStringLiteral("dirbutton %1").arg(manage));
        return panelList(shown) == std::pair<int, QStringList>(0, {staff}) && button.size() >= 5 &&
               button[4] == QStringLiteral("1");
    });
    ASSERT_FALSE(text.isEmpty()) << "the panel shows no Staff to manage: "
                                 << reportText(report()).toStdString();
    const QRect area = viewArea(text);
    const QStringList staffColumns = panelHeaders(text);
    ASSERT_FALSE(staffColumns.contains(QStringLiteral("Job")));
    ASSERT_TRUE(clickLine(report(), QStringLiteral("dirbutton %1").arg(manage), text));
    text = ReportWhen([&staff](const QString &shown) {
        return showsDialog(shown, QStringLiteral("Manage Directories")) &&
               manageRows(shown) == QStringList{staff} && buttonOn(shown, 1013);
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
    EXPECT_FALSE(buttonOn(text, 1005)) << "the only directory cannot move up";

    // Add: the design dialog over a new directory; Name and Job; Return for its OK.
    ASSERT_TRUE(clickLine(report(), QStringLiteral("sheetbutton 1013"), text));
    text = ReportWhen([](const QString &shown) {
        return showsDialog(shown, QStringLiteral("Directory Settings")) &&
               !gridColumn(shown, 0).isEmpty();
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
    designNameAndJob();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([&staff](const QString &shown) {
        return !showsDialog(shown, QStringLiteral("Directory Settings")) &&
               showsDialog(shown, QStringLiteral("Manage Directories")) &&
               manageRows(shown).size() == 2 && manageRows(shown).value(0) == staff &&
               buttonOn(shown, 1005) &&
               shown.contains(QStringLiteral("\nundo 0 Undo Edit directory\n"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "the new directory is not listed, selected and written: "
                                 << reportText(report()).toStdString();
    const QString added = manageRows(text).value(1);
    ASSERT_FALSE(added.isEmpty());
    EXPECT_NE(added, staff);

    // Move Up: the new directory first, in a step of its own.
    QThread::msleep(300);
    ASSERT_TRUE(clickLine(report(), QStringLiteral("sheetbutton 1005"), text));
    text = ReportWhen([&](const QString &shown) {
        return manageRows(shown) == QStringList{added, staff};
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
    EXPECT_FALSE(buttonOn(text, 1005)) << "the first entry selected";
    EXPECT_TRUE(buttonOn(text, 1008));
    EXPECT_EQ(undoText(text), QStringLiteral("Undo Edit directory"));

    // Close: the panel lists it first, shows it, with the column "Job".
    ASSERT_TRUE(clickLine(report(), QStringLiteral("sheetbutton 1"), text));
    text = ReportWhen([&](const QString &shown) {
        return !showsDialog(shown, QStringLiteral("Manage Directories")) &&
               panelList(shown) == std::pair<int, QStringList>(0, {added, staff}) &&
               panelHeaders(shown).contains(QStringLiteral("Job"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "the panel does not show the new directory first: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(panelHeaders(text), (QStringList{QStringLiteral("Name"), QStringLiteral("Job")}));
    EXPECT_EQ(undoText(text), QStringLiteral("Undo Edit directory"));

    // Ctrl+Z in the chart window: first the move is taken back, then the new directory.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    text = ReportWhen([&](const QString &shown) {
        return panelList(shown).second == QStringList{staff, added};
    });
    ASSERT_FALSE(text.isEmpty()) << "the move is not undone: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(panelList(text).first, 1) << "the new directory still shown";
    EXPECT_EQ(panelHeaders(text), (QStringList{QStringLiteral("Name"), QStringLiteral("Job")}));
    EXPECT_EQ(undoText(text), QStringLiteral("Undo Edit directory")) << "the addition is left";
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    text = ReportWhen([&](const QString &shown) {
        return panelList(shown) == std::pair<int, QStringList>(0, {staff});
    });
    ASSERT_FALSE(text.isEmpty()) << "the addition is not undone: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(panelHeaders(text), staffColumns);
    EXPECT_FALSE(text.contains(QStringLiteral("Undo Edit directory")));
}

} // namespace kvx::test::DirectoryDlgWindowRoadTest
