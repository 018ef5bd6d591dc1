// A user's road through the Search panel in the program's real window, on an X server, driven
// by xdotool as a user drives it, on a designed chart of two charts without a search
// definition: the panel opened from the View tab shows "Click here to define Search results";
// the click makes the definition; "Department = <a department of the chart>" and Search list
// its people; a click on a row's select icon selects that person's box; the row's state icon
// dragged with Ctrl onto another box copies the person below it in one step; after the other
// chart's tab and back, the same search shows. In the advanced form, two rows joined by "and"
// ("Department = <department>", "Title contains <letter>") with Match Case, and Enter in the
// second row's contents, list the department's people whose title holds the letter in its
// case. What the window shows is read from its report (ZT_WINDOW_REPORT).

#include "ZentrelWindowFixture.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Persons/Person.h"
#include "Corvalin/Position/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace kvx::test::ZentrelWindowSearchTest {

/// A designed chart of two charts; the department most of its people share ("Sales" when
/// some have it, unless `titles` is asked for), empty when not written; `titles` receives the
/// titles of that department's people.
QString writeChart(const QString &path, int *people = nullptr, QStringList *titles = nullptr,
                   int boxes = 14)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    QString department;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        generator.SetChartCount(2);
        if (generator.Build() == COrgGenerator::EBuild::Built) {
            const auto &fields = generator.Fields().Fields();
            const int field = fields[COrgFields::designedDepartmentField]->GetId();
            const int titleField = fields[COrgFields::designedTitleField]->GetId();
            std::map<QString, int> counts;
            std::map<QString, QStringList> titlesOf;
            for (CPosition *box : generator.Boxes()) {
                XPtr<XChPerson> person;
                CPerson *own = box->Record() && box->Record()->GetPerson(&person) && person
                                   ? person->AsDataUnknown()->AsPerson()
                                   : nullptr;
                XVariant scratch;
                const XVariant *value = own ? own->StoredValueForReading(field, scratch) : nullptr;
                if (!value || value->GetKind() != xvText || value->GetText().isEmpty())
                    continue;
                ++counts[value->GetText()];
                XVariant titleScratch;
                const XVariant *title = own->StoredValueForReading(titleField, titleScratch);
                titlesOf[value->GetText()].push_back(
                    title && title->GetKind() == xvText ? title->GetText() : QString());
            }
            int most = 0;
            for (const auto &[name, count] : counts)
                if (count > most || (!titles && name == QLatin1String("Sales"))) {
                    department = name;
                    most = !titles && name == QLatin1String("Sales") ? 1 << 20 : count;
                }
            if (people && !department.isEmpty())
                *people = counts[department];
            if (titles && !department.isEmpty())
                *titles = titlesOf[department];
        }
        if (!department.isEmpty() &&
            XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.toStdWString().c_str(),
                             ftCurrentChart, false) != 0)
            department.clear();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return department;
}

using SCell = SListCell;

std::vector<SCell> cellsOf(const QString &report)
{
    return listCells(report, QStringLiteral("searchcell"));
}

QString cellText(const QString &report, long row, long column)
{
    for (const SCell &cell : cellsOf(report))
        if (cell.row == row && cell.column == column)
            return cell.text;
    return {};
}

int panelValue(const QString &report, const QString &name)
{
    for (const QString &word : reportLine(report, QStringLiteral("searchpanel")))
        if (word.startsWith(name + QLatin1Char('=')))
            return word.mid(name.size() + 1).toInt();
    return -1;
}

/// The boxes of document 0 named `name`: their ids.
std::vector<long> boxesNamed(const QString &report, const QString &name)
{
    std::vector<long> ids;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0") &&
            words.mid(7).join(QLatin1Char(' ')) == name)
            ids.push_back(words[2].toLong());
    }
    return ids;
}

/// A box of document 0 other than `notThese`, in sight in the chart's area: its rectangle.
QRect otherBox(const QString &report, const std::vector<long> &notThese)
{
    const QRect area = rectAt(reportLine(report, QStringLiteral("area 0")), 0);
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0") &&
            std::find(notThese.begin(), notThese.end(), words[2].toLong()) == notThese.end() &&
            rectAt(words, 3).width() > 20 && area.contains(rectAt(words, 3).center()))
            return rectAt(words, 3);
    }
    return {};
}

class ZentrelWindowSearch : public CZentrelWindowFixture
{
protected:
    static bool typeText(const QString &text)
    {
        return xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
    }
    /// Presses the left button at `from`, moves in steps to `to` with Ctrl held and lets go.
    static bool ctrlDragFromTo(const QPoint &from, const QPoint &to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}) ||
            !xdo({QStringLiteral("mousedown"), QStringLiteral("1")})) {
            ADD_FAILURE() << "the button did not go down at " << from.x() << "," << from.y();
            return false;
        }
        QThread::msleep(300);
        xdo({QStringLiteral("mousemove"), QString::number(from.x() + 12), QString::number(from.y())});
        QThread::msleep(500);
        for (int step = 1; step <= 12; ++step) {
            const QPoint at = from + (to - from) * step / 12;
            QThread::msleep(100);
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())})) {
                ADD_FAILURE() << "the mouse did not move to " << at.x() << "," << at.y();
                return false;
            }
        }
        xdo({QStringLiteral("keydown"), QStringLiteral("Control_L")});
        QThread::msleep(300);
        xdo({QStringLiteral("mousemove"), QString::number(to.x() + 2), QString::number(to.y() + 1)});
        QThread::msleep(600);
        const bool done = xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
        if (!done)
            ADD_FAILURE() << "the button did not go up";
        QThread::msleep(300);
        xdo({QStringLiteral("keyup"), QStringLiteral("Control_L")});
        QThread::msleep(400);
        return done;
    }
};

TEST_F(ZentrelWindowSearch, DefinedFromItsLinkADepartmentIsListedSelectedAndDroppedAndKeptAcrossCharts)
{
    const QString chart = file(QStringLiteral("search.ztx"));
    int people = 0;
    const QString department = writeChart(chart, &people);
    ASSERT_FALSE(department.isEmpty());
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));

    // Alt, V: the View tab; its Search button opens the palette, whose link defines the search.
    ASSERT_TRUE(clickViewTabButton(window, report, 33185)) << "the View tab shows no Search button";
    text = reportWithLine(report, QStringLiteral("searchlink"));
    ASSERT_FALSE(text.isEmpty()) << "the palette shows no \"Click here to define Search results\"";
    EXPECT_EQ(panelValue(text, QStringLiteral("defined")), 0);
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchlink")), 0).center()));
    text = reportWhen(report, [](const QString &shown) {
        return !reportLine(shown, QStringLiteral("searchfield")).isEmpty() &&
               panelValue(shown, QStringLiteral("defined")) == 1;
    });
    ASSERT_FALSE(text.isEmpty()) << "no definition was made";
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Unnamed"));

    // "Department", "=", the department, and Search.
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchfield")), 0).center()));
    QThread::msleep(400);
    ASSERT_TRUE(typeText(QStringLiteral("Department")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("searchcriterion"))
            .join(QLatin1Char(' '))
            .startsWith(QLatin1String("Department|"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the field box does not show Department";
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchcomparison")), 0).center()));
    QThread::msleep(400);
    ASSERT_TRUE(typeText(QStringLiteral("=")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("searchcriterion"))
            .join(QLatin1Char(' '))
            .startsWith(QLatin1String("Department|=|"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the comparison box does not show =";
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchcontents")), 0).center()));
    ASSERT_TRUE(typeText(department));
    text = reportWhen(report, [&department](const QString &shown) {
        return reportLine(shown, QStringLiteral("searchcriterion"))
            .join(QLatin1Char(' '))
            .endsWith(QLatin1Char('|') + department);
    });
    ASSERT_FALSE(text.isEmpty()) << "the contents box does not show the department";
    // (Return in the open lists of the field and the comparison searched already.)
    const int picked = panelValue(text, QStringLiteral("searches"));
    EXPECT_GE(picked, 2);
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchbutton")), 0).center()));
    text = reportWhen(report, [picked](const QString &shown) {
        return panelValue(shown, QStringLiteral("searches")) > picked && !cellsOf(shown).empty();
    });
    ASSERT_FALSE(text.isEmpty()) << "Search listed nobody";
    const int rows = panelValue(text, QStringLiteral("rows"));
    ASSERT_GE(rows, 1);
    // The department's people, each once (the results show the chart's names and titles).
    EXPECT_EQ(rows, people);

    // The select icon of the first row selects the box of its person.
    const QString name = cellText(text, 0, 0);
    ASSERT_FALSE(name.isEmpty());
    const std::vector<long> named = boxesNamed(text, name);
    ASSERT_EQ(named.size(), 1u) << name.toStdString();
    const QStringList header = reportLine(text, QStringLiteral("searchrow 0"));
    ASSERT_GE(header.size(), 5);
    const QRect icons = rectAt(header, 1);
    ASSERT_TRUE(clickAt(QPoint(icons.left() + icons.width() / 4, icons.center().y())));
    text = reportWhen(report, [&named](const QString &shown) {
        return reportLine(shown, QStringLiteral("selected 0")).join(QLatin1Char(' ')) ==
               QString::number(named.front());
    });
    ASSERT_FALSE(text.isEmpty()) << "the person's box is not selected";

    // Its state icon dragged with Ctrl onto another box: a copy of the person (the same name,
    // a new person) goes into a new box below it, one step "Paste person".
    const QRect target = otherBox(text, named);
    ASSERT_FALSE(target.isEmpty());
    ASSERT_TRUE(ctrlDragFromTo(QPoint(icons.left() + icons.width() * 3 / 4, icons.center().y()),
                               target.center()));
    text = reportWhen(report, [&name](const QString &shown) {
        return boxesNamed(shown, name).size() == 2;
    });
    EXPECT_FALSE(text.isEmpty()) << "no second box shows the dropped person";
    EXPECT_EQ(reportLine(reportText(report), QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Paste person"));

    // The other chart's tab and back: the same search shows.
    text = reportText(report);
    const QStringList second = reportLine(text, QStringLiteral("tabrect 0 1"));
    const QStringList first = reportLine(text, QStringLiteral("tabrect 0 0"));
    ASSERT_GE(second.size(), 4);
    ASSERT_GE(first.size(), 4);
    const int searches = panelValue(text, QStringLiteral("searches"));
    ASSERT_TRUE(clickAt(rectAt(second, 0).center()));
    text = reportWhen(report, [searches](const QString &shown) {
        return panelValue(shown, QStringLiteral("searches")) > searches;
    });
    ASSERT_FALSE(text.isEmpty()) << "the search did not run on the other chart";
    ASSERT_TRUE(clickAt(rectAt(first, 0).center()));
    text = reportWhen(report, [&department, rows](const QString &shown) {
        return reportLine(shown, QStringLiteral("searchcriterion"))
                   .join(QLatin1Char(' '))
                   .endsWith(QLatin1Char('|') + department) &&
               panelValue(shown, QStringLiteral("rows")) >= rows;
    });
    EXPECT_FALSE(text.isEmpty()) << "back on the first chart the search is not shown";
}

/// A letter of some of `titles` whose count of titles holding it grows when case is ignored,
/// with the count of titles holding it in its own case; none when no letter does.
std::pair<QString, int> caseSensitiveLetter(const QStringList &titles)
{
    for (const QString &title : titles)
        for (const QChar character : title) {
            if (!character.isLetter())
                continue;
            const QString letter(character);
            auto holding = [&titles, &letter](Qt::CaseSensitivity sensitivity) {
                return std::count_if(titles.begin(), titles.end(), [&](const QString &title) {
                    return title.contains(letter, sensitivity);
                });
            };
            const auto exact = holding(Qt::CaseSensitive);
            if (holding(Qt::CaseInsensitive) > exact)
                return {letter, int(exact)};
        }
    return {};
}

TEST_F(ZentrelWindowSearch, AdvancedModeJoinsTwoRowsByAndWithMatchCaseAndEnterSearches)
{
    const QString chart = file(QStringLiteral("advanced.ztx"));
    QStringList titles;
    const QString department = writeChart(chart, nullptr, &titles, 40);
    ASSERT_FALSE(department.isEmpty());
    const auto [letter, expected] = caseSensitiveLetter(titles);
    ASSERT_FALSE(letter.isEmpty()) << "no letter of the department's titles differs by case: "
                                   << titles.join(QLatin1Char(',')).toStdString();
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));

    ASSERT_TRUE(clickViewTabButton(window, report, 33185)) << "the View tab shows no Search button";
    text = reportWithLine(report, QStringLiteral("searchlink"));
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchlink")), 0).center()));
    text = reportWithLine(report, QStringLiteral("searchmode"));
    ASSERT_FALSE(text.isEmpty()) << "the panel shows no Advanced link";
    EXPECT_EQ(panelValue(text, QStringLiteral("advanced")), 0);

    // "Advanced": four rows, the and/or boxes and the two options.
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchmode")), 0).center()));
    text = reportWhen(report, [](const QString &shown) {
        return panelValue(shown, QStringLiteral("advanced")) == 1 &&
               !reportLine(shown, QStringLiteral("searchfield3")).isEmpty() &&
               !reportLine(shown, QStringLiteral("searchmatchcase")).isEmpty();
    });
    ASSERT_FALSE(text.isEmpty()) << "the advanced form did not show its four rows";

    // Picks `choice` in the list box named `box` by typing it and Return; waits until row
    // `criterion` of the report starts with `shows`.
    auto pick = [&](const QString &box, const QString &choice, const QString &criterion,
                    const QString &shows) {
        if (!clickAt(rectAt(reportLine(text, box), 0).center()))
            return false;
        QThread::msleep(400);
        if (!typeText(choice) || !key(QStringLiteral("Return")))
            return false;
        text = reportWhen(report, [&](const QString &shown) {
            return reportLine(shown, criterion).join(QLatin1Char(' ')).startsWith(shows);
        });
        return !text.isEmpty();
    };
    ASSERT_TRUE(pick(QStringLiteral("searchfield"), QStringLiteral("Department"),
                     QStringLiteral("searchcriterion"), QStringLiteral("Department|")));
    ASSERT_TRUE(pick(QStringLiteral("searchcomparison"), QStringLiteral("="),
                     QStringLiteral("searchcriterion"), QStringLiteral("Department|=|")));
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchcontents")), 0).center()));
    ASSERT_TRUE(typeText(department));
    // The second row is off until "and" is chosen before it.
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchandor1")), 0).center()));
    QThread::msleep(400);
    ASSERT_TRUE(typeText(QStringLiteral("and")) && key(QStringLiteral("Return")));
    QThread::msleep(400);
    ASSERT_TRUE(pick(QStringLiteral("searchfield1"), QStringLiteral("Title"),
                     QStringLiteral("searchcriterion1"), QStringLiteral("Title|contains|")))
        << "the second row did not take Title with its first comparison, contains";
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchmatchcase")), 0).center()));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("searchoptions")).join(QLatin1Char(' ')) ==
               QLatin1String("case=1 word=0");
    });
    ASSERT_FALSE(text.isEmpty()) << "Match Case did not turn on";
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("searchcontents1")), 0).center()));
    ASSERT_TRUE(typeText(letter));
    text = reportWhen(report, [&letter](const QString &shown) {
        return reportLine(shown, QStringLiteral("searchcriterion1")).join(QLatin1Char(' ')) ==
               QStringLiteral("Title|contains|") + letter;
    });
    ASSERT_FALSE(text.isEmpty()) << "the second row's contents show no " << letter.toStdString();

    // Enter in the second row's contents searches: the department's people whose title holds
    // the letter in its case.
    const int before = panelValue(text, QStringLiteral("searches"));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [before](const QString &shown) {
        return panelValue(shown, QStringLiteral("searches")) > before;
    });
    ASSERT_FALSE(text.isEmpty()) << "Enter did not search";
    EXPECT_EQ(panelValue(text, QStringLiteral("rows")), expected)
        << department.toStdString() << " and titles holding " << letter.toStdString();
    EXPECT_EQ(reportLine(text, QStringLiteral("searchcriterion")).join(QLatin1Char(' ')),
              QStringLiteral("Department|=|") + department);
}

} // namespace kvx::test::ZentrelWindowSearchTest
