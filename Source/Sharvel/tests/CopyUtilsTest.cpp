// The clipboard copy utilities: text and rich text into a data source and onto the in-process
// clipboard, read back; pictures of the image manager (a bitmap picture, a placeable and a
// plain old-format metafile, an enhanced metafile) offered in the forms other programs read;
// metafile blocks whose lengths disagree with the block copy nothing.

#include "Common/Emf/EmfWriter.h"
#include "Common/Emf/WmfWriter.h"
#include "Common/TestSupport/TestSupport.h"
#include "ImageHelper/ZtImage.h"
#include "ImageHelper/ZtImgMgr.h"
#include "Sharvel/Clipboard/CopyUtils.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace kvx::test::CopyUtilsTest {

using namespace kvx::CopyUtils;

struct CopyManagerDeleter
{
    void operator()(zt::IZtImgMgr *manager) const { manager->release(); }
};

/// An old-format metafile behind its placeable header: a red square on white.
QByteArray PlaceableMetafile()
{
    zt::emf::WmfWriter writer(100, 100, 100);
    writer.selectBrush({0, 0x000000FFu, 0});
    writer.rectangle({10, 10, 90, 90});
    return writer.finish();
}

void PutUint16(QByteArray &bytes, qsizetype at, std::uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void PutUint32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    PutUint16(bytes, at, std::uint16_t(value & 0xFFFF));
    PutUint16(bytes, at + 2, std::uint16_t(value >> 16));
}

class CopyUtils : public ::testing::Test
{
protected:
    /// The image of a picture file written with `bytes`.
    zt::IZtImage *ImageOf(const char *name, const QByteArray &bytes)
    {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return nullptr;
        file.close();
        return manager->getLocalImage(path, true);
    }

    std::unique_ptr<zt::IZtImgMgr, CopyManagerDeleter> manager{
        zt::g_fnCreateImgMgr(nullptr, 2, true)};
    QString folder = zt::test::makeTempFolder(QStringLiteral("copyutils"));
};

TEST_F(CopyUtils, TextAndRichTextAreOfferedAsPlainTextAndRtf)
{
    const struct
    {
        const char *text;
        bool rich;
        const char *plain;
        bool hasRtf;
    } cases[] = {
        {"Anna Smith\r\nSales", false, "Anna Smith\r\nSales", false},
        {"{\\rtf1\\ansi Hello}", false, "{\\rtf1\\ansi Hello}", false},
        {"{\\rtf1\\ansi Hello}", true, "Hello", true},
        // Rich text that does not begin as RTF is offered as it is in both forms.
        {"{\\rtf Hello}", true, "{\\rtf Hello}", true},
        {"plain words", true, "plain words", true},
        {"", true, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QMimeData data;
        ASSERT_TRUE(CopyText(&data, QString::fromLatin1(c.text), c.rich));
        EXPECT_EQ(data.text(), QString::fromLatin1(c.plain));
        EXPECT_EQ(data.hasFormat(QString::fromLatin1(kRtfMime)), c.hasRtf);
        if (c.hasRtf) {
            EXPECT_EQ(data.data(QString::fromLatin1(kRtfMime)), QByteArray(c.text));
        }
    }
    QMimeData untouched;
    EXPECT_FALSE(CopyText(&untouched, QString(), false));
    EXPECT_FALSE(CopyText(nullptr, QStringLiteral("x"), false));
    EXPECT_TRUE(untouched.formats().isEmpty());
}

TEST_F(CopyUtils, TheClipboardReadsBackTheTextCopied)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const QString text = QString::fromUtf8("Ren\xC3\xA9\r\nHead of \xE2\x82\xAC sales");
    ASSERT_TRUE(CopyTextToClipboard(text, false));
    EXPECT_EQ(clipboard->text(), text);
    ASSERT_TRUE(CopyTextToClipboard(QStringLiteral("{\\rtf1\\ansi Board}"), true));
    EXPECT_EQ(clipboard->text(), QStringLiteral("Board"));
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_EQ(clipboard->mimeData()->data(QString::fromLatin1(kRtfMime)),
              QByteArray("{\\rtf1\\ansi Board}"));
    EXPECT_FALSE(CopyTextToClipboard(QString(), false));
    EXPECT_EQ(clipboard->text(), QStringLiteral("Board"));
}

TEST_F(CopyUtils, ConvertFromRtfTakesOnlyTextBeginningAsRtfOne)
{
    const struct
    {
        const char *text;
        bool converted;
        const char *after;
    } cases[] = {
        {"{\\rtf1\\ansi Hello}", true, "Hello"},
        {"{\\rtf1 Hello}", false, "{\\rtf1 Hello}"},
        {"{\\RTF1\\ansi Hello}", false, "{\\RTF1\\ansi Hello}"},
        {" {\\rtf1\\ansi Hello}", false, " {\\rtf1\\ansi Hello}"},
        {"", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ConvertFromRTF(text), c.converted);
        EXPECT_EQ(text, QString::fromLatin1(c.after));
    }
}

TEST_F(CopyUtils, ABitmapPictureIsOfferedAsPngAndBmpAndReadsBackFromTheClipboard)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.fillRect(5, 5, 20, 10, Qt::blue);
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "PNG"));
    }
    zt::IZtImage *image = ImageOf("box.png", png);
    ASSERT_NE(image, nullptr);
    auto data = std::make_unique<QMimeData>();
    ASSERT_TRUE(CopyPicture(data.get(), image));
    const QByteArray bmp = data->data(QString::fromLatin1(kBmpMime));
    ASSERT_GE(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32), picture);
    QGuiApplication::clipboard()->setMimeData(data.release());
    const QMimeData *read = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(QImage::fromData(read->data(QString::fromLatin1(kPngMime)), "PNG")
                  .convertToFormat(QImage::Format_RGB32),
              picture);
    EXPECT_FALSE(CopyPicture(nullptr, image));
    QMimeData none;
    EXPECT_FALSE(CopyPicture(&none, static_cast<zt::IZtImage *>(nullptr)));
}

TEST_F(CopyUtils, APlaceableAndAPlainMetafileGiveTheSameBytesAndPicture)
{
    const QByteArray placeable = PlaceableMetafile();
    const QByteArray plain = placeable.mid(22);
    ASSERT_EQ(GetEnhMetafileFromWmlFileBits(placeable), plain);
    ASSERT_EQ(GetEnhMetafileFromWmlFileBits(plain), plain);

    QMimeData fromPlaceable;
    QMimeData fromPlain;
    ASSERT_TRUE(CopyPicture(&fromPlaceable, ImageOf("placeable.wmf", placeable)));
    ASSERT_TRUE(CopyPicture(&fromPlain, ImageOf("plain.wmf", plain)));
    EXPECT_EQ(fromPlaceable.data(QString::fromLatin1(kWmfMime)), plain);
    EXPECT_EQ(fromPlain.data(QString::fromLatin1(kWmfMime)), plain);
    const QImage drawn = QImage::fromData(fromPlaceable.data(QString::fromLatin1(kPngMime)), "PNG");
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(QImage::fromData(fromPlain.data(QString::fromLatin1(kPngMime)), "PNG"), drawn);
}

TEST_F(CopyUtils, MetafileBlocksWhoseLengthsDisagreeCopyNothing)
{
    const QByteArray placeable = PlaceableMetafile();
    const QByteArray plain = placeable.mid(22);
    std::vector<std::pair<const char *, QByteArray>> blocks;
    for (const qsizetype cut : {qsizetype(0), qsizetype(3), qsizetype(21), qsizetype(22),
                                qsizetype(39), placeable.size() - 1})
        blocks.push_back({"a cut placeable metafile", placeable.left(cut)});
    for (const qsizetype cut : {qsizetype(0), qsizetype(17), plain.size() - 2})
        blocks.push_back({"a cut plain metafile", plain.left(cut)});
    QByteArray longer = plain;
    PutUint32(longer, 6, std::uint32_t(plain.size() / 2 + 1));
    blocks.push_back({"a size past the block", longer});
    QByteArray huge = plain;
    PutUint32(huge, 6, 0xFFFFFFFFu);
    blocks.push_back({"the largest size", huge});
    QByteArray header = plain;
    PutUint16(header, 2, std::uint16_t(plain.size()));
    blocks.push_back({"a header size past the block", header});
    QByteArray shortHeader = plain;
    PutUint16(shortHeader, 2, 8);
    blocks.push_back({"a header shorter than a header", shortHeader});
    QByteArray empty = plain;
    PutUint32(empty, 6, 0);
    blocks.push_back({"a size of 0", empty});
    QByteArray kind = plain;
    PutUint16(kind, 0, 3);
    blocks.push_back({"a type of 3", kind});
    for (const auto &[what, block] : blocks) {
        SCOPED_TRACE(what);
        SCOPED_TRACE(block.size());
        EXPECT_TRUE(GetEnhMetafileFromWmlFileBits(block).isEmpty());
        QMimeData data;
        EXPECT_FALSE(CopyPicture(&data, ImageOf("bad.wmf", block)));
        EXPECT_TRUE(data.formats().isEmpty());
    }
    // A block longer than the metafile gives exactly the metafile.
    EXPECT_EQ(GetEnhMetafileFromWmlFileBits(plain + QByteArray(10, '\0')), plain);
}

TEST_F(CopyUtils, AnEnhancedMetafileIsOfferedAsItsBytesOnceTheReaderAcceptsThem)
{
    zt::emf::EmfWriter writer;
    writer.rectangle({10, 10, 90, 60});
    const QByteArray metafile = writer.finish();
    QMimeData data;
    ASSERT_TRUE(CopyPicture(&data, ImageOf("chart.emf", metafile)));
    EXPECT_EQ(data.data(QString::fromLatin1(kEmfMime)), metafile);
    EXPECT_FALSE(QImage::fromData(data.data(QString::fromLatin1(kPngMime)), "PNG").isNull());
    QMimeData none;
    EXPECT_FALSE(CacheEnhMetafileData(&none, metafile.left(metafile.size() - 4)));
    EXPECT_FALSE(CacheEnhMetafileData(&none, QByteArray()));
    EXPECT_TRUE(none.formats().isEmpty());
}

} // namespace kvx::test::CopyUtilsTest
