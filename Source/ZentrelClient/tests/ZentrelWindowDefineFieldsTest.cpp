// A user's road through "Define Fields" in the real program, on an X server, driven by
// xdotool as a user drives it, on a generated chart of designed boxes: the ribbon's Define
// Fields, "Cost Center" added from Predefined..., a field of their own added and named by
// typing ("Grade", which the chart has already, refused by OK at its cell, then "Pay Grade"),
// "Location" turned into a number through its Type list (Yes to the question), OK,
// Yes to the new fields in every box; Ctrl+Z takes "Define Fields" back and Ctrl+Y brings it
// again; the chart saved and read again by the engine holds the fields, the new ones in the
// boxes. A name emptied at its cell is refused when the user presses OK: the message says so,
// the dialog stays open at that cell, and Cancel then leaves the chart as it was. Where the
// dialog's cells stand comes from the window report. A field made a formula by its Type list
// (Formula Properties: a Count over the entire chart of the boxes whose department is the most
// common one, the criterion built on its Criteria tab) is computed in every box of the saved
// chart, and Ctrl+Z takes it back. Runs only on the xcb platform (ctest's ZentrelClientDefineFieldsWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/BoxLayouts/L6Cell.h"
#include "Corvalin/BoxLayouts/L6Root.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Corvalin/Styles/L6LayoutStyles.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kvx::test::ZentrelWindowDefineFieldsTest {

/// The grid of "Define Fields" as the report names it.
const QString kGrid = QStringLiteral("grid5386");

/// The cells of the field table by (row, column).
std::map<std::pair<int, int>, SGridCell> cellsOf(const QString &report)
{
    return gridCells(report, kGrid);
}

/// The row whose name cell shows `name`; -1 for none.
int rowNamed(const QString &report, const QString &name)
{
    for (const auto &[at, cell] : cellsOf(report))
        if (at.second == 1 && cell.text == name && cell.place.height() > 0)
            return at.first;
    return -1;
}

bool shows(const QString &report, const QString &dialog)
{
    return report.contains(QStringLiteral("\ndialog ") + dialog + u'\n');
}

/// Whether the box's layout places the field `id`.
bool boxShows(CPosition *box, long id)
{
    XPropAuto<CL6PosStyleProp> style(CL6PosStyle::mBoxLayout);
    if (!box->AsDataUnknown()->GetProp(&style, false) || !style.m_boxLayout)
        return false;
    CL6Root *root = CL6Root::Of(style.m_boxLayout.Get());
    if (!root)
        return false;
    for (const auto &[key, cell] : root->Cells())
        for (int at = 0; at < cell->GetItemCount(); ++at) {
            XPtr<kvxl6::ILSItem> entry;
            if (cell->GetItem(at, &entry) && entry && entry->GetFieldDef(nullptr) == id)
                return true;
        }
    return false;
}

class ZentrelWindowDefineFields : public CZentrelWindowFixture
{};

TEST_F(ZentrelWindowDefineFields, FieldsAddedAndRetypedAreOneStepTheBoxesShow)
{
    const QString chart = file(QStringLiteral("fields.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString text;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, text, window));
    ASSERT_TRUE(fillScreen(window));
    text = reportWhen(report, [](const QString &now) { return !ribbonButton(now, 138).isEmpty(); });
    const QRect defineFields = ribbonButton(text, 138);
    ASSERT_FALSE(defineFields.isEmpty()) << text.toStdString();
    ASSERT_TRUE(clickAt(defineFields.center()));
    text = reportWhen(report, [](const QString &now) {
        return shows(now, "Define Fields") && rowNamed(now, "Location") >= 0;
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();

    // Predefined...: the catalogue opens on its first field, "Cost Center"; Add, then Close.
    // Alt+P is also Apply's key: the first press puts the focus on "Predefined...".
    ASSERT_TRUE(key(QStringLiteral("alt+p")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("space")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return shows(now, "Predefined Fields"); })
                     .isEmpty());
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return rowNamed(now, "Cost Center") >= 0; })
                     .isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return !shows(now, "Predefined Fields") && shows(now, "Define Fields");
                 }).isEmpty());

    // Add: a new row, its name cell current; the user types the name. The keys go to the
    // window under the mouse once the catalogue's window is gone: a click on a row's icon.
    text = settledReport(report);
    {
        const auto cells = cellsOf(text);
        const auto icon = std::find_if(cells.begin(), cells.end(), [](const auto &cell) {
            return cell.first.second == 0 && cell.second.place.height() > 0;
        });
        ASSERT_NE(icon, cells.end());
        ASSERT_TRUE(clickAt(icon->second.place.center()));
    }
    ASSERT_TRUE(key(QStringLiteral("alt+a")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     const int row = rowNamed(now, "UnnamedField");
                     return row >= 0 && cellsOf(now)[{row, 1}].current;
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                     QStringLiteral("Grade")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return rowNamed(now, "UnnamedField") < 0;
                 }).isEmpty())
        << reportText(report).toStdString();
    // The chart has a "Grade" already: OK refuses the repeated name at the new row's cell.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nmessage Please enter a unique field name."));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &now) {
        if (now.contains(QStringLiteral("\nmessage ")) || !shows(now, "Define Fields"))
            return false;
        const auto cells = cellsOf(now);
        long last = -1;
        for (const auto &[at, cell] : cells)
            if (at.second == 1 && cell.text == QLatin1String("Grade") && cell.place.height() > 0)
                last = std::max(last, long(at.first));
        return last >= 0 && cells.at({int(last), 1}).current;
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("\nundo 0 Undo Define Fields\n")));
    // The user names it anew at that cell.
    ASSERT_TRUE(key(QStringLiteral("F2")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                     QStringLiteral("Pay Grade")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return rowNamed(now, "Pay Grade") >= 0; })
                     .isEmpty())
        << reportText(report).toStdString();

    // Location's type: back at the top of the table (a click on the new row's icon, then
    // Ctrl+Home), its Type cell clicked, the list opened with F2, "Number" by its letter.
    text = settledReport(report);
    ASSERT_TRUE(clickAt(cellsOf(text)[{rowNamed(text, "Pay Grade"), 0}].place.center()));
    ASSERT_TRUE(key(QStringLiteral("ctrl+Home")));
    text = reportWhen(report, [](const QString &now) { return rowNamed(now, "Location") >= 0; });
    const int location = rowNamed(text, "Location");
    ASSERT_GE(location, 0);
    ASSERT_TRUE(clickAt(cellsOf(text)[{location, 2}].place.center()));
    ASSERT_TRUE(key(QStringLiteral("F2")));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("N")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nmessage Changing the field type may"));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("alt+y")));
    ASSERT_FALSE(reportWhen(report, [location](const QString &now) {
                     return !now.contains(QStringLiteral("\nmessage ")) &&
                            cellsOf(now)[{location, 2}].text == QLatin1String("Number");
                 }).isEmpty())
        << reportText(report).toStdString();

    // OK, and Yes to the new fields in every box.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nmessage Add your new field"));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("alt+y")));
    const auto done = [](const QString &now) {
        return !shows(now, "Define Fields") &&
               now.contains(QStringLiteral("\nundo 0 Undo Define Fields\n"));
    };
    ASSERT_FALSE(reportWhen(report, done).isEmpty()) << reportText(report).toStdString();
    screen();

    // One Ctrl+Z takes it all back, Ctrl+Y brings it again.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nredo 0 Redo Define Fields\n"));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+y")));
    ASSERT_FALSE(reportWhen(report, done).isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral(" modified=0"));
                 }).isEmpty());
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // The saved chart, read by the engine.
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), chart.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(project);
    std::map<QString, CFieldDef *> fields;
    XPtr<XIterator> all;
    static_cast<XChProject *>(project.Get())->GetFieldDefs(&all);
    XPtr<XObj> each;
    while (all && all->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get()))
            fields[field->NameText()] = field;
    ASSERT_TRUE(fields.count(QStringLiteral("Cost Center")));
    ASSERT_TRUE(fields.count(QStringLiteral("Pay Grade")));
    ASSERT_TRUE(fields.count(QStringLiteral("Location")));
    EXPECT_EQ(fields[QStringLiteral("Location")]->TypeWord() & 0xFFFF, 0x904);
    std::vector<CPosition *> boxes;
    project->Walks().ForEachOwnPosition(
        [](CPosition &box, void *data) {
            if (box.IsRecordBox())
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
        },
        &boxes);
    int showing = 0;
    for (CPosition *box : boxes)
        showing += boxShows(box, fields[QStringLiteral("Pay Grade")]->GetId()) ? 1 : 0;
    EXPECT_GT(showing, 0) << "the boxes show the new field";
    project->ClearHistory(true, true);
}

TEST_F(ZentrelWindowDefineFields, AnEmptiedNameIsRefusedAtItsCellAndCancelKeepsTheChart)
{
    const QString chart = file(QStringLiteral("names.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString text;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, text, window));
    ASSERT_TRUE(fillScreen(window));
    text = reportWhen(report, [](const QString &now) { return !ribbonButton(now, 138).isEmpty(); });
    ASSERT_TRUE(clickAt(ribbonButton(text, 138).center()));
    text = reportWhen(report, [](const QString &now) {
        return shows(now, "Define Fields") && rowNamed(now, "Location") >= 0;
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();

    // "Location"'s name cell: clicked, edited with F2, emptied, committed with Return.
    const int location = rowNamed(text, "Location");
    ASSERT_TRUE(clickAt(cellsOf(text)[{location, 1}].place.center()));
    ASSERT_FALSE(reportWhen(report, [location](const QString &now) {
                     return cellsOf(now)[{location, 1}].current;
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("F2")));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(key(QStringLiteral("BackSpace")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return rowNamed(now, "Location") < 0; })
                     .isEmpty())
        << reportText(report).toStdString();

    // OK: refused with the message, the dialog stays at the emptied cell.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nmessage The field name can't be empty."));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [location](const QString &now) {
        return !now.contains(QStringLiteral("\nmessage ")) && shows(now, "Define Fields") &&
               cellsOf(now)[{location, 1}].current;
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    screen();
    EXPECT_FALSE(text.contains(QStringLiteral("\nundo 0 Undo Define Fields\n")));

    // Cancel (Escape ends the cell's editing, then the dialog): nothing was written.
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QThread::msleep(300);
    if (shows(settledReport(report), "Define Fields")) {
        ASSERT_TRUE(key(QStringLiteral("Escape")));
    }
    text = reportWhen(report, [](const QString &now) { return !shows(now, "Define Fields"); });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("\nundo 0 Undo Define Fields\n")));
    EXPECT_TRUE(text.contains(QStringLiteral(" modified=0"))) << "the chart as it was";
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));
}

/// The boxes of `project` that hold records.
std::vector<CPosition *> recordBoxes(CProject &project)
{
    std::vector<CPosition *> boxes;
    project.Walks().ForEachOwnPosition(
        [](CPosition &box, void *data) {
            if (box.IsRecordBox())
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
        },
        &boxes);
    return boxes;
}

/// The project of the chart file `path`; none when it does not read.
XPtr<CProject> readChart(const QString &path)
{
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    return project;
}

std::map<QString, CFieldDef *> fieldsOf(CProject &project)
{
    std::map<QString, CFieldDef *> fields;
    XPtr<XIterator> all;
    static_cast<XChProject *>(&project)->GetFieldDefs(&all);
    XPtr<XObj> each;
    while (all && all->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get()))
            fields[field->NameText()] = field;
    return fields;
}

TEST_F(ZentrelWindowDefineFields, AFieldMadeACountWithACriterionIsComputedInEveryBoxOfTheSavedChart)
{
    const QString chart = file(QStringLiteral("formula.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    // The department most boxes of the chart hold, and how many hold it.
    QString wanted;
    int expected = 0;
    {
        XPtr<CProject> project = readChart(chart);
        ASSERT_TRUE(project);
        CFieldDef *department = fieldsOf(*project)[QStringLiteral("Department")];
        ASSERT_NE(department, nullptr);
        std::map<QString, int> held;
        for (CPosition *box : recordBoxes(*project))
            if (CFieldVal *value = box_field_value::ValueOf(box, department))
                if (const QString text = value->StoredValue().GetText(); !text.isEmpty())
                    ++held[text];
        ASSERT_FALSE(held.empty());
        for (const auto &[text, count] : held)
            if (count > expected) {
                wanted = text;
                expected = count;
            }
        project->ClearHistory(true, true);
    }
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString text;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, text, window));
    ASSERT_TRUE(fillScreen(window));
    text = reportWhen(report, [](const QString &now) { return !ribbonButton(now, 138).isEmpty(); });
    ASSERT_TRUE(clickAt(ribbonButton(text, 138).center()));
    text = reportWhen(report, [](const QString &now) {
        return shows(now, "Define Fields") && rowNamed(now, "Location") >= 0;
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();

    // Location's Type list: "Formula" by its letter, Yes to the question.
    const int location = rowNamed(text, "Location");
    ASSERT_TRUE(clickAt(cellsOf(text)[{location, 2}].place.center()));
    ASSERT_TRUE(key(QStringLiteral("F2")));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("F")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nmessage Changing the field type may"));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("alt+y")));

    // Formula Properties: a Count (what a new formula starts as) over the entire chart, by
    // the range list's letter.
    text = reportWhen(report, [](const QString &now) {
        return shows(now, "Formula Properties") &&
               now.contains(QStringLiteral("\nsheetcombo 4203 "));
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    EXPECT_TRUE(reportLine(text, QStringLiteral("sheetcombo 4203")).join(u' ').endsWith(
        QStringLiteral(" Count")));
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("sheetcombo 4440")), 0).center()));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("E")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return reportLine(now, QStringLiteral("sheetcombo 4440"))
                         .join(u' ')
                         .endsWith(QStringLiteral(" Entire Chart"));
                 }).isEmpty())
        << reportText(report).toStdString();
    text = reportText(report);

    // The Criteria tab: Define Criteria, Department equal to the wanted department.
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("sheettab 1")), 0).center()));
    text = reportWhen(report, [](const QString &now) {
        return now.contains(QStringLiteral("\nsheetbutton 4689 "));
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    // The check box's own square, at its left.
    const QRect check = rectAt(reportLine(text, QStringLiteral("sheetbutton 4689")), 0);
    ASSERT_TRUE(clickAt(QPoint(check.left() + 8, check.center().y())));
    text = reportWhen(report, [](const QString &now) {
        const QStringList field = reportLine(now, QStringLiteral("sheetcombo field0"));
        return field.size() > 4 && field[4] == QLatin1String("1");
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("sheetcombo field0")), 0).center()));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("D")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &now) {
        return reportLine(now, QStringLiteral("sheetcombo field0"))
            .join(u' ')
            .endsWith(QStringLiteral(" Department"));
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(
        clickAt(rectAt(reportLine(text, QStringLiteral("sheetcombo comparison0")), 0).center()));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("e")));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &now) {
        return reportLine(now, QStringLiteral("sheetcombo comparison0"))
            .join(u' ')
            .endsWith(QStringLiteral(" equal to"));
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("sheetcombo contents0")), 0).center()));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     wanted}));
    text = reportWhen(report, [&wanted](const QString &now) {
        return reportLine(now, QStringLiteral("sheetcombo contents0"))
            .join(u' ')
            .endsWith(u' ' + wanted);
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    screen();
    // OK on the sheet, then OK on Define Fields: one step.
    ASSERT_TRUE(clickAt(rectAt(reportLine(text, QStringLiteral("sheetbutton 1")), 0).center()));
    ASSERT_FALSE(reportWhen(report, [location](const QString &now) {
                     return !shows(now, "Formula Properties") && shows(now, "Define Fields") &&
                            cellsOf(now)[{location, 2}].text == QLatin1String("Formula");
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const auto done = [](const QString &now) {
        return !shows(now, "Define Fields") &&
               now.contains(QStringLiteral("\nundo 0 Undo Define Fields\n"));
    };
    ASSERT_FALSE(reportWhen(report, done).isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral(" modified=0"));
                 }).isEmpty());

    // The saved chart: every box holds how many boxes have the wanted department.
    {
        XPtr<CProject> project = readChart(chart);
        ASSERT_TRUE(project);
        std::map<QString, CFieldDef *> fields = fieldsOf(*project);
        CFieldDef *formula = fields[QStringLiteral("Location")];
        ASSERT_NE(formula, nullptr);
        EXPECT_TRUE(formula->IsFormulaField());
        EXPECT_EQ(formula->TypeWord() & 0xFFFF, 0x0904) << "a count";
        int computed = 0;
        for (CPosition *box : recordBoxes(*project)) {
            CFieldVal *value = box_field_value::ValueOf(box, formula);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->StoredValue().GetDouble(), double(expected)) << "box " << box->GetId();
            ++computed;
        }
        EXPECT_GT(computed, 0);
        project->ClearHistory(true, true);
    }

    // Ctrl+Z takes the step back: Location is the chart's text again.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nredo 0 Redo Define Fields\n")) &&
                            now.contains(QStringLiteral(" modified=1"));
                 }).isEmpty())
        << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(ribbonButton(reportText(report), 138).center()));
    text = reportWhen(report, [](const QString &now) {
        return shows(now, "Define Fields") && rowNamed(now, "Location") >= 0;
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    const int again = rowNamed(text, "Location");
    EXPECT_EQ(cellsOf(text)[std::pair(again, 2)].text, QStringLiteral("Text"));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return !shows(now, "Define Fields");
                 }).isEmpty());
}

} // namespace kvx::test::ZentrelWindowDefineFieldsTest
