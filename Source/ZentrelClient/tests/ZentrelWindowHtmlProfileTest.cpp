// An HTML profile in the real program, on an X server, driven as a user drives it with
// xdotool, on a designed chart whose profile is an HTML profile of a template file and two of
// whose boxes carry a label naming that profile (a hot spot): the Profile panel opened from the
// View tab shows the clicked box's page; the mouse resting on a box's hot spot opens the
// profile balloon beside the box (photographed), the label highlighted; a click beside the
// boxes closes it. Over a chart without profiles: the panel's link opens Profile Settings,
// HTML picked and a template's path typed there by the keys, OK makes the HTML profile in one
// step, and the panel shows the page of each clicked box. The window report (ZT_WINDOW_REPORT) tells where the boxes, the hot spots
// and the balloon are. Runs only on the xcb platform (ctest's ZentrelClientHtmlProfileWindow
// runs it under a virtual X server); elsewhere it is skipped.

#include "ZentrelWindowFixture.h"

#include "Common/TestSupport/TestSupport.h"

#include "Corvalin/Model/XChProfile.h"
#include "Corvalin/Styles/ProfileStyles.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kvx::test::ZentrelWindowHtmlProfileTest {

/// A designed organisation of `boxes` boxes whose one profile is an HTML profile of
/// `templateUrl`; its second and third boxes have a hot spot of that profile.
bool writeHotSpotChart(const QString &path, int boxes, const QString &templateUrl)
{
    XPtr<CProject> project = CProject::MakeProject(&COrgDesign::Host());
    project->Attach();
    bool written = false;
    {
        COrgGenerator generator(*project, boxes);
        generator.SetDesign(COrgGenerator::EDesign::Default);
        generator.SetShape(COrgGenerator::EShape::Flat);
        XPtr<XChProfile> profile;
        bool made = generator.Build() == COrgGenerator::EBuild::Built &&
                    project->NewProfile(&profile) >= 0 && profile;
        if (made) {
            XPropAuto<CProfileStyleProp> style(CProfileStyle::mProfileData);
            style.m_profileData.SetText(templateUrl);
            made = project->ExecuteCommand(
                       XCommand(static_cast<XObj *>(profile.Get()), &style)) == 0;
        }
        for (std::size_t at : {std::size_t(1), std::size_t(2)})
            made = made && COrgDesign::GiveHotSpotLabel(*project, *generator.Boxes()[at],
                                                        static_cast<XObj *>(profile.Get()),
                                                        QStringLiteral("Card"));
        written = made && XSaveProjectFile(static_cast<XChProject *>(project.Get()),
                                           path.toStdWString().c_str(), ftCurrentChart,
                                           false) == 0;
    }
    project->ClearHistory(true, true);
    project->Detach();
    return written;
}

struct SHotSpot
{
    long id = 0;
    QRect rect;
    bool highlighted = false;
};

std::vector<SHotSpot> hotSpotsOf(const QString &report)
{
    std::vector<SHotSpot> spots;
    const QRegularExpression line(
        QStringLiteral("^profilehotspot 0 (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) ([01])$"),
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(report); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        spots.push_back({match.captured(1).toLong(),
                         QRect(match.captured(2).toInt(), match.captured(3).toInt(),
                               match.captured(4).toInt(), match.captured(5).toInt()),
                         match.captured(6) == QLatin1String("1")});
    }
    return spots;
}

/// The box `id`'s rectangle and name ("box 0 <id> x y w h name").
std::pair<QRect, QString> boxOf(const QString &report, long id)
{
    const QRegularExpression line(
        QStringLiteral("^box 0 %1 (-?\\d+) (-?\\d+) (\\d+) (\\d+) ?(.*)$").arg(id),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(report);
    if (!match.hasMatch())
        return {};
    return {QRect(match.captured(1).toInt(), match.captured(2).toInt(),
                  match.captured(3).toInt(), match.captured(4).toInt()),
            match.captured(5)};
}

class ZentrelWindowHtmlProfile : public CZentrelWindowFixture
{
protected:
    QString report() const { return file(QStringLiteral("report.txt")); }
    QString Report() const { return reportText(report()); }
    template <class Holds> QString ReportWhen(Holds holds) const
    {
        return reportWhen(report(), holds);
    }
};

TEST_F(ZentrelWindowHtmlProfile, ThePanelShowsTheClickedBoxsPageAndAHotSpotOpensItsBalloon)
{
    const QString page = file(QStringLiteral("card.html"));
    zt::test::writeFile(page, "<html><body><p>Card of [@Name@]</p><p>[@Title@]</p>"
                              "</body></html>");
    const QString chart = file(QStringLiteral("cards.ztx"));
    ASSERT_TRUE(writeHotSpotChart(chart, 5, QUrl::fromLocalFile(page).toString()));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, report(), shown, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // View, Panels, Profile: the page of the HTML profile.
    ASSERT_TRUE(keysInTurn(
        {QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("p")}));
    const QString opened = ReportWhen([](const QString &text) {
        return text.contains(QStringLiteral("\nprofilehtml 1 ")) && !hotSpotsOf(text).empty();
    });
    ASSERT_FALSE(opened.isEmpty()) << Report().toStdString();
    const SHotSpot spot = hotSpotsOf(opened).front();
    const auto [box, name] = boxOf(opened, spot.id);
    ASSERT_FALSE(box.isEmpty()) << opened.toStdString();
    ASSERT_FALSE(name.isEmpty());

    // The box clicked (beside its hot spot): its page in the panel.
    ASSERT_TRUE(clickAt(QPoint(box.right() - 4, box.bottom() - 4)));
    const QString clicked = ReportWhen([&](const QString &text) {
        return text.contains(QStringLiteral("\nselected 0 %1\n").arg(spot.id)) &&
               text.contains(QStringLiteral("\nprofilehtml 1 Card of %1").arg(name));
    });
    ASSERT_FALSE(clicked.isEmpty()) << "the page of the clicked box\n" << Report().toStdString();

    // A click beside the boxes, then the mouse resting on the hot spot: the balloon.
    const QStringList area = reportLine(clicked, QStringLiteral("area"));
    ASSERT_GE(area.size(), 5);
    ASSERT_TRUE(clickBesideBoxes(rectAt(area, 1)));
    const SHotSpot now = hotSpotsOf(Report()).front();
    const QPoint middle = now.rect.center();
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(middle.x() - 1),
                     QString::number(middle.y())}));
    QThread::msleep(100);
    ASSERT_TRUE(xdo({QStringLiteral("mousemove"), QString::number(middle.x()),
                     QString::number(middle.y())}));
    const QString balloon = ReportWhen([&](const QString &text) {
        if (!text.contains(QStringLiteral("\nprofiletip ")))
            return false;
        for (const SHotSpot &each : hotSpotsOf(text))
            if (each.id == now.id)
                return each.highlighted;
        return false;
    });
    ASSERT_FALSE(balloon.isEmpty()) << "the balloon opens, the label highlighted\n"
                                    << Report().toStdString();
    const QStringList tipLine = reportLine(balloon, QStringLiteral("profiletip"));
    ASSERT_GE(tipLine.size(), 5);
    const QRect tip = rectAt(tipLine, 0);
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_EQ(tipLine[4], QStringLiteral("0")) << "the pointer on the left";
    EXPECT_NEAR(tip.left(), now.rect.right(), 2) << "beside the hot spot's right edge";
    EXPECT_LE(tip.top(), middle.y());
    EXPECT_GE(tip.bottom(), middle.y());
    QThread::msleep(300);
    const QImage shot = screen();
    ASSERT_FALSE(shot.isNull());
    // The pointer's white tip at the anchor, and the page's dark text inside the balloon.
    EXPECT_EQ(shot.pixelColor(tip.left() + 6, tip.top() + tip.height() / 2), QColor(Qt::white));
    int dark = 0;
    for (int y = tip.top() + 2; y < tip.bottom() - 2; ++y)
        for (int x = tip.left() + 18; x < tip.right() - 2; ++x)
            if (shot.pixelColor(x, y).lightness() < 100)
                ++dark;
    EXPECT_GT(dark, 20) << "the page's text";

    // A click beside the boxes closes it and takes the highlight off.
    ASSERT_TRUE(clickBesideBoxes(rectAt(area, 1)));
    const QString closed = ReportWhen([&](const QString &text) {
        if (text.contains(QStringLiteral("\nprofiletip ")))
            return false;
        for (const SHotSpot &each : hotSpotsOf(text))
            if (each.id == now.id)
                return !each.highlighted;
        return false;
    });
    EXPECT_FALSE(closed.isEmpty()) << Report().toStdString();
}

TEST_F(ZentrelWindowHtmlProfile, AnHtmlProfileMadeInProfileSettingsShowsTheClickedBoxsPage)
{
    const QString page = file(QStringLiteral("staff.html"));
    zt::test::writeFile(page, "<html><body><p>Staff page of [@Name@]</p></body></html>");
    const QString chart = file(QStringLiteral("plain.ztx"));
    ASSERT_TRUE(writeDesignedChart(chart, 5));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, report(), shown, window));
    ASSERT_TRUE(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(window)}));

    // View, Panels, Profile: no profile yet, the panel's link.
    ASSERT_TRUE(keysInTurn(
        {QStringLiteral("alt"), QStringLiteral("v"), QStringLiteral("p"), QStringLiteral("p")}));
    const QString opened = ReportWhen(
        [](const QString &text) { return text.contains(QStringLiteral("\nprofilelink ")); });
    ASSERT_FALSE(opened.isEmpty()) << Report().toStdString();
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral("\nprofilelink (-?\\d+) (-?\\d+)\n")).match(opened);
    ASSERT_TRUE(link.hasMatch());
    ASSERT_TRUE(clickAt(QPoint(link.captured(1).toInt(), link.captured(2).toInt())));
    ASSERT_FALSE(ReportWhen([](const QString &text) {
                     return text.contains(QStringLiteral("\ndialog Profile Settings\n"));
                 }).isEmpty())
        << "the link opens Profile Settings\n"
        << Report().toStdString();

    // Alt+H: the HTML kind; Alt+T: the template's field, its path typed; Return: OK.
    QThread::msleep(300);
    ASSERT_TRUE(keysInTurn({QStringLiteral("alt+h"), QStringLiteral("alt+t")}));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     page}));
    QThread::msleep(300);
    ASSERT_TRUE(key(QStringLiteral("Return")));
    const QString made = ReportWhen([](const QString &text) {
        return !text.contains(QStringLiteral("\ndialog Profile Settings\n")) &&
               text.contains(QStringLiteral("\nundo 0 Undo New Profile\n")) &&
               text.contains(QStringLiteral("\nprofilehtml 1 "));
    });
    ASSERT_FALSE(made.isEmpty()) << "an HTML profile made and shown\n" << Report().toStdString();

    const QStringList area = reportLine(made, QStringLiteral("area"));
    ASSERT_GE(area.size(), 5);
    // Two boxes clicked in turn, each where the view shows it now (a selected box is scrolled
    // into the view): the panel shows each one's page.
    const QRegularExpression boxLine(QStringLiteral("^box 0 (\\d+) "),
                                     QRegularExpression::MultilineOption);
    std::vector<long> done;
    QString now = made;
    for (int round = 0; round < 2; ++round) {
        long id = 0;
        QString name;
        QPoint at;
        for (auto it = boxLine.globalMatch(now); it.hasNext() && id == 0;) {
            const long each = it.next().captured(1).toLong();
            const auto [box, named] = boxOf(now, each);
            // The part of the box the view shows, away from its edges.
            const QRect visible = box.intersected(rectAt(area, 1)).adjusted(6, 6, -6, -6);
            if (visible.width() >= 10 && visible.height() >= 10 && !named.isEmpty() &&
                std::find(done.begin(), done.end(), each) == done.end()) {
                id = each;
                name = named;
                at = visible.center();
            }
        }
        ASSERT_NE(id, 0) << "no other box in the view\n" << now.toStdString();
        ASSERT_TRUE(clickAt(at));
        const QString clicked = ReportWhen([&](const QString &text) {
            return text.contains(QStringLiteral("\nselected 0 %1\n").arg(id)) &&
                   text.contains(QStringLiteral("\nprofilehtml 1 Staff page of %1\n").arg(name));
        });
        ASSERT_FALSE(clicked.isEmpty())
            << "the page of box " << id << ", " << name.toStdString() << "\n"
            << Report().toStdString();
        done.push_back(id);
        QThread::msleep(500);
        now = Report();
    }
}

} // namespace kvx::test::ZentrelWindowHtmlProfileTest
