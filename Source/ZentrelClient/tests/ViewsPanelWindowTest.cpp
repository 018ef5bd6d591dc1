// The Views panel in the real program, on an X server, driven as a user drives it with
// xdotool: the View tab's Views button opens the panel; its Add New View button offers a name
// in a new row, the typed name and Return save the chart as that view (the file in the user's
// view folder, the row listed); a coloured view put into the folder from outside shows up by
// the folder watch, a double-click on it applies it as the undo step "Apply Template", one
// Ctrl+Z takes it back; the same view dragged with the mouse onto the chart is applied again.
// The window report (ZT_WINDOW_REPORT) tells the rows, the buttons and the undo step. Runs only
// on the xcb platform (ctest's ZentrelClientViewsPanelWindow runs it under a virtual X server).

#include "ChartTemplateTestSupport.h"
#include "ModelTestSupport.h"
#include "ZentrelWindowFixture.h"

#include "Smorvale/Model/XChReport.h"
#include "Smorvale/Model/XCommand.h"

#include <QtCore/QDirIterator>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::ViewsPanelWindowTest {

/// The rows of the Views panel: name and place on the screen.
std::map<QString, QRect> viewRowsOf(const QString &report)
{
    std::map<QString, QRect> rows;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("viewrow"))
            rows[words.mid(7).join(QLatin1Char(' '))] = rectAt(words, 2);
    }
    return rows;
}

QString undoLineOf(const QString &report)
{
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("undo ")))
            return line;
    return {};
}

/// The names of the reports the chart file `path` holds.
QStringList reportsIn(const QString &path)
{
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<XProject> project;
    project.Attach(opened);
    auto *own = dynamic_cast<XChProject *>(project.Get());
    QStringList names;
    if (!own)
        return names;
    XPtr<XIterator> list;
    own->GetReports(&list);
    XPtr<XObj> each;
    while (list && list->Next(each))
        names << ChartTemplates::nameOf(each.Get());
    list.Release();
    own->ClearHistory(true, true);
    return names;
}

/// The chart file `path` given a report `name` of its own, saved again.
bool addReportTo(const QString &path, const QString &name)
{
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<XProject> project;
    project.Attach(opened);
    auto *own = dynamic_cast<XChProject *>(project.Get());
    XPtr<XChReport> made;
    if (!own || own->NewReport(&made) < 0 || !made ||
        own->ExecuteCommand(XCommand::ForText(static_cast<XObj *>(made.Get()), name)) != 0)
        return false;
    made.Release();
    const bool saved = XSaveProjectFile(own, path.toStdWString().c_str(), ftCurrentChart, true) == 0;
    own->ClearHistory(true, true);
    return saved;
}

class ZentrelWindowViewsPanel : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
    /// The view file named `title` somewhere below the home folder; empty for none.
    QString findView(const QString &title) const
    {
        QDirIterator it(home.path(), {title + QStringLiteral(".ztxt")}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
    static bool doubleClickAt(const QPoint &at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }
    static ::testing::AssertionResult dragWithMouse(const QPoint &from, const QPoint &to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "the press failed";
        QThread::msleep(300);
        xdo({QStringLiteral("mousemove"), QString::number(from.x() - 12), QString::number(from.y())});
        QThread::msleep(500);
        for (int step = 1; step <= 12; ++step) {
            QThread::msleep(100);
            const QPoint at = from + (to - from) * step / 12;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return ::testing::AssertionFailure() << "a move failed";
        }
        QThread::msleep(600);
        if (!xdo({QStringLiteral("mouseup"), QStringLiteral("1")}))
            return ::testing::AssertionFailure() << "the release failed";
        QThread::msleep(400);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ZentrelWindowViewsPanel, AViewMadeIsListedAndAViewDoubleClickedIsAppliedAndUndoneByCtrlZ)
{
    const QString chart = file(QStringLiteral("views.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    ASSERT_TRUE(addReportTo(chart, QStringLiteral("Old report")));
    ASSERT_TRUE(reportsIn(chart).contains(QStringLiteral("Old report")));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));

    // View › Views: the panel with its first row.
    ASSERT_TRUE(clickViewTabButton(window, report(), 33327)) << "the View tab shows no Views button";
    text = ReportWhen([](const QString &shown) {
        return viewRowsOf(shown).count(QStringLiteral("Original Layout")) == 1;
    });
    ASSERT_FALSE(text.isEmpty()) << "the Views panel shows no rows\n" << reportText(report()).toStdString();

    // Add New View, a name typed over the one offered, Return: the view's file and its row.
    QString shown;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("viewbutton 33331"), shown));
    ASSERT_FALSE(ReportWhen([](const QString &now) { return now.contains(QStringLiteral("\nviewedit ")); })
                     .isEmpty())
        << "no name is asked for the new view";
    ASSERT_TRUE(keysInTurn({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Team View")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &now) {
        return viewRowsOf(now).count(QStringLiteral("Team View")) == 1 &&
               !now.contains(QStringLiteral("\nviewedit "));
    });
    ASSERT_FALSE(text.isEmpty()) << "the new view is not listed\n" << reportText(report()).toStdString();
    const QString made = findView(QStringLiteral("Team View"));
    ASSERT_FALSE(made.isEmpty()) << "no view file was saved";

    // A coloured view put into the same folder from outside is listed by the folder watch.
    const QString blue = QFileInfo(made).absoluteDir().filePath(QStringLiteral("Blue.ztxt"));
    {
        CModelTestApp app;
        ASSERT_TRUE(ChartTemplates::writeColouredTemplate(&app, blue, 0x3366CC));
    }
    text = ReportWhen([](const QString &now) { return viewRowsOf(now).count(QStringLiteral("Blue")) == 1; });
    ASSERT_FALSE(text.isEmpty()) << "the view put into the folder is not listed";
    const QString before = undoLineOf(text);

    // A double-click applies it: one step "Apply Template"; Ctrl+Z takes it back.
    ASSERT_TRUE(doubleClickAt(viewRowsOf(text).at(QStringLiteral("Blue")).center()));
    text = ReportWhen([](const QString &now) {
        return undoLineOf(now).endsWith(QStringLiteral(" Apply Template"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the double-clicked view made no step\n"
                                 << reportText(report()).toStdString();
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+z")}));
    text = ReportWhen([&before](const QString &now) { return undoLineOf(now) == before; });
    EXPECT_FALSE(text.isEmpty()) << "one Ctrl+Z takes the view back\n" << reportText(report()).toStdString();

    // The view dragged onto the chart is applied as well.
    const std::map<QString, QRect> rows = viewRowsOf(reportText(report()));
    ASSERT_TRUE(rows.count(QStringLiteral("Blue")));
    const QString boxes = reportText(report());
    const QStringList box = reportLine(boxes, QStringLiteral("box 0"));
    ASSERT_GE(box.size(), 5) << boxes.toStdString();
    const QPoint target = rectAt(box, 1).center();
    ASSERT_TRUE(clickAt(rows.at(QStringLiteral("Blue")).center()));
    ASSERT_TRUE(dragWithMouse(rows.at(QStringLiteral("Blue")).center(), target));
    text = ReportWhen([](const QString &now) {
        return undoLineOf(now).endsWith(QStringLiteral(" Apply Template"));
    });
    EXPECT_FALSE(text.isEmpty()) << "the view dropped onto the chart made no step\n"
                                 << reportText(report()).toStdString();

    // "Clear Previous Template" is on at first: the chart's own report went with the applied
    // view's step, and Ctrl+S saves the chart without it.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("ctrl+s")}));
    ASSERT_FALSE(ReportWhen([](const QString &now) { return now.contains(QLatin1String(" modified=0")); })
                     .isEmpty())
        << reportText(report()).toStdString();
    EXPECT_FALSE(reportsIn(chart).contains(QStringLiteral("Old report")))
        << reportsIn(chart).join(u',').toStdString();
}

} // namespace kvx::test::ViewsPanelWindowTest
