// The photo manager on a designed chart (the generator's designed form): its stored settings
// (the current and the older form, every length checked), the picture names a setting makes
// (name templates, file types, names that would leave the folder refused), the generation
// from a temporary folder of small PNG files named after the generated persons as one undo
// step, and the sheet as a user drives it offscreen: Generate, OK, the boxes' photos.

#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Styles/PUPicture.h"
#include "DesignedSheetChart.h"
#include "ImageHelper/ZtImage.h"
#include "Smorvale/Model/XChFieldVal.h"
#include "Smorvale/Model/XCommand.h"
#include "Smorvale/Model/XIterator.h"
#include "Stepmora/Pages/PhotoSizePg.h"
#include "Stepmora/ToolDialogs/PhotoDownloadWait.h"
#include "Stepmora/ToolDialogs/PhotoList.h"
#include "Stepmora/ToolDialogs/PhotoMgr.h"
#include "Stepmora/ToolDialogs/PhotoMgrSheet.h"
#include "Stepmora/ToolDialogs/PhotoSettingsBlock.h"
#include "Tessarin/Views/ZTEditStep.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kvx::test::PhotoManagerTest {

using namespace PhotoManager;
using zt::test::RecordingPrompter;

QByteArray pngOf(QColor colour)
{
    QImage image(8, 10, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

XPtr<kvxpu::IPUPicture> pictureOf(XChPosition *box, long fieldId)
{
    XPtr<XChField> field = CPhotoMgr::FieldOf(box, fieldId);
    XPtr<XChFieldVal> value;
    if (!field || !field->GetFieldVal(&value) || !value)
        return {};
    XVariant held;
    if (!value->AsDataUnknown()->GetValue(held) || held.GetKind() != xvObject)
        return {};
    return XPtr<kvxpu::IPUPicture>(dynamic_cast<kvxpu::IPUPicture *>(held.GetObject()));
}

/// Whether the box's photo field holds a picture of its own that reads (not the empty one).
bool hasPhoto(XChPosition *box, long fieldId)
{
    XPtr<kvxpu::IPUPicture> picture = pictureOf(box, fieldId);
    return picture && picture->GetPictureId() != 0 && picture->GetImage() &&
           !picture->GetImage()->getGdiImage().isNull();
}

class PhotoManagerChart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.Build());
        const auto &fields = chart.generator->Fields().Fields();
        photoField = static_cast<XChFieldDef *>(fields[COrgFields::designedPictureField])->GetId();
        nameField = static_cast<XChFieldDef *>(fields[COrgFields::designedNameField])->GetId();
        xchart = dynamic_cast<XChart *>(static_cast<XObj *>(chart.generator->Charts().front()));
        ASSERT_NE(xchart, nullptr);
        folder = zt::test::makeTempFolder(QStringLiteral("photos"));
    }
    void TearDown() override
    {
        chart.Release();
    }
    /// PNG files for every other box, named as template `nameTemplate` names its person.
    int WritePhotos(int nameTemplate)
    {
        CPhotoGenInfo7 info = Setting(nameTemplate);
        int written = 0;
        int index = 0;
        for (CPosition *box : chart.generator->Boxes()) {
            const QString name = CPhotoMgr::PictureName(box, info);
            if (index++ % 2 == 0 && !name.isEmpty()) {
                EXPECT_TRUE(zt::test::writeFile(folder + QLatin1Char('/') + name + ".png",
                                                pngOf(QColor::fromHsv(index * 40 % 360, 200, 200))));
                withPhoto.push_back(box);
                ++written;
            }
        }
        return written;
    }
    CPhotoGenInfo7 Setting(int nameTemplate) const
    {
        CPhotoGenInfo7 info;
        info.m_photoField = photoField;
        info.m_genField = nameField;
        info.m_nameTemplate = std::uint8_t(nameTemplate);
        info.m_fileType = 7; // .png
        info.m_location = folder + QLatin1Char('/');
        return info;
    }
    int UndoCount() const
    {
        XPtr<XIterator> steps;
        chart.project->GetUndoSteps(&steps);
        return steps ? int(steps->Count()) : 0;
    }

    CDesignedSheetChart chart;
    XChart *xchart = nullptr;
    long photoField = -1;
    long nameField = -1;
    QString folder;
    std::vector<CPosition *> withPhoto;
    RecordingPrompter prompter;
};

TEST(PhotoSettingsBlock, TheStoredFormReadsBackAndEveryBrokenLengthIsRefusedAsAWhole)
{
    SPhotoSettings settings;
    settings.level = 3;
    CPhotoGenInfo7 first;
    first.m_photoField = 19;
    first.m_genField = 0;
    first.m_fileType = 7;
    first.m_nameTemplate = 4;
    first.m_location = QStringLiteral("/srv/photos/");
    CPhotoGenInfo7 empty;
    empty.m_photoField = 21;
    empty.m_genField = 2;
    settings.infos[first.m_photoField] = first;
    settings.infos[empty.m_photoField] = empty;
    settings.style.sizeMode = 2;
    settings.style.alignment = 0x08;
    const QByteArray block = CPhotoSettingsBlock::Write(settings);
    ASSERT_EQ(block.size(), 9 + (20 + 2 * first.m_location.size()) + 20 + 51);
    EXPECT_EQ(block[0], 1) << "version 1";

    SPhotoSettings read;
    ASSERT_TRUE(CPhotoSettingsBlock::Read(block, read));
    EXPECT_EQ(read.level, 3u);
    ASSERT_EQ(read.infos.size(), 2u);
    EXPECT_EQ(read.infos[19], first);
    EXPECT_EQ(read.infos[21], empty) << "a location of 0 characters is a record of 20 bytes";
    EXPECT_EQ(read.style, settings.style);

    struct SCase
    {
        const char *what;
        QByteArray bytes;
    };
    QByteArray longer = block;
    longer.append('\0');
    QByteArray pastEnd = block;
    pastEnd[9] = char(0x7f); // the first record's length runs past the block
    const SCase cases[] = {
        {"no data", QByteArray()},
        {"too short", block.left(8)},
        {"style block one byte short", block.left(block.size() - 1)},
        {"style block one byte long", longer},
        {"a record past the end", pastEnd},
    };
    for (const SCase &each : cases) {
        SPhotoSettings broken;
        broken.infos[5] = first;
        EXPECT_FALSE(CPhotoSettingsBlock::Read(each.bytes, broken)) << each.what;
        EXPECT_TRUE(broken.infos.empty()) << each.what << ": no setting is kept";
    }

    CPhotoGenInfo7 odd;
    odd.m_fileType = 40;
    odd.m_targetType = 3;
    EXPECT_EQ(odd.FileTypeText(), QStringLiteral(".bmp")) << "a type outside the list is .bmp";
    EXPECT_EQ(odd.Target(), PHG_DISK) << "a target of 3 is a folder";
}

TEST(PhotoSettingsBlock, TheOlderFormGivesItsStyleAndTheSettingsBeforeADamage)
{
    QByteArray style(40, '\0');
    const std::uint32_t flags = 0x18 | 0x100; // bottom-centred, the aspect lock off, a frame size
    std::memcpy(style.data() + 4, &flags, 4);
    const double size[2] = {1.5, 2.0};
    std::memcpy(style.data() + 8, size, 16);
    SPhotoStyleValues values;
    ASSERT_TRUE(CPhotoSettingsBlock::ReadLegacyStyle(style, values));
    EXPECT_EQ(values.sizeMode, 0);
    EXPECT_DOUBLE_EQ(values.right, 1.5);
    EXPECT_DOUBLE_EQ(values.bottom, 2.0);
    EXPECT_FALSE(values.keepAspect);
    EXPECT_EQ(values.alignment, 0x18);
    SPhotoStyleValues untouched;
    EXPECT_FALSE(CPhotoSettingsBlock::ReadLegacyStyle(style.left(39), untouched));
    EXPECT_EQ(untouched, SPhotoStyleValues{});

    QByteArray settings(8, '\0');
    settings[4] = 2; // the level
    const auto record = [](std::int32_t photo, const QByteArray &location) {
        QByteArray out(24, '\0');
        const std::uint32_t length = 24 + std::uint32_t(location.size());
        std::memcpy(out.data(), &length, 4);
        std::memcpy(out.data() + 4, &photo, 4);
        out[20] = 2; // HTTP
        out[22] = 1; // a link
        return out + location;
    };
    settings += record(7, "http://host/");
    SPhotoSettings read;
    ASSERT_TRUE(CPhotoSettingsBlock::ReadLegacy(settings, read));
    EXPECT_EQ(read.level, 2u);
    EXPECT_EQ(read.infos[7].m_location, QStringLiteral("http://host/"));
    EXPECT_EQ(read.infos[7].Target(), PHG_HTTP);
    EXPECT_EQ(read.infos[7].m_storeType, PHG_LINK);
    SPhotoSettings damaged;
    EXPECT_FALSE(CPhotoSettingsBlock::ReadLegacy(settings + record(8, "x").left(10), damaged));
    EXPECT_EQ(damaged.infos.size(), 1u) << "what was read before the damage stays";
}

TEST(PhotoNames, TemplatesFileTypesAndNamesThatWouldLeaveTheFolder)
{
    struct STemplate
    {
        const char *name;
        int nameTemplate;
        const char *expected;
    };
    const STemplate templates[] = {
        {"Ann Lee", 0, "Lee"},     {"Ann Lee", 1, "Ann"},   {"Ann Lee", 2, "ALee"},
        {"Ann Lee", 3, "AnnL"},    {"Ann Lee", 4, "AnnLee"}, {"Lee", 2, "Lee"},
        {"Ann Lee", 9, "Lee"},     {"", 4, ""},
    };
    for (const STemplate &each : templates)
        EXPECT_EQ(CPhotoMgr::NameFromTemplate(QString::fromUtf8(each.name), each.nameTemplate),
                  QString::fromUtf8(each.expected))
            << each.name << " with template " << each.nameTemplate;

    const QString folder = zt::test::makeTempFolder(QStringLiteral("names"));
    CPhotoGenInfo7 info;
    info.m_fileType = 7;
    info.m_location = folder + QLatin1Char('/');
    QString full;
    ASSERT_TRUE(CPhotoMgr::FullName(info, QStringLiteral("1234"), full));
    EXPECT_EQ(full, QDir::cleanPath(folder + QStringLiteral("/1234.png")));
    for (const char *refused : {"..", "../x", "a/b", "a\\b", "/etc/passwd", "C:x", "a..b", "\x01"}) {
        EXPECT_FALSE(CPhotoMgr::FullName(info, QString::fromUtf8(refused), full)) << refused;
        EXPECT_TRUE(full.isEmpty()) << refused;
    }
    // A link inside the folder that leads out of it is refused too.
    const QString outside = zt::test::makeTempFolder(QStringLiteral("outside"));
    ASSERT_TRUE(zt::test::writeFile(outside + QStringLiteral("/x.png"), pngOf(Qt::red)));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/x.png"), folder + QStringLiteral("/out.png")));
    EXPECT_FALSE(CPhotoMgr::FullName(info, QStringLiteral("out"), full));
    CPhotoGenInfo7 address = info;
    address.m_targetType = PHG_HTTP;
    address.m_location = QStringLiteral("http://127.0.0.1/p/");
    ASSERT_TRUE(CPhotoMgr::FullName(address, QStringLiteral("Ann Lee"), full));
    EXPECT_EQ(full, QStringLiteral("http://127.0.0.1/p/Ann%20Lee.png"));
}

TEST_F(PhotoManagerChart, GeneratedFromAFolderInOneStepSavedReadAgainAndOneUndoTakesItBack)
{
    const int written = WritePhotos(4);
    ASSERT_GT(written, 1);
    {
        CPhotoMgr manager(xchart);
        EXPECT_FALSE(manager.LoadInfo()) << "a chart without settings";
        EXPECT_EQ(manager.GetLevel(), 0u);
        EXPECT_EQ(manager.Style().m_members, CPhotoMgr::kStyleMembers);
        manager.GetGenInfo(photoField) = Setting(4);
        manager.UpdateGeneration();
        EXPECT_TRUE(manager.IsGenAvailable());
        const int before = UndoCount();
        CZTEditStep step(chart.project.Get(), kPhotoManagerEdit);
        ASSERT_TRUE(manager.DoPhotoGeneration(step));
        manager.SaveInfo(step);
        EXPECT_EQ(step.End(), 0);
        EXPECT_EQ(UndoCount(), before + 1) << "one step";
    }
    for (CPosition *box : withPhoto)
        EXPECT_TRUE(hasPhoto(box, photoField)) << "box " << box->GetID();
    std::vector<long> fields;
    ASSERT_TRUE(GetPhotoManagerGenFields(xchart, fields));
    EXPECT_EQ(fields, std::vector<long>{photoField});
    CPhotoMgr again(xchart);
    ASSERT_TRUE(again.LoadInfo());
    EXPECT_EQ(again.GetGenInfo(photoField), Setting(4));

    ASSERT_EQ(chart.project->ExecuteCommand(XCommand::ForInteger(ckUndoRedo, -1, nullptr)), 0);
    for (CPosition *box : withPhoto)
        EXPECT_FALSE(hasPhoto(box, photoField)) << "undone, box " << box->GetID();
    EXPECT_FALSE(GetPhotoManagerGenFields(xchart, fields)) << "the settings went with the step";
}

TEST_F(PhotoManagerChart, TheSheetAsAUserDrivesItGeneratesAndOkWritesThePhotos)
{
    WritePhotos(4);
    const int before = UndoCount();
    bool okBeforeGenerate = true;
    bool okAfterGenerate = false;
    int shownNames = 0;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CPhotoMgrSheet *>(&dialog);
        ASSERT_NE(sheet, nullptr);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        CPhotoMgrPg &page = sheet->MainPage();
        auto *ok = sheet->Control(CExtPropertySheet::kOkId);
        okBeforeGenerate = ok->isEnabled();
        auto *location = page.findChild<QLineEdit *>(QStringLiteral("4548"));
        auto *genField = page.findChild<QComboBox *>(QStringLiteral("4204"));
        auto *nameTemplate = page.findChild<QComboBox *>(QStringLiteral("4205"));
        auto *fileType = page.findChild<QComboBox *>(QStringLiteral("4206"));
        auto *generate = page.findChild<QPushButton *>(QStringLiteral("4420"));
        ASSERT_TRUE(location && genField && nameTemplate && fileType && generate);
        EXPECT_FALSE(generate->isEnabled()) << "no location yet";
        QTest::keyClicks(location, folder);
        EXPECT_TRUE(generate->isEnabled());
        genField->setCurrentIndex(genField->findData(qlonglong(nameField)));
        emit genField->activated(genField->currentIndex());
        fileType->setCurrentIndex(7);
        emit fileType->activated(7);
        EXPECT_EQ(nameTemplate->itemText(4), QStringLiteral("FirstLast.png"));
        nameTemplate->setCurrentIndex(4);
        QTest::mouseClick(generate, Qt::LeftButton);
        okAfterGenerate = ok->isEnabled();
        EXPECT_EQ(sheet->GetPhotoMgr()->GetGenInfo(photoField).m_location, folder + QLatin1Char('/'))
            << "the folder typed without its separator is kept with it";
        const int column = page.List()->ColumnOf(photoField);
        for (QTreeWidgetItem *row : page.List()->Rows())
            shownNames += row->text(column).endsWith(QStringLiteral(".png")) ? 1 : 0;
        EXPECT_TRUE(sheet->SizePage() != nullptr);
        sheet->accept();
    });
    ASSERT_TRUE(DoRunPhotoManager(xchart, nullptr));
    EXPECT_FALSE(okBeforeGenerate) << "OK waits for a photo";
    EXPECT_TRUE(okAfterGenerate);
    EXPECT_EQ(shownNames, int(chart.generator->Boxes().size())) << "every row names its picture";
    EXPECT_EQ(UndoCount(), before + 1);
    for (CPosition *box : withPhoto)
        EXPECT_TRUE(hasPhoto(box, photoField)) << "box " << box->GetID();
}

TEST_F(PhotoManagerChart, CancelChangesNothingAndStoresNothing)
{
    WritePhotos(4);
    const int before = UndoCount();
    prompter.OnModal([&](QDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(DoRunPhotoManager(xchart, nullptr));
    EXPECT_EQ(UndoCount(), before);
    std::vector<long> fields;
    EXPECT_FALSE(GetPhotoManagerGenFields(xchart, fields));
}

TEST_F(PhotoManagerChart, AddressPhotosAreDownloadedByTheProgramAndWhatIsNoPictureIsNeverKept)
{
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    CPhotoGenInfo7 info = Setting(4);
    info.m_targetType = PHG_HTTP;
    info.m_location = server.url(QStringLiteral("/p/"));
    const std::vector<CPosition *> &boxes = chart.generator->Boxes();
    ASSERT_GE(boxes.size(), 3u);
    // The first box's photo is served, the second's answer is a script, the third's is missing.
    const auto path = [&](CPosition *box) {
        return QStringLiteral("/p/") +
               QString::fromUtf8(QUrl::toPercentEncoding(CPhotoMgr::PictureName(box, info) +
                                                         QStringLiteral(".png")));
    };
    server.setRoute(path(boxes[0]), {200, pngOf(Qt::blue), false});
    server.setRoute(path(boxes[1]), {200, QByteArray("#!/bin/sh\ntouch ran\n"), false});
    CPhotoMgr manager(xchart);
    manager.GetGenInfo(photoField) = info;
    manager.UpdateGeneration();
    CZTEditStep step(chart.project.Get(), kPhotoManagerEdit);
    ASSERT_TRUE(manager.DoPhotoGeneration(step));
    EXPECT_EQ(step.End(), 0);
    EXPECT_TRUE(hasPhoto(boxes[0], photoField)) << "the served photo is embedded";
    for (CPosition *refused : {boxes[1], boxes[2]}) {
        XPtr<kvxpu::IPUPicture> kept = pictureOf(refused, photoField);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->GetPictureId(), 0) << "what is no picture leaves the empty picture";
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("ran"))) << "nothing downloaded is run";
    EXPECT_GE(server.requestCount(), 3);
}

TEST_F(PhotoManagerChart, TheDownloadWaitEndsAtOnceWithNothingPendingAndCancelGivesItUp)
{
    CPhotoMgr manager(xchart);
    EXPECT_TRUE(CPhotoDownloadWait::Run(manager.GetZtImgMgr(), nullptr)) << "nothing pending";
    zt::test::LocalHttpServer server;
    ASSERT_TRUE(server.isListening());
    server.setRoute(QStringLiteral("/slow.png"), {200, pngOf(Qt::green), true});
    zt::IZtImage *image = manager.GetPhotoImage(server.url(QStringLiteral("/slow.png")), PHG_HTTP,
                                                PHG_EMBEDDED)
                                .m_image;
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(zt::test::pumpEventsUntil([&] { return server.active() > 0; }));
    bool shown = false;
    QTimer::singleShot(200, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("photoDownloadWait") && top->isVisible()) {
                shown = true;
                if (auto *cancel = top->findChild<QPushButton *>(QStringLiteral("cancel")))
                    QTest::mouseClick(cancel, Qt::LeftButton);
            }
    });
    EXPECT_FALSE(CPhotoDownloadWait::Run(manager.GetZtImgMgr(), nullptr)) << "given up";
    EXPECT_TRUE(shown) << "the \"Downloading...\" window showed";
    server.release();
}

TEST_F(PhotoManagerChart, TheStoredSettingsRunAgainWithoutADialogDownToTheirLevel)
{
    WritePhotos(4);
    ASSERT_GE(withPhoto.size(), 2u);
    EXPECT_FALSE(DoApplyPhotoManager(xchart)) << "no settings yet";
    {
        // Level 1: only the top boxes.
        CPhotoMgr manager(xchart);
        manager.GetGenInfo(photoField) = Setting(4);
        manager.SetLevel(1);
        CZTEditStep step(chart.project.Get(), kPhotoManagerEdit);
        manager.SaveInfo(step);
        EXPECT_EQ(step.End(), 0);
    }
    ASSERT_TRUE(DoApplyPhotoManager(xchart));
    CPosition *top = chart.generator->Boxes().front();
    ASSERT_EQ(withPhoto.front(), top) << "the top box has its photo file";
    EXPECT_TRUE(hasPhoto(top, photoField)) << "the top box got its photo";
    for (std::size_t at = 1; at < withPhoto.size(); ++at)
        EXPECT_FALSE(hasPhoto(withPhoto[at], photoField)) << "below the level, box " << at;
    {
        CPhotoMgr manager(xchart);
        ASSERT_TRUE(manager.LoadInfo());
        manager.SetLevel(0);
        CZTEditStep step(chart.project.Get(), kPhotoManagerEdit);
        manager.SaveInfo(step);
        EXPECT_EQ(step.End(), 0);
    }
    ASSERT_TRUE(DoApplyPhotoManager(xchart));
    for (CPosition *box : withPhoto)
        EXPECT_TRUE(hasPhoto(box, photoField)) << "every level, box " << box->GetID();
}

TEST_F(PhotoManagerChart, ANameThatWouldLeaveTheFolderIsLeftOutAndTheUserIsTold)
{
    CPosition *top = chart.generator->Boxes().front();
    {
        // The top person's name edited as a user edits it, to one that climbs out of the folder.
        CZTEditStep step(chart.project.Get(), kPhotoManagerEdit);
        XPtr<XChField> name = CPhotoMgr::FieldOf(top, nameField);
        ASSERT_TRUE(name);
        step.Execute(XCommand::ForText(static_cast<XObj *>(name.Get()), QStringLiteral("Ann ../../x")));
        ASSERT_EQ(step.End(), 0);
    }
    const QString climbing = CPhotoMgr::PictureName(top, Setting(0));
    QString full;
    ASSERT_FALSE(climbing.isEmpty());
    ASSERT_FALSE(CPhotoMgr::FullName(Setting(0), climbing, full)) << climbing.toStdString();
    int refused = -1;
    prompter.OnModal([&](QDialog &dialog) {
        auto *sheet = dynamic_cast<CPhotoMgrSheet *>(&dialog);
        ASSERT_NE(sheet, nullptr);
        QCoreApplication::processEvents();
        auto *location = sheet->findChild<QLineEdit *>(QStringLiteral("4548"));
        auto *generate = sheet->findChild<QPushButton *>(QStringLiteral("4420"));
        ASSERT_TRUE(location && generate);
        QTest::keyClicks(location, folder);
        QTest::mouseClick(generate, Qt::LeftButton);
        refused = sheet->GetPhotoMgr()->RefusedNames();
        EXPECT_EQ(sheet->GetPhotoMgr()->FindImage(top, photoField), nullptr)
            << "nothing is looked up for it";
        sheet->reject();
    });
    EXPECT_FALSE(DoRunPhotoManager(xchart, nullptr));
    EXPECT_EQ(refused, 1);
    ASSERT_EQ(prompter.Prompts().size(), 1u) << "the user is told";
    EXPECT_TRUE(prompter.Prompts().front().text.startsWith(QStringLiteral("1 picture names")));
}

} // namespace kvx::test::PhotoManagerTest
