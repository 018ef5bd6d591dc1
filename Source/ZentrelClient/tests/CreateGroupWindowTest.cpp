// The user's road to a group of boxes in the real program, on an X server, driven with
// xdotool: Create of the ribbon's Review tab opens the group options sheet with the proposed
// name "Group1"; the condition is typed in the criteria editor's text form (Alt+M, Alt+C), and
// Return confirms; the
// project then has the group and the chart shows it, and one Ctrl+Z in the chart window takes
// it away again. Manage of the same tab lists the chart's groups: Add opens the group options
// sheet, "Sales" is named and given a condition, Close shows it and greys the boxes outside,
// and Ctrl+Z takes each change back in turn; a group picked in the Groups field greys the boxes
// outside it and Undo takes that back; Edit of the same tab renames the shown group, one
// Ctrl+Z giving the old name back. The program's window report (ZT_WINDOW_REPORT)
// tells the ribbon's buttons,
// the dialogs shown, the undo text and the chart's groups. Runs only on the xcb platform
// (ctest's ZentrelClientGroupsWindow runs it under a virtual X server).

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/FieldValues/BoxFieldValue.h"
#include "Corvalin/FieldValues/FieldVal.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/tests/support/OrgFields.h"
#include "Panovex/Resources/CommandIds.h"
#include "Corvalin/Model/DoingScope.h"
#include "Panovex/Parsing/ExprParser.h"
#include "Smorvale/Expression/Expression.h"
#include "Widgora/EditCopies/XGroup.h"
#include "WindowReportLines.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <map>

#include <gtest/gtest.h>

namespace kvx::test::CreateGroupWindowTest {

class ZentrelWindowGroups : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
    static bool showsDialog(const QString &text, const QString &title)
    {
        return text.split(QLatin1Char('\n')).contains(QStringLiteral("dialog ") + title);
    }
    /// Opens `chart` filling the screen and waits until its `count` boxes are placed: the
    /// settled report into `text`, the boxes' places on the screen into `places`.
    void OpenPlaced(const QString &chart, std::size_t count, unsigned long &window, QString &text,
                    std::map<long, QRect> &places);
    /// Clicks beside the boxes of the view `area` so that nothing is selected, and takes the
    /// screen as it then stands into `shot`.
    void ScreenUnselected(const QRect &area, QImage &shot);
    /// The chart's groups, "name:display options", the shown one starred.
    static QStringList groupsOf(const QString &text)
    {
        const QStringList line = reportLine(text, QStringLiteral("groups 0"));
        return line.isEmpty() ? QStringList()
                              : line.join(QLatin1Char(' ')).split(QLatin1Char('|'),
                                                                  Qt::SkipEmptyParts);
    }
};

/// The department that some but not all of the boxes share (the last such by name).
QString departmentOfFew(const std::map<long, QString> &departments)
{
    std::map<QString, int> counts;
    for (const auto &[id, name] : departments)
        ++counts[name];
    QString department;
    for (const auto &[name, count] : counts)
        if (!name.isEmpty() && count < static_cast<int>(departments.size()))
            department = name;
    return department;
}

/// A generated organisation in the designed form written to `path`, with each box's department
/// by the box's id; with a `group` name, also a group of that name over departmentOfFew (into
/// `department`), greying the boxes outside it, listed but not shown.
bool writeChartWithDepartments(const QString &path, int boxes, std::map<long, QString> &departments,
                               const QString &group = QString(), QString *department = nullptr)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Organisation);
        written = generator.Build() == COrgGenerator::EBuild::Built;
        CFieldDef *field = written ? generator.Fields().Fields()[COrgFields::designedDepartmentField]
                                   : nullptr;
        for (CPosition *box : written ? generator.Boxes() : std::vector<CPosition *>()) {
            CFieldVal *held = box_field_value::ValueOf(box, field);
            departments[box->GetID()] = held ? held->StoredValue().GetText() : QString();
        }
        if (written && !group.isEmpty()) {
            const QString few = departmentOfFew(departments);
            if (department)
                *department = few;
            auto *asProject = static_cast<XProject *>(static_cast<XChProject *>(project.Get()));
            CExprParser parser(false, nullptr, false, false);
            XPtr<XGroup> made(new XGroup);
            made->SetName(group);
            made->m_expression =
                parser.ReadExpression(QStringLiteral("[Department] = \"%1\"").arg(few), asProject);
            made->m_groupFlag = 1;
            made->m_groupValue = 0;
            written = !few.isEmpty() && made->m_expression;
            if (written) {
                CDoingScope step(project.Get());
                written = made->Save(asProject) == XGroup::ESaveResult::Written;
            }
        }
        written = written && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                              path.toStdWString().c_str(), ftCurrentChart,
                                              false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

/// The places of the first chart's boxes on the screen by their ids, as the report gives them.
std::map<long, QRect> boxPlaces(const QString &text)
{
    std::map<long, QRect> places;
    QRegularExpressionMatchIterator boxes =
        QRegularExpression(QStringLiteral("\nbox 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) "))
            .globalMatch(text);
    while (boxes.hasNext()) {
        const QRegularExpressionMatch box = boxes.next();
        places[box.captured(1).toLong()] =
            QRect(box.captured(2).toInt(), box.captured(3).toInt(), box.captured(4).toInt(),
                  box.captured(5).toInt());
    }
    return places;
}

/// The share of the pixels inside `place` (less a margin) that differ between two shots.
double changedShare(const QImage &before, const QImage &after, const QRect &place)
{
    const QRect inside = place.adjusted(3, 3, -3, -3).intersected(before.rect());
    if (inside.isEmpty())
        return 0.0;
    int changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    }
    return double(changed) / (double(inside.width()) * inside.height());
}

void ZentrelWindowGroups::OpenPlaced(const QString &chart, std::size_t count,
                                     unsigned long &window, QString &text,
                                     std::map<long, QRect> &places)
{
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));
    text = settledReport(report());
    places = boxPlaces(text);
    ASSERT_EQ(places.size(), count) << reportText(report()).toStdString();
}

void ZentrelWindowGroups::ScreenUnselected(const QRect &area, QImage &shot)
{
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_FALSE(ReportWhen([](const QString &now) { return selectsBoxes(now, 0); }).isEmpty());
    QThread::msleep(500);
    shot = screen();
}

TEST_F(ZentrelWindowGroups, AGroupShownGreysTheBoxesOutsideItAndLeavesItsOwnAsTheyWere)
{
    const QString chart = file(QStringLiteral("greyed.ztx"));
    std::map<long, QString> departments;
    ASSERT_TRUE(writeChartWithDepartments(chart, 8, departments));
    unsigned long window = 0;
    QString text;
    std::map<long, QRect> places;
    ASSERT_NO_FATAL_FAILURE(OpenPlaced(chart, departments.size(), window, text, places));
    // The department of a box that shares it with fewer than all of them.
    const QString group = departmentOfFew(departments);
    ASSERT_FALSE(group.isEmpty());
    // Nothing selected, so that only the group changes how the boxes look.
    const QRect area = viewArea(text);
    QImage before;
    ASSERT_NO_FATAL_FAILURE(ScreenUnselected(area, before));

    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("ribbonbutton %1").arg(nmCommand::kCreateGroup),
                          shown));
    ASSERT_FALSE(ReportWhen([](const QString &now) {
                     return showsDialog(now, QStringLiteral("Manage Groups Properties"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    // The condition typed; the boxes outside greyed, as the sheet proposes.
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+m"), QStringLiteral("alt+c")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("[Department] = \"%1\"").arg(group)}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Manage Groups Properties")) &&
               groupsOf(now).contains(QStringLiteral("*Group1:0"));
    });
    ASSERT_FALSE(text.isEmpty()) << reportText(report()).toStdString();
    text = settledReport(report());
    ASSERT_EQ(boxPlaces(text), places) << "greying moves no box";
    QThread::msleep(800);
    const QImage after = screen();
    int members = 0, others = 0;
    for (const auto &[id, place] : places) {
        if (!area.contains(place))
            continue; // not in sight
        const double changed = changedShare(before, after, place);
        if (departments.at(id) == group) {
            ++members;
            EXPECT_LT(changed, 0.02) << "box " << id << " of the group looks as it did";
        } else {
            ++others;
            EXPECT_GT(changed, 0.05) << "box " << id << " outside the group is greyed";
        }
    }
    EXPECT_GT(members, 0);
    EXPECT_GT(others, 0);
}

TEST_F(ZentrelWindowGroups, AGroupCreatedFromTheReviewTabIsShownAndTakenBackByOneUndo)
{
    const QString chart = file(QStringLiteral("groups.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));
    text = settledReport(report());
    const QRect area = viewArea(text);
    const QStringList before = groupsOf(text);
    ASSERT_FALSE(before.join(QLatin1Char('|')).contains(QStringLiteral("Group1")));

    // Alt, R: the Review tab (Escape takes its key tips away); then its Create.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("ribbonbutton %1").arg(nmCommand::kCreateGroup),
                          shown))
        << reportText(report()).toStdString();
    const QString opened = ReportWhen([](const QString &now) {
        return showsDialog(now, QStringLiteral("Manage Groups Properties"));
    });
    if (opened.isEmpty())
        screen(); // kept where ZT_WINDOW_SHOT_DIR says
    ASSERT_FALSE(opened.isEmpty()) << reportText(report()).toStdString();

    // The name stays as proposed; the condition typed in the editor's text form.
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+m"), QStringLiteral("alt+c")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("[Department] = \"Sales\"")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Manage Groups Properties")) &&
               groupsOf(now).contains(QStringLiteral("*Group1:0"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "no shown Group1 greying the boxes outside after OK: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Change groups"));

    // One Ctrl+Z in the chart window takes the group away.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([&before](const QString &now) {
                     return groupsOf(now) == before &&
                            !now.contains(QStringLiteral("Undo Change groups"));
                 }).isEmpty())
        << reportText(report()).toStdString();
}

TEST_F(ZentrelWindowGroups, ManageGroupsAddsSalesWhichGreysTheOthersAndEachChangeIsUndoneByOneCtrlZ)
{
    const QString chart = file(QStringLiteral("managed.ztx"));
    std::map<long, QString> departments;
    ASSERT_TRUE(writeChartWithDepartments(chart, 8, departments));
    unsigned long window = 0;
    QString text;
    std::map<long, QRect> places;
    ASSERT_NO_FATAL_FAILURE(OpenPlaced(chart, departments.size(), window, text, places));
    const QString department = departmentOfFew(departments);
    ASSERT_FALSE(department.isEmpty());
    const QRect area = viewArea(text);
    QImage before;
    ASSERT_NO_FATAL_FAILURE(ScreenUnselected(area, before));
    const QStringList groupsBefore = groupsOf(text);

    // Review, Manage: the manage dialog; Add: the group options sheet over a new group.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("ribbonbutton %1").arg(nmCommand::kManageGroups),
                          shown))
        << reportText(report()).toStdString();
    ASSERT_FALSE(ReportWhen([](const QString &now) {
                     return showsDialog(now, QStringLiteral("Manage Groups"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+a")));
    if (ReportWhen([](const QString &now) {
            return showsDialog(now, QStringLiteral("Manage Groups Properties"));
        }).isEmpty())
        screen();
    ASSERT_FALSE(ReportWhen([](const QString &now) {
                     return showsDialog(now, QStringLiteral("Manage Groups Properties"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    // The proposed name replaced by "Sales"; the condition typed in the text form; OK.
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+g")));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Sales")}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+m"), QStringLiteral("alt+c")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("[Department] = \"%1\"").arg(department)}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Manage Groups Properties")) &&
               groupsOf(now).join(QLatin1Char('|')).contains(QStringLiteral("Sales:0"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "Sales written at once: " << reportText(report()).toStdString();
    EXPECT_TRUE(showsDialog(text, QStringLiteral("Manage Groups"))) << "the list stays open";

    // The keys are the manage dialog's again: Alt+C, its Close. The group selected last,
    // Sales, is the one the chart shows.
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+c")));
    text = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Manage Groups")) &&
               groupsOf(now).contains(QStringLiteral("*Sales:0"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "Sales shown after Close: "
                                 << reportText(report()).toStdString();
    text = settledReport(report());
    QThread::msleep(800);
    const QImage after = screen();
    int members = 0, others = 0;
    for (const auto &[id, place] : places) {
        if (!area.contains(place))
            continue;
        const double changed = changedShare(before, after, place);
        if (departments.at(id) == department) {
            ++members;
            EXPECT_LT(changed, 0.02) << "box " << id << " of Sales looks as it did";
        } else {
            ++others;
            EXPECT_GT(changed, 0.05) << "box " << id << " outside Sales is greyed";
        }
    }
    EXPECT_GT(members, 0);
    EXPECT_GT(others, 0);

    // Ctrl+Z: first Sales is no longer shown, then it is gone.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([](const QString &now) {
                     const QStringList groups = groupsOf(now);
                     return groups.contains(QStringLiteral("Sales:0")) &&
                            !groups.contains(QStringLiteral("*Sales:0"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([&groupsBefore](const QString &now) {
                     return groupsOf(now) == groupsBefore;
                 }).isEmpty())
        << reportText(report()).toStdString();
}

TEST_F(ZentrelWindowGroups, AGroupPickedInTheGroupsFieldGreysTheBoxesOutsideItAndUndoTakesItBack)
{
    const QString chart = file(QStringLiteral("picked.ztx"));
    const QString name = QStringLiteral("Team");
    std::map<long, QString> departments;
    QString department;
    ASSERT_TRUE(writeChartWithDepartments(chart, 8, departments, name, &department));
    unsigned long window = 0;
    QString text;
    std::map<long, QRect> places;
    ASSERT_NO_FATAL_FAILURE(OpenPlaced(chart, departments.size(), window, text, places));
    const QStringList before = groupsOf(text);
    ASSERT_TRUE(before.contains(name + QStringLiteral(":0"))) << before.join('|').toStdString();
    const QRect area = viewArea(text);
    QImage unshown;
    ASSERT_NO_FATAL_FAILURE(ScreenUnselected(area, unshown));

    // The Review tab; its Groups field opened and its last entry (the group) picked.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString fieldLine;
    ASSERT_FALSE(ReportWhen([&fieldLine](const QString &now) {
                     for (const QString &line : now.split(QLatin1Char('\n')))
                         if (line.startsWith(QLatin1String("ribbonfield ")) &&
                             line.endsWith(QLatin1String(" Current Group")))
                             fieldLine = line;
                     return !fieldLine.isEmpty();
                 }).isEmpty())
        << reportText(report()).toStdString();
    const QStringList field = fieldLine.split(QLatin1Char(' '));
    ASSERT_GE(field.size(), 7) << fieldLine.toStdString();
    EXPECT_EQ(field[5], QStringLiteral("1")) << "the Groups field is offered";
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"),
                     QString::number(field[1].toInt() + field[3].toInt() / 2),
                     QString::number(field[2].toInt() + field[4].toInt() / 2),
                     QStringLiteral("click"), QStringLiteral("1")}));
    QThread::msleep(500);
    ASSERT_TRUE(keysInTurn({QStringLiteral("End"), QStringLiteral("Return")}));
    text = ReportWhen([&name](const QString &now) {
        return groupsOf(now).contains(QStringLiteral("*") + name + QStringLiteral(":0"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "the picked group is not shown: "
                                 << reportText(report()).toStdString();
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Change groups"));
    text = settledReport(report());
    ASSERT_EQ(boxPlaces(text), places) << "greying moves no box";
    QThread::msleep(800);
    const QImage shown = screen();
    int members = 0, others = 0;
    for (const auto &[id, place] : places) {
        if (!area.contains(place))
            continue;
        const double changed = changedShare(unshown, shown, place);
        if (departments.at(id) == department) {
            ++members;
            EXPECT_LT(changed, 0.02) << "box " << id << " of the group looks as it did";
        } else {
            ++others;
            EXPECT_GT(changed, 0.05) << "box " << id << " outside the group is greyed";
        }
    }
    EXPECT_GT(members, 0);
    EXPECT_GT(others, 0);

    // One Ctrl+Z in the chart window shows every box again.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([&before](const QString &now) { return groupsOf(now) == before; })
                     .isEmpty())
        << reportText(report()).toStdString();
}

TEST_F(ZentrelWindowGroups, TheReviewTabsEditRenamesTheShownGroupAndOneUndoTakesTheNameBack)
{
    const QString chart = file(QStringLiteral("edited.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 6));
    unsigned long window = 0;
    QString text;
    ASSERT_TRUE(openFillingScreen(chart, report(), window, text));
    text = settledReport(report());
    const QRect area = viewArea(text);

    // Create of the Review tab makes Group1 and shows it.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    QString shown;
    ASSERT_TRUE(clickLine(report(), QStringLiteral("ribbonbutton %1").arg(nmCommand::kCreateGroup),
                          shown))
        << reportText(report()).toStdString();
    ASSERT_FALSE(ReportWhen([](const QString &now) {
                     return showsDialog(now, QStringLiteral("Manage Groups Properties"));
                 }).isEmpty())
        << reportText(report()).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+m"), QStringLiteral("alt+c")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("[Department] = \"Sales\"")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString created = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Manage Groups Properties")) &&
               groupsOf(now).contains(QStringLiteral("*Group1:0"));
    });
    ASSERT_FALSE(created.isEmpty()) << reportText(report()).toStdString();

    // Edit of the same tab opens the sheet over the shown group; its name becomes "Sales".
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("r")}));
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_TRUE(clickLine(report(), QStringLiteral("ribbonbutton %1").arg(nmCommand::kEditGroup),
                          shown))
        << reportText(report()).toStdString();
    const QString opened = ReportWhen(
        [](const QString &now) { return showsDialog(now, QStringLiteral("Edit Group")); });
    if (opened.isEmpty())
        screen();
    ASSERT_FALSE(opened.isEmpty()) << reportText(report()).toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+g")));
    ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
                     QStringLiteral("Sales")}));
    ASSERT_TRUE(key(QStringLiteral("Return")));
    text = ReportWhen([](const QString &now) {
        return !showsDialog(now, QStringLiteral("Edit Group")) &&
               groupsOf(now).contains(QStringLiteral("*Sales:0"));
    });
    if (text.isEmpty())
        screen();
    ASSERT_FALSE(text.isEmpty()) << "the shown group is not renamed: "
                                 << reportText(report()).toStdString();
    EXPECT_FALSE(groupsOf(text).join(QLatin1Char('|')).contains(QStringLiteral("Group1")));
    EXPECT_EQ(reportLine(text, QStringLiteral("undo 0")).join(QLatin1Char(' ')),
              QStringLiteral("Undo Edit group"));

    // One Ctrl+Z gives the group its first name back, still shown.
    ASSERT_TRUE(clickBesideBoxes(area));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    EXPECT_FALSE(ReportWhen([](const QString &now) {
                     return groupsOf(now).contains(QStringLiteral("*Group1:0")) &&
                            !groupsOf(now).join(QLatin1Char('|')).contains(
                                QStringLiteral("Sales"));
                 }).isEmpty())
        << reportText(report()).toStdString();
}

} // namespace kvx::test::CreateGroupWindowTest
