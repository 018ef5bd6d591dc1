// The Profile panel in the real program, on an X server, driven as a user drives it with
// xdotool: the panel opened from the View tab by its key tips (Alt, V, P, P), its link opens
// Profile Settings over a new profile of the chart's fields, which Return accepts, a click on a box shows that box's fields in the panel, a
// double click on the name's value and a new name typed there is the name the chart draws,
// and one Ctrl+Z gives the box its old name back, in the chart and in the panel. The window
// report (ZT_WINDOW_REPORT) tells where the boxes, the link and the grid's rows are. Over a
// chart that keeps a standard and a composite profile: the panel follows the clicked box,
// Right in the grid shows the next box, and the composite picked in the combo shows its
// cells and its tab row. Runs only
// on the xcb platform (ctest's ZentrelClientProfileWindow runs it under a virtual X server);
// elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Scenarios/Scenario.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kvx::test::ZentrelWindowProfileTest {

struct SBox
{
    QRect rect;
    QString name;
};

/// The boxes of the report's first chart by their position's id.
std::map<long, SBox> boxesOf(const QString &report)
{
    std::map<long, SBox> boxes;
    const QRegularExpression line(
        QStringLiteral("^box 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) ?(.*)$"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        boxes[match.captured(1).toLong()] = {
            QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                  match.captured(4).toInt(), match.captured(5).toInt()),
            match.captured(6)};
    }
    return boxes;
}

struct SRow
{
    QPoint at;
    QString caption;
    QString value;
};

/// The profile grid's rows the report lists, by row.
std::map<int, SRow> rowsOf(const QString &report)
{
    std::map<int, SRow> rows;
    const QRegularExpression line(QStringLiteral("^profilerow (\\d+) (-?\\d+) (-?\\d+) ([^|]*)\\|(.*)$"),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        rows[match.captured(1).toInt()] = {
            QPoint(match.captured(2).toInt(), match.captured(3).toInt()), match.captured(4),
            match.captured(5)};
    }
    return rows;
}

std::optional<QPoint> linkOf(const QString &report)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nprofilelink (-?\\d+) (-?\\d+)\n")).match(report);
    if (!match.hasMatch())
        return std::nullopt;
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

/// The id and the control kind of the box the panel shows ("profileshown"); (0, -1): none.
std::pair<long, int> shownOf(const QString &report)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\nprofileshown (\\d+) (-?\\d+)\n")).match(report);
    return match.hasMatch() ? std::pair(match.captured(1).toLong(), match.captured(2).toInt())
                            : std::pair(0L, -1);
}

/// A designed organisation of `boxes` boxes whose project keeps a standard profile "Staff
/// card" of the first four fields and a composite "Overview" of two members side by side and
/// a tab page of a third, made by the engine and written as a chart file.
bool writeProfiledChart(const QString &path, int boxes)
{
    return writeDesignedChart(path, boxes, 2, [](COrgGenerator &generator) {
        auto *project = dynamic_cast<XChProject *>(generator.Scenario()->GetProject());
        const std::vector<CFieldDef *> &fields = generator.Fields().Fields();
        bool made = project != nullptr;
        const auto profileOf = [&](const QString &name, std::size_t first, std::size_t count) {
            XPtr<XChProfile> profile;
            if (!made || project->NewProfile(&profile) < 0 || !profile)
                return XPtr<XChProfile>();
            XVariant text;
            text.SetText(name);
            made = project->ExecuteCommand(XCommand(static_cast<XObj *>(profile.Get()), text)) == 0;
            for (std::size_t f = first; f < first + count && f < fields.size(); ++f) {
                XPtr<XChProfileItem> item;
                made = made && profile->AddItem(&item, int(fields[f]->GetId()), nullptr);
            }
            return profile;
        };
        profileOf(QStringLiteral("Staff card"), 0, 4);
        XPtr<XChProfile> left = profileOf(QStringLiteral("Names"), 0, 2);
        XPtr<XChProfile> right = profileOf(QStringLiteral("Places"), 2, 3);
        XPtr<XChProfile> page = profileOf(QStringLiteral("Pay"), 4, 2);
        XPtr<XChProfile> overview = profileOf(QStringLiteral("Overview"), 0, 0);
        return made && overview &&
               overview->AddCompositeProfile(false, static_cast<XObj *>(left.Get())) &&
               overview->AddCompositeProfile(false, static_cast<XObj *>(right.Get())) &&
               overview->AddCompositeProfile(true, static_cast<XObj *>(page.Get()));
    });
}

class ZentrelWindowProfile : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
};

TEST_F(ZentrelWindowProfile, ANameEditedInTheProfilePanelIsTheBoxsNameAndCtrlZTakesItBack)
{
    const QString chart = file(QStringLiteral("profile.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 3));
    start(chart, report());
    const QString shown = placedReport(report());
    ASSERT_FALSE(shown.isEmpty()) << program->readAllStandardError().toStdString();
    const unsigned long window = windowOf(shown);
    ASSERT_NE(window, 0u) << shown.toStdString();

    // View, Panels, Profile, with the keys in the main window.
    ASSERT_TRUE(pressInTurn(window, {QStringLiteral("alt"), QStringLiteral("v"),
                                     QStringLiteral("p"), QStringLiteral("p")}));
    const QString opened = ReportWhen(
        [](const QString &text) { return text.contains(QStringLiteral("\nprofilelink ")); });
    ASSERT_FALSE(opened.isEmpty()) << "the panel shows its link\n" << Report().toStdString();
    ASSERT_TRUE(clickAt(*linkOf(opened)));
    const QString settings = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\ndialog Profile Settings\n"));
    });
    ASSERT_FALSE(settings.isEmpty()) << "the link opens Profile Settings\n"
                                     << Report().toStdString();
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString made = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\nundo 0 Undo New Profile\n")) &&
               !text.contains(QStringLiteral("\nprofilelink "));
    });
    ASSERT_FALSE(made.isEmpty()) << "the link made a profile\n" << Report().toStdString();
    // With its combo and toolbar the docked panel still leaves the chart most of the window.
    const QRegularExpressionMatch dock =
        QRegularExpression(QStringLiteral("\ndock 100 [^\n]*shown=1[^\n]* width=(\\d+)\n"))
            .match(made);
    ASSERT_TRUE(dock.hasMatch()) << made.toStdString();
    EXPECT_LE(dock.captured(1).toInt(), 1280 / 3) << made.toStdString();

    // The second box, clicked.
    const std::map<long, SBox> before = boxesOf(made);
    ASSERT_GE(before.size(), 2u) << made.toStdString();
    const auto chosen = std::next(before.begin());
    const long id = chosen->first;
    const QString oldName = chosen->second.name;
    ASSERT_FALSE(oldName.isEmpty()) << made.toStdString();
    ASSERT_TRUE(clickAt(chosen->second.rect.center()));
    const QString selected = ReportWhen([&](const QString &text) {
        const std::map<int, SRow> rows = rowsOf(text);
        return text.contains(QStringLiteral("\nselected 0 %1\n").arg(id)) && rows.count(0) &&
               rows.at(0).value == oldName;
    });
    ASSERT_FALSE(selected.isEmpty()) << "the panel shows the clicked box's name\n"
                                     << Report().toStdString();

    // A double click on the name's value, a new name, Return.
    const QPoint value = rowsOf(selected).at(0).at;
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(value.x()),
                     QString::number(value.y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                     QStringLiteral("Wilma Ortega")}));
    ASSERT_TRUE(keysInTurn({QStringLiteral("Return")}));
    const QString renamed = ReportWhen([&](const QString &text) {
        const std::map<long, SBox> boxes = boxesOf(text);
        const std::map<int, SRow> rows = rowsOf(text);
        return boxes.count(id) && boxes.at(id).name == QStringLiteral("Wilma Ortega") &&
               rows.count(0) && rows.at(0).value == QStringLiteral("Wilma Ortega");
    });
    ASSERT_FALSE(renamed.isEmpty()) << "the chart draws the new name\n" << Report().toStdString();
    EXPECT_TRUE(renamed.contains(QStringLiteral("\nundo 0 Undo Change person\n")))
        << renamed.toStdString();

    ASSERT_TRUE(keysInTurn({QStringLiteral("ctrl+z")}));
    const QString undone = ReportWhen([&](const QString &text) {
        const std::map<long, SBox> boxes = boxesOf(text);
        const std::map<int, SRow> rows = rowsOf(text);
        return boxes.count(id) && boxes.at(id).name == oldName && rows.count(0) &&
               rows.at(0).value == oldName;
    });
    EXPECT_FALSE(undone.isEmpty()) << "one Ctrl+Z gives the box its name back\n"
                                   << Report().toStdString();
}

TEST_F(ZentrelWindowProfile, ThePanelFollowsTheClickedBoxRightShowsTheNextAndACompositeItsCells)
{
    const QString chart = file(QStringLiteral("profiles.ztx"));
    ASSERT_TRUE(writeProfiledChart(chart, 4));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, report(), shown, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    ASSERT_TRUE(keysInTurn(
        {QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("p")}));
    const QString opened = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\nprofilecombo ")) && !rowsOf(text).empty();
    });
    ASSERT_FALSE(opened.isEmpty()) << "the panel shows the first profile\n"
                                   << Report().toStdString();
    const QRegularExpressionMatch combo =
        QRegularExpression(QStringLiteral("\nprofilecombo (-?\\d+) (-?\\d+) (\\d+) ([^\n]*)\n"))
            .match(opened);
    ASSERT_TRUE(combo.hasMatch()) << opened.toStdString();
    EXPECT_EQ(combo.captured(4), QStringLiteral("Staff card"));

    // A click on the second box: the panel shows it.
    const std::map<long, SBox> boxes = boxesOf(opened);
    ASSERT_GE(boxes.size(), 3u) << opened.toStdString();
    const auto chosen = std::next(boxes.begin());
    ASSERT_TRUE(clickAt(chosen->second.rect.center()));
    const QString followed = ReportWhen([&](const QString &text) {
        const std::map<int, SRow> rows = rowsOf(text);
        return shownOf(text).first == chosen->first && rows.count(0) &&
               rows.at(0).value == chosen->second.name;
    });
    ASSERT_FALSE(followed.isEmpty()) << "the panel follows the clicked box\n"
                                     << Report().toStdString();
    EXPECT_EQ(shownOf(followed).second, 0) << "the grid";

    // A click on the grid's value, then Right: the next box.
    ASSERT_TRUE(clickAt(rowsOf(followed).at(1).at));
    ASSERT_TRUE(key(QStringLiteral("Right")));
    const QString stepped = ReportWhen([&](const QString &text) {
        const long id = shownOf(text).first;
        return id != 0 && id != chosen->first && boxesOf(text).count(id) &&
               rowsOf(text).count(0) &&
               rowsOf(text).at(0).value == boxesOf(text).at(id).name;
    });
    ASSERT_FALSE(stepped.isEmpty()) << "Right shows another box\n" << Report().toStdString();
    EXPECT_TRUE(stepped.contains(QStringLiteral("\nselected 0 %1\n").arg(shownOf(stepped).first)))
        << "the chart selects it too\n" << stepped.toStdString();

    // The combo: the composite, picked by the keys in its list.
    const QPoint comboAt(combo.captured(1).toInt(), combo.captured(2).toInt());
    ASSERT_TRUE(clickAt(comboAt));
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("End"), QStringLiteral("Return")}));
    const QString composite = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\nprofilecomposite 2 1\n"));
    });
    ASSERT_FALSE(composite.isEmpty()) << "the composite shows two cells and a tab row of one\n"
                                      << Report().toStdString();
    EXPECT_EQ(shownOf(composite).second, 2) << composite.toStdString();
    EXPECT_TRUE(composite.contains(QStringLiteral(" Overview\n"))) << composite.toStdString();
}

} // namespace kvx::test::ZentrelWindowProfileTest
