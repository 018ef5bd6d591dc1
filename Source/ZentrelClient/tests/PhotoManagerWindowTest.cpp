// The photo manager in the real program, on an X server, driven with xdotool as a user drives
// it, on a designed chart (its boxes show their fields, every ninth its photo) beside a folder
// of small pictures named after the chart's persons: the Data tab's Manager button opens
// "Photo Manager" with its Photo Size page; the folder typed as the target location, Generate,
// OK: the boxes show their persons' photos (the screenshot shows the pictures' colour in a
// box), one step "Photo manager changes"; Ctrl+S saves it and the saved chart read back holds
// the photos; a double click on a photo in the picture-field tool opens its picture sheet in
// the photo form (one lock, no size modes); one Ctrl+Z takes the photos back. Runs only on the
// xcb platform (ctest's ZentrelClientPhotoManagerWindow runs it under a virtual X server).

#include "Corvalin/Boundary/ProjectOpenEntries.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Panovex/Resources/CommandIds.h"
#include "Smorvale/Model/XChField.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Stepmora/Pages/XPicture7Pg.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"
#include "Stepmora/ToolDialogs/PhotoMgrPg.h"
#include "ZentrelWindowFixture.h"

#include <QtCore/QBuffer>
#include <QtCore/QRect>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace kvx::test::PhotoManagerWindowTest {
namespace {

using PhotoManager::CPhotoMgr;
using PhotoManager::CPhotoMgrPg;

constexpr int kOkButton = 1;
constexpr int kDataTab = 4;
const QColor kPhotoColour(230, 20, 200);

QByteArray bmpOf(const QColor &colour)
{
    QImage image(40, 50, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

/// The ids of the first chart's boxes of the saved file `path` whose photo field holds a
/// picture of its own (embedded in the file).
std::set<long> savedPhotos(const QString &path, long photoField)
{
    std::set<long> photos;
    XProject *opened = nullptr;
    XOpenProjectFile(&opened, &COrgDesign::Host(), path.toStdWString().c_str(), ftCurrentChart, -1);
    XPtr<CProject> project;
    project.Attach(opened ? dynamic_cast<CProject *>(opened->AsDataUnknown()) : nullptr);
    if (!project)
        return photos;
    project->Attach();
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
    for (CPosition *position : boxes) {
        XPtr<XChField> field = CPhotoMgr::FieldOf(position, photoField);
        XPtr<XChFieldVal> value;
        XVariant held;
        if (!field || !field->GetFieldVal(&value) || !value ||
            !value->AsDataUnknown()->GetValue(held) || held.GetKind() != xvObject)
            continue;
        auto *picture = dynamic_cast<kvxpu::IPUPicture *>(held.GetObject());
        if (picture && picture->GetPictureId() != 0 && picture->GetSourceKind() == 3)
            photos.insert(position->GetID());
    }
    project->ClearHistory(true, true);
    project->Detach();
    return photos;
}

std::optional<QRect> pictureOf(const QString &report, long id)
{
    const QStringList words = reportLine(report, QStringLiteral("picturefield 0 %1").arg(id));
    if (words.size() < 4)
        return std::nullopt;
    return rectAt(words, 0);
}

class ZentrelWindowPhotoManager : public CZentrelWindowFixture
{
protected:
    /// The place of the report's sheet control `kind` `id` when it is enabled; empty otherwise.
    static QRect Enabled(const QString &text, const QString &kind, int id)
    {
        const QStringList line = reportLine(text, QStringLiteral("%1 %2").arg(kind).arg(id));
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

TEST_F(ZentrelWindowPhotoManager, PhotosFromAFolderShowInTheBoxesAreSavedAndOneCtrlZTakesThemBack)
{
    const QString chart = file(QStringLiteral("photos.ztx"));
    const QString folder = file(QStringLiteral("photos"));
    ASSERT_TRUE(QDir().mkpath(folder));
    report = file(QStringLiteral("report.txt"));
    long photoField = -1;
    int written = 0;
    // Every person's picture, named by the last name (the manager's first template) as .bmp
    // (its first file type).
    ASSERT_TRUE(writeDesignedChart(chart, 12, 1, [&](COrgGenerator &generator) {
        const auto &fields = generator.Fields().Fields();
        PhotoManager::CPhotoGenInfo7 info;
        photoField = static_cast<XChFieldDef *>(fields[COrgFields::designedPictureField])->GetId();
        info.m_genField = static_cast<XChFieldDef *>(fields[COrgFields::designedNameField])->GetId();
        for (CPosition *box : generator.Boxes()) {
            const QString name = CPhotoMgr::PictureName(box, info);
            if (!name.isEmpty() &&
                zt::test::writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".bmp"),
                                    bmpOf(kPhotoColour)))
                ++written;
        }
        return written > 0;
    }));
    QString shown;
    unsigned long window = 0;
    ASSERT_TRUE(openSettled(chart, report, shown, window));
    ASSERT_TRUE(
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)}));
    std::set<long> pictured;
    for (const auto &[box, place] : boxesById(shown))
        if (pictureOf(shown, box))
            pictured.insert(box);

    // Data, Manager: the sheet with its two pages.
    const QRect data = rectAt(reportLine(shown, QStringLiteral("ribbontab %1").arg(kDataTab)), 0);
    ASSERT_FALSE(data.isEmpty()) << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(data.center()));
    QRect button;
    ASSERT_FALSE(When([&](const QString &text) {
                     button = Enabled(text, QStringLiteral("ribbonbutton"),
                                      int(nmCommand::kPhotoManager));
                     return !button.isEmpty();
                 }).isEmpty())
        << "Manager enabled on the Data tab:\n"
        << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(button.center()));
    QRect location;
    shown = When([&](const QString &text) {
        location = Enabled(text, QStringLiteral("sheetedit"), CPhotoMgrPg::idLocation);
        return !location.isEmpty();
    });
    ASSERT_FALSE(shown.isEmpty()) << "no photo manager:\n" << reportText(report).toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String("Photo Size"))) << "the Photo Size page's tab";
    EXPECT_TRUE(Enabled(shown, QStringLiteral("sheetbutton"), kOkButton).isEmpty())
        << "OK waits for a photo";

    // The folder typed, Generate, OK.
    ASSERT_TRUE(clickAt(location.center()));
    ASSERT_TRUE(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), folder}));
    QRect generate;
    ASSERT_FALSE(When([&](const QString &text) {
                     generate = Enabled(text, QStringLiteral("sheetbutton"), CPhotoMgrPg::idGenerate);
                     return !generate.isEmpty();
                 }).isEmpty());
    ASSERT_TRUE(clickAt(generate.center()));
    QRect ok;
    ASSERT_FALSE(When([&](const QString &text) {
                     ok = Enabled(text, QStringLiteral("sheetbutton"), kOkButton);
                     return !ok.isEmpty();
                 }).isEmpty())
        << "OK once photos were found:\n"
        << reportText(report).toStdString();
    ASSERT_TRUE(clickAt(ok.center()));

    // The boxes show the photos, in one step.
    long id = 0;
    QRect photo;
    shown = When([&](const QString &text) {
        if (!reportLine(text, QStringLiteral("undo 0"))
                 .join(QLatin1Char(' '))
                 .contains(QLatin1String("Photo manager changes")))
            return false;
        const QRect area = rectAt(reportLine(text, QStringLiteral("area 0")), 0);
        for (const auto &[box, place] : boxesById(text))
            if (const auto picture = pictureOf(text, box);
                picture && picture->width() > 8 && picture->height() > 8 && area.contains(place)) {
                id = box;
                photo = *picture;
                return true;
            }
        return false;
    });
    ASSERT_FALSE(shown.isEmpty()) << "photos in the boxes, one step:\n"
                                  << reportText(report).toStdString();
    QThread::msleep(500);
    const QImage screen = this->screen();
    ASSERT_FALSE(screen.isNull());
    int coloured = 0;
    for (int y = photo.top() + 2; y < photo.bottom() - 2; ++y)
        for (int x = photo.left() + 2; x < photo.right() - 2; ++x) {
            const QColor at = screen.pixelColor(x, y);
            coloured += std::abs(at.red() - kPhotoColour.red()) < 30 &&
                        std::abs(at.green() - kPhotoColour.green()) < 30 &&
                        std::abs(at.blue() - kPhotoColour.blue()) < 30;
        }
    EXPECT_GT(coloured, photo.width() * photo.height() / 3)
        << "the screenshot shows the photo's colour in box " << id;

    // Saved: the chart read back holds the photos.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+s")));
    std::set<long> saved;
    for (int wait = 0; wait < 40 && !saved.count(id); ++wait) {
        QThread::msleep(250);
        saved = savedPhotos(chart, photoField);
    }
    EXPECT_TRUE(saved.count(id)) << "the saved chart holds the photo of box " << id;
    EXPECT_GE(int(saved.size()), written / 2) << "and those of the others";

    // The photo's picture sheet shows the photo form.
    const QRect box = boxesById(shown).at(id);
    std::optional<QPoint> body;
    for (const QPoint at :
         {box.center(), box.topLeft() + QPoint(4, 4), box.bottomLeft() + QPoint(4, -4),
          box.topRight() + QPoint(-4, 4), box.bottomRight() + QPoint(-4, -4)})
        if (!body && !photo.adjusted(-3, -3, 3, 3).contains(at))
            body = at;
    ASSERT_TRUE(body.has_value());
    ASSERT_TRUE(clickAt(*body));
    QThread::msleep(400);
    ASSERT_TRUE(clickAt(photo.center()));
    ASSERT_FALSE(When([](const QString &text) {
                     return text.contains(QLatin1String("\ntool 0 3 "));
                 }).isEmpty())
        << "the picture-field tool:\n"
        << reportText(report).toStdString();
    QThread::msleep(600);
    ASSERT_TRUE(doubleClickAt(photo.center()));
    shown = When([&](const QString &text) {
        return !Enabled(text, QStringLiteral("sheetbutton"), CXPicture7Pg::idPictureLock).isEmpty();
    });
    ASSERT_FALSE(shown.isEmpty()) << "the picture sheet:\n" << reportText(report).toStdString();
    EXPECT_TRUE(reportLine(shown, QStringLiteral("sheetbutton %1").arg(CXPicture7Pg::idManual))
                    .isEmpty())
        << "a person's photo shows no size modes";
    EXPECT_TRUE(reportLine(shown, QStringLiteral("sheetbutton %1").arg(CXPicture7Pg::idFrameLock))
                    .isEmpty())
        << "and one lock";
    ASSERT_TRUE(key(QStringLiteral("Escape")));
    ASSERT_FALSE(When([](const QString &text) {
                     return reportLine(text, QStringLiteral("sheetbutton %1")
                                                 .arg(CXPicture7Pg::idPictureLock))
                         .isEmpty();
                 }).isEmpty());

    // One Ctrl+Z takes the photos back.
    ASSERT_TRUE(press(window, QStringLiteral("ctrl+z")));
    EXPECT_FALSE(When([&](const QString &text) {
                     std::set<long> now;
                     for (const auto &[each, place] : boxesById(text))
                         if (pictureOf(text, each))
                             now.insert(each);
                     return now == pictured;
                 }).isEmpty())
        << "Ctrl+Z took the photos back:\n"
        << reportText(report).toStdString();
}

} // namespace
} // namespace kvx::test::PhotoManagerWindowTest
