// The user's road to the table export in the real program, on an X server, driven with
// xdotool: the Data tab's Export Data opens "Select Fields"; "Add all" fills the export list;
// the first field dragged with the mouse onto the fourth row lands there; the three levels
// chosen in "Sort data first..." come back when it opens again; Export and a file
// name in "Save As" write the workbook, whose header row holds the fields in the new order.
// The program's window report (ZT_WINDOW_REPORT) tells the ribbon's buttons, the dialogs
// shown and the rows of their lists. Runs only on the xcb platform (ctest's
// ZentrelClientExportFieldsWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace kvx::test::ExportFieldsWindowTest {

constexpr int exportDataCommand = 32918;
const QString exportListId = QStringLiteral("12229");
// The sort dialog's lists of levels 1 to 3.
const QString sortFirst = QStringLiteral("12222");
const QString sortSecond = QStringLiteral("12223");
const QString sortThird = QStringLiteral("12225");

class ZentrelWindowExportFields : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
    /// The rows the report places for the list `list`: screen rectangle and text, in order.
    static std::vector<std::pair<QRect, QString>> rowsOf(const QString &text, const QString &list)
    {
        std::vector<std::pair<QRect, QString>> rows;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char(' '));
            if (fields.size() < 8 || fields[0] != QLatin1String("listrow") || fields[1] != list)
                continue;
            rows.emplace_back(rectAt(fields, 3), fields.mid(7).join(QLatin1Char(' ')));
        }
        return rows;
    }
    static QStringList textsOf(const QString &text, const QString &list)
    {
        QStringList texts;
        for (const auto &[area, name] : rowsOf(text, list))
            texts << name;
        return texts;
    }
    static bool showsDialog(const QString &text, const QString &title)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
    /// The ribbon button of `command` the report places.
    /// Presses the left button at `from`, moves in steps to `to` and lets go there.
    static bool dragWithMouse(const QPoint &from, const QPoint &to)
    {
        QStringList steps{QStringLiteral("mousemove"), QString::number(from.x()),
                          QString::number(from.y()), QStringLiteral("sleep"),
                          QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1")};
        for (int step = 1; step <= 6; ++step) {
            const QPoint at = from + (to - from) * step / 6;
            steps << QStringLiteral("sleep") << QStringLiteral("0.15") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
        }
        steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
              << QStringLiteral("1");
        return xdo(steps);
    }
    /// The fields of the report's line of the drop-down list `id`: the id, its rectangle,
    /// whether it takes input, its text; empty without one.
    static QStringList comboOf(const QString &text, const QString &id)
    {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char(' '));
            if (fields.size() >= 7 && fields[0] == QLatin1String("combo") && fields[1] == id)
                return fields.mid(1);
        }
        return {};
    }
    static QString comboText(const QString &text, const QString &id)
    {
        return comboOf(text, id).mid(6).join(QLatin1Char(' '));
    }
    /// Opens the drop-down list `id` with a click and goes `steps` entries down in it.
    bool chooseNext(const QString &text, const QString &id, int steps)
    {
        const QRect area = rectAt(comboOf(text, id), 1);
        if (area.isEmpty() || !clickAt(area.center()))
            return false;
        for (int step = 0; step < steps; ++step)
            if (!key(QStringLiteral("Down")))
                return false;
        QThread::msleep(200);
        return key(QStringLiteral("Return"));
    }

    /// The workbook's first row, its cells joined by "|".
    static QString headerRowOf(const QString &path)
    {
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import openpyxl, sys\n"
                                     "s = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                     "r = next(s.iter_rows(values_only=True))\n"
                                     "print('|'.join(str(v) for v in r))\n"),
                      path});
        if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
            return QStringLiteral("unreadable: ") + QString::fromUtf8(reader.readAllStandardError());
        return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
    }
};

TEST_F(ZentrelWindowExportFields, AFieldDraggedToTheFourthRowIsTheFourthColumnOfTheExportedFile)
{
    const QString chart = file(QStringLiteral("export.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    startFillingScreen(chart, report());
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report(), shown, window));
    ASSERT_TRUE(clickBesideBoxes(viewArea(shown)));

    // The Data tab, and its Export Data button.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("d"),
                                     QStringLiteral("Escape"), QStringLiteral("Escape")}));
    shown = ReportWhen([](const QString &text) {
        return !ribbonButton(text, exportDataCommand, false).isEmpty();
    });
    ASSERT_FALSE(shown.isEmpty()) << "no Export Data button: " << reportText(report()).toStdString();
    ASSERT_TRUE(clickAt(ribbonButton(shown, exportDataCommand, false).center()));
    shown = ReportWhen([](const QString &text) { return !rowsOf(text, QStringLiteral("12228")).empty(); });
    ASSERT_FALSE(shown.isEmpty()) << "no Select Fields: " << reportText(report()).toStdString();

    // Add all: every field to export.
    ASSERT_TRUE(key(QStringLiteral("alt+d")));
    shown = ReportWhen([](const QString &text) { return rowsOf(text, exportListId).size() >= 5; });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    const QStringList before = textsOf(shown, exportListId);
    const auto rows = rowsOf(shown, exportListId);

    // The first row dragged onto the fourth.
    ASSERT_TRUE(dragWithMouse(rows[0].first.center(), rows[3].first.center()));
    const QStringList expected{before[1], before[2], before[3], before[0]};
    shown = ReportWhen([&expected](const QString &text) {
        return textsOf(text, exportListId).mid(0, 4) == expected;
    });
    ASSERT_FALSE(shown.isEmpty()) << "the drag did not move the row: "
                                  << reportText(report()).toStdString();
    const QStringList after = textsOf(shown, exportListId);
    EXPECT_EQ(after.mid(4), before.mid(4)) << "the other rows keep their places";

    // "Sort data first...": three levels chosen come back when the sort dialog opens again.
    ASSERT_TRUE(key(QStringLiteral("alt+s")));
    shown = ReportWhen([](const QString &text) { return !comboOf(text, sortFirst).isEmpty(); });
    ASSERT_FALSE(shown.isEmpty()) << "no sort dialog: " << reportText(report()).toStdString();
    EXPECT_EQ(comboText(shown, sortSecond), QStringLiteral("<none>"));
    EXPECT_EQ(comboOf(shown, sortThird).value(5), QStringLiteral("0")) << "level 3 closed";
    ASSERT_TRUE(chooseNext(shown, sortSecond, 1));
    shown = ReportWhen([](const QString &text) {
        return comboOf(text, sortThird).value(5) == QLatin1String("1");
    });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    ASSERT_TRUE(chooseNext(shown, sortThird, 2));
    shown = ReportWhen([](const QString &text) {
        return !comboOf(text, sortThird).isEmpty() &&
               comboText(text, sortThird) != QLatin1String("<none>");
    });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    const QStringList levels{comboText(shown, sortFirst), comboText(shown, sortSecond),
                             comboText(shown, sortThird)};
    ASSERT_TRUE(key(QStringLiteral("Return"))); // OK
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return comboOf(text, sortFirst).isEmpty();
                 }).isEmpty());
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+s")));
    shown = ReportWhen([](const QString &text) { return !comboOf(text, sortFirst).isEmpty(); });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    EXPECT_EQ((QStringList{comboText(shown, sortFirst), comboText(shown, sortSecond),
                           comboText(shown, sortThird)}),
              levels)
        << "the three levels come back";
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return comboOf(text, sortFirst).isEmpty();
                 }).isEmpty());
    QThread::msleep(300);

    // Export..., and the file's name in Save As.
    ASSERT_TRUE(key(QStringLiteral("alt+e")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return showsDialog(text, QStringLiteral("Save As"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    const QString workbook = file(QStringLiteral("fields.xlsx"));
    QThread::msleep(500);
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     workbook}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(workbook) && clock.elapsed() < 60000)
        QThread::msleep(100);
    ASSERT_TRUE(QFileInfo::exists(workbook)) << reportText(report()).toStdString();
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return !showsDialog(text, QStringLiteral("Save As"));
                 }).isEmpty());
    QThread::msleep(500);
    const QStringList header = headerRowOf(workbook).split(QLatin1Char('|'));
    ASSERT_GE(header.size(), 4) << header.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(header.mid(0, 4), expected) << header.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(header.mid(0, after.size()), after);
}

} // namespace kvx::test::ExportFieldsWindowTest
