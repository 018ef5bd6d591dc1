// A user's road through the field tools in the real program, on an X server, driven by xdotool
// as a user drives it, on a designed chart (its boxes show their fields): the Insert toolbar's
// Select Fields button, a click on a box's field, Tab from field to field into the next box,
// Delete on that box's field clearing its value and Ctrl+Z giving it back; then Move Person
// (Alt+Shift+M), a box made vacant with Delete, and the person of another box dragged
// with the mouse onto it: the vacant box shows the person and the person's old box is vacant.
// What the window shows is read from its report (ZT_WINDOW_REPORT: the tool, the boxes, the
// active field, the boxes' Name values, the toolbar's buttons). Runs only on the xcb platform
// (ctest's ZentrelClientFieldToolsWindow runs it under a virtual X server); elsewhere it is
// skipped.

#include "Panovex/Resources/CommandIds.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>

namespace kvx::test::ZentrelWindowFieldToolsTest {

/// The box id and field name of the report's "activefield 0" line; none without it.
std::optional<std::pair<long, QString>> activeField(const QString &report)
{
    const QStringList words = reportLine(report, QStringLiteral("activefield 0"));
    if (words.size() < 2)
        return std::nullopt;
    return std::pair{words[0].toLong(), words.mid(1).join(QLatin1Char(' '))};
}

/// The value of field `name` of box `id` ("fieldvalue 0 <id> <name>=<value>"); null without it.
QString fieldValue(const QString &report, long id, const QString &name)
{
    const QString head = QStringLiteral("fieldvalue 0 %1 %2=").arg(id).arg(name);
    for (const QString &line : report.split(QLatin1Char('\n')))
        if (line.startsWith(head))
            return line.mid(head.size());
    return {};
}

class ZentrelWindowFieldTools : public CZentrelWindowFixture
{
protected:
    /// The place of the Insert toolbar's button of `command`; empty without it.
    static QRect barButton(const QString &report, unsigned command)
    {
        for (const QString &line : report.split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() > 6 && words[0] == QLatin1String("barbutton") &&
                words[2].toUInt() == command)
                return rectAt(words, 3);
        }
        return {};
    }
    bool chooseTool(unsigned command, int type)
    {
        const QString shown = reportWhen(reportFile, [command](const QString &text) {
            return !barButton(text, command).isEmpty();
        });
        if (shown.isEmpty() || !clickAt(barButton(shown, command).center()))
            return false;
        return !reportWhen(reportFile, [type](const QString &text) {
                    return text.contains(QStringLiteral("\ntool 0 %1 ").arg(type));
                }).isEmpty();
    }
    /// The boxes of the first chart the screen shows whole below the ribbon, by id.
    static std::map<long, QRect> wholeBoxes(const QString &report)
    {
        std::map<long, QRect> whole;
        const QRect area = rectAt(reportLine(report, QStringLiteral("area 0")), 0);
        for (const auto &[id, place] : boxesById(report))
            if (!place.isEmpty() && area.contains(place.adjusted(-2, -2, 2, 2)))
                whole.emplace(id, place);
        return whole;
    }
    /// A drag with the mouse from `from` to `to` in steps, as a hand moves.
    static bool dragAcross(QPoint from, QPoint to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int step = 1; step <= 10; ++step) {
            QThread::msleep(80);
            const QPoint at = from + (to - from) * step / 10;
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()),
                      QString::number(at.y())}))
                return false;
        }
        QThread::msleep(300);
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    QString reportFile = home.filePath(QStringLiteral("report.txt"));
};

TEST_F(ZentrelWindowFieldTools, TabThroughFieldsDeleteAndUndoThenDragAPersonOntoAVacantBox)
{
    qputenv("ZT_WINDOW_REPORT_FIELDS", "Name");
    const auto unset = qScopeGuard([] { qunsetenv("ZT_WINDOW_REPORT_FIELDS"); });
    const QString chart = file(QStringLiteral("fields.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    QString report;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, reportFile, report, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    report = reportWhen(reportFile, [](const QString &text) { return wholeBoxes(text).size() >= 3; });
    std::map<long, QRect> boxes = wholeBoxes(report);
    ASSERT_GE(boxes.size(), 3u) << reportText(reportFile).toStdString();

    // Select Fields, then a click on the first box's upper half: one of its fields is active.
    ASSERT_TRUE(chooseTool(nmCommand::kSelectFields, 2)) << reportText(reportFile).toStdString();
    const auto [firstId, firstPlace] = *boxes.begin();
    std::optional<std::pair<long, QString>> active;
    for (int part = 1; part <= 5 && !active; ++part) {
        ASSERT_TRUE(clickAt({firstPlace.center().x(), firstPlace.top() + firstPlace.height() * part / 6}));
        active = activeField(reportWhen(reportFile, [](const QString &text) {
            return activeField(text).has_value();
        }, 3000));
    }
    ASSERT_TRUE(active.has_value()) << "a click on the box made one of its fields active";
    ASSERT_EQ(active->first, firstId);

    // Tab from field to field: on through the box's fields into the next box.
    long reached = firstId;
    QString fieldThere;
    std::vector<QString> visited{active->second};
    for (int presses = 0; presses < 12 && reached == firstId; ++presses) {
        const std::pair<long, QString> before = *activeField(reportText(reportFile));
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        const QString now = reportWhen(reportFile, [&before](const QString &text) {
            const auto at = activeField(text);
            return at && *at != before;
        });
        const auto at = activeField(now);
        ASSERT_TRUE(at.has_value()) << "Tab moved to another field";
        reached = at->first;
        fieldThere = at->second;
        if (reached == firstId)
            visited.push_back(at->second);
    }
    ASSERT_NE(reached, firstId) << "Tab went on into another box";
    EXPECT_GE(visited.size(), 2u) << "the first box's fields one after the other";

    // Tab on to the next box's Name field, then Delete clears it and Ctrl+Z gives it back.
    for (int presses = 0; presses < 6 && fieldThere != QLatin1String("Name"); ++presses) {
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        QThread::msleep(300);
        const auto at = activeField(reportText(reportFile));
        ASSERT_TRUE(at.has_value());
        reached = at->first;
        fieldThere = at->second;
    }
    ASSERT_EQ(fieldThere, QStringLiteral("Name")) << reportText(reportFile).toStdString();
    const QString name = fieldValue(reportText(reportFile), reached, QStringLiteral("Name"));
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(key(QStringLiteral("Delete")));
    ASSERT_FALSE(reportWhen(reportFile, [&](const QString &text) {
                     return fieldValue(text, reached, QStringLiteral("Name")).isEmpty() &&
                            text.contains(QStringLiteral("\nfieldvalue 0 %1 Name=").arg(reached));
                 }).isEmpty())
        << "Delete emptied the field";
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(reportFile, [&](const QString &text) {
                     return fieldValue(text, reached, QStringLiteral("Name")) == name;
                 }).isEmpty())
        << "one Ctrl+Z gave the value back";

    // Move Person (Alt+Shift+M): a box made vacant with Delete, then another box's person
    // dragged onto it.
    ASSERT_TRUE(key(QStringLiteral("alt+shift+m")));
    ASSERT_FALSE(reportWhen(reportFile, [](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 1 "));
                 }).isEmpty())
        << "the move-person tool: " << reportText(reportFile).toStdString();
    boxes = wholeBoxes(reportText(reportFile));
    ASSERT_GE(boxes.size(), 3u);
    auto it = boxes.begin();
    const auto [fromId, fromPlace] = *++it;
    const auto [toId, toPlace] = *++it;
    report = reportText(reportFile);
    const QString moved = fieldValue(report, fromId, QStringLiteral("Name"));
    ASSERT_FALSE(moved.isEmpty());
    ASSERT_TRUE(clickAt(toPlace.center()));
    ASSERT_TRUE(key(QStringLiteral("Delete")));
    ASSERT_FALSE(reportWhen(reportFile, [&](const QString &text) {
                     return text.contains(QStringLiteral("\nfieldvalue 0 %1 Name=\n").arg(toId)) ||
                            (fieldValue(text, toId, QStringLiteral("Name")).isEmpty() &&
                             text.contains(QStringLiteral("\nbox 0 %1 ").arg(toId)));
                 }).isEmpty())
        << "the box is vacant";
    QThread::msleep(500);
    ASSERT_TRUE(dragAcross(fromPlace.center(), toPlace.center()));
    report = reportWhen(reportFile, [&](const QString &text) {
        return fieldValue(text, toId, QStringLiteral("Name")) == moved;
    });
    ASSERT_FALSE(report.isEmpty()) << "the vacant box shows the person: "
                                   << reportText(reportFile).toStdString();
    EXPECT_TRUE(fieldValue(report, fromId, QStringLiteral("Name")).isEmpty())
        << "the person's old box is vacant";
    screen(); // kept for a look where ZT_WINDOW_SHOT_DIR asks
}

} // namespace kvx::test::ZentrelWindowFieldToolsTest
