// A user's road through "Field Mapping" in the real program, on an X server, driven by xdotool
// as a user drives it, on a generated chart of designed boxes: the ribbon's Field Mapping opens
// "Identify Fields"; "Job Title" is given "Location" by its list (opened with F2, the field
// typed); "Location" is then greyed in the other rows' lists, so that typing it in the "Name"
// row picks nothing; OK is one step "Field Mapping"; Ctrl+Z takes it back (the dialog opened
// again shows the role as it was), Ctrl+Y brings it again; the chart saved, the program
// closed and started again on it, "Identify Fields" shows "Location" for "Job Title", and the
// engine reads the mapping from the saved file. Runs only on the xcb platform (ctest's
// ZentrelClientFieldMappingWindow runs it under a virtual X server).

#include "ZentrelWindowFixture.h"

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Panovex/Expressions/IdentifyFields.h"
#include "Smorvale/Model/XIterator.h"

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ZentrelWindowFieldMappingTest {

const QString kGrid = QStringLiteral("grid13253");
constexpr unsigned kFieldMappingCommand = 33320;

std::map<std::pair<int, int>, SGridCell> cellsOf(const QString &report)
{
    return gridCells(report, kGrid);
}

/// The row of the role `role`; -1 for none.
int roleRow(const QString &report, const QString &role)
{
    for (const auto &[at, cell] : cellsOf(report))
        if (at.second == 0 && cell.text == role && cell.place.height() > 0)
            return at.first;
    return -1;
}

/// The field shown for the role `role`.
QString fieldOf(const QString &report, const QString &role)
{
    const int row = roleRow(report, role);
    return row < 0 ? QString() : cellsOf(report)[{row, 1}].text;
}

bool shows(const QString &report, const QString &dialog)
{
    return report.contains(QStringLiteral("\ndialog ") + dialog + u'\n');
}

class ZentrelWindowFieldMapping : public CZentrelWindowFixture
{
protected:
    /// Field Mapping from the ribbon; the report once "Identify Fields" shows its roles.
    QString OpenIdentifyFields(const QString &report)
    {
        QString text = reportWhen(report, [](const QString &now) {
            return !ribbonButton(now, kFieldMappingCommand).isEmpty();
        });
        const QRect button = ribbonButton(text, kFieldMappingCommand);
        if (button.isEmpty() || !clickAt(button.center()))
            return {};
        return reportWhen(report, [](const QString &now) {
            return shows(now, "Identify Fields") && roleRow(now, "Business Unit") >= 0;
        });
    }
    /// The role's row brought into sight with Page Down (Page Up when it is above).
    static bool Bring(const QString &report, const QString &role)
    {
        QString text = settledReport(report);
        for (int turn = 0; roleRow(text, role) < 0 && turn < 12; ++turn) {
            if (!key(turn < 6 ? QStringLiteral("Next") : QStringLiteral("Prior")))
                return false;
            QThread::msleep(200);
            text = settledReport(report);
        }
        return roleRow(text, role) >= 0;
    }
    /// The user opens the list of the role's cell with F2 and types `typed`, then Return.
    bool ChooseByTyping(const QString &report, const QString &role, const QString &typed)
    {
        if (!Bring(report, role))
            return false;
        const QString text = settledReport(report);
        const int row = roleRow(text, role);
        if (row < 0 || !clickAt(cellsOf(text)[{row, 1}].place.center()))
            return false;
        if (reportWhen(report, [row](const QString &now) { return cellsOf(now)[{row, 1}].current; })
                .isEmpty())
            return false;
        if (!key(QStringLiteral("F2")))
            return false;
        QThread::msleep(400);
        if (!xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), typed}))
            return false;
        QThread::msleep(300);
        return key(QStringLiteral("Return"));
    }
};

TEST_F(ZentrelWindowFieldMapping, AJobTitleMappedIsOneStepGreyedElsewhereAndKeptByTheSavedChart)
{
    const QString chart = file(QStringLiteral("roles.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    const QString report = file(QStringLiteral("report.txt"));
    startFillingScreen(chart, report);
    QString text;
    unsigned long window = 0;
    ASSERT_TRUE(settledWithWindow(report, text, window));
    ASSERT_TRUE(fillScreen(window));

    text = OpenIdentifyFields(report);
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(Bring(report, QStringLiteral("Job Title")));
    text = settledReport(report);
    const QString detected = fieldOf(text, QStringLiteral("Job Title"));
    ASSERT_NE(detected, QStringLiteral("Location"));

    ASSERT_TRUE(ChooseByTyping(report, QStringLiteral("Job Title"), QStringLiteral("Location")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return fieldOf(now, QStringLiteral("Job Title")) == QLatin1String("Location");
                 }).isEmpty())
        << reportText(report).toStdString();
    // Greyed in the other rows: typed in the Name row's list, it is not taken.
    ASSERT_TRUE(ChooseByTyping(report, QStringLiteral("Name"), QStringLiteral("Location")));
    QThread::msleep(500);
    text = settledReport(report);
    EXPECT_NE(fieldOf(text, QStringLiteral("Name")), QStringLiteral("Location"))
        << reportText(report).toStdString();
    EXPECT_EQ(fieldOf(text, QStringLiteral("Job Title")), QStringLiteral("Location"));
    screen();

    // OK: one step.
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const auto mapped = [](const QString &now) {
        return !shows(now, "Identify Fields") &&
               now.contains(QStringLiteral("\nundo 0 Undo Field Mapping\n"));
    };
    ASSERT_FALSE(reportWhen(report, mapped).isEmpty()) << reportText(report).toStdString();

    // Ctrl+Z: the dialog shows the role as it was; Cancel; Ctrl+Y brings the choice again.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral("\nredo 0 Redo Field Mapping\n"));
                 }).isEmpty())
        << reportText(report).toStdString();
    text = OpenIdentifyFields(report);
    ASSERT_FALSE(text.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(Bring(report, QStringLiteral("Job Title")));
    text = settledReport(report);
    EXPECT_EQ(fieldOf(text, QStringLiteral("Job Title")), detected) << "the old mapping";
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) { return !shows(now, "Identify Fields"); })
                     .isEmpty());
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+y")));
    ASSERT_FALSE(reportWhen(report, mapped).isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    ASSERT_FALSE(reportWhen(report, [](const QString &now) {
                     return now.contains(QStringLiteral(" modified=0"));
                 }).isEmpty());
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // The program started again on the saved chart finds the mapping.
    const QString again = file(QStringLiteral("report-again.txt"));
    startFillingScreen(chart, again);
    ASSERT_TRUE(settledWithWindow(again, text, window));
    ASSERT_TRUE(fillScreen(window));
    text = OpenIdentifyFields(again);
    ASSERT_FALSE(text.isEmpty()) << reportText(again).toStdString();
    ASSERT_TRUE(Bring(again, QStringLiteral("Job Title")));
    text = settledReport(again);
    EXPECT_EQ(fieldOf(text, QStringLiteral("Job Title")), QStringLiteral("Location"));
    screen();
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(reportWhen(again, [](const QString &now) { return !shows(now, "Identify Fields"); })
                     .isEmpty());
    ASSERT_TRUE(closedAsAWindowManagerCloses(window));

    // The engine reads the same from the file.
    XProject *read = nullptr;
    XOpenProjectFile(&read, &COrgDesign::Host(), chart.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(read ? dynamic_cast<CProject *>(read->AsDataUnknown()) : nullptr);
    ASSERT_TRUE(project);
    long location = -1;
    XPtr<XIterator> all;
    static_cast<XChProject *>(project.Get())->GetFieldDefs(&all);
    XPtr<XObj> each;
    while (all && all->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get());
            field && field->NameText() == QStringLiteral("Location"))
            location = field->GetId();
    ASSERT_NE(location, -1);
    nmIdentifyFields::CRoleMap roles;
    GetIdentifyFieldMap(static_cast<XProject *>(project.Get()), roles, nullptr, -1);
    ASSERT_TRUE(roles.count(2));
    EXPECT_EQ(roles.at(2), location) << "Job Title plays Location";
    project->ClearHistory(true, true);
}

} // namespace kvx::test::ZentrelWindowFieldMappingTest
