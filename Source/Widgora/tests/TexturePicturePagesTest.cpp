// The texture and picture pages of "Fill Effects" over a box fill of a real project (its
// empty picture is the fill's picture object): a shipped texture is embedded in the chart, a
// file chosen with the open dialog's link stays linked, a picture by address is downloaded from
// the local server; two browses keep one chosen texture beside the shipped ones; a texture is
// aligned to the box; an embedded picture shows its stored name; the picture page's lock and
// fill colour; a file that is no picture and a fill without a picture object change nothing.
// The sample paints what the page made, as the chart paints it.

#include "Common/TestSupport/ImageCompare.h"
#include "Common/TestSupport/LocalHttpServer.h"
#include "Common/TestSupport/RecordingPrompter.h"
#include "Common/TestSupport/TestSupport.h"
#include "Corvalin/Model/IPictureSources.h"
#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "FieldDefsProject.h"
#include "Panovex/FileDialogs/OpenPictureDialog.h"
#include "Panovex/FileDialogs/ZTFileDialogFactory.h"
#include "Panovex/Files/CommonFileDialog.h"
#include "Panovex/Panels/CommandWindow.h"
#include "Panovex/Resources/CommandIds.h"
#include "Platform/Canvas/GdiDc.h"
#include "Platform/Canvas/QtCanvas.h"
#include "Platform/Registry/AppProfile.h"
#include "Tessarin/BoxStyles/ZTBoxStyle.h"
#include "Widgora/Backgrounds/BackgroundSheet.h"
#include "Widgora/Backgrounds/BackgroundSheetSample.h"
#include "Widgora/Backgrounds/ImageListBox.h"
#include "Widgora/Backgrounds/PicturePage.h"
#include "Widgora/Backgrounds/TexturePage.h"
#include "Widgora/Pickers/ColorPicker.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::TexturePicturePagesTest {

QByteArray pngBytes(QColor colour, QSize size = QSize(24, 16))
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class FillPages : public FieldDefsProject
{
protected:
    void SetUp() override
    {
        FieldDefsProject::SetUp();
        zt::platform::setProfileRegistryKey(QStringLiteral("Veltrane"), QStringLiteral("Zentrel Tests"));
        former = setFileDialogFactory(&factory);
        folder = QDir(zt::test::makeTempFolder("fills"));
        ASSERT_TRUE(zt::test::writeFile(folder.filePath("Moss.png"), pngBytes(QColor(20, 160, 40))));
        ASSERT_TRUE(zt::test::writeFile(folder.filePath("Sand.png"), pngBytes(QColor(230, 200, 120))));
        ASSERT_TRUE(zt::test::writeFile(folder.filePath("Broken.png"), QByteArray("no picture here")));
        server.setRoute(QStringLiteral("/sky.png"), {200, pngBytes(QColor(40, 90, 220)), false});
    }
    void TearDown() override
    {
        setFileDialogFactory(former);
        zt::platform::setProfileRegistryKey({}, {});
        FieldDefsProject::TearDown();
    }
    /// A solid fill of the project, holding its empty picture as the chart's fills do.
    CBackground ProjectFill(std::uint32_t colour = 0x00FFFFFFu)
    {
        CBackground value;
        value.SetType(bkSimple);
        value.m_color = colour;
        CProjectServices *engine = ProjectOf(static_cast<XObj *>(project.Get()));
        EXPECT_NE(engine, nullptr);
        if (engine) {
            EXPECT_TRUE(engine->Pictures().GetPicture0(&value.m_picture));
        }
        return value;
    }
    /// Runs the sheet over `value` on page `page`; `drive` answers whether to press OK. The
    /// open dialog is answered by `pick` (at most once per browse).
    int RunSheet(CBackground &value, int page, const std::function<bool(CBackgroundSheet &)> &drive)
    {
        prompter.OnModal([&](QDialog &dialog) {
            if (auto *open = dynamic_cast<COpenPictureDialog *>(&dialog)) {
                if (pick)
                    pick(*open);
                // A dialog the answer did not end is cancelled, so that no case hangs.
                if (open->isVisible())
                    open->reject();
                return;
            }
            auto &sheet = dynamic_cast<CBackgroundSheet &>(dialog);
            sheet.SetActivePage(page);
            QCoreApplication::processEvents();
            if (drive(sheet))
                dialog.accept();
            else
                dialog.reject();
        });
        return CBackgroundSheet::doStaticModal(value, nullptr, 1, false);
    }
    /// Answers the open dialog with `path` (or a typed address), linked or copied.
    void Pick(const QString &path, bool link)
    {
        pick = [path, link](COpenPictureDialog &dialog) {
            dialog.FileNameBox()->lineEdit()->setText(path);
            if (link)
                sendCommand(&dialog, nmCommand::kPictureOpenLink);
            else
                dialog.OnOpenPicture();
        };
    }
    static QString NameShown(QWidget &page, int id)
    {
        auto *edit = page.findChild<QLineEdit *>(QString::number(id));
        return edit ? edit->text() : QStringLiteral("<none>");
    }
    /// Whether the sheet's sample paints `value` as the chart's painter does.
    static void ExpectSampleShows(CBackgroundSheet &sheet, const char *what)
    {
        QCoreApplication::processEvents();
        const QImage painted = sheet.SamplePanel()->Sample()->grab().toImage();
        ASSERT_FALSE(painted.isNull()) << what;
        QImage expected(painted.size(), painted.format());
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            const QRect inner = expected.rect().adjusted(2, 2, -2, -2);
            painter.setClipRect(inner);
            sheet.ActiveBkPage()->drawSample(painter, inner);
        }
        const QRect inside = painted.rect().adjusted(3, 3, -3, -3);
        const zt::test::ImageDifference difference =
            zt::test::compareImages(painted.copy(inside), expected.copy(inside));
        EXPECT_LT(difference.share(), 0.01) << what;
        // Not a blank sample: the picture's colour is there.
        const QColor middle = painted.pixelColor(painted.rect().center());
        EXPECT_NE(middle, QColor(Qt::white)) << what;
        EXPECT_NE(middle.alpha(), 0) << what;
    }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
    zt::test::RecordingPrompter prompter;
    zt::test::LocalHttpServer server;
    CZTFileDialogFactory factory;
    IFileDialogFactory *former = nullptr;
    QDir folder;
    std::function<void(COpenPictureDialog &)> pick;
};

TEST_F(FillPages, ATextureIsEmbeddedFromTheFolderLinkedFromTheDialogAndAlignedToTheBox)
{
    struct Row
    {
        const char *what;
        bool folderTexture;
        QString file;
        bool link;
        std::uint8_t sourceKind;
        QString shown;
    };
    const Row rows[] = {
        {"shipped texture", true, QString(), false, 3, QStringLiteral("Wood")},
        {"other texture, linked", false, folder.filePath("Moss.png"), true, 1, QStringLiteral("Moss")},
        {"other texture, copied", false, folder.filePath("Sand.png"), false, 3, QString()},
    };
    for (const Row &row : rows) {
        CBackground value = ProjectFill();
        value.m_flags = 0;
        if (!row.folderTexture)
            Pick(row.file, row.link);
        const int answer = RunSheet(value, 1, [&](CBackgroundSheet &sheet) {
            auto *page = dynamic_cast<CTexturePage *>(sheet.ActiveBkPage());
            EXPECT_NE(page, nullptr) << row.what;
            if (!page)
                return false;
            EXPECT_EQ(page->folderCount(), 4) << row.what << ": the shipped textures";
            if (row.folderTexture) {
                const int index = page->list()->findExact(
                    QDir::toNativeSeparators(CTexturePage::texturesFolder() + "/Wood.png"));
                EXPECT_GE(index, 0) << row.what;
                page->list()->setCurrentRow(index);
            } else {
                page->onOtherTexture();
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(sheet.getBB().m_type, bkTexture) << row.what;
            EXPECT_EQ(sheet.getBB().m_flags, CBackground::flagAligned) << row.what;
            EXPECT_EQ(NameShown(*page, CTexturePage::idName), row.shown) << row.what;
            ExpectSampleShows(sheet, row.what);
            return true;
        });
        ASSERT_EQ(answer, 1) << row.what;
        EXPECT_EQ(value.m_type, bkTexture) << row.what;
        EXPECT_EQ(value.m_flags, CBackground::flagAligned) << row.what;
        ASSERT_TRUE(value.m_picture) << row.what;
        EXPECT_EQ(value.m_picture->GetSourceKind(), row.sourceKind) << row.what;
        if (row.sourceKind == 1) {
            QString path;
            EXPECT_TRUE(value.m_picture->GetPath(path));
            EXPECT_EQ(QDir::fromNativeSeparators(path).toLower(), row.file.toLower()) << row.what;
        }
    }
}

TEST_F(FillPages, TwoBrowsesKeepTheShippedTexturesAndOnlyTheLastChosenFile)
{
    CBackground value = ProjectFill();
    const int answer = RunSheet(value, 1, [&](CBackgroundSheet &sheet) {
        auto *page = dynamic_cast<CTexturePage *>(sheet.ActiveBkPage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return false;
        Pick(folder.filePath("Moss.png"), true);
        page->onOtherTexture();
        EXPECT_EQ(page->list()->count(), page->folderCount() + 1);
        Pick(folder.filePath("Sand.png"), true);
        page->onOtherTexture();
        EXPECT_EQ(page->list()->count(), page->folderCount() + 1);
        EXPECT_EQ(QDir::fromNativeSeparators(page->list()->entryText(page->list()->count() - 1)),
                  folder.filePath("Sand.png"));
        EXPECT_EQ(page->list()->selectedIndex(), page->list()->count() - 1);
        EXPECT_EQ(NameShown(*page, CTexturePage::idName), QStringLiteral("Sand"));
        return true;
    });
    ASSERT_EQ(answer, 1);
    QString path;
    ASSERT_TRUE(value.m_picture && value.m_picture->GetPath(path));
    EXPECT_TRUE(path.toLower().endsWith(QStringLiteral("sand.png"))) << path.toStdString();
}

TEST_F(FillPages, AnEmbeddedTextureShowsItsStoredNameOrEmbedded)
{
    for (const QString &stored : {QStringLiteral("Marble"), QString()}) {
        // Other bytes each time: the project keeps one picture per content.
        const QByteArray bytes = pngBytes(stored.isEmpty() ? QColor(30, 30, 200) : QColor(200, 30, 30));
        CBackground value = ProjectFill();
        XPtr<kvxpu::IPUPicture> embedded;
        ASSERT_TRUE(value.m_picture->PictureFromData(embedded, 4, std::uint32_t(bytes.size()),
                                                     bytes.constData(), stored));
        value.SetType(bkTexture);
        value.m_picture = embedded;
        QString shown;
        RunSheet(value, 1, [&](CBackgroundSheet &sheet) {
            shown = NameShown(*sheet.ActiveBkPage(), CTexturePage::idName);
            return false;
        });
        EXPECT_EQ(shown, stored.isEmpty() ? QStringLiteral("<Embedded>") : stored);
    }
}

TEST_F(FillPages, APictureByAddressIsDownloadedAndLinkedWithItsLockAndFillColour)
{
    ASSERT_TRUE(server.isListening());
    const QString address = server.url(QStringLiteral("/sky.png"));
    struct Row
    {
        bool lock;
        bool accept;
    };
    for (const Row row : {Row{false, true}, Row{true, true}, Row{true, false}}) {
        CBackground value = ProjectFill(0x00102030u);
        const CBackground before = value;
        Pick(address, true);
        const int answer = RunSheet(value, 2, [&](CBackgroundSheet &sheet) {
            auto *page = dynamic_cast<CPicturePage *>(sheet.ActiveBkPage());
            EXPECT_NE(page, nullptr);
            if (!page)
                return false;
            page->onSelectPicture();
            EXPECT_EQ(sheet.getBB().m_type, bkPicture);
            EXPECT_EQ(sheet.getBB().m_color, 0x00102030u) << "a browse alone keeps the colour";
            EXPECT_EQ(NameShown(*page, CPicturePage::idName), QStringLiteral("sky"));
            auto *lock = page->findChild<QCheckBox *>(QString::number(CPicturePage::idLock));
            EXPECT_TRUE(lock && lock->isVisible());
            if (lock && lock->isChecked() != row.lock)
                QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, QPoint(6, lock->height() / 2));
            auto *fill = page->findChild<CColorPicker *>(QString::number(CPicturePage::idFillColor));
            EXPECT_EQ(fill->isVisible(), row.lock);
            EXPECT_EQ((sheet.getBB().m_fitting & CPicturePage::kUnlockedBit) != 0, !row.lock);
            if (row.lock)
                fill->OnColorSelected(0x0000FF00u);
            EXPECT_EQ(sheet.getBB().m_color, 0x00102030u) << "the fill colour waits for OK";
            ExpectSampleShows(sheet, "picture");
            return row.accept;
        });
        if (!row.accept) {
            EXPECT_EQ(answer, 0);
            EXPECT_TRUE(value.IsEqual(before));
            continue;
        }
        ASSERT_EQ(answer, 1);
        EXPECT_EQ(value.m_type, bkPicture);
        ASSERT_TRUE(value.m_picture);
        EXPECT_EQ(value.m_picture->GetSourceKind(), 2);
        QString path;
        EXPECT_TRUE(value.m_picture->GetPath(path));
        EXPECT_EQ(path, address);
        EXPECT_EQ((value.m_fitting & CPicturePage::kUnlockedBit) != 0, !row.lock);
        EXPECT_EQ(value.m_color, row.lock ? 0x0000FF00u : 0x00102030u)
            << "the page's fill colour (the fill's own colour until one is picked) at OK";
    }
    EXPECT_GE(server.requestLines().size(), 1);
}

TEST_F(FillPages, NoPictureAndNoPictureHolderChangeNothing)
{
    struct Row
    {
        const char *what;
        bool holder;
        bool cancel;
        QString file;
    };
    const Row rows[] = {
        {"a file that is no picture", true, false, folder.filePath("Broken.png")},
        {"a cancelled browse", true, true, QString()},
        {"a fill without a picture object", false, false, QString()},
    };
    for (const Row &row : rows) {
        CBackground value = ProjectFill(0x00336699u);
        if (!row.holder)
            value.m_picture = nullptr;
        XPtr<kvxpu::IPUPicture> kept = value.m_picture;
        pick = nullptr;
        if (!row.file.isEmpty())
            Pick(row.file, false);
        const std::size_t promptsBefore = prompter.Prompts().size();
        const int answer = RunSheet(value, 2, [&](CBackgroundSheet &sheet) {
            auto *page = dynamic_cast<CPicturePage *>(sheet.ActiveBkPage());
            EXPECT_NE(page, nullptr);
            if (!page)
                return false;
            auto *notice = page->findChild<QLabel *>(QString::number(CPicturePage::idNotice));
            EXPECT_EQ(notice != nullptr, !row.holder) << row.what;
            if (row.holder)
                page->onSelectPicture();
            EXPECT_EQ(sheet.getBB().m_picture.Get(), kept.Get()) << row.what;
            return true;
        });
        ASSERT_EQ(answer, 1) << row.what;
        EXPECT_EQ(value.m_picture.Get(), kept.Get()) << row.what;
        EXPECT_EQ(value.m_type, bkSimple) << row.what;
        EXPECT_EQ(value.m_color, 0x00336699u) << row.what;
        const std::vector<zt::test::RecordingPrompter::Prompt> prompts = prompter.Prompts();
        EXPECT_EQ(prompts.size() - promptsBefore, row.file.isEmpty() ? 0u : 1u)
            << row.what << ": the user is told when a chosen picture cannot be read";
    }
}

} // namespace kvx::test::TexturePicturePagesTest
