// A user's road through the Sub-charts palette in the program's real window, on an X server,
// driven by xdotool as a user drives it, on a designed chart with three named sub-charts: the
// palette opened from the View tab lists them under the chart's top one; a click on a node
// shows that sub-chart; a name typed in place renames it, and Ctrl+Z gives the old name back;
// two ticked sub-charts and Export Data write a comma-separated file that reads back; the
// tree printed to a PDF file from the palette's Tree Info menu; the two ticked reconnected from
// the palette's button, and Ctrl+Z gives them back. With a print system of the test's own, a
// right click on a node and the menu's Print Sub-chart print that sub-chart alone on the
// default printer, without a dialog. What the window shows is read from its report
// (ZT_WINDOW_REPORT).

#include "FilePrintQueue.h"
#include "ZentrelWindowFixture.h"

#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <set>

namespace kvx::test::ZentrelWindowSubChartsTest {

/// A designed chart whose top box has three branches broken off onto sub-charts "Unit 1" to
/// "Unit 3" by the engine's commands; false when it was not written.
bool writeChartWithSubCharts(const QString &path)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    int named = 0;
    {
        COrgGenerator generator(*project, 16);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        if (generator.Build() == COrgGenerator::EBuild::Built) {
            const std::vector<CPosition *> boxes = generator.Boxes();
            for (CPosition *box : boxes) {
                if (named == 3)
                    break;
                if (box->ParentBoxSkippingGroup() != boxes.front())
                    continue;
                XPtr<XChSubChart> made;
                if (!box->CreateSubChart(&made, true) || !made)
                    continue;
                XVariant name;
                name.SetText(QStringLiteral("Unit %1").arg(named + 1));
                if (project->ExecuteCommand(XCommand(static_cast<XObj *>(made.Get()), name)) == 0)
                    ++named;
            }
        }
        if (named == 3 &&
            XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.toStdWString().c_str(),
                             ftCurrentChart, false) != 0)
            named = 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return named == 3;
}

struct SNode
{
    int depth = -1;
    bool checked = false;
    bool current = false;
    QRect label;
    QRect box;
    QString text;
};

std::vector<SNode> nodesOf(const QString &report)
{
    std::vector<SNode> nodes;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 12 && words[0] == QLatin1String("subnode"))
            nodes.push_back({words[1].toInt(), words[2] == QLatin1String("1"),
                             words[3] == QLatin1String("1"), rectAt(words, 4), rectAt(words, 8),
                             words.mid(12).join(QLatin1Char(' '))});
    }
    return nodes;
}

SNode nodeNamed(const QString &report, const QString &name)
{
    for (const SNode &node : nodesOf(report))
        if (node.text == name)
            return node;
    return {};
}

QString shownSubChart(const QString &report)
{
    const QString line = reportLine(report, QStringLiteral("subpanel")).join(QLatin1Char(' '));
    const qsizetype at = line.indexOf(QLatin1String(" shown="));
    return at < 0 ? QString() : line.mid(at + 7);
}

QRect itemRect(const QString &report, const QString &kind, unsigned command)
{
    const QStringList words = reportLine(report, QStringLiteral("%1 %2").arg(kind).arg(command));
    return words.size() >= 4 ? rectAt(words, 0) : QRect();
}

/// The names of the boxes the chart window shows.
std::set<QString> boxNamesOf(const QString &report)
{
    std::set<QString> names;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 8 && words[0] == QLatin1String("box"))
            names.insert(words.mid(7).join(QLatin1Char(' ')).simplified());
    }
    names.erase(QString());
    return names;
}

class ZentrelWindowSubCharts : public CZentrelWindowFixture
{
protected:
    static bool typeText(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    static bool doubleClickAt(const QPoint &at)
    {
        const bool done = xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                               QString::number(at.y()), QStringLiteral("click"),
                               QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
        QThread::msleep(400);
        return done;
    }
    static QPoint labelPoint(const SNode &node)
    {
        return {node.box.right() + 14, node.label.center().y()};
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
};

TEST_F(ZentrelWindowSubCharts, ListClickRenameUndoExportPrintTheTreeAndReconnect)
{
    const QString chart = file(QStringLiteral("units.ztx"));
    ASSERT_TRUE(writeChartWithSubCharts(chart));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));

    // Alt, V: the View tab; its Sub-charts button docks the palette.
    ASSERT_TRUE(clickViewTabButton(window, report, 264)) << "the View tab shows no Sub-charts button";
    text = reportWhen(report, [](const QString &shown) { return nodesOf(shown).size() >= 4; });
    ASSERT_FALSE(text.isEmpty()) << "the palette lists no sub-charts: " << reportText(report).toStdString();
    const std::vector<SNode> nodes = nodesOf(text);
    EXPECT_EQ(nodes.front().depth, 0);
    for (int at = 1; at <= 3; ++at)
        EXPECT_EQ(nodeNamed(text, QStringLiteral("Unit %1").arg(at)).depth, 1) << at;
    EXPECT_TRUE(nodes.front().current) << "the shown sub-chart is marked";

    // A click on "Unit 2" shows it.
    ASSERT_TRUE(clickAt(labelPoint(nodeNamed(text, QStringLiteral("Unit 2")))));
    text = reportWhen(report, [](const QString &shown) {
        return shownSubChart(shown) == QLatin1String("Unit 2") &&
               nodeNamed(shown, QStringLiteral("Unit 2")).current;
    });
    ASSERT_FALSE(text.isEmpty()) << "the click did not show Unit 2: " << reportText(report).toStdString();

    // "Unit 1" renamed in place; Ctrl+Z gives the old name back.
    ASSERT_TRUE(doubleClickAt(labelPoint(nodeNamed(text, QStringLiteral("Unit 1")))));
    text = reportWithLine(report, QStringLiteral("subedit"));
    ASSERT_FALSE(text.isEmpty()) << "the double click edits no label";
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(typeText(QStringLiteral("Northern Unit")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) {
        return nodeNamed(shown, QStringLiteral("Northern Unit")).depth == 1 &&
               reportLine(shown, QStringLiteral("subedit")).isEmpty();
    });
    ASSERT_FALSE(text.isEmpty()) << "the node does not show the new name";
    EXPECT_TRUE(text.contains(QLatin1String(" modified=1\n")));
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [](const QString &shown) {
        return nodeNamed(shown, QStringLiteral("Unit 1")).depth == 1 &&
               nodeNamed(shown, QStringLiteral("Northern Unit")).depth < 0;
    });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+Z did not give the old name back";

    // "Unit 1" and "Unit 3" ticked; Export Data: all fields, a comma-separated file.
    for (const char *unit : {"Unit 1", "Unit 3"}) {
        ASSERT_TRUE(clickAt(nodeNamed(text, QString::fromLatin1(unit)).box.center()));
        QThread::msleep(500);
    }
    text = reportWhen(report, [](const QString &shown) {
        return nodeNamed(shown, QStringLiteral("Unit 1")).checked &&
               nodeNamed(shown, QStringLiteral("Unit 3")).checked &&
               !nodeNamed(shown, QStringLiteral("Unit 2")).checked;
    });
    ASSERT_FALSE(text.isEmpty()) << "the boxes were not ticked";
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("subbutton 12815")).value(4) == QLatin1String("1");
    });
    ASSERT_FALSE(text.isEmpty()) << "Export Data is not enabled";
    ASSERT_TRUE(clickAt(itemRect(text, QStringLiteral("subbutton"), 12815).center()));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Export Data"));
                 }).isEmpty())
        << "no Export Data dialog: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+d"))); // Add all
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+e"))); // Export
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Save As"));
                 }).isEmpty())
        << "no Save As: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("alt+t")));
    ASSERT_TRUE(key(QStringLiteral("Down"))); // comma-separated
    ASSERT_TRUE(key(QStringLiteral("alt+n")));
    const QString csv = file(QStringLiteral("units.csv"));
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
    const QStringList counts = QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(counts.size(), 3) << reader.readAllStandardError().toStdString();
    EXPECT_GE(counts[0].toInt(), 3) << "a header and the two sub-charts' boxes";
    EXPECT_GE(counts[1].toInt(), 2);
    EXPECT_EQ(counts[1], counts[2]) << "every row as wide as the header";

    // Tree Info, Print Sub-chart Tree..., OK, and a PDF file's name.
    text = reportWhen(report, [](const QString &shown) {
        return !reportLine(shown, QStringLiteral("subbutton 12623")).isEmpty() &&
               reportLine(shown, QStringLiteral("dialog")).isEmpty();
    });
    ASSERT_FALSE(text.isEmpty()) << "no Tree Info button: " << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(itemRect(text, QStringLiteral("subbutton"), 12623).center()));
    text = reportWithLine(report, QStringLiteral("submenu 12624"));
    ASSERT_FALSE(text.isEmpty()) << "the Tree Info menu did not open";
    ASSERT_TRUE(clickAt(itemRect(text, QStringLiteral("submenu"), 12624).center()));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return !reportLine(shown, QStringLiteral("dialog")).isEmpty();
                 }).isEmpty())
        << "no print dialog: " << reportText(report).toStdString();
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Print to File"));
                 }).isEmpty())
        << "no Print to File: " << reportText(report).toStdString();
    QThread::msleep(500);
    const QString pdf = file(QStringLiteral("units.pdf"));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(typeText(pdf));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_TRUE(waitForFile(pdf)) << reportText(report).toStdString();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (int at = 1; at <= 3; ++at)
        EXPECT_TRUE(printed.contains(QStringLiteral("Unit %1").arg(at))) << printed.toStdString();

    // The two still ticked reconnected from the palette's button; Ctrl+Z gives them back.
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("subbutton 12501")).value(4) == QLatin1String("1") &&
               reportLine(shown, QStringLiteral("dialog")).isEmpty();
    });
    ASSERT_FALSE(text.isEmpty()) << "Reconnect is not enabled: " << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(itemRect(text, QStringLiteral("subbutton"), 12501).center()));
    text = reportWhen(report, [](const QString &shown) {
        return nodesOf(shown).size() == 2 && nodeNamed(shown, QStringLiteral("Unit 2")).depth == 1;
    });
    ASSERT_FALSE(text.isEmpty()) << "the ticked sub-charts were not reconnected: "
                                 << reportText(report).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [](const QString &shown) {
        return nodesOf(shown).size() == 4 && nodeNamed(shown, QStringLiteral("Unit 1")).depth == 1 &&
               nodeNamed(shown, QStringLiteral("Unit 3")).depth == 1;
    });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+Z did not bring them back: " << reportText(report).toStdString();
}

TEST_F(ZentrelWindowSubCharts, PrintSubChartFromANodesMenuPrintsThatSubChartAloneWithoutADialog)
{
    CFilePrintQueue queues;
    QString why;
    ASSERT_TRUE(queues.Started(&why)) << why.toStdString();
    cupsServer = queues.Socket();
    const QString chart = file(QStringLiteral("units-print.ztx"));
    ASSERT_TRUE(writeChartWithSubCharts(chart));
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));
    ASSERT_TRUE(clickViewTabButton(window, report, 264)) << "the View tab shows no Sub-charts button";
    text = reportWhen(report, [](const QString &shown) { return nodesOf(shown).size() >= 4; });
    ASSERT_FALSE(text.isEmpty()) << "the palette lists no sub-charts: " << reportText(report).toStdString();

    // "Unit 1" and then the chart's top sub-chart shown by a click on their nodes, and the
    // names of the boxes each shows.
    const QString unit = QStringLiteral("Unit 1");
    const QString top = nodesOf(text).front().text;
    std::set<QString> names[2];
    for (int at = 0; at < 2; ++at) {
        const QString node = at == 0 ? unit : top;
        ASSERT_TRUE(clickAt(labelPoint(nodeNamed(text, node))));
        text = reportWhen(report, [&node](const QString &shown) {
            return shownSubChart(shown) == node && nodeNamed(shown, node).current &&
                   !boxNamesOf(shown).empty();
        });
        ASSERT_FALSE(text.isEmpty()) << "the click did not show " << node.toStdString() << ": "
                                     << reportText(report).toStdString();
        names[at] = boxNamesOf(text);
        QThread::msleep(1000); // the next click is no double click
    }
    std::set<QString> others;
    for (const QString &name : names[1])
        if (!names[0].count(name))
            others.insert(name);
    ASSERT_FALSE(others.empty()) << "the top sub-chart shows no names of its own";
    ASSERT_TRUE(clickAt(labelPoint(nodeNamed(text, unit))));
    text = reportWhen(report, [&unit](const QString &shown) {
        return shownSubChart(shown) == unit && nodeNamed(shown, unit).current;
    });
    ASSERT_FALSE(text.isEmpty()) << "the click did not show " << unit.toStdString();
    QThread::msleep(1000);

    // A right click on its node: the menu offers Print Sub-chart; chosen, no dialog shows and
    // the default printer prints the unit's boxes and none of the top sub-chart's own.
    const QPoint node = labelPoint(nodeNamed(text, unit));
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(node.x()),
                     QString::number(node.y()), QStringLiteral("click"), QStringLiteral("3")}));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("submenu 81600")).value(4) == QLatin1String("1");
    });
    ASSERT_FALSE(text.isEmpty()) << "the node's menu offers no Print Sub-chart: "
                                 << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(itemRect(text, QStringLiteral("submenu"), 81600).center()));
    const char *queue = CFilePrintQueue::kDefaultQueue;
    ASSERT_TRUE(queues.WaitForJobsDone(queue, 60000)) << reportText(report).toStdString();
    EXPECT_EQ(queues.JobCount(queue), 1);
    EXPECT_EQ(queues.JobCount(CFilePrintQueue::kOtherQueue), 0);
    text = reportText(report);
    EXPECT_TRUE(reportLine(text, QStringLiteral("dialog")).isEmpty()) << "a dialog is open";
    EXPECT_EQ(shownSubChart(text), unit) << "the chart window shows what it showed";
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {queues.OutputFile(queue), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    ASSERT_FALSE(printed.isEmpty());
    for (const QString &name : names[0])
        EXPECT_TRUE(printed.contains(name)) << name.toStdString() << " not in: " << printed.toStdString();
    for (const QString &name : others)
        EXPECT_FALSE(printed.contains(name)) << name.toStdString() << " of the top printed";
}

} // namespace kvx::test::ZentrelWindowSubChartsTest
