// The user's road to the find window in the real program, on an X server, driven with
// xdotool: Ctrl+F in the chart window opens "Find", a box's name typed and Enter (Find Next)
// open that box's field for editing with the name marked; Ctrl+H opens "Find and Replace",
// the replacement typed and Rep&lace All (Alt+L) rename the box and say "Replace completed";
// Escape closes the window and one Ctrl+Z in the chart window gives the box its name back.
// "Ad&vanced Find..." (Alt+V) shows the criteria rows: the name typed as the first row's
// contents (Alt+N) and Enter select the box and close the window. With "&Select all matching
// boxes" (Alt+S) a text that several names hold and Enter select every one of those boxes
// and leave the window open; Escape closes it. Two criteria rows, Salary greater than 50000
// and Department contains Sales, chosen by their keys as a user does, "&Select all matching
// boxes" (Alt+S) and Enter select exactly the boxes both hold for. The program's window
// report (ZT_WINDOW_REPORT) tells the boxes, their names, the selection, the text an in-place
// editor marks, the dialogs shown and the field values asked for (ZT_WINDOW_REPORT_FIELDS). Runs
// only on the xcb platform (ctest's ZentrelClientFindWindow runs it under a virtual X
// server).

#include "ZentrelWindowFixture.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/FieldValueText.h"
#include "Panovex/Find/ProviderFieldDefs.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

#include <map>

#include <gtest/gtest.h>

namespace kvx::test::FindWindowRoadTest {

/// The money category of a field's schema (its second byte).
constexpr std::int32_t kMoneyCategory = 10;

class ZentrelWindowFind : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
    /// The boxes the first chart's view draws: position id and name.
    static std::vector<std::pair<QString, QString>> boxesOf(const QString &text)
    {
        std::vector<std::pair<QString, QString>> boxes;
        static const QRegularExpression line(
            QStringLiteral("^box 0 (\\d+) -?\\d+ -?\\d+ \\d+ \\d+ (.*)$"),
            QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            boxes.emplace_back(found.captured(1), found.captured(2).trimmed());
        }
        return boxes;
    }
    static bool showsDialog(const QString &text, const QString &title)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
    static bool selects(const QString &text, const QString &id)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("selected 0 ") + id);
    }
    /// The boxes the first chart's view selects (the report's one line of their ids).
    static QStringList selectedOf(const QString &text)
    {
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("selected 0 ")))
                return line.mid(11).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return {};
    }
    /// The report's value of field `field` for each box that has one: position id and text.
    static std::map<QString, QString> valuesOf(const QString &text, const QString &field)
    {
        std::map<QString, QString> values;
        const QRegularExpression line(QStringLiteral("^fieldvalue 0 (\\d+) ") +
                                          QRegularExpression::escape(field) +
                                          QStringLiteral("=(.*)$"),
                                      QRegularExpression::MultilineOption);
        for (auto match = line.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            values[found.captured(1)] = found.captured(2).trimmed();
        }
        return values;
    }
    static QString nameOf(const QString &text, const QString &id)
    {
        for (const auto &[box, name] : boxesOf(text))
            if (box == id)
                return name;
        return {};
    }
    /// The program's shown window titled `title`; 0 without one.
    unsigned long windowTitled(const QString &title)
    {
        QString out;
        if (!program ||
            !xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(program->processId()),
                  QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')},
                 &out))
            return 0;
        const QStringList ids = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return ids.isEmpty() ? 0 : ids.last().trimmed().toULong();
    }
    bool typeInto(unsigned long window, const QString &text)
    {
        return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                    QString::number(window)}) &&
               xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                    text});
    }
};

TEST_F(ZentrelWindowFind, FindNextSelectsTheBoxAndReplaceAllIsUndoneByOneUndo)
{
    const QString chart = file(QStringLiteral("find.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    startFillingScreen(chart, report());
    const QString shown =
        ReportWhen([](const QString &text) { return boxesOf(text).size() >= 4; });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    // A box of its own name: the last one drawn whose name no other box's holds.
    QString id, name;
    const auto boxes = boxesOf(shown);
    for (auto at = boxes.rbegin(); at != boxes.rend() && id.isEmpty(); ++at) {
        if (at->second.size() < 3)
            continue;
        const bool shared = std::any_of(boxes.begin(), boxes.end(), [&](const auto &other) {
            return other.first != at->first && other.second.contains(at->second);
        });
        if (!shared)
            id = at->first, name = at->second;
    }
    ASSERT_FALSE(id.isEmpty()) << shown.toStdString();
    const QRect area = viewArea(shown);
    ASSERT_TRUE(clickBesideBoxes(area));

    // Ctrl+F: the find window; the name typed, Enter goes to its box.
    ASSERT_TRUE(key(QStringLiteral("ctrl+f")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return showsDialog(text, QStringLiteral("Find"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    const unsigned long find = windowTitled(QStringLiteral("Find"));
    ASSERT_NE(find, 0u);
    ASSERT_TRUE(typeInto(find, name));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    // The name is its box's alone: the box's field opens for editing with the name marked.
    EXPECT_FALSE(ReportWhen([&name](const QString &text) {
                     return text.split(QLatin1Char('\n'))
                         .contains(QStringLiteral("inplacemarked 0 ") + name);
                 }).isEmpty())
        << "Find Next did not mark " << name.toStdString() << " in box " << id.toStdString()
        << ": " << reportText(report()).toStdString();

    // Ctrl+H: both pages, on Replace, the text kept; the replacement typed, Replace All.
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return !showsDialog(text, QStringLiteral("Find"));
                 }).isEmpty());
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+h")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return showsDialog(text, QStringLiteral("Find and Replace"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    const unsigned long replace = windowTitled(QStringLiteral("Find and Replace"));
    ASSERT_NE(replace, 0u);
    ASSERT_TRUE(press(replace, QStringLiteral("Tab"))); // from the text to find to its replacement
    ASSERT_TRUE(typeInto(replace, QStringLiteral("Marketing")));
    ASSERT_TRUE(key(QStringLiteral("alt+l")));
    EXPECT_FALSE(ReportWhen([](const QString &text) {
                     return showsDialog(text, QStringLiteral("Replace"));
                 }).isEmpty())
        << "no \"Replace completed\": " << reportText(report()).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return"))); // OK to the message
    EXPECT_FALSE(ReportWhen([&id](const QString &text) {
                     return nameOf(text, id) == QStringLiteral("Marketing");
                 }).isEmpty())
        << reportText(report()).toStdString();

    // The message gone (Escape pressed while it closes would go to it), Escape closes the
    // window; one Ctrl+Z in the chart window takes the replacement back.
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return !showsDialog(text, QStringLiteral("Replace"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    ASSERT_TRUE(press(replace, QStringLiteral("Escape")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return !showsDialog(text, QStringLiteral("Find and Replace"));
                 }).isEmpty());
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([&id, &name](const QString &text) {
                     return nameOf(text, id) == name;
                 }).isEmpty())
        << reportText(report()).toStdString();
}

TEST_F(ZentrelWindowFind, AdvancedFindSelectsTheBoxItsRowsHoldFor)
{
    const QString chart = file(QStringLiteral("advanced.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 8));
    startFillingScreen(chart, report());
    const QString shown =
        ReportWhen([](const QString &text) { return boxesOf(text).size() >= 4; });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    QString id, name;
    const auto boxes = boxesOf(shown);
    for (auto at = boxes.rbegin(); at != boxes.rend() && id.isEmpty(); ++at) {
        if (at->second.size() < 3)
            continue;
        const bool shared = std::any_of(boxes.begin(), boxes.end(), [&](const auto &other) {
            return other.first != at->first && other.second.contains(at->second);
        });
        if (!shared)
            id = at->first, name = at->second;
    }
    ASSERT_FALSE(id.isEmpty()) << shown.toStdString();
    ASSERT_TRUE(clickBesideBoxes(viewArea(shown)));
    ASSERT_TRUE(key(QStringLiteral("ctrl+f")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return showsDialog(text, QStringLiteral("Find"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    const unsigned long find = windowTitled(QStringLiteral("Find"));
    ASSERT_NE(find, 0u);
    // Advanced Find..., then the first row's contents.
    ASSERT_TRUE(pressInTurn(find, {QStringLiteral("alt+v"), QStringLiteral("alt+n")}));
    ASSERT_TRUE(typeInto(find, name));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    EXPECT_FALSE(ReportWhen([&id](const QString &text) { return selects(text, id); }).isEmpty())
        << "Advanced Find did not select box " << id.toStdString() << " (" << name.toStdString()
        << "): " << reportText(report()).toStdString();
    EXPECT_FALSE(ReportWhen([](const QString &text) {
                     return !showsDialog(text, QStringLiteral("Find"));
                 }).isEmpty())
        << "Enter closes the window";
}

TEST_F(ZentrelWindowFind, FindAllSelectsEveryBoxWhoseNameHoldsTheText)
{
    const QString chart = file(QStringLiteral("findall.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    startFillingScreen(chart, report());
    const QString shown =
        ReportWhen([](const QString &text) { return boxesOf(text).size() >= 6; });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    // Three letters that two names or more hold (not every name): those boxes are to be
    // selected, and any box whose other shown fields hold them too.
    const auto boxes = boxesOf(shown);
    QString text;
    std::vector<QString> holders;
    for (const auto &[id, name] : boxes) {
        for (int at = 0; at + 3 <= name.size() && text.isEmpty(); ++at) {
            const QString part = name.mid(at, 3);
            if (part.contains(QLatin1Char(' ')))
                continue;
            std::vector<QString> ids;
            for (const auto &[other, otherName] : boxes)
                if (otherName.contains(part, Qt::CaseInsensitive))
                    ids.push_back(other);
            if (ids.size() >= 2 && ids.size() < boxes.size())
                text = part, holders = ids;
        }
        if (!text.isEmpty())
            break;
    }
    ASSERT_FALSE(text.isEmpty()) << shown.toStdString();
    ASSERT_TRUE(clickBesideBoxes(viewArea(shown)));
    ASSERT_TRUE(key(QStringLiteral("ctrl+f")));
    ASSERT_FALSE(ReportWhen([](const QString &report) {
                     return showsDialog(report, QStringLiteral("Find"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    const unsigned long find = windowTitled(QStringLiteral("Find"));
    ASSERT_NE(find, 0u);
    ASSERT_TRUE(typeInto(find, text));
    ASSERT_TRUE(pressInTurn(find, {QStringLiteral("alt+s"), QStringLiteral("Return")}));
    const QString found = ReportWhen([&holders](const QString &report) {
        const QStringList selected = selectedOf(report);
        return std::all_of(holders.begin(), holders.end(),
                           [&selected](const QString &id) { return selected.contains(id); });
    });
    EXPECT_FALSE(found.isEmpty()) << "Find All of \"" << text.toStdString()
                                  << "\" did not select every box of " << holders.size() << ": "
                                  << reportText(report()).toStdString();
    EXPECT_TRUE(showsDialog(found, QStringLiteral("Find"))) << "Find All leaves it open";
    ASSERT_TRUE(press(find, QStringLiteral("Escape")));
    EXPECT_FALSE(ReportWhen([](const QString &report) {
                     return !showsDialog(report, QStringLiteral("Find"));
                 }).isEmpty())
        << "Escape closes the window";
}

TEST_F(ZentrelWindowFind, AdvancedFindOfTwoRowsSelectsExactlyTheBoxesBothHoldFor)
{
    // The report tells each box's salary and department (read by the program's own search).
    qputenv("ZT_WINDOW_REPORT_FIELDS", "Salary,Department");
    const auto unset = qScopeGuard([] { qunsetenv("ZT_WINDOW_REPORT_FIELDS"); });
    const QString chart = file(QStringLiteral("criteria.ztx"));
    // The salary a money field, as a chart defines it (its schema's money category).
    ASSERT_TRUE(writeDesignedChart(chart, 60, 1, [](COrgGenerator &generator) {
        for (CFieldDef *field : generator.Fields().Fields()) {
            if (nsFind::CProviderFieldDefs::NameOf(field) != QStringLiteral("Salary"))
                continue;
            const std::int32_t schema = (kMoneyCategory << 8) | CFieldValueText::ftMoney;
            field->SetFieldValue(CFieldDef::tagSchema, &schema, 0);
            return true;
        }
        return false;
    }));
    startFillingScreen(chart, report());
    const QString shown = ReportWhen([](const QString &text) {
        return boxesOf(text).size() >= 60 && valuesOf(text, QStringLiteral("Salary")).size() >= 60;
    });
    ASSERT_FALSE(shown.isEmpty()) << reportText(report()).toStdString();
    // The boxes whose salary is above 50,000 and whose department holds "Sales".
    const auto salaries = valuesOf(shown, QStringLiteral("Salary"));
    const auto departments = valuesOf(shown, QStringLiteral("Department"));
    QStringList expected;
    int richer = 0, inSales = 0;
    for (const auto &[id, salary] : salaries) {
        QString digits = salary;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
        const bool above = digits.toDouble() > 50000;
        const auto department = departments.find(id);
        const bool sales = department != departments.end() &&
                           department->second.contains(QStringLiteral("Sales"), Qt::CaseInsensitive);
        richer += above;
        inSales += sales;
        if (above && sales)
            expected << id;
    }
    // Each row alone would select other boxes: the test tells the rows' joining apart.
    ASSERT_FALSE(expected.isEmpty()) << shown.toStdString();
    ASSERT_LT(expected.size(), richer);
    ASSERT_LT(expected.size(), inSales);
    expected.sort();

    ASSERT_TRUE(clickBesideBoxes(viewArea(shown)));
    ASSERT_TRUE(key(QStringLiteral("ctrl+f")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return showsDialog(text, QStringLiteral("Find"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    const unsigned long find = windowTitled(QStringLiteral("Find"));
    ASSERT_NE(find, 0u);
    // Advanced Find..., the first row's field (Alt+L) chosen by its name's letters, its
    // comparison by "g" (greater than), its contents typed; the second row's And/Or by "a"
    // (and), its field, "c" (contains) and its contents.
    ASSERT_TRUE(pressInTurn(find, {QStringLiteral("alt+v"), QStringLiteral("alt+l")}));
    ASSERT_TRUE(typeInto(find, QStringLiteral("Salary")));
    ASSERT_TRUE(press(find, QStringLiteral("Tab")));
    ASSERT_TRUE(typeInto(find, QStringLiteral("g")));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return text.contains(QRegularExpression(
                         QStringLiteral("^combo condition0 .* greater than$"),
                         QRegularExpression::MultilineOption));
                 }).isEmpty())
        << reportText(report()).toStdString();
    ASSERT_TRUE(press(find, QStringLiteral("Tab")));
    ASSERT_TRUE(typeInto(find, QStringLiteral("50000")));
    ASSERT_TRUE(press(find, QStringLiteral("Tab")));
    ASSERT_TRUE(typeInto(find, QStringLiteral("a")));
    ASSERT_TRUE(press(find, QStringLiteral("Tab")));
    ASSERT_TRUE(typeInto(find, QStringLiteral("Department")));
    ASSERT_TRUE(press(find, QStringLiteral("Tab")));
    ASSERT_TRUE(typeInto(find, QStringLiteral("c")));
    ASSERT_TRUE(press(find, QStringLiteral("Tab")));
    ASSERT_TRUE(typeInto(find, QStringLiteral("Sales")));
    // Every matching box, not the first one only.
    ASSERT_TRUE(pressInTurn(find, {QStringLiteral("alt+s"), QStringLiteral("Return")}));
    const QString found = ReportWhen([&expected](const QString &text) {
        QStringList selected = selectedOf(text);
        selected.sort();
        return selected == expected;
    });
    EXPECT_FALSE(found.isEmpty()) << "Advanced Find did not select exactly "
                                  << expected.join(QLatin1Char(' ')).toStdString() << ": "
                                  << reportText(report()).toStdString();
    EXPECT_FALSE(ReportWhen([](const QString &text) {
                     return !showsDialog(text, QStringLiteral("Find"));
                 }).isEmpty())
        << "Enter closes the window";
}

} // namespace kvx::test::FindWindowRoadTest
