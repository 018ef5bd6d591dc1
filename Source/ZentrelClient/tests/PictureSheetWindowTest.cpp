// The picture sheet in the real program, on an X server, driven with xdotool as a user drives
// it, on a designed chart (its boxes show their fields, every ninth its photo): a click on a
// box that shows a picture, a second click into the picture (the picture-field tool), a double
// click on it opens "Picture Field Properties" at its Picture page; Manual and Right chosen,
// OK: the picture's look says so in the window report, one step "Change properties"; Ctrl+S
// saves it and the saved chart read back holds that look; one Ctrl+Z takes it back. Runs only
// on the xcb platform (ctest's ZentrelClientPictureSheetWindow runs it under a virtual X server).

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Smorvale/Model/XChField.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kvx::test::PictureSheetWindowTest {
namespace {

constexpr int kOkButton = 1;
constexpr int kPictureFieldType = 5;

/// The size mode of each box's picture in the first chart of the file `path`, by box id.
std::map<long, int> savedPictureModes(const QString &path)
{
    std::map<long, int> modes;
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr);
    if (!project)
        return modes;
    project->Attach();
    std::vector<int> pictures;
    XPtr<XIterator> fields;
    project->GetFieldDefs(&fields);
    XPtr<XObj> each;
    while (fields && fields->Next(each))
        if (auto *field = dynamic_cast<CFieldDef *>(each.Get());
            field && field->FieldType() == kPictureFieldType)
            pictures.push_back(int(field->GetId()));
    XPtr<XIterator> scenarios, charts;
    project->GetScenarios(&scenarios);
    XPtr<XObj> first, chartObject;
    XPtr<XChScenario> scenario;
    if (scenarios && scenarios->Next(first))
        scenario = XPtr<XChScenario>(first.Get());
    if (scenario)
        scenario->GetCharts(&charts);
    CChart *chart = charts && charts->Next(chartObject) ? CChart::Of(chartObject.Get()) : nullptr;
    std::vector<CPosition *> boxes;
    if (chart)
        chart->ForEachBox(
            [](XChBox *box, void *out) {
                if (CPosition *position = CPosition::Of(box))
                    static_cast<std::vector<CPosition *> *>(out)->push_back(position);
            },
            &boxes, true, false);
    for (CPosition *position : boxes)
        for (int id : pictures) {
            XPtr<XObj> object;
            auto *field =
                position->FindField(id, &object) ? dynamic_cast<XChField *>(object.Get()) : nullptr;
            CZtImageStyle look(CZtImageStyle::AllMembers);
            if (field && field->GetPictureStyle(look, true))
                modes[position->GetID()] = look.m_sizeMode;
        }
    project->ClearHistory(true, true);
    project->Detach();
    return modes;
}

/// A picture the report shows: where, its mode and alignment.
struct SPicture
{
    QRect place;
    int mode = -1;
    int align = -1;
};

std::optional<SPicture> pictureOf(const QString &report, long id)
{
    const QStringList words = reportLine(report, QStringLiteral("picturefield 0 %1").arg(id));
    if (words.size() < 6)
        return std::nullopt;
    SPicture picture;
    picture.place = rectAt(words, 0);
    for (const QString &word : words.mid(4)) {
        if (word.startsWith(QLatin1String("mode=")))
            picture.mode = word.mid(5).toInt();
        if (word.startsWith(QLatin1String("align=")))
            picture.align = word.mid(6).toInt();
    }
    return picture;
}

class ZentrelWindowPictureSheet : public CZentrelWindowFixture
{
protected:
    /// The place of the report's sheet button `id` when it is enabled; empty otherwise.
    static QRect EnabledButton(const QString &text, int id)
    {
        const QStringList line = reportLine(text, QStringLiteral("sheetbutton %1").arg(id));
        return line.size() >= 5 && line[4] == QStringLiteral("1") ? rectAt(line, 0) : QRect();
    }
    template <class Holds> QString When(Holds holds) const { return reportWhen(report, holds); }
    static bool doubleClickAt(QPoint at)
    {
        return xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                    QStringLiteral("1")});
    }
    QString report;
};

TEST_F(ZentrelWindowPictureSheet, ADoubleClickOnAPictureOpensItsSheetWhoseOkIsSavedAndUndone)
{
    const QString chart = file(QStringLiteral("pictures.ztx"));
    report = file(QStringLiteral("report.txt"));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(writeDesignedChart(chart, 12));
    ASSERT_TRUE(openSettled(chart, report, shown, window));
    ASSERT_TRUE(
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    // A box in sight whose picture shows.
    long id = 0;
    SPicture before;
    shown = When([&](const QString &text) {
        const QRect area = rectAt(reportLine(text, QStringLiteral("area 0")), 0);
        for (const auto &[box, place] : boxesById(text))
            if (const auto picture = pictureOf(text, box); picture && picture->place.width() > 6 &&
                                                           picture->place.height() > 6 &&
                                                           area.contains(place)) {
                id = box;
                before = *picture;
                return true;
            }
        return false;
    });
    ASSERT_NE(id, 0) << "a picture in sight:\n" << reportText(report).toStdString();
    ASSERT_NE(before.mode, int(ismManual));
    const QRect box = boxesById(shown).at(id);

    // The box clicked, then its picture: the picture-field tool.
    std::optional<QPoint> body;
    for (const QPoint at :
         {box.center(), box.topLeft() + QPoint(4, 4), box.bottomLeft() + QPoint(4, -4),
          box.topRight() + QPoint(-4, 4), box.bottomRight() + QPoint(-4, -4)})
        if (!body && !before.place.adjusted(-3, -3, 3, 3).contains(at))
            body = at;
    ASSERT_TRUE(body.has_value());
    ASSERT_TRUE(clickAt(*body));
    QThread::msleep(400);
    ASSERT_TRUE(clickAt(before.place.center()));
    ASSERT_FALSE(When([](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 3 "));
                 }).isEmpty())
        << "the picture-field tool:\n"
        << reportText(report).toStdString();
    QThread::msleep(600); // past the double-click time since the last click
    ASSERT_TRUE(doubleClickAt(before.place.center()));

    // The sheet: Manual, Right, OK.
    QRect manual;
    ASSERT_FALSE(When([&](const QString &text) {
                     manual = EnabledButton(text, CXPicture7Pg::idManual);
                     return !manual.isEmpty();
                 }).isEmpty())
        << "no picture sheet:\n"
        << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(manual.center()));
    QThread::msleep(300);
    const QRect right = EnabledButton(reportText(report), CXPicture7Pg::idRight);
    ASSERT_FALSE(right.isEmpty());
    ASSERT_TRUE(clickAt(right.center()));
    QThread::msleep(300);
    const QRect ok = EnabledButton(reportText(report), kOkButton);
    ASSERT_FALSE(ok.isEmpty());
    ASSERT_TRUE(clickAt(ok.center()));
    ASSERT_FALSE(When([&](const QString &text) {
                     const auto picture = pictureOf(text, id);
                     return picture && picture->mode == int(ismManual) &&
                            (picture->align & alignHorzMask) == alignRight &&
                            reportLine(text, QStringLiteral("undo 0"))
                                .join(QLatin1Char(' '))
                                .contains(QLatin1String("Change properties"));
                 }).isEmpty())
        << "the picture is manual and right, one step:\n"
        << reportText(report).toStdString();

    // Saved: the chart read back holds the look.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    std::map<long, int> saved;
    for (int wait = 0; wait < 40 && saved[id] != int(ismManual); ++wait) {
        QThread::msleep(250);
        saved = savedPictureModes(chart);
    }
    EXPECT_EQ(saved[id], int(ismManual)) << "the saved chart holds the picture's new look";

    // One Ctrl+Z takes it back.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(When([&](const QString &text) {
                     const auto picture = pictureOf(text, id);
                     return picture && picture->mode == before.mode &&
                            picture->align == before.align;
                 }).isEmpty())
        << "Ctrl+Z took the look back:\n"
        << reportText(report).toStdString();
}

} // namespace
} // namespace kvx::test::PictureSheetWindowTest
