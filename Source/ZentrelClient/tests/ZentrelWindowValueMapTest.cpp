// A user's road to a value map in the real program, on an X server, driven by xdotool as a
// user drives it, on a generated chart of designed boxes: the ribbon's Define Fields, "Add
// Mapped Field" by its key, "Department" chosen under "Map using:" by typing, "Import..." from
// the chart, a mapped text typed into each row's cell after a click on it, the last row made
// the default with the space bar, OK in the Mapping dialog and in Define Fields, Yes to the
// new field in every box; the chart saved and read again by the engine holds the mapped field
// whose value in every box is the text typed for its department. Where the dialogs' controls
// and cells stand comes from the window report. Runs only on the xcb platform (ctest's
// ZentrelClientValueMapWindow runs it under a virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldDefs/ValueMap.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Project/ProjectWalks.h"
#include "Smorvale/Model/XIterator.h"

#include <QtCore/QRect>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ZentrelWindowValueMapTest {

/// The cells of the grid `grid` by (row, column).
std::map<std::pair<int, int>, SGridCell> cellsOf(const QString &report, const QString &grid)
{
    return gridCells(report, grid);
}

bool shows(const QString &report, const QString &dialog)
{
    return report.contains(QStringLiteral("\ndialog ") + dialog + u'\n');
}

class ZentrelWindowValueMap : public CZentrelWindowFixture
{};

TEST_F(ZentrelWindowValueMap, AMappedFieldKeyedOnDepartmentShowsItsTextsInEveryBox)
{
    const QString chart = file(QStringLiteral("mapped.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 16));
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
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return shows(now, "Define Fields"); })
                     .isEmpty());
    ASSERT_TRUE(key(QStringLiteral("alt+m")));
    text = reportWhen(report, [](const QString &now) { return shows(now, "Mapping"); });
    ASSERT_FALSE(text.isEmpty());
    // "Map using:" by its key, then the field by its first letter.
    const auto departmentChosen = [](const QString &now) {
        return now.contains(QRegularExpression(QStringLiteral("\ncombo 5418 .* Department\n")));
    };
    ASSERT_TRUE(key(QStringLiteral("alt+u")));
    QThread::msleep(500);
    ASSERT_TRUE(key(QStringLiteral("D")));
    ASSERT_FALSE(reportWhen(report, departmentChosen).isEmpty());
    ASSERT_TRUE(key(QStringLiteral("alt+i")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return shows(now, "Import"); }).isEmpty());
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+c"), QStringLiteral("Return")}));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return shows(now, "Import from chart");
                 }).isEmpty());
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = reportWhen(report, [](const QString &now) {
        return !shows(now, "Import from chart") && cellsOf(now, QStringLiteral("4907")).size() >= 6;
    });
    auto cells = cellsOf(text, QStringLiteral("4907"));
    ASSERT_GE(cells.size(), 6u) << text.toStdString();
    const int rows = int(cells.size() / 3);
    std::map<QString, QString> typed;
    for (int row = 0; row < rows; ++row) {
        const QString department = cells[{row, 0}].text;
        const QString mapped = QStringLiteral("Unit%1").arg(row);
        ASSERT_TRUE(clickAt(cells[{row, 1}].place.center()));
        // The cell is current before the keys go to it.
        ASSERT_FALSE(reportWhen(report, [&](const QString &now) {
                         return cellsOf(now, QStringLiteral("4907"))[{row, 1}].current;
                     }).isEmpty())
            << "row " << row;
        ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), mapped}));
        ASSERT_TRUE(key(QStringLiteral("Return")));
        typed[department] = mapped;
        text = reportWhen(report, [&](const QString &now) {
            return cellsOf(now, QStringLiteral("4907"))[{row, 1}].text == mapped;
        });
        ASSERT_FALSE(text.isEmpty()) << "row " << row;
    }
    cells = cellsOf(text, QStringLiteral("4907"));
    ASSERT_TRUE(clickAt(cells[{rows - 1, 2}].place.center()));
    ASSERT_FALSE(reportWhen(report, [&](const QString &now) {
                     return cellsOf(now, QStringLiteral("4907"))[{rows - 1, 2}].current;
                 }).isEmpty());
    ASSERT_TRUE(key(QStringLiteral("space")));
    text = reportWhen(report, [&](const QString &now) {
        return cellsOf(now, QStringLiteral("4907"))[{rows - 1, 2}].check == 2;
    });
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(key(QStringLiteral("Return"))); // OK of the Mapping dialog
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return !shows(now, "Mapping") && shows(now, "Define Fields");
                 }).isEmpty());
    ASSERT_TRUE(key(QStringLiteral("Return"))); // OK of Define Fields
    // "Add your new field(s) to all the boxes in your chart?": Yes.
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return now.contains("\nmessage Add your new field"); })
                     .isEmpty());
    ASSERT_TRUE(key(QStringLiteral("alt+y")));
    text = reportWhen(report, [](const QString &now) {
        return now.contains(QStringLiteral("\nundo 0 Undo Define Fields\n"));
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    screen();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral(" modified=0"));
                 }).isEmpty());
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // The saved chart, read by the engine: every box shows its department's typed text.
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), chart.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(project);
    CFieldDef *mapped = nullptr;
    CFieldDef *department = nullptr;
    XPtr<XIterator> fields;
    static_cast<XChProject *>(project.Get())->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get())) {
            if (field->NameText() == QLatin1String("Mapped Field"))
                mapped = field;
            else if (field->NameText() == QLatin1String("Department"))
                department = field;
        }
    ASSERT_TRUE(mapped && department);
    ASSERT_NE(mapped->ValueMap(), nullptr);
    EXPECT_EQ(mapped->ValueMap()->Count(), int(typed.size()));
    std::vector<CPosition *> boxes;
    project->Walks().ForEachOwnPosition(
        [](CPosition &box, void *data) {
            if (box.IsRecordBox())
                static_cast<std::vector<CPosition *> *>(data)->push_back(&box);
        },
        &boxes);
    int checked = 0;
    for (CPosition *box : boxes) {
        CFieldVal *key = box_field_value::ValueOf(box, department);
        CFieldVal *value = box_field_value::ValueOf(box, mapped);
        if (!key || key->StoredValue().GetText().isEmpty())
            continue;
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->StoredValue().GetText(), typed[key->StoredValue().GetText()]);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    project->ClearHistory(true, true);
}

} // namespace kvx::test::ZentrelWindowValueMapTest
