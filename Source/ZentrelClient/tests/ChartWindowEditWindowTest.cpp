// The user's road through the chart window's zoom box, Select command, a position added by its
// key and Undo and Redo, in the real program on a virtual X server driven with xdotool: 150
// typed into the View tab's zoom box shows the chart at 150 %; Home, Select, All selects every
// box of the chart; with a box clicked, Ctrl+Alt+B adds a subordinate, Ctrl+Z takes it back and
// Ctrl+Y brings it again. A box's name edited in place (Enter on the box, the new name typed,
// Escape ending the edit): Ctrl+Z shows the old name again and Ctrl+Y the new one. A new name
// typed on a clicked box (its first letter opens the editor) and kept by a click beside the
// boxes is one step "Change text", saved with Ctrl+S and shown again when the chart is
// reopened. The
// program's window report (ZT_WINDOW_REPORT) tells the zoom, the boxes with their names and
// the status text. Runs only on the xcb platform; elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>

#include <cstdio>

namespace kvx::test::ChartWindowEditWindowTest {
namespace {

class ZentrelWindowChartEdit : public CZentrelWindowFixture
{
protected:
    QString Report() const { return reportText(report); }
    bool Press(const QStringList &keys) const { return pressInTurn(window, keys); }
    bool Type(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
    }

    /// The name the report shows on the box of position `id`; empty when it lists no such box.
    static QString NameOf(const QString &text, const QString &id)
    {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() > 7 && words[0] == QLatin1String("box") &&
                words[1] == QLatin1String("0") && words[2] == id)
                return words.mid(7).join(QLatin1Char(' '));
        }
        return {};
    }
    /// The report once the box of `id` shows `name`; empty when it did not in time.
    QString Showing(const QString &id, const QString &name) const
    {
        return reportWhen(report, [&](const QString &text) { return NameOf(text, id) == name; });
    }

    QString report;
    unsigned long window = 0;
};

TEST_F(ZentrelWindowChartEdit, ZoomBoxSelectAllAndAPositionUndoneAndRedoneByTheirKeys)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    QString shown = settledReport(report);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const int boxes = drawnBoxes(shown);
    ASSERT_GT(boxes, 1) << shown.toStdString();

    // The View tab (its key tip), then a click into its zoom box; 150 typed and Return.
    ASSERT_TRUE(Press({QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("Escape")}));
    QString onView;
    const QString viewTab = reportWhen(report, [&onView](const QString &text) {
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("ribbonfield ")) &&
                line.endsWith(QLatin1String(" Zoom")))
                onView = line;
        return !onView.isEmpty();
    });
    ASSERT_FALSE(viewTab.isEmpty()) << Report().toStdString();
    const QStringList field = onView.split(QLatin1Char(' '));
    ASSERT_GE(field.size(), 7) << onView.toStdString();
    EXPECT_EQ(field[5], QStringLiteral("1")) << "the zoom box takes input";
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"),
                     QString::number(field[1].toInt() + field[3].toInt() / 3),
                     QString::number(field[2].toInt() + field[4].toInt() / 2),
                     QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(Type(QStringLiteral("150")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString zoomed = reportWhen(
        report, [](const QString &text) { return std::abs(zoomOf(text) - 1.5) < 1e-3; });
    ASSERT_FALSE(zoomed.isEmpty()) << "zoom " << zoomOf(Report()) << "\n"
                                   << Report().toStdString();
    const QStringList tool = reportLine(zoomed, QStringLiteral("tool"));
    std::printf("after 150 in the zoom box: tool %s\n",
                qPrintable(tool.join(QLatin1Char(' '))));

    // Home, Select, All: every box of the chart selected (the select tool's status text).
    ASSERT_TRUE(Press({QStringLiteral("Escape"), QStringLiteral("alt"), QStringLiteral("h"),
                       QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("a")}));
    const QRegularExpression all(QStringLiteral("\nstatus 101 (\\d+) of (\\d+) boxes"));
    const QString selected = reportWhen(report, [&all](const QString &text) {
        const QRegularExpressionMatch match = all.match(text);
        return match.hasMatch() && match.captured(1) == match.captured(2) &&
               match.captured(1).toInt() > 1;
    });
    EXPECT_FALSE(selected.isEmpty()) << Report().toStdString();
    if (!selected.isEmpty())
        std::printf("after Select, All: %s\n",
                    qPrintable(all.match(selected).captured(0).trimmed()));

    // Fit the chart again, click a box, add a subordinate by its key, undo and redo it.
    ASSERT_TRUE(Press({QStringLiteral("Escape"), QStringLiteral("alt"), QStringLiteral("v"),
                       QStringLiteral("z"), QStringLiteral("f")}));
    QThread::msleep(800);
    const QString fitted = Report();
    const std::optional<QPoint> box = firstBoxCentre(fitted);
    ASSERT_TRUE(box) << fitted.toStdString();
    // A click beside the boxes lets the selection go first.
    const QRect area = viewArea(fitted);
    ASSERT_FALSE(area.isNull()) << fitted.toStdString();
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(clickAt(*box));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &text) { return selectsBoxes(text, 1); }).isEmpty())
        << reportLine(Report(), QStringLiteral("status 101")).join(QLatin1Char(' ')).toStdString()
        << "\n"
        << Report().toStdString();
    ASSERT_TRUE(Press({QStringLiteral("ctrl+alt+b")}));
    EXPECT_FALSE(
        reportWhen(report, [boxes](const QString &text) { return drawnBoxes(text) == boxes + 1; })
            .isEmpty())
        << "no box added: " << drawnBoxes(Report());
    ASSERT_TRUE(Press({QStringLiteral("ctrl+z")}));
    EXPECT_FALSE(
        reportWhen(report, [boxes](const QString &text) { return drawnBoxes(text) == boxes; })
            .isEmpty())
        << "Ctrl+Z left " << drawnBoxes(Report()) << " boxes";
    ASSERT_TRUE(Press({QStringLiteral("ctrl+y")}));
    EXPECT_FALSE(
        reportWhen(report, [boxes](const QString &text) { return drawnBoxes(text) == boxes + 1; })
            .isEmpty())
        << "Ctrl+Y left " << drawnBoxes(Report()) << " boxes";
    std::printf("boxes: %d, added %d, undone %d, redone %d\n", boxes, boxes + 1, boxes,
                drawnBoxes(Report()));
}

TEST_F(ZentrelWindowChartEdit, ANameEditedInPlaceIsUndoneAndRedoneByTheKeys)
{
    const QString chart = file(QStringLiteral("chart.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString shown = placedReport(report);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();

    // The first box the view shows, its id and the name it shows now.
    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral("\nbox 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) "))
            .match(shown);
    ASSERT_TRUE(first.hasMatch()) << shown.toStdString();
    const QString id = first.captured(1);
    const QString before = NameOf(shown, id);
    ASSERT_FALSE(before.isEmpty()) << "the box shows its name\n" << shown.toStdString();
    const QPoint centre(first.captured(2).toInt() + first.captured(4).toInt() / 2,
                        first.captured(3).toInt() + first.captured(5).toInt() / 2);

    // Clicked, Enter edits its name in place; the new name typed over it, Escape ends the edit.
    ASSERT_TRUE(clickAt(centre));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &text) { return selectsBoxes(text, 1); }).isEmpty())
        << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(
        reportWhen(report,
                   [](const QString &text) { return text.contains(QLatin1String("\ntool 0 10 ")); })
            .isEmpty())
        << "Enter edits the box's name\n"
        << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    const QString renamed = QStringLiteral("Quentin Marlow");
    ASSERT_TRUE(Type(renamed));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(Showing(id, renamed).isEmpty())
        << "the edit kept: " << NameOf(Report(), id).toStdString();

    // Ctrl+Z shows the old name again, Ctrl+Y the new one.
    ASSERT_TRUE(Press({QStringLiteral("ctrl+z")}));
    EXPECT_FALSE(Showing(id, before).isEmpty())
        << "after Ctrl+Z the box shows " << NameOf(Report(), id).toStdString();
    ASSERT_TRUE(Press({QStringLiteral("ctrl+y")}));
    EXPECT_FALSE(Showing(id, renamed).isEmpty())
        << "after Ctrl+Y the box shows " << NameOf(Report(), id).toStdString();
    std::printf("box %s: named %s, edited to %s, shown after Ctrl+Z and Ctrl+Y: %s\n",
                qPrintable(id), qPrintable(before), qPrintable(renamed),
                qPrintable(NameOf(Report(), id)));
}

TEST_F(ZentrelWindowChartEdit, ANameTypedOnAClickedBoxIsKeptByAClickBesideAndSavedWithTheChart)
{
    const QString chart = file(QStringLiteral("typed.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    report = file(QStringLiteral("report.txt"));
    start(chart, report);
    const QString shown = placedReport(report);
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();
    const QRect area = rectAt(reportLine(shown, QStringLiteral("area 0")), 0);
    ASSERT_FALSE(area.isEmpty()) << shown.toStdString();

    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral("\nbox 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) "))
            .match(shown);
    ASSERT_TRUE(first.hasMatch()) << shown.toStdString();
    const QString id = first.captured(1);
    const QString before = NameOf(shown, id);
    ASSERT_FALSE(before.isEmpty()) << shown.toStdString();
    const QPoint centre(first.captured(2).toInt() + first.captured(4).toInt() / 2,
                        first.captured(3).toInt() + first.captured(5).toInt() / 2);

    // Clicked, then typed: the first letter opens the editor holding it, the rest follows.
    ASSERT_TRUE(clickAt(centre));
    ASSERT_FALSE(
        reportWhen(report, [](const QString &text) { return selectsBoxes(text, 1); }).isEmpty())
        << Report().toStdString();
    const QString renamed = QStringLiteral("Quentin Marlow");
    ASSERT_TRUE(Type(renamed.left(1)));
    ASSERT_FALSE(
        reportWhen(report,
                   [](const QString &text) { return text.contains(QLatin1String("\ntool 0 10 ")); })
            .isEmpty())
        << "the typed letter opens the editor\n"
        << Report().toStdString();
    ASSERT_TRUE(Type(renamed.mid(1)));
    QThread::msleep(300);

    // A click beside the boxes ends the edit: the box shows the name, one step "Change text".
    ASSERT_TRUE(clickBesideBoxes(area));
    const QString kept = reportWhen(report, [&](const QString &text) {
        return NameOf(text, id) == renamed && text.contains(QLatin1String("\ntool 0 0 "));
    });
    ASSERT_FALSE(kept.isEmpty()) << "the box shows " << NameOf(Report(), id).toStdString();
    EXPECT_EQ(reportLine(kept, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Change text"));

    // Ctrl+S, then the chart opened again shows the new name.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &text) {
                     return text.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << Report().toStdString();
    program->kill();
    program->waitForFinished(10000);
    program.reset();
    const QString again = file(QStringLiteral("again.txt"));
    start(chart, again);
    const QString reopened = placedReport(again);
    ASSERT_FALSE(reopened.isEmpty());
    EXPECT_EQ(NameOf(reopened, id), renamed) << reopened.toStdString();
}

} // namespace
} // namespace kvx::test::ChartWindowEditWindowTest
