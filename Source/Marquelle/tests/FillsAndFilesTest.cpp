// Box fills and picture files as the writer collects and writes them: every fill kind's item,
// the files of textures and pictures (one numbering for the three uses, names compared
// without letter case), embedded bytes as Ascii85 text in lines of 80 characters that give
// back the same picture, and the documents the schema accepts.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/ValueForms.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <vector>

namespace FillsAndFilesTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

/// A project attached as a chart's project is: its picture store makes picture sources.
kvx::XPtr<kvx::CProject> AttachedProject()
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    EXPECT_TRUE(project->Attach());
    return project;
}

kvx::CBoxStyle Filled(const kvx::CBackground &fill)
{
    kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
    box.m_shape = kvx::bsRectangle;
    box.m_borderStyle = kvx::brSingle;
    box.m_borderPattern = kvx::lsSolid;
    box.m_background = fill;
    return box;
}

kvx::CBackground Fill(std::int32_t kind, std::uint32_t colour = 0x336699)
{
    kvx::CBackground fill;
    fill.SetType(kind);
    fill.m_type = kind;
    fill.m_color = colour;
    return fill;
}

/// A small picture with a pattern of colours, saved in `format` ("BMP", "JPG", "PNG").
QByteArray PictureBytes(const char *format, QImage *image = nullptr)
{
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(30 * x, 40 * y, (x * y * 17) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 100);
    if (image)
        *image = picture;
    return bytes;
}

/// The content of the first file item's CDATA section in `bytes`.
QByteArray SectionOf(const QByteArray &bytes)
{
    const qsizetype start = bytes.indexOf("<![CDATA[");
    const qsizetype end = bytes.indexOf("]]>", start);
    if (start < 0 || end < 0)
        return QByteArray();
    return bytes.mid(start + 9, end - start - 9);
}

void ExpectValid(const QByteArray &bytes)
{
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString() << bytes.constData();
}

TEST(FillsAndFiles, BackgroundItemsByKind)
{
    kvx::CBackground gradient = Fill(kvx::bkGradient, 0x0000FF);
    gradient.m_gradientStyle = 0x0300 | 0x8000; // direction bits and a bit outside them
    gradient.m_gradientFlags = 0;
    gradient.m_gradientVariant = 0;
    gradient.m_secondColor = 0x00FF00;
    kvx::CBackground doubleGradient = gradient;
    doubleGradient.m_gradientStyle = 0x0700;
    doubleGradient.m_gradientFlags = kvx::CBackground::gradientDouble;
    doubleGradient.m_gradientVariant = 3;
    kvx::CBackground aligned = Fill(kvx::bkSimple, 0xABCDEF);
    aligned.m_flags = kvx::CBackground::flagAligned;
    aligned.m_fitting = 0x100;
    kvx::CBackground kindFive = Fill(5);
    kindFive.m_type = 5;
    struct Row
    {
        const char *why;
        kvx::CBackground fill;
        const char *item;
        std::vector<const char *> absent;
    };
    const Row rows[] = {
        {"a transparent fill keeps its colour", Fill(kvx::bkTransparent, kvx::noColor),
         "<ztml:backgroundInfo id=\"BackgroundInfo_1\" style=\"transparent\">"
         "<ztml:simpleColor colorref=\"FF000000\"/></ztml:backgroundInfo>",
         {"boxAligned", "retainAspectRatio"}},
        {"a kind above 4 is transparent without a colour", kindFive,
         "<ztml:backgroundInfo id=\"BackgroundInfo_1\" style=\"transparent\"/>", {}},
        {"aligned, the aspect ratio not kept", aligned,
         "<ztml:backgroundInfo id=\"BackgroundInfo_1\" style=\"simple\" boxAligned=\"true\" "
         "retainAspectRatio=\"false\"><ztml:simpleColor colorref=\"ABCDEF\"/>",
         {}},
        {"a single gradient without variant", gradient,
         "<ztml:backgroundInfo id=\"BackgroundInfo_1\" style=\"gradient\" "
         "gradStyle=\"diagonal_down\" gradType=\"single\"><ztml:gradColor1 colorref=\"0000FF\"/>"
         "<ztml:gradColor2 colorref=\"00FF00\"/></ztml:backgroundInfo>",
         {"gradVar"}},
        {"a double gradient of an unnamed direction", doubleGradient,
         "style=\"gradient\" gradStyle=\"horizontal\" gradType=\"double\" gradVar=\"3\"", {}},
        {"a texture without its picture names no file", Fill(kvx::bkTexture),
         "<ztml:backgroundInfo id=\"BackgroundInfo_1\" style=\"texture\"/>", {"<ztml:fileInfo"}},
        {"a picture fill without its picture keeps its colour", Fill(kvx::bkPicture, 0x123456),
         "<ztml:backgroundInfo id=\"BackgroundInfo_1\" style=\"picture\">"
         "<ztml:pictureColor colorref=\"123456\"/>",
         {"pictureFileInfoRef", "<ztml:fileInfo"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
        CBodyWriter writer(project.Get());
        writer.CollectBoxInfo(Filled(row.fill), Shadow(kvx::ssNone));
        const QByteArray bytes = WrittenBytes(writer);
        EXPECT_TRUE(bytes.contains(row.item)) << row.item << "\n" << bytes.constData();
        for (const char *text : row.absent)
            EXPECT_FALSE(bytes.contains(text)) << text;
        ExpectValid(bytes);
    }
}

TEST(FillsAndFiles, PictureFillsCollectTheFileOfTheirPicture)
{
    const kvx::XPtr<kvx::CProject> project = AttachedProject();
    kvx::XPtr<kvxpu::IPUPicture> linked;
    kvx::XPtr<kvxpu::IPUPicture> sameInOtherCase;
    ASSERT_TRUE(project->Pictures().GetPictureForFile(
        &linked, QStringLiteral("http://127.0.0.1:9/Logo.png"), 2));
    ASSERT_TRUE(project->Pictures().GetPictureForFile(
        &sameInOtherCase, QStringLiteral("HTTP://127.0.0.1:9/logo.PNG"), 2));
    struct Use
    {
        std::int32_t kind;
        kvxpu::IPUPicture *picture;
        const char *file;
    };
    const Use uses[] = {
        {kvx::bkPicture, linked.Get(), "Picture_1"},
        {kvx::bkTexture, linked.Get(), "Texture_2"},
        {kvx::bkPicture, sameInOtherCase.Get(), "Picture_1"},
        {kvx::bkSimple, linked.Get(), nullptr},
        {kvx::bkGradient, linked.Get(), nullptr},
    };
    CBodyWriter writer(project.Get());
    QString first;
    for (const Use &use : uses) {
        kvx::CBackground fill = Fill(use.kind);
        fill.m_picture = kvx::XPtr<kvxpu::IPUPicture>(use.picture);
        const ZT4_WRITE::ChCopBoxInfo &box = writer.CollectBoxInfo(Filled(fill), Shadow(0));
        const QString background = box.BackgroundReference();
        const auto &fills = writer.Backgrounds().Records();
        const auto found = std::find_if(fills.begin(), fills.end(), [&](const auto &record) {
            return record.Identifier() == background;
        });
        ASSERT_NE(found, fills.end());
        if (first.isEmpty())
            first = box.Identifier();
    }
    EXPECT_EQ(writer.Files().Size(), 2u) << "a texture and a picture of one file are two uses";
    EXPECT_EQ(writer.Backgrounds().Size(), 4u);
    EXPECT_EQ(writer.CollectBoxInfo(Filled([&] {
                                        kvx::CBackground fill = Fill(kvx::bkPicture);
                                        fill.m_picture = linked;
                                        return fill;
                                    }()),
                                    Shadow(0))
                  .Identifier(),
              first)
        << "equal boxes, fills and shadows give the same box";
    const QByteArray bytes = WrittenBytes(writer);
    EXPECT_TRUE(bytes.contains("<ztml:fileInfo id=\"Picture_1\" url=\"http://127.0.0.1:9/Logo.png\"/>"))
        << bytes.constData();
    EXPECT_TRUE(bytes.contains("<ztml:fileInfo id=\"Texture_2\" url=\"http://127.0.0.1:9/Logo.png\"/>"));
    EXPECT_TRUE(bytes.contains("style=\"picture\" pictureFileInfoRef=\"Picture_1\""));
    EXPECT_TRUE(bytes.contains("style=\"texture\" textureFileInfoRef=\"Texture_2\""));
    EXPECT_EQ(bytes.count("<ztml:fileInfo "), 2) << "each item above is the whole item: no type";
    EXPECT_FALSE(bytes.contains("CDATA"));
    ExpectValid(bytes);
}

TEST(FillsAndFiles, FileTextIsCutIntoLinesOf80)
{
    struct Row
    {
        const char *why;
        QByteArray bytes;
        std::vector<int> lines;
    };
    QByteArray long161(4, '\0'); // "z"
    for (int i = 0; i < 128; ++i)
        long161 += char(0x41 + i % 26);
    const Row rows[] = {
        {"161 characters give lines of 80, 80 and 1", long161, {80, 80, 1}},
        {"exactly 80", QByteArray(64, 'A'), {80}},
        {"five zero bytes", QByteArray(5, '\0'), {3}},
        {"no bytes: one line feed alone", QByteArray(), {}},
        {"\"]]\" is written \"] ] \" and decodes the same", QByteArray("\xBC\xE1\x59\x08", 4),
         {7}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const QByteArray section = ZT4_WRITE::ChCopFileInfo::FileSectionText(row.bytes);
        ASSERT_TRUE(section.endsWith('\n'));
        QList<QByteArray> pieces = section.split('\n');
        ASSERT_GE(pieces.size(), 2);
        EXPECT_TRUE(pieces.front().isEmpty()) << "the section starts with a line feed";
        EXPECT_TRUE(pieces.back().isEmpty());
        std::vector<int> lengths;
        for (qsizetype i = 1; i + 1 < pieces.size(); ++i)
            lengths.push_back(int(pieces[i].size()));
        EXPECT_EQ(lengths, row.lines);
        EXPECT_FALSE(section.contains("]]"));
        EXPECT_EQ(ZTML::CValueForms::DecodeA85(section), row.bytes);
    }
    EXPECT_EQ(ZTML::CValueForms::EncodeA85(QByteArray(5, '\0')), QByteArray("z!!"));
    EXPECT_EQ(ZTML::CValueForms::EncodeA85(QByteArray("A")), QByteArray("!b"));
    EXPECT_EQ(ZTML::CValueForms::EncodeA85(QByteArray("\0\0\0\1\0\0\0\0", 8)),
              QByteArray("!!!!\"z"));
}

TEST(FillsAndFiles, EmbeddedPicturesComeBackAsTheSamePicture)
{
    struct Row
    {
        const char *why;
        const char *qtFormat;
        int format;
        const char *type;
    };
    const Row rows[] = {
        {"a bmp is embedded as it is", "BMP", 1, "type=\"bmp\""},
        {"a jpeg is embedded as it is", "JPG", 4, "type=\"jpeg\""},
        {"a png is embedded as a bmp", "PNG", 3, "type=\"bmp\""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const kvx::XPtr<kvx::CProject> project = AttachedProject();
        QImage original;
        const QByteArray held = PictureBytes(row.qtFormat, &original);
        kvx::XPtr<kvxpu::IPUPicture> picture;
        ASSERT_TRUE(project->Pictures().GetPictureForData(
            &picture, row.format, std::uint32_t(held.size()), held.constData(), QString()));
        kvx::CBackground fill = Fill(kvx::bkPicture);
        fill.m_picture = picture;
        CBodyWriter writer(project.Get());
        writer.CollectBoxInfo(Filled(fill), Shadow(0));
        ASSERT_EQ(writer.Files().Size(), 1u);
        const QByteArray bytes = WrittenBytes(writer);
        EXPECT_TRUE(bytes.contains(row.type)) << bytes.left(3000).constData();
        EXPECT_FALSE(bytes.contains("url="));
        const QByteArray embedded = ZTML::CValueForms::DecodeA85(SectionOf(bytes));
        QImage back;
        ASSERT_TRUE(back.loadFromData(embedded)) << "the embedded bytes are a picture";
        if (row.format == 1 || row.format == 4) {
            EXPECT_EQ(embedded, held) << "held bytes are embedded unchanged";
        }
        if (row.format != 4) {
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), original);
        } else {
            EXPECT_EQ(back.size(), original.size());
        }
        ExpectValid(bytes);
    }
}

TEST(FillsAndFiles, PhotosShareTheFilesNumberingAndReadBack)
{
    const kvx::XPtr<kvx::CProject> project = AttachedProject();
    const QByteArray held = PictureBytes("BMP");
    kvx::XPtr<kvxpu::IPUPicture> linked;
    ASSERT_TRUE(project->Pictures().GetPictureForData(&linked, 1, std::uint32_t(held.size()),
                                                      held.constData(), QString()));
    kvx::CPictureStyle stretched(kvx::CPictureStyle::AllMembers);
    stretched.m_picture = kvx::CPictureStyle::bitStretched | 0x02 | 0x18;
    stretched.m_sizeX = 0.75;
    stretched.m_sizeY = 1.25;
    kvx::CPictureStyle centred(kvx::CPictureStyle::AllMembers);
    centred.m_picture = 0x1E;
    centred.m_sizeX = 0.5;
    centred.m_sizeY = 0.5;
    CBodyWriter writer(project.Get());
    QString file;
    EXPECT_EQ(writer.CollectPhotoInfo(stretched, linked.Get(), file).Identifier(),
              QStringLiteral("PhotoInfo_1"));
    EXPECT_EQ(file, QStringLiteral("Photo_1"));
    kvx::CBackground picture = Fill(kvx::bkPicture);
    picture.m_picture = linked;
    kvx::CBackground texture = Fill(kvx::bkTexture);
    texture.m_picture = linked;
    writer.CollectBoxInfo(Filled(picture), Shadow(0));
    writer.CollectBoxInfo(Filled(texture), Shadow(0));
    EXPECT_EQ(writer.CollectPhotoInfo(centred, linked.Get(), file).Identifier(),
              QStringLiteral("PhotoInfo_2"));
    EXPECT_EQ(file, QStringLiteral("Photo_1"));
    const QByteArray bytes = WrittenBytes(writer);
    for (const char *text :
         {"<ztml:fileInfo id=\"Photo_1\" type=\"bmp\">", "<ztml:fileInfo id=\"Picture_2\" type=",
          "<ztml:fileInfo id=\"Texture_3\" type=",
          "<ztml:photoInfo id=\"PhotoInfo_1\" align=\"right\" retainAspectRatio=\"false\">"
          "<ztml:targetSize ",
          "<ztml:photoInfo id=\"PhotoInfo_2\" align=\"center\" retainAspectRatio=\"true\">"})
        EXPECT_TRUE(bytes.contains(text)) << text << "\n" << bytes.constData();
    ExpectValid(bytes);

    const auto document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    context.ReadTextLooks();
    context.ReadLinesAndBoxes();
    const ZT4::CPht *first = context.Photos().Find(QStringLiteral("PhotoInfo_1"), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_picture & 0x1FF, kvx::CPictureStyle::bitStretched | 0x02);
    const ZT4_WRITE::ChCopPhotoInfo &written = writer.Photos().Records().front();
    EXPECT_TRUE(written.IsEqual(ZT4_WRITE::ChCopPhotoInfo(*first, nullptr)))
        << "read back, the photo gives the record it was written from";
}

TEST(FillsAndFiles, PhotoSizesReadOnlyWhenBothAreGiven)
{
    const QByteArray bytes =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
        "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs/>"
        "<ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts/><ztml:styles>"
        "<ztml:files/><ztml:backgrounds/><ztml:photos>"
        "<ztml:photoInfo id=\"P1\"><ztml:targetSize cx=\"0\" cy=\"2\"/></ztml:photoInfo>"
        "<ztml:photoInfo id=\"P2\" align=\"left\"><ztml:targetSize cx=\"-1.5\" cy=\"2\"/>"
        "</ztml:photoInfo></ztml:photos><ztml:shadows/><ztml:arrows/><ztml:lines/><ztml:boxes/>"
        "<ztml:fonts/><ztml:texts/><ztml:spaces/><ztml:branches/><ztml:prints/><ztml:charts/>"
        "<ztml:amounts/></ztml:styles></ztml:chart>\n";
    ExpectValid(bytes);
    const auto document = zt::platform::XmlDocument::parse(bytes);
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    context.ReadTextLooks();
    context.ReadLinesAndBoxes();
    const ZT4::CPht *kept = context.Photos().Find(QStringLiteral("P1"), false);
    const ZT4::CPht *given = context.Photos().Find(QStringLiteral("P2"), false);
    ASSERT_TRUE(kept && given);
    EXPECT_EQ(kept->m_sizeX, 20.0 / 72.0);
    EXPECT_EQ(kept->m_sizeY, 25.0 / 72.0);
    EXPECT_EQ(kept->m_picture & 0xFF, 0x1Eu);
    EXPECT_EQ(given->m_sizeX, 1.5);
    EXPECT_EQ(given->m_sizeY, 2.0);
    EXPECT_EQ(given->m_picture & 0xFF, 0u);
    EXPECT_EQ(given->m_members, kvx::CPictureStyle::AllMembers);
}

} // namespace FillsAndFilesTest
