// A composite profile's format in the real program, on an X server, driven as a user drives it
// with xdotool: the Profile panel opened from the View tab, the composite "Overview" picked in
// its combo, the cell's menu (a right click) and Edit Current Profile... open Profile
// Settings on the composite page, Format opens "Composite Profile Format", where "Show profile
// name" is checked and Font underlines the names through their own sheet; OK and OK save the
// profile as one step: the panel's cells show the members' names in a title band, underlined,
// and the screen shows the names written there. One Ctrl+Z takes the names away again. The
// window report (ZT_WINDOW_REPORT) tells where the cells, the sheets' buttons and the bands
// are. Runs only on the xcb platform (ctest's ZentrelClientCompositeFormatWindow runs it under
// a virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Model/XChProfileItem.h"
#include "Corvalin/Scenarios/Scenario.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace kvx::test::ZentrelWindowCompositeFormatTest {

struct SCell
{
    QPoint at;
    QRect band;
    int weight = 0;
    int underline = 0;
    QString title;
};

/// The composite's cells the report lists, by index.
std::map<int, SCell> cellsOf(const QString &report)
{
    std::map<int, SCell> cells;
    const QRegularExpression line(
        QStringLiteral("^profilecell (\\d+) (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) "
                       "(-?\\d+) (\\d+) ?(.*)$"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        cells[m.captured(1).toInt()] = {
            QPoint(m.captured(2).toInt(), m.captured(3).toInt()),
            QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                  m.captured(7).toInt()),
            m.captured(8).toInt(), m.captured(9).toInt(), m.captured(10)};
    }
    return cells;
}

/// The place of the last button of id `id` the report lists, and whether it is enabled.
std::pair<QRect, bool> buttonOf(const QString &report, const QString &id)
{
    std::pair<QRect, bool> found;
    const QRegularExpression line(QStringLiteral("^sheetbutton %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+) (\\d)").arg(id),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found = {QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                       m.captured(4).toInt()),
                 m.captured(5) == QStringLiteral("1")};
    }
    return found;
}

/// A designed organisation whose project keeps a standard profile "Staff card" and a
/// composite "Overview" of "Names" and "Places" side by side, made by the engine.
bool writeCompositeChart(const QString &path)
{
    return writeDesignedChart(path, 4, 1, [](COrgGenerator &generator) {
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
        XPtr<XChProfile> overview = profileOf(QStringLiteral("Overview"), 0, 0);
        return made && overview &&
               overview->AddCompositeProfile(false, static_cast<XObj *>(left.Get())) &&
               overview->AddCompositeProfile(false, static_cast<XObj *>(right.Get()));
    });
}

/// The pixels of `band` on `shot` that differ clearly from the band's most common colour: the
/// name written there.
int writtenPixels(const QImage &shot, const QRect &band)
{
    std::map<QRgb, int> counts;
    const QRect inside = band.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    if (counts.empty())
        return 0;
    QRgb fill = counts.begin()->first;
    for (const auto &[colour, count] : counts)
        if (count > counts[fill])
            fill = colour;
    int written = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            written += std::abs(qGray(p) - qGray(fill)) > 60 ? 1 : 0;
        }
    return written;
}

class ZentrelWindowCompositeFormat : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
};

TEST_F(ZentrelWindowCompositeFormat, FormatShowsTheMembersNamesUnderlinedAndCtrlZTakesThemAway)
{
    const QString chart = file(QStringLiteral("composite.ztx"));
    ASSERT_TRUE(writeCompositeChart(chart));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, report(), shown, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    ASSERT_TRUE(keysInTurn(
        {QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("p")}));
    const QString opened = ReportWhen(
        [](const QString &text) { return text.contains(QStringLiteral("\nprofilecombo ")); });
    ASSERT_FALSE(opened.isEmpty()) << Report().toStdString();
    const QRegularExpressionMatch combo =
        QRegularExpression(QStringLiteral("\nprofilecombo (-?\\d+) (-?\\d+) ")).match(opened);
    ASSERT_TRUE(combo.hasMatch()) << opened.toStdString();
    ASSERT_TRUE(clickAt(QPoint(combo.captured(1).toInt(), combo.captured(2).toInt())));
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("End"), QStringLiteral("Return")}));
    const QString composite = ReportWhen([](const QString &text) {
        const std::map<int, SCell> cells = cellsOf(text);
        return text.contains(QStringLiteral("\nprofilecomposite 2 0\n")) && cells.size() == 2;
    });
    ASSERT_FALSE(composite.isEmpty()) << "the composite's two cells\n" << Report().toStdString();
    const std::map<int, SCell> plain = cellsOf(composite);
    EXPECT_TRUE(plain.at(0).band.isEmpty()) << "no names shown yet";
    EXPECT_EQ(plain.at(0).title, QStringLiteral("Names"));

    // The cell's menu: its last item, Edit Current Profile...
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(plain.at(0).at.x()),
                     QString::number(plain.at(0).at.y()), QStringLiteral("click"),
                     QStringLiteral("3")}));
    QThread::msleep(400);
    ASSERT_TRUE(keysInTurn({QStringLiteral("Up"), QStringLiteral("Return")}));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return text.contains(QStringLiteral("\ndialog Profile Settings\n"));
                 }).isEmpty())
        << Report().toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("alt+o")));
    QString sheet = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\ndialog Composite Profile Format\n")) &&
               text.contains(QStringLiteral("\nsheetbutton 4780 "));
    });
    ASSERT_FALSE(sheet.isEmpty()) << "Format opens the composite's sheet\n"
                                  << Report().toStdString();
    EXPECT_FALSE(buttonOf(sheet, QStringLiteral("4773")).second) << "Font greyed at first";
    ASSERT_TRUE(clickAt(buttonOf(sheet, QStringLiteral("4780")).first.topLeft() + QPoint(6, 6)));
    sheet = ReportWhen([](const QString &text) {
        return buttonOf(text, QStringLiteral("4773")).second;
    });
    ASSERT_FALSE(sheet.isEmpty()) << "Show profile name enables Font\n" << Report().toStdString();
    ASSERT_TRUE(clickAt(buttonOf(sheet, QStringLiteral("4773")).first.center()));
    QString fonts = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\ndialog Profile Name Font\n")) &&
               text.contains(QStringLiteral("\nsheetbutton 4060 "));
    });
    ASSERT_FALSE(fonts.isEmpty()) << "Font opens the names' font sheet\n" << Report().toStdString()
                                  << program->readAllStandardError().toStdString();
    ASSERT_TRUE(clickAt(buttonOf(fonts, QStringLiteral("4060")).first.topLeft() + QPoint(6, 6)));
    QThread::msleep(300);
    ASSERT_TRUE(clickAt(buttonOf(Report(), QStringLiteral("1")).first.center()));
    sheet = ReportWhen([](const QString &text) {
        return !text.contains(QStringLiteral("\ndialog Profile Name Font\n")) &&
               text.contains(QStringLiteral("\ndialog Composite Profile Format\n"));
    });
    ASSERT_FALSE(sheet.isEmpty()) << "the font sheet closed\n" << Report().toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(clickAt(buttonOf(sheet, QStringLiteral("1")).first.center()));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return !text.contains(QStringLiteral("\ndialog Composite Profile Format\n")) &&
                            text.contains(QStringLiteral("\ndialog Profile Settings\n"));
                 }).isEmpty())
        << Report().toStdString();
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString formatted = ReportWhen([](const QString &text) {
        const std::map<int, SCell> cells = cellsOf(text);
        return !text.contains(QStringLiteral("\ndialog Profile Settings\n")) &&
               text.contains(QStringLiteral("\nundo 0 Undo Edit profile\n")) && cells.size() == 2 &&
               !cells.at(0).band.isEmpty() && !cells.at(1).band.isEmpty();
    });
    ASSERT_FALSE(formatted.isEmpty()) << "the cells show their names in one step\n"
                                      << Report().toStdString();
    const std::map<int, SCell> titled = cellsOf(formatted);
    EXPECT_EQ(titled.at(0).underline, 1) << formatted.toStdString();
    EXPECT_EQ(titled.at(1).title, QStringLiteral("Places"));
    QThread::msleep(600);
    const QImage shot = screen();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(writtenPixels(shot, titled.at(0).band), 15) << "the name is written in the band";
    EXPECT_GT(titled.at(0).band.height(), 5);

    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));
    ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
    const QString undone = ReportWhen([](const QString &text) {
        const std::map<int, SCell> cells = cellsOf(text);
        return cells.size() == 2 && cells.at(0).band.isEmpty() && cells.at(1).band.isEmpty();
    });
    EXPECT_FALSE(undone.isEmpty()) << "one Ctrl+Z takes the names away\n" << Report().toStdString();
}

} // namespace kvx::test::ZentrelWindowCompositeFormatTest
