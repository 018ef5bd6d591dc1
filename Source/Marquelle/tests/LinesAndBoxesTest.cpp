// Lines, arrow heads and box outlines as the writer collects and writes them: the words of
// every pen style, direction, shape and border, the references between the records, merging
// by each kind's equality, the fills of every kind with the files of their pictures, and the
// documents the schema accepts.
#include "TextLookSupport.h"
#include "ZtmlTestSupport.h"

#include "Corvalin/Project/ProjectPictures.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Corvalin/Styles/LineStyle.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Platform/Xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <vector>

namespace LinesAndBoxesTest {

using namespace ZTML::test;
using ZT4::CBodyWriter;

QByteArray WrittenBytes(CBodyWriter &writer)
{
    if (!writer.Run())
        return QByteArray();
    return writer.TakeDocument()->save("windows-1252");
}

kvx::CArrowSpec Arrow(std::int32_t kind, double height = 0.1, double length = 0.15,
                      double offset = 0.0)
{
    kvx::CArrowSpec arrow;
    arrow.m_kind = kind;
    arrow.m_height = height;
    arrow.m_length = length;
    arrow.m_offset = offset;
    return arrow;
}

kvx::CLineStyle Line(std::int32_t pattern, std::int32_t direction = 1, double width = 1.0 / 144,
                     std::uint32_t colour = 0, kvx::CArrowSpec start = {},
                     kvx::CArrowSpec end = {})
{
    kvx::CLineStyle line(kvx::CLineStyle::AllMembers);
    line.m_pattern = pattern;
    line.m_direction = direction;
    line.m_width = width;
    line.m_color = colour;
    line.m_startArrow = start;
    line.m_endArrow = end;
    return line;
}

kvx::CBoxStyle Box(std::int32_t shape, std::int32_t border = kvx::brSingle,
                   std::int32_t pattern = kvx::lsSolid, std::uint32_t colour = 0,
                   std::int32_t fill = kvx::bkSimple, std::uint32_t fillColour = 0xFFFFFF)
{
    kvx::CBoxStyle box(kvx::CBoxStyle::AllMembers);
    box.m_shape = shape;
    box.m_borderStyle = border;
    box.m_borderPattern = pattern;
    box.m_borderColor = colour;
    box.m_background.SetType(fill);
    box.m_background.m_color = fillColour;
    return box;
}

int Count(const QByteArray &bytes, const QByteArray &text)
{
    int count = 0;
    for (qsizetype at = bytes.indexOf(text); at >= 0; at = bytes.indexOf(text, at + 1))
        ++count;
    return count;
}

void ExpectValid(const QByteArray &bytes)
{
    QString lint;
    EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString() << bytes.constData();
}

TEST(LinesAndBoxes, LineItemsHoldWhatTheLineSays)
{
    const kvx::CShadowStyle none = Shadow(kvx::ssNone);
    struct Row
    {
        const char *why;
        kvx::CLineStyle line;
        std::vector<const char *> present;
        std::vector<const char *> absent;
        size_t arrows;
    };
    const Row rows[] = {
        {"a solid hair line without heads", Line(kvx::lsSolid, 3),
         {"<ztml:lineInfo id=\"LineInfo_1\" direction=\"lt2rb\" style=\"solid\" "
          "width=\"0.0069444445\" shadowInfoRef=\"ShadowInfo_1\"><ztml:color colorref=\"000000\"/>"},
         {"ArrowInfoRef", "<ztml:arrowInfo"}, 0},
        {"direction 6 rises", Line(kvx::lsDashed, 6), {"direction=\"lb2rt\"", "style=\"dashed\""},
         {}, 0},
        {"direction 2 rises", Line(kvx::lsDotted, 2), {"direction=\"lb2rt\"", "style=\"dotted\""},
         {}, 0},
        {"pen style 0 is none", Line(0, 1), {"style=\"none\""}, {}, 0},
        {"the null pen is none", Line(kvx::lineStyleNoLine, 8), {"style=\"none\"", "lb2rt"}, {}, 0},
        {"both heads, one record each",
         Line(kvx::lsSolid, 1, 0.02, 0x0000FF, Arrow(kvx::CArrowSpec::akArrow),
              Arrow(kvx::CArrowSpec::akSquare, 0.2, 0.25, 0.05)),
         {"startArrowInfoRef=\"ArrowInfo_1\"", "endArrowInfoRef=\"ArrowInfo_2\"",
          "<ztml:arrowInfo id=\"ArrowInfo_1\" height=\"0.1\" length=\"0.15\" offset=\"0\"/>",
          "<ztml:arrowInfo id=\"ArrowInfo_2\" height=\"0.2\" length=\"0.25\" offset=\"0.05\"/>",
          "<ztml:color colorref=\"0000FF\"/>", "width=\"0.02\""},
         {}, 2},
        {"equal heads at both ends are one record",
         Line(kvx::lsSolid, 1, 0.02, 0, Arrow(kvx::CArrowSpec::akArrow),
              Arrow(kvx::CArrowSpec::akSquare)),
         {"startArrowInfoRef=\"ArrowInfo_1\"", "endArrowInfoRef=\"ArrowInfo_1\""}, {}, 1},
        {"an end of kind 0 has no head whatever its sizes",
         Line(kvx::lsSolid, 1, 0.02, 0, Arrow(kvx::CArrowSpec::akNone, 0.5, 0.5),
              Arrow(kvx::CArrowSpec::akArrow)),
         {"endArrowInfoRef=\"ArrowInfo_1\""}, {"startArrowInfoRef"}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
        CBodyWriter writer(project.Get());
        const QString reference = writer.CollectLineInfo(row.line, none).Identifier();
        EXPECT_EQ(reference, QStringLiteral("LineInfo_1"));
        EXPECT_EQ(writer.Arrows().Size(), row.arrows);
        const QByteArray bytes = WrittenBytes(writer);
        ASSERT_FALSE(bytes.isEmpty());
        for (const char *text : row.present)
            EXPECT_TRUE(bytes.contains(text)) << text << "\n" << bytes.constData();
        for (const char *text : row.absent)
            EXPECT_FALSE(bytes.contains(text)) << text;
        EXPECT_EQ(Count(bytes, "<ztml:lineInfo "), 1);
        EXPECT_EQ(Count(bytes, "<ztml:color "), 1);
        ExpectValid(bytes);
    }
}

TEST(LinesAndBoxes, BoxItemsNameEveryShapeAndBorder)
{
    const std::pair<std::int32_t, const char *> shapes[] = {
        {1, "rect"},
        {2, "roundrect"},
        {3, "octagon"},
        {4, "triangle"},
        {5, "circle"},
        {6, "triangleinrectangle"},
        {7, "circleinsquare"},
        {8, "circleintriangle"},
        {9, "invtriangleinrectangle"},
        {101, "rhombus"},
        {100, "rect"},
        {0, "rect"}};
    const char *const borders[] = {"none",          "hair",          "single",
                                   "double",        "triple",        "quad",
                                   "single-single", "double-single", "triple-single",
                                   "quad-single",   "single-double", "single-triple",
                                   "single-quad",   "none"};
    const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
    CBodyWriter writer(project.Get());
    const kvx::CShadowStyle shadow = Shadow(kvx::ssDrop, 0.05, 0.05);
    std::vector<QByteArray> expected;
    for (const auto &[shape, word] : shapes) {
        const QString id = writer.CollectBoxInfo(Box(shape), shadow).Identifier();
        expected.push_back("<ztml:boxInfo id=\"" + id.toLatin1() + "\" shape=\"" + word +
                           "\" style=\"single\" lineStyle=\"solid\" "
                           "backgroundInfoRef=\"BackgroundInfo_1\" shadowInfoRef=\"ShadowInfo_1\">"
                           "<ztml:lineColor colorref=\"000000\"/></ztml:boxInfo>");
    }
    for (std::int32_t border = 0; border < 14; ++border) {
        const QString id =
            writer.CollectBoxInfo(Box(kvx::bsRoundRect, border, kvx::lsDashed, 0x00FF00), shadow)
                .Identifier();
        expected.push_back("<ztml:boxInfo id=\"" + id.toLatin1() +
                           "\" shape=\"roundrect\" style=\"" + borders[border] +
                           "\" lineStyle=\"dashed\"");
    }
    EXPECT_EQ(writer.Backgrounds().Size(), 1u) << "every box has the same white fill";
    EXPECT_EQ(writer.Files().Size(), 0u);
    // Shapes 100 and 0 are written "rect" but are other model values: boxes of their own.
    EXPECT_EQ(writer.Boxes().Size(), 12u + 14u);
    const QByteArray bytes = WrittenBytes(writer);
    for (const QByteArray &text : expected)
        EXPECT_TRUE(bytes.contains(text)) << text.constData() << "\n" << bytes.constData();
    EXPECT_EQ(Count(bytes, "<ztml:boxInfo "), Count(bytes, "<ztml:lineColor "));
    EXPECT_EQ(Count(bytes, "<ztml:color "), 0) << "a box's fill goes through its background";
    ExpectValid(bytes);
}

TEST(LinesAndBoxes, RecordsMergeByTheirKindsEquality)
{
    const kvx::CShadowStyle shadow = Shadow(kvx::ssDrop, 0.05, 0.05);
    const double tolerance = 1.1920928955078125e-07 / 144.0;
    struct Row
    {
        const char *why;
        std::vector<kvx::CLineStyle> lines;
        std::vector<kvx::CBoxStyle> boxes;
        size_t lineRecords, arrowRecords, boxRecords, backgroundRecords;
    };
    kvx::CBoxStyle aligned = Box(kvx::bsRectangle);
    aligned.m_background.m_flags = kvx::CBackground::flagAligned;
    const Row rows[] = {
        {"widths nearer than the tolerance share one line",
         {Line(kvx::lsSolid, 1, 0.02), Line(kvx::lsSolid, 1, 0.02 + tolerance / 2)}, {}, 1, 0, 0,
         0},
        {"widths further apart do not",
         {Line(kvx::lsSolid, 1, 0.02), Line(kvx::lsSolid, 1, 0.02 + 4 * tolerance)}, {}, 2, 0, 0,
         0},
        // The document keeps only whether a line rises: looks it writes the same are one
        // record, so a document read and written again names the same records.
        {"directions 2 and 4 are both written rising and are one line",
         {Line(kvx::lsSolid, 2), Line(kvx::lsSolid, 4)}, {}, 1, 0, 0, 0},
        {"directions 2 and 3 are written rising and falling and are two lines",
         {Line(kvx::lsSolid, 2), Line(kvx::lsSolid, 3)}, {}, 2, 0, 0, 0},
        {"heads of other kinds but equal sizes are one head",
         {Line(kvx::lsSolid, 1, 0.02, 0, Arrow(1)), Line(kvx::lsSolid, 1, 0.02, 0, Arrow(2))},
         {},
         1,
         1,
         0,
         0},
        {"equal boxes, fills and shadows are one box",
         {},
         {Box(kvx::bsCircle), Box(kvx::bsCircle)},
         0,
         0,
         1,
         1},
        {"another fill colour is another background and box",
         {},
         {Box(kvx::bsCircle), Box(kvx::bsCircle, kvx::brSingle, kvx::lsSolid, 0, kvx::bkSimple,
                                  0x00FFFF)},
         0,
         0,
         2,
         2},
        {"a fill aligned to the box is another background", {}, {Box(1), aligned}, 0, 0, 2, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const kvx::XPtr<kvx::CProject> project = kvx::CProject::MakeProject();
        CBodyWriter writer(project.Get());
        for (const kvx::CLineStyle &line : row.lines)
            writer.CollectLineInfo(line, shadow);
        for (const kvx::CBoxStyle &box : row.boxes)
            writer.CollectBoxInfo(box, shadow);
        EXPECT_EQ(writer.Lines().Size(), row.lineRecords);
        EXPECT_EQ(writer.Arrows().Size(), row.arrowRecords);
        EXPECT_EQ(writer.Boxes().Size(), row.boxRecords);
        EXPECT_EQ(writer.Backgrounds().Size(), row.backgroundRecords);
        EXPECT_EQ(writer.Shadows().Size(), 1u);
        for (size_t i = 0; i < writer.Lines().Size(); ++i)
            EXPECT_EQ(writer.Lines().Find(writer.Lines().Records()[i]),
                      writer.Lines().FindByScan(writer.Lines().Records()[i]));
    }
}

} // namespace LinesAndBoxesTest
