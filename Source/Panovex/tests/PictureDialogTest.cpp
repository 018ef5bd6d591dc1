// The picture dialog against the test support's HTTP server on 127.0.0.1 (one picture served,
// another answered with 404): "Open as Link" with a typed address answers the address with
// file type 1 and save type 1 and keeps no picture folder; with a selected file it answers the
// path with file type 0 and keeps its folder; an address that cannot be had shows "Image not
// found." and the dialog stays. The preview pane shows on first use and keeps its state apart
// from the plain dialog's. The download waits let the calling thread handle its events while
// the worker waits, so a download that the calling thread itself lets go still ends.

#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Panovex/FileDialogs/FileDialogProfile.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Panovex/Resources/PanovexResources.h"
#include "Panovex/Services/ImageDownloadWait.h"
#include "Platform/Registry/AppProfile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kvx::test::PictureDialogTest {

QByteArray pictureBytes()
{
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(qRgb(20, 90, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class PictureDialog : public ::testing::Test
{
protected:
    PictureDialog()
    {
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"),
                                            QStringLiteral("Zentrel Tests"));
        m_former = setFileDialogFactory(&factory);
        folder = QDir(zt::test::makeTempFolder("pictures"));
        server.setRoute(QStringLiteral("/pic.png"), {200, pictureBytes(), false});
    }
    ~PictureDialog() override
    {
        setFileDialogFactory(m_former);
        zt::platform::setProfileRegistryKey({}, {});
    }
    int run(const std::function<void(COpenPictureDialog &)> &drive)
    {
        prompter.OnModal(
            [drive](QDialog &dialog) { drive(dynamic_cast<COpenPictureDialog &>(dialog)); });
        buffer.assign(1024, u'\0');
        const std::u16string filter = u"Pictures (*.png)|*.png||";
        const std::u16string initial = folder.path().toStdU16String();
        tagXOFN ofn;
        ofn.extraFlags = XOFN_PICTURE_A | 0x02; // pictures, remembered in the pictures' slot
        ofn.filter = filter.c_str();
        ofn.initialDir = initial.c_str();
        ofn.file = buffer.data();
        ofn.maxFile = 1024;
        const int result = CommonGetOpenFileName(ofn);
        chosen = QString::fromUtf16(buffer.data());
        fileType = int(ofn.fileType);
        saveType = int(ofn.saveType);
        return result;
    }
    static void typeName(COpenPictureDialog &dialog, const QString &text)
    {
        QLineEdit *edit = dialog.FileNameBox()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static QString keptPictureFolder()
    {
        return zt::platform::getProfileString(QLatin1String(kvx::FileDialog::kSection),
                                              QStringLiteral("PicPath"));
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
    zt::test::LocalHttpServer server;
    CZTFileDialogFactory factory;
    QDir folder;
    std::u16string buffer;
    QString chosen;
    int fileType = -1;
    int saveType = -1;

private:
    IFileDialogFactory *m_former = nullptr;
};

TEST_F(PictureDialog, ATypedAddressIsAnsweredAsALinkWithoutKeepingAFolder)
{
    ASSERT_TRUE(server.isListening());
    const QString address = server.url(QStringLiteral("/pic.png"));
    const int result = run([&](COpenPictureDialog &dialog) {
        typeName(dialog, QStringLiteral("  ") + address + QStringLiteral(" "));
        sendCommand(&dialog, nmCommand::kPictureOpenLink);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, address);
    EXPECT_EQ(fileType, 1);
    EXPECT_EQ(saveType, 1);
    EXPECT_EQ(keptPictureFolder(), QString());
    EXPECT_EQ(server.requestLines().size(), 1);
}

TEST_F(PictureDialog, ASelectedFileIsAnsweredAsALinkAndItsFolderKept)
{
    const QString picture = folder.filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(zt::test::writeFile(picture, pictureBytes()));
    const int result = run([&](COpenPictureDialog &dialog) {
        dialog.SelectFile(picture);
        sendCommand(&dialog, nmCommand::kPictureOpenLink);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chosen, picture);
    EXPECT_EQ(fileType, 0);
    EXPECT_EQ(saveType, 1);
    EXPECT_EQ(keptPictureFolder(), folder.path() + u'/');
}

TEST_F(PictureDialog, AnAddressThatCannotBeHadKeepsTheDialogOpen)
{
    const QString address = server.url(QStringLiteral("/missing.png"));
    bool stayed = false;
    int typeAfter = -1;
    const int result = run([&](COpenPictureDialog &dialog) {
        typeName(dialog, address);
        sendCommand(&dialog, nmCommand::kPictureOpenLink);
        stayed = dialog.isVisible();
        typeAfter = dialog.SaveType();
        dialog.reject();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(typeAfter, 0) << "a later Open returns a normal file";
    ASSERT_EQ(prompter.Prompts().size(), 1u);
    EXPECT_EQ(prompter.Prompts()[0].text, QStringLiteral("Image not found."));
    EXPECT_EQ(prompter.Prompts()[0].buttons, zt::platform::MB_OK);
}

TEST_F(PictureDialog, ThePreviewShowsOnFirstUseAndKeepsItsOwnState)
{
    bool shownFirst = false;
    run([&](COpenPictureDialog &dialog) {
        shownFirst = dialog.IsPreviewShown();
        EXPECT_TRUE(dialog.IsPreviewAvailable());
        dialog.HidePreview();
        dialog.reject();
    });
    EXPECT_TRUE(shownFirst);
    const QString section = QLatin1String(kvx::FileDialog::kSection);
    EXPECT_EQ(zt::platform::getProfileInt(section, QStringLiteral("PicPreview"), -1), 0);
    EXPECT_EQ(zt::platform::getProfileInt(section, QStringLiteral("Preview"), -1), -1);
}

TEST_F(PictureDialog, OnlyWebAddressesWithAHostAreInternetAddresses)
{
    struct Case
    {
        const char *text;
        bool address;
    };
    const Case cases[] = {
        {"http://127.0.0.1/pic.png", true}, {"https://pictures.example/a.png", true},
        {"ftp://files.example/a.png", true}, {"file:///tmp/a.png", false},
        {"/tmp/a.png", false},               {"C:/pictures/a.png", false},
        {"http://", false},                  {"mailto:someone@example.org", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(COpenPictureDialog::IsInternetAddress(QString::fromLatin1(c.text)), c.address)
            << c.text;
}

TEST_F(PictureDialog, TheWaitsHandleTheCallingThreadsEventsUntilTheDownloadsEnd)
{
    server.setRoute(QStringLiteral("/held.png"), {200, pictureBytes(), true});
    zt::IZtImgMgr *manager = zt::g_fnCreateImgMgr(nullptr, 5, true);
    ASSERT_NE(manager, nullptr);
    zt::IZtImage *held = manager->getUrlImage(server.url(QStringLiteral("/held.png")), true);
    ASSERT_NE(held, nullptr);
    // Only the calling thread lets the held answer go: a wait that blocked it would not end.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 3)
            server.release();
    });
    timer.start(20);
    g_fnWaitForImgDownloading(held);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(held->getState(), zt::eStateDownloaded);

    zt::IZtImage *missing = manager->getUrlImage(server.url(QStringLiteral("/missing.png")), true);
    zt::IZtImage *shown = manager->getUrlImage(server.url(QStringLiteral("/pic.png")), true);
    g_fnWaitForAllImgDownloading(manager, nullptr);
    EXPECT_EQ(missing->getState(), zt::eStateFailed);
    EXPECT_EQ(shown->getState(), zt::eStateDownloaded);
    for (zt::IZtImage *image : {held, missing, shown})
        image->release();
    manager->release();
}

} // namespace kvx::test::PictureDialogTest
