// A user's road through the Directory and Find by Photo panels in the program's real window,
// on an X server, driven by xdotool as a user drives it, on a designed chart with one vacant
// box: the panel opened from the View tab, a directory made by its link, the bar's display-mode
// button opening the display-mode menu (Escape closes it), the rows sorted through the grid's
// menu and the sort dialog, the list's print preview opened from the grid's menu (Escape
// closes it), a name typed into a cell (the box shows it) and
// Ctrl+Z (the old name is back), a new person (listed as an orphan) named and dragged by its
// card onto the vacant box (the box shows the person), and in Find by Photo (Ctrl+E) a click on
// a photo selects its box. A second road drags a new person onto a box that names someone: a
// new box below that box shows the person (one step "Paste person", saved with that manager,
// Ctrl+Z takes it back). What the window shows is read from its report (ZT_WINDOW_REPORT).

#include "ZentrelWindowFixture.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Hierarchy/Record.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectFields.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChPosition.h"
#include "Smorvale/Model/XObject.h"
#include "TessarinEdit/Validators/ZTEditFieldValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kvx::test::ZentrelWindowDirectoryTest {

/// A designed chart of `boxes` boxes whose first box with a person (the top one) is left vacant (its person
/// kept as an orphan) by the engine's command; the vacant box's id, 0 when not written.
long writeChartWithVacantBox(const QString &path, int boxes)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    long vacant = 0;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        if (generator.Build() == COrgGenerator::EBuild::Built) {
            int withPerson = 0;
            for (CPosition *box : generator.Boxes()) {
                XPtr<XChPerson> person;
                if (!box->Record() || !box->Record()->GetPerson(&person) || !person ||
                    ++withPerson != 1)
                    continue;
                if (project->ExecuteCommand(XCommand(static_cast<XObj *>(box->Record()),
                                                     XVariant())) == 0)
                    vacant = box->GetID();
                break;
            }
        }
        if (vacant &&
            XSaveProjectFile(static_cast<XChProject *>(project.Get()), path.toStdWString().c_str(),
                             ftCurrentChart, false) != 0)
            vacant = 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return vacant;
}

using SCell = SListCell;

std::vector<SCell> cellsOf(const QString &report)
{
    return listCells(report, QStringLiteral("dircell"));
}

SCell cellAt(const QString &report, long row, long column)
{
    for (const SCell &cell : cellsOf(report))
        if (cell.row == row && cell.column == column)
            return cell;
    return {};
}

/// The row header of `row`: its card and place.
QStringList rowHeader(const QString &report, long row)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("dirrow") && words[1].toLong() == row)
            return words;
    }
    return {};
}

/// The name the report gives box `id` of document 0; null without the box.
QString boxName(const QString &report, long id)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0") &&
            words[2].toLong() == id)
            return words.mid(7).join(QLatin1Char(' '));
    }
    return {};
}

QRect boxRect(const QString &report, long id)
{
    const QStringList words = reportLine(report, QStringLiteral("box 0 %1").arg(id));
    return words.size() >= 6 ? rectAt(words, 0) : QRect();
}

int panelValue(const QString &report, const QString &name)
{
    for (const QString &word : reportLine(report, QStringLiteral("dirpanel")))
        if (word.startsWith(name + QLatin1Char('=')))
            return word.mid(name.size() + 1).section(QLatin1Char(':'), 0, 0).toInt();
    return -1;
}

class ZentrelWindowDirectory : public CZentrelWindowFixture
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
    /// Presses the left button at `from`, moves in steps to `to` and lets go there.
    static bool dragFromTo(const QPoint &from, const QPoint &to)
    {
        if (!xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}) ||
            !xdo({QStringLiteral("mousedown"), QStringLiteral("1")})) {
            ADD_FAILURE() << "the button did not go down at " << from.x() << "," << from.y();
            return false;
        }
        // A first short move starts the drag; the program takes the pointer before the rest.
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
        QThread::msleep(600);
        const bool done = xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
        QThread::msleep(400);
        return done;
    }
    /// Types `text` into a cell with a double click, Ctrl+A and Return.
    static bool typeIntoCell(const QRect &cell, const QString &text)
    {
        return doubleClickAt(cell.center()) && key(QStringLiteral("ctrl+a")) && typeText(text) &&
               key(QStringLiteral("Return"));
    }
};

TEST_F(ZentrelWindowDirectory, SortEditUndoANewPersonOntoAVacantBoxAndAPhotosClick)
{
    const QString chart = file(QStringLiteral("directory.ztx"));
    const long vacant = writeChartWithVacantBox(chart, 12);
    ASSERT_NE(vacant, 0);
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));

    // Alt, V: the View tab; its Directory button opens the panel, whose link makes one.
    ASSERT_TRUE(clickViewTabButton(window, report, 265)) << "the View tab shows no Directory button";
    ASSERT_TRUE(clickLine(report, QStringLiteral("dirlink"), text)) << "the panel offers no link to make a directory";
    // The link's directory design dialog offers every field a directory shows: Return is OK.
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Directory Settings"));
                 }).isEmpty())
        << "the link opened no directory design dialog";
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) { return cellsOf(shown).size() >= 4; });
    ASSERT_FALSE(text.isEmpty()) << "the directory lists nobody";

    // The bar's display-mode button opens the display-mode menu; Escape closes it.
    const QStringList mode = reportLine(text, QStringLiteral("dirmode"));
    ASSERT_EQ(mode.size(), 5) << "the bar shows no display-mode button";
    EXPECT_EQ(mode[4], QStringLiteral("1"));
    ASSERT_TRUE(clickAt(rectAt(mode, 0).center()));
    text = reportWithLine(report, QStringLiteral("dirmodemenu"));
    ASSERT_FALSE(text.isEmpty()) << "the display-mode menu did not open";
    EXPECT_GE(reportLine(text, QStringLiteral("dirmodemenu")).value(0).toInt(), 5);
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("dirmodemenu")).isEmpty() && cellsOf(shown).size() >= 4;
    });
    ASSERT_FALSE(text.isEmpty()) << "the menu stayed open";

    // The grid's menu, Sort..., and the dialog's proposal (the first column) taken.
    const SCell first = cellAt(text, 0, 0);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(first.rect.center().x()),
                     QString::number(first.rect.center().y()), QStringLiteral("click"),
                     QStringLiteral("3")}));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("s")));
    text = reportWithLine(report, QStringLiteral("dialog"));
    ASSERT_FALSE(text.isEmpty()) << "no sort dialog";
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("dirpanel")).join(QLatin1Char(' ')).contains(
            QLatin1String("sort=0:1"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the rows were not sorted by the first column";
    std::vector<QString> names;
    for (const SCell &cell : cellsOf(text))
        if (cell.column == 0 && !cell.text.isEmpty())
            names.push_back(cell.text);
    ASSERT_GE(names.size(), 3u);
    for (std::size_t at = 1; at < names.size(); ++at)
        EXPECT_LE(names[at - 1].compare(names[at], Qt::CaseInsensitive), 0) << at;

    // The grid's menu, Print Preview: the preview window of the list; Escape closes it.
    const SCell sorted = cellAt(text, 0, 0);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(sorted.rect.center().x()),
                     QString::number(sorted.rect.center().y()), QStringLiteral("click"),
                     QStringLiteral("3")}));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("v")));
    text = reportWithLine(report, QStringLiteral("dialog"));
    ASSERT_FALSE(text.isEmpty()) << "Print Preview opened no preview";
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    text = reportWhen(report, [](const QString &shown) {
        return reportLine(shown, QStringLiteral("dialog")).isEmpty() && cellsOf(shown).size() >= 4;
    });
    ASSERT_FALSE(text.isEmpty()) << "the preview stayed open";

    // A name typed into the first row: the box shows it; Ctrl+Z gives the old one back.
    const SCell named = cellAt(text, 0, 0);
    ASSERT_FALSE(named.text.isEmpty());
    ASSERT_TRUE(typeIntoCell(named.rect, QStringLiteral("Orla Directory")));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String(" Orla Directory\n")) &&
               shown.contains(QLatin1String("box 0 "));
    });
    ASSERT_FALSE(text.isEmpty()) << "the cell does not show the typed name";
    EXPECT_TRUE(text.contains(QLatin1String(" modified=1\n")));
    bool boxShows = false;
    for (const QString &line : text.split(QLatin1Char('\n')))
        boxShows = boxShows || (line.startsWith(QLatin1String("box 0 ")) &&
                                line.endsWith(QLatin1String(" Orla Directory")));
    EXPECT_TRUE(boxShows) << "the box does not show the typed name";
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [&named](const QString &shown) {
        for (const SCell &cell : cellsOf(shown))
            if (cell.column == 0 && cell.text == named.text)
                return !shown.contains(QLatin1String("Orla Directory"));
        return false;
    });
    ASSERT_FALSE(text.isEmpty()) << "Ctrl+Z did not give the old name back";

    // New Person: the orphans are listed; the new one named and dragged onto the vacant box.
    const QStringList button = reportLine(text, QStringLiteral("dirbutton 12508"));
    ASSERT_FALSE(button.isEmpty());
    ASSERT_TRUE(clickAt(rectAt(button, 0).center()));
    text = reportWhen(report, [](const QString &shown) {
        return panelValue(shown, QStringLiteral("mode")) == 2 &&
               panelValue(shown, QStringLiteral("rows")) == 2;
    });
    ASSERT_FALSE(text.isEmpty()) << "the new person is not listed among the orphans";
    long newRow = -1;
    for (long row : {0L, 1L})
        if (cellAt(text, row, 0).text.isEmpty())
            newRow = row;
    ASSERT_GE(newRow, 0) << "the new person's row has no empty name";
    ASSERT_TRUE(typeIntoCell(cellAt(text, newRow, 0).rect, QStringLiteral("Nadia Newcomer")));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String(" Nadia Newcomer\n"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the new person was not named";
    long row = -1;
    for (const SCell &cell : cellsOf(text))
        if (cell.column == 0 && cell.text == QLatin1String("Nadia Newcomer"))
            row = cell.row;
    const QStringList card = rowHeader(text, row);
    ASSERT_FALSE(card.isEmpty());
    EXPECT_EQ(card[2], QStringLiteral("2")) << "a red card: unassigned";
    const QRect target = boxRect(text, vacant);
    ASSERT_FALSE(target.isEmpty()) << "the vacant box is not in sight";
    ASSERT_TRUE(dragFromTo(rectAt(card, 3).center(), target.center()));
    text = reportWhen(report, [vacant](const QString &shown) {
        return boxName(shown, vacant) == QLatin1String("Nadia Newcomer");
    });
    EXPECT_FALSE(text.isEmpty()) << "the vacant box does not show the dropped person";
    // One drag from the card, taken by the chart: one person placed.
    const QStringList drags = reportLine(reportText(report), QStringLiteral("dirdrags"));
    ASSERT_EQ(drags.size(), 6);
    EXPECT_EQ(drags[0], QStringLiteral("1"));
    EXPECT_EQ(drags[5], QStringLiteral("1"));
    EXPECT_EQ(reportLine(reportText(report), QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Place person"));

    // Find by Photo (Ctrl+E in the chart): a click on a photo selects its box.
    const QRect area = rectAt(reportLine(placedReport(report), QStringLiteral("area 0")), 0);
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+e")));
    text = reportWithLine(report, QStringLiteral("photo 0"));
    ASSERT_FALSE(text.isEmpty()) << "Find by Photo shows no photo";
    const QStringList photo = reportLine(text, QStringLiteral("photo 0"));
    ASSERT_GE(photo.size(), 5);
    const QString id = photo[0];
    ASSERT_TRUE(clickAt(rectAt(photo, 1).center()));
    text = reportWhen(report, [&id](const QString &shown) {
        return reportLine(shown, QStringLiteral("selected 0")).join(QLatin1Char(' ')) == id;
    });
    EXPECT_FALSE(text.isEmpty()) << "the photo's box is not selected";
}

/// The names the report gives the boxes of document 0, by box id.
std::map<long, QString> boxNames(const QString &report)
{
    std::map<long, QString> names;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 7 && words[0] == QLatin1String("box") && words[1] == QLatin1String("0"))
            names[words[2].toLong()] = words.mid(7).join(QLatin1Char(' '));
    }
    return names;
}

/// The id of the manager of the box whose "Name" is `name` in the first chart of the file
/// `path`, with the number of its boxes; -1 for a box not found (or without a manager).
std::pair<long, std::size_t> savedManagerOf(const QString &path, const QString &name)
{
    std::pair<long, std::size_t> found{-1, 0};
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    if (!project)
        return found;
    project->Attach();
    int nameField = -1;
    for (const XPtr<CDataUnknown> &definition : project->Fields().FieldDefsInOrder()) {
        auto *named = dynamic_cast<XObject *>(static_cast<XDataUnknown *>(definition.Get()));
        XVariant shown;
        if (named && named->HasName())
            named->GetDisplayName(shown);
        if (CFieldDef *field = definition->AsFieldDefinition();
            field && shown.GetText() == QLatin1String("Name"))
            nameField = field->GetId();
    }
    std::vector<CPosition *> boxes;
    XPtr<XIterator> scenarios;
    XPtr<XObj> first;
    project->GetScenarios(&scenarios);
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    XPtr<XIterator> charts;
    if (scenario)
        scenario->GetCharts(&charts);
    XPtr<XObj> chartObject;
    if (CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get())
                                                             : nullptr)
        chart->ForEachOwnBox(
            [](CPosition &box, void *data) {
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
            },
            &boxes, false, false);
    found.second = boxes.size();
    for (CPosition *box : boxes) {
        XPtr<XObj> field;
        XVariant text;
        if (nameField >= 0 && box->FindField(nameField, &field) && field)
            CZTEditFieldValidator::FieldValueOf(dynamic_cast<XChField *>(field.Get()), text);
        XPtr<XChPosition> manager;
        if (text.GetText() == name && box->GetManager(&manager) >= 0 && manager)
            if (CPosition *above = CPosition::Of(manager.Get()))
                found.first = above->GetID();
    }
    project->ClearHistory(true, true);
    project->Detach();
    return found;
}

/// The Directory's road of a person dropped onto a box that names someone.
class ZentrelWindowDirectoryDrops : public ZentrelWindowDirectory
{};

TEST_F(ZentrelWindowDirectoryDrops, ANewPersonDroppedOnAnOccupiedBoxGetsANewBoxBelowIt)
{
    const QString chart = file(QStringLiteral("drops.ztx"));
    const long vacant = writeChartWithVacantBox(chart, 12);
    ASSERT_NE(vacant, 0);
    const QString report = file(QStringLiteral("report.txt"));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report, window, text));
    const std::map<long, QString> before = boxNames(text);
    ASSERT_GE(before.size(), 4u);

    ASSERT_TRUE(clickViewTabButton(window, report, 265)) << "the View tab shows no Directory button";
    ASSERT_TRUE(clickLine(report, QStringLiteral("dirlink"), text)) << "the panel offers no link";
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.split(QLatin1Char('\n')).contains(QStringLiteral("dialog Directory Settings"));
                 }).isEmpty());
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &shown) { return cellsOf(shown).size() >= 4; });
    ASSERT_FALSE(text.isEmpty()) << "the directory lists nobody";

    // New Person, named in its row, dragged by its card onto the box that names someone.
    const QStringList button = reportLine(text, QStringLiteral("dirbutton 12508"));
    ASSERT_FALSE(button.isEmpty());
    ASSERT_TRUE(clickAt(rectAt(button, 0).center()));
    text = reportWhen(report, [](const QString &shown) {
        return panelValue(shown, QStringLiteral("mode")) == 2 &&
               panelValue(shown, QStringLiteral("rows")) == 2;
    });
    ASSERT_FALSE(text.isEmpty()) << "the new person is not listed among the orphans";
    long newRow = -1;
    for (long row : {0L, 1L})
        if (cellAt(text, row, 0).text.isEmpty())
            newRow = row;
    ASSERT_GE(newRow, 0);
    ASSERT_TRUE(typeIntoCell(cellAt(text, newRow, 0).rect, QStringLiteral("Otto Underling")));
    text = reportWhen(report, [](const QString &shown) {
        return shown.contains(QLatin1String(" Otto Underling\n"));
    });
    ASSERT_FALSE(text.isEmpty()) << "the new person was not named";
    long row = -1;
    for (const SCell &cell : cellsOf(text))
        if (cell.column == 0 && cell.text == QLatin1String("Otto Underling"))
            row = cell.row;
    const QStringList card = rowHeader(text, row);
    ASSERT_FALSE(card.isEmpty());
    // The target: a box that names someone (the top box is the vacant one), in sight beside
    // the panel.
    const QRect area = rectAt(reportLine(text, QStringLiteral("area 0")), 0);
    long occupied = 0;
    for (const auto &[id, name] : before)
        if (!occupied && id != vacant && !name.isEmpty() && area.contains(boxRect(text, id)))
            occupied = id;
    ASSERT_NE(occupied, 0) << "no box naming someone is in sight";
    const QRect target = boxRect(text, occupied);
    ASSERT_TRUE(dragFromTo(rectAt(card, 3).center(), target.center()));
    text = reportWhen(report, [&before](const QString &shown) {
        for (const auto &[id, name] : boxNames(shown))
            if (!before.count(id) && name == QLatin1String("Otto Underling"))
                return true;
        return false;
    });
    ASSERT_FALSE(text.isEmpty()) << "no new box shows the dropped person";
    const std::map<long, QString> after = boxNames(text);
    EXPECT_EQ(after.size(), before.size() + 1) << "one new box";
    EXPECT_EQ(after.at(occupied), before.at(occupied)) << "the box dropped on keeps its person";
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Paste person"));

    // Saved: the new box is the dropped-on box's subordinate.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &shown) {
                     return shown.contains(QLatin1String(" modified=0"));
                 }).isEmpty())
        << "the chart was not saved";
    const std::pair<long, std::size_t> saved = savedManagerOf(chart, QStringLiteral("Otto Underling"));
    EXPECT_EQ(saved.first, occupied) << "the new box is not below the box dropped on";

    // Ctrl+Z: the new box is gone, the box dropped on as it was.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    text = reportWhen(report, [&before](const QString &shown) {
        const std::map<long, QString> now = boxNames(shown);
        return now.size() == before.size() &&
               std::none_of(now.begin(), now.end(), [](const auto &box) {
                   return box.second == QLatin1String("Otto Underling");
               });
    });
    EXPECT_FALSE(text.isEmpty()) << "Ctrl+Z did not take the new box away";
}

} // namespace kvx::test::ZentrelWindowDirectoryTest
