// Lines, arrow heads, box outlines, fills and picture files read back: every shape, border,
// fill kind and pen style with heads written and read back to the same styles (written again,
// they give the same lists), embedded pictures read back as the same picture, two fills of
// one file sharing one model picture, and the reader's rules for what an item leaves out.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Corvalin/Styles/PUPicture.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <memory>
#include <vector>

namespace LinesAndBoxesReadTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

kvx::XPtr<kvx::CProject> AttachedProject()
{
    kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    EXPECT_TRUE(project->Attach());
    return project;
}

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

QByteArray PictureBytes(const char *format, QImage &image)
{
    image = QImage(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 60 * y, 255 - 20 * x * y));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

/// The bytes a picture source holds in the chart.
QByteArray HeldBytes(kvxpu::IPUPicture *picture)
{
    zt::platform::MemoryStream stream;
    std::int32_t format = 0;
    if (!picture || !picture->SaveToStream(&stream, format))
        return QByteArray();
    return stream.bytes();
}

/// A document read with the styles up to the boxes, into `project`'s pictures.
struct ReadStyles
{
    ReadStyles(const QByteArray &bytes, kvx::CProject *project)
        : document(zt::platform::XmlDocument::parse(bytes))
    {
        if (!document)
            return;
        context = std::make_unique<ZT4::CReadContext>(*document);
        context->SetProject(project);
        context->ReadTextLooks();
        context->ReadLinesAndBoxes();
    }
    std::unique_ptr<zt::platform::XmlDocument> document;
    std::unique_ptr<ZT4::CReadContext> context;
};

kvx::CShadowStyle ShadowOf(const ZT4::CShd *shadow)
{
    return shadow ? kvx::CShadowStyle(*shadow) : Shadow(kvx::ssNone);
}

TEST(LinesAndBoxesRead, EveryStyleWrittenAndReadBackIsTheSameStyle)
{
    const kvx::XPtr<kvx::CProject> project = AttachedProject();
    QImage image;
    const QByteArray bmp = PictureBytes("BMP", image);
    kvx::XPtr<kvxpu::IPUPicture> held;
    kvx::XPtr<kvxpu::IPUPicture> linked;
    ASSERT_TRUE(project->Pictures().GetPictureForData(&held, 1, std::uint32_t(bmp.size()),
                                                      bmp.constData(), QString()));
    ASSERT_TRUE(project->Pictures().GetPictureForFile(
        &linked, QStringLiteral("http://127.0.0.1:9/texture.png"), 2));

    std::vector<kvx::CBoxStyle> boxes;
    std::vector<kvx::CShadowStyle> boxShadows;
    const std::int32_t shapes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 101};
    for (std::int32_t border = 0; border <= 12; ++border) {
        kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
        box.m_shape = shapes[border % 10];
        box.m_borderStyle = border;
        box.m_borderPattern = kvx::lsSolid + border % 3;
        box.m_borderColor = 0x102030u * std::uint32_t(border);
        box.m_background.SetType(border % 3 == 0 ? kvx::bkSimple : kvx::bkGradient);
        box.m_background.m_color = 0x00AA00u + std::uint32_t(border);
        box.m_background.m_gradientStyle = 0x100 * (border % 6);
        box.m_background.m_gradientFlags = border % 2 ? kvx::CBackground::gradientDouble : 0;
        box.m_background.m_gradientVariant = std::uint8_t(border % 4);
        box.m_background.m_secondColor = 0x0000FFu;
        box.m_background.m_flags = border % 4 == 1 ? kvx::CBackground::flagAligned : 0;
        boxes.push_back(box);
        boxShadows.push_back(Shadow(border % 10, 0.05, 0.05 * (border % 3), 1 + border % 3,
                                    0x808080, 0xFFFFFF));
    }
    kvx::CBoxStyle picture = boxes[1];
    picture.m_background.SetType(kvx::bkPicture);
    picture.m_background.m_color = 0x445566;
    picture.m_background.m_picture = held;
    kvx::CBoxStyle texture = boxes[2];
    texture.m_background.SetType(kvx::bkTexture);
    texture.m_background.m_color = kvx::noColor;
    texture.m_background.m_picture = linked;
    kvx::CBoxStyle transparent = boxes[3];
    transparent.m_background.SetType(kvx::bkTransparent);
    for (const kvx::CBoxStyle &box : {picture, texture, transparent}) {
        boxes.push_back(box);
        boxShadows.push_back(Shadow(kvx::ssNone));
    }

    std::vector<kvx::CLineStyle> lines;
    for (std::int32_t pattern : {0x12000, 0x12001, 0x12002, kvx::lineStyleNoLine}) {
        for (int heads = 0; heads < 4; ++heads) {
            kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
            line.m_pattern = pattern;
            line.m_direction = 1 + heads % 2;
            line.m_width = 0.01 * (1 + heads);
            line.m_color = 0x0F0F0Fu * std::uint32_t(heads);
            line.m_startArrow.m_kind = heads & 1;
            line.m_startArrow.m_height = 0.125;
            line.m_startArrow.m_length = 0.25;
            line.m_endArrow.m_kind = (heads & 2) ? 2 : 0;
            line.m_endArrow.m_height = 0.5;
            line.m_endArrow.m_length = 0.375;
            line.m_endArrow.m_offset = 0.0625;
            lines.push_back(line);
        }
    }

    CBodyWriter writer(project.Get());
    std::vector<QString> boxIds;
    std::vector<QString> lineIds;
    for (size_t i = 0; i < boxes.size(); ++i)
        boxIds.push_back(writer.CollectBoxInfo(boxes[i], boxShadows[i]).Identifier());
    for (const kvx::CLineStyle &line : lines)
        lineIds.push_back(writer.CollectLineInfo(line, Shadow(kvx::ssDrop, 0.03, 0.03)).Identifier());
    const QByteArray bytes = WrittenBytes(writer);
    ASSERT_FALSE(bytes.isEmpty());
    QString lint;
    ASSERT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();

    const kvx::XPtr<kvx::CProject> other = AttachedProject();
    ReadStyles read(bytes, other.Get());
    ASSERT_TRUE(read.context);
    ZT4::CReadContext &context = *read.context;
    EXPECT_EQ(context.Boxes().Entries().size(), writer.Boxes().Size());
    EXPECT_EQ(context.Lines().Entries().size(), writer.Lines().Size());
    EXPECT_EQ(context.Backgrounds().Entries().size(), writer.Backgrounds().Size());
    EXPECT_EQ(context.Arrows().Entries().size(), writer.Arrows().Size());
    EXPECT_EQ(context.Files().Entries().size(), writer.Files().Size());

    // Written again from what was read, the styles give the same document.
    CBodyWriter again(other.Get());
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(boxIds[i].toStdString());
        const ZT4::CBox *box = context.Boxes().Find(boxIds[i], false);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_shape, boxes[i].m_shape);
        EXPECT_EQ(box->m_borderStyle, boxes[i].m_borderStyle);
        EXPECT_EQ(box->m_borderPattern, boxes[i].m_borderPattern);
        EXPECT_EQ(box->m_borderColor, boxes[i].m_borderColor);
        EXPECT_EQ(box->m_background.m_type, boxes[i].m_background.m_type);
        EXPECT_EQ(box->m_background.m_flags, boxes[i].m_background.m_flags);
        EXPECT_EQ(box->m_background.m_color, boxes[i].m_background.m_color);
        EXPECT_EQ(bool(box->m_background.m_picture), bool(boxes[i].m_background.m_picture));
        EXPECT_EQ(again.CollectBoxInfo(*box, ShadowOf(box->Shadow())).Identifier(), boxIds[i]);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lineIds[i].toStdString());
        const ZT4::CLin *line = context.Lines().Find(lineIds[i], false);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_members, kvx::CLineStyle::AllMembers);
        EXPECT_EQ(line->m_pattern, lines[i].m_pattern);
        EXPECT_EQ(line->m_direction, lines[i].m_direction);
        EXPECT_EQ(line->m_color, lines[i].m_color);
        EXPECT_EQ(line->m_width, double(float(lines[i].m_width)));
        EXPECT_EQ(line->m_startArrow.m_kind != 0, lines[i].m_startArrow.m_kind != 0);
        EXPECT_EQ(line->m_endArrow.m_kind != 0, lines[i].m_endArrow.m_kind != 0);
        EXPECT_EQ(again.CollectLineInfo(*line, ShadowOf(line->Shadow())).Identifier(), lineIds[i]);
    }
    EXPECT_EQ(WrittenBytes(again), bytes);

    const ZT4::CBox *readPicture = context.Boxes().Find(boxIds[boxes.size() - 3], false);
    ASSERT_NE(readPicture, nullptr);
    QImage back;
    ASSERT_TRUE(back.loadFromData(HeldBytes(readPicture->m_background.m_picture.Get())));
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    const ZT4::CBox *readTexture = context.Boxes().Find(boxIds[boxes.size() - 2], false);
    ASSERT_NE(readTexture, nullptr);
    QString path;
    ASSERT_TRUE(readTexture->m_background.m_picture &&
                readTexture->m_background.m_picture->GetPath(path));
    EXPECT_EQ(path, QStringLiteral("http://127.0.0.1:9/texture.png"));
    EXPECT_EQ(readTexture->m_background.m_picture->GetSourceKind(), 2);
}

/// A chart document whose style lists hold the given items.
QByteArray Styles(const QByteArray &files, const QByteArray &backgrounds,
                  const QByteArray &arrows, const QByteArray &lines, const QByteArray &boxes)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
           "<ztml:chart xmlns:ztml=\"urn:tarnwick:ztml\"><ztml:parameters/><ztml:fieldDefs/>"
           "<ztml:hierarchy/><ztml:people/><ztml:titles/><ztml:layouts/><ztml:styles>"
           "<ztml:files>" + files + "</ztml:files><ztml:backgrounds>" + backgrounds +
           "</ztml:backgrounds><ztml:photos/><ztml:shadows/><ztml:arrows>" + arrows +
           "</ztml:arrows><ztml:lines>" + lines + "</ztml:lines><ztml:boxes>" + boxes +
           "</ztml:boxes><ztml:fonts/><ztml:texts/><ztml:spaces/><ztml:branches/>"
           "<ztml:prints/><ztml:charts/><ztml:amounts/></ztml:styles></ztml:chart>\n";
}

TEST(LinesAndBoxesRead, WhatAnItemLeavesOutComesFromTheDefaults)
{
    const kvx::XPtr<kvx::CProject> project = AttachedProject();
    const QByteArray bytes = Styles(
        "<ztml:fileInfo id=\"F1\" url=\"http://127.0.0.1:9/shared.png\"><![CDATA[\nz!!\n]]>"
        "</ztml:fileInfo>",
        "<ztml:backgroundInfo id=\"B1\" style=\"picture\" pictureFileInfoRef=\"F1\"/>"
        "<ztml:backgroundInfo id=\"B2\" style=\"texture\" textureFileInfoRef=\"F1\"/>"
        "<ztml:backgroundInfo id=\"B3\" style=\"picture\" pictureFileInfoRef=\"none\">"
        "<ztml:pictureColor colorref=\"123456\"/></ztml:backgroundInfo>"
        "<ztml:backgroundInfo id=\"B4\" style=\"texture\" textureFileInfoRef=\"none\"/>"
        "<ztml:backgroundInfo id=\"B5\" style=\"gradient\"/>"
        "<ztml:backgroundInfo id=\"B6\" style=\"transparent\">"
        "<ztml:simpleColor colorref=\"FF000000\"/></ztml:backgroundInfo>",
        "<ztml:arrowInfo id=\"A1\" height=\"0.1\" length=\"0.2\"/>",
        "<ztml:lineInfo id=\"L1\"/>"
        "<ztml:lineInfo id=\"L2\" direction=\"lt2rb\" width=\"-1\" startArrowInfoRef=\"A1\"/>"
        "<ztml:lineInfo id=\"L3\" direction=\"lb2rt\" style=\"dotted\" endArrowInfoRef=\"A9\"/>",
        "<ztml:boxInfo id=\"X1\"/>"
        "<ztml:boxInfo id=\"X2\" shape=\"circle\"><ztml:color colorref=\"00FF00\"/></ztml:boxInfo>"
        "<ztml:boxInfo id=\"X3\" backgroundInfoRef=\"B1\"><ztml:color colorref=\"00FF00\"/>"
        "</ztml:boxInfo>"
        "<ztml:boxInfo id=\"X4\"><ztml:color colorref=\"FF000000\"/></ztml:boxInfo>");
    QString lint;
    ASSERT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
    ReadStyles read(bytes, project.Get());
    ASSERT_TRUE(read.context);
    ZT4::CReadContext &context = *read.context;

    const ZT4::CUrl *file = context.Files().Find(QStringLiteral("F1"), false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Name(), QStringLiteral("http://127.0.0.1:9/shared.png"));
    EXPECT_TRUE(file->Data().isEmpty()) << "a file with a url keeps only its name";
    const ZT4::CBck *first = context.Backgrounds().Find(QStringLiteral("B1"), false);
    const ZT4::CBck *second = context.Backgrounds().Find(QStringLiteral("B2"), false);
    ASSERT_TRUE(first && second && first->m_background.m_picture);
    EXPECT_EQ(first->m_background.m_picture.Get(), second->m_background.m_picture.Get())
        << "two fills of one file share one model picture";
    EXPECT_EQ(first->m_background.m_type, kvx::bkPicture);
    EXPECT_EQ(second->m_background.m_type, kvx::bkTexture);

    struct FillRow
    {
        const char *id;
        std::int32_t type;
        std::uint32_t colour;
    };
    const FillRow fills[] = {
        {"B3", kvx::bkSimple, 0x123456},  // a picture without its file: its colour
        {"B4", kvx::bkTransparent, kvx::noColor}, // a texture without its file: no fill
        {"B6", kvx::bkTransparent, kvx::noColor},
    };
    for (const FillRow &row : fills) {
        SCOPED_TRACE(row.id);
        const ZT4::CBck *fill = context.Backgrounds().Find(QString::fromLatin1(row.id), false);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->m_background.m_type, row.type);
        EXPECT_EQ(fill->m_background.m_color, row.colour);
        EXPECT_FALSE(fill->m_background.m_picture);
    }
    const ZT4::CBck *gradient = context.Backgrounds().Find(QStringLiteral("B5"), false);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->m_background.m_gradientFlags, kvx::CBackground::gradientDouble)
        << "a gradient without gradType is double";

    const ZT4::CLin *builtIn = context.Lines().GetDefault();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->m_width, 1.0 / 144.0);
    EXPECT_EQ(builtIn->m_pattern, kvx::lsSolid);
    const ZT4::CLin *bare = context.Lines().Find(QStringLiteral("L1"), false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->m_members, kvx::CLineStyle::AllMembers);
    EXPECT_EQ(bare->m_pattern, kvx::lsSolid);
    EXPECT_EQ(bare->m_width, 1.0 / 144.0);
    EXPECT_EQ(bare->m_startArrow.m_kind, 0);
    EXPECT_EQ(bare->Shadow(), context.Shadows().GetDefault());
    const ZT4::CLin *kept = context.Lines().Find(QStringLiteral("L2"), false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_direction, 1);
    EXPECT_EQ(kept->m_width, 1.0 / 144.0) << "a width below 0 keeps the default's";
    EXPECT_EQ(kept->m_startArrow.m_kind, 1);
    EXPECT_EQ(kept->m_startArrow.m_height, double(0.1f));
    EXPECT_EQ(kept->m_startArrow.m_offset, 0.0);
    const ZT4::CLin *rising = context.Lines().Find(QStringLiteral("L3"), false);
    ASSERT_NE(rising, nullptr);
    EXPECT_EQ(rising->m_direction, 2);
    EXPECT_EQ(rising->m_pattern, kvx::lsDotted);
    EXPECT_EQ(rising->m_endArrow.m_kind, 0) << "an unknown head is the arrows' default: none";

    const ZT4::CBox *plain = context.Boxes().Find(QStringLiteral("X1"), false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_shape, kvx::bsRectangle);
    EXPECT_EQ(plain->m_borderStyle, kvx::brSingle);
    EXPECT_EQ(plain->m_borderPattern, kvx::lsSolid);
    EXPECT_EQ(plain->m_borderColor, 0u);
    EXPECT_EQ(plain->m_background.m_type, kvx::bkSimple);
    EXPECT_EQ(plain->m_background.m_color, 0xFFFFFFu);
    const ZT4::CBox *coloured = context.Boxes().Find(QStringLiteral("X2"), false);
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->m_shape, kvx::bsCircle);
    EXPECT_EQ(coloured->m_background.m_type, kvx::bkSimple);
    EXPECT_EQ(coloured->m_background.m_color, 0x00FF00u);
    const ZT4::CBox *referenced = context.Boxes().Find(QStringLiteral("X3"), false);
    ASSERT_NE(referenced, nullptr);
    EXPECT_EQ(referenced->m_background.m_type, kvx::bkPicture) << "the colour child is ignored";
    const ZT4::CBox *clear = context.Boxes().Find(QStringLiteral("X4"), false);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->m_background.m_type, kvx::bkTransparent);
}

TEST(LinesAndBoxesRead, WordsOutsideTheFormatLeaveTheDefaultsValue)
{
    // Only a document read without the schema can hold such words.
    const QByteArray bytes = Styles(
        {}, {}, {}, "<ztml:lineInfo id=\"L1\" style=\"wavy\"/>",
        "<ztml:boxInfo id=\"X1\" shape=\"blob\" style=\"thick\" lineStyle=\"wavy\"/>");
    ReadStyles read(bytes, nullptr);
    ASSERT_TRUE(read.context);
    const ZT4::CLin *line = read.context->Lines().Find(QStringLiteral("L1"), false);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_pattern, kvx::lsSolid);
    const ZT4::CBox *box = read.context->Boxes().Find(QStringLiteral("X1"), false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->m_shape, kvx::bsRectangle);
    EXPECT_EQ(box->m_borderStyle, kvx::brSingle);
    EXPECT_EQ(box->m_borderPattern, kvx::lsSolid);
}

} // namespace LinesAndBoxesReadTest
