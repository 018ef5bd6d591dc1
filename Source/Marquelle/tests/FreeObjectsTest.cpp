// The drawings on a chart (lines, boxes, texts and pictures, on the page or anchored to boxes)
// written as the free objects of the hierarchy, in the chart's drawing order, and read back as
// new drawings of the chart where they were, looking the same and stacked in the same order.
// The reader's own rules are tried on written documents changed by hand.
#include "FreeObjectsSupport.h"
#include "OrganisationSupport.h"
#include "ZtmlTestSupport.h"

#include "Marquelle/Writer/FreeObjRecord.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FreeObjectsTest {

using namespace ZTML::test;
using namespace ZTML::test::free_objects;

kvx::XObj *boxObject(kvx::CPosition *box)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XChBox *>(box));
}

kvx::XObj *subChartObject(kvx::CSubChart *subChart)
{
    return static_cast<kvx::XObj *>(static_cast<kvx::XDataUnknown *>(subChart));
}

std::string joined(const std::vector<DrawingSeen> &drawings)
{
    std::string out;
    for (const DrawingSeen &drawing : drawings)
        out += drawing.Text() + "\n";
    return out;
}

/// What `written` reads back as, in a hosted project of its own, and the drawings there.
struct ReadDrawings
{
    HostedProject back;
    int result = -1;
    explicit ReadDrawings(const QByteArray &written)
        : result(ReadInto(*back.project, written))
    {}
    std::vector<DrawingSeen> drawings(bool page = true, bool anchored = true)
    {
        return DrawingsOf(*back.project, page, anchored);
    }
};

TEST(FreeObjects, DrawingsOfEveryKindComeBackWhereTheyWereLookingTheSameInTheirOrder)
{
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    const std::vector<kvx::CPosition *> boxes = BoxesOf(chart.project);
    ASSERT_GT(boxes.size(), 10u);
    kvx::CPosition *first = boxes[2];
    kvx::CPosition *last = boxes.back();
    // The page's drawings first, then those anchored to boxes of two different branches.
    const std::vector<Drawn> drawn = {
        Drawn(kvx::dkLine, {0.5, 0.5, 3.0, 1.25}).Line(1, 0.03125, kvx::lsSolid).Colour(0x112233),
        Drawn(kvx::dkLine, {1.0, 2.0, 4.0, 2.5}).Line(2, 0.0625, kvx::lsDashed).Colour(0x0000FF),
        Drawn(kvx::dkBox, {6.0, 1.0, 7.5, 2.0}).Colour(0x00FF00),
        Drawn(kvx::dkText, {2.0, 3.0, 5.0, 3.5})
            .Colour(0x0000C0)
            .Text(QStringLiteral("Plan ]] for page &[PageNumber]")),
        Drawn(kvx::dkPicture, {0.25, 4.0, 1.25, 5.0}).Picture(),
        Drawn(kvx::dkBox, {1.0, 6.0, 2.0, 6.5}, boxObject(first)).Colour(0xC0C0C0),
        Drawn(kvx::dkText, {3.0, 6.0, 4.5, 6.5}, boxObject(first))
            .Colour(0x800000)
            .Text(QStringLiteral("Moves with its box")),
        Drawn(kvx::dkLine, {5.0, 6.0, 6.0, 7.0}, boxObject(last))
            .Line(2, 0.03125, kvx::lsDashed)
            .Colour(0x008000),
        Drawn(kvx::dkPicture, {7.0, 6.0, 8.0, 7.0}, boxObject(last)).Picture(),
    };
    for (const Drawn &one : drawn)
        ASSERT_NE(Draw(chart.project, one), nullptr);
    const std::vector<DrawingSeen> before = DrawingsOf(chart.project);
    ASSERT_EQ(before.size(), drawn.size());
    EXPECT_EQ(before[5].anchor, 2);
    EXPECT_EQ(before[7].anchor, int(boxes.size()) - 1);
    EXPECT_TRUE(before[4].picture);

    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    QString lint;
    EXPECT_TRUE(PassesXmllint(written, &lint)) << lint.toStdString();
    const QString section = FreeObjectsOf(written);
    EXPECT_EQ(section.count(QStringLiteral("<ztml:freeObject ")), 9) << section.toStdString();
    EXPECT_EQ(section.count(QStringLiteral("<ztml:anchor ")), 4);
    // A CDATA section holds no "]]" before its end.
    EXPECT_EQ(section.count(QStringLiteral("]]")), section.count(QStringLiteral("]]>")));
    EXPECT_EQ(section.count(QStringLiteral("filter=\"A85\"")), 2);

    ReadDrawings read(written);
    ASSERT_EQ(read.result, 0);
    const std::vector<DrawingSeen> after = read.drawings();
    ASSERT_EQ(after.size(), before.size()) << joined(after);
    for (std::size_t at = 0; at < before.size(); ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(after[at].Text(), before[at].Text());
    }
    // The read drawings write the same section again.
    const QByteArray again = WrittenDocument(*read.back.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(FreeObjectsOf(again).toStdString(), section.toStdString());
}

TEST(FreeObjects, DrawingsStackAsTheyDidPastTheNinthFreeObject)
{
    // Identifiers taken in the order of their texts would make "FreeObj_10" to "FreeObj_12"
    // before "FreeObj_2": the drawings are made in the order of the document instead.
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    for (int at = 0; at < 12; ++at)
        ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {0.5 * at, 1.0, 0.5 * at + 2.0, 2.0})
                                          .Colour(std::uint32_t(0x101010 * (at + 1)))),
                  nullptr);
    const std::vector<DrawingSeen> before = DrawingsOf(chart.project);
    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(written.contains("id=\"FreeObj_12\""));
    ReadDrawings read(written);
    ASSERT_EQ(read.result, 0);
    EXPECT_EQ(joined(read.drawings()), joined(before));
}

TEST(FreeObjects, ADrawingAnchoredToTheSubChartIsWrittenWithoutAnchorAndComesBackOnThePage)
{
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    kvx::CSubChart *subChart = SubChartOf(chart.project);
    const std::vector<kvx::CPosition *> boxes = BoxesOf(chart.project);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {1.0, 1.0, 2.0, 2.0})), nullptr);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {3.0, 1.0, 4.0, 2.0}, boxObject(boxes[3]))),
              nullptr);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {5.0, 1.0, 6.0, 2.0}, subChartObject(subChart))),
              nullptr);
    const std::vector<DrawingSeen> before = DrawingsOf(chart.project);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(before[2].anchor, -2);
    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    const QString section = FreeObjectsOf(written);
    EXPECT_EQ(section.count(QStringLiteral("<ztml:anchor ")), 1) << section.toStdString();
    ReadDrawings read(written);
    ASSERT_EQ(read.result, 0);
    // The page keeps its drawings in their order and takes the sub-chart's after them.
    DrawingSeen onPage = before[2];
    onPage.anchor = -1;
    EXPECT_EQ(joined(read.drawings(true, false)), joined({before[0], onPage}));
    EXPECT_EQ(joined(read.drawings(false, true)), joined({before[1]}));
}

TEST(FreeObjects, AChartWithoutDrawingsWritesAnEmptySectionAfterTheLines)
{
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    // A line break before the section and one after it as it is made, one inside it and one
    // more after it as it ends.
    EXPECT_TRUE(written.contains("</ztml:auxLines>\n\n\n<ztml:freeObjects>\n</ztml:freeObjects>\n\n"
                                 "</ztml:hierarchy>"))
        << QString::fromLatin1(written).section(QStringLiteral("</ztml:company>"), 1).left(200).toStdString();
}

TEST(FreeObjects, LegendsAndTablesArePassedOverAndKeepTheirNumbers)
{
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {1.0, 1.0, 2.0, 2.0})), nullptr);
    kvx::CDrawing *made =
        Draw(chart.project, Drawn(kvx::dkBox, {3.0, 1.0, 4.0, 2.0}).Part(kvx::CDrawing::childLegend));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetLegend(), nullptr);
    made = Draw(chart.project, Drawn(kvx::dkBox, {5.0, 1.0, 6.0, 2.0}).Part(kvx::CDrawing::childTable));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetTable(), nullptr);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkLine, {1.0, 3.0, 2.0, 4.0})), nullptr);
    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    const QString section = FreeObjectsOf(written);
    EXPECT_EQ(section.count(QStringLiteral("<ztml:freeObject ")), 2) << section.toStdString();
    EXPECT_TRUE(section.contains(QStringLiteral("id=\"FreeObj_1\"")));
    EXPECT_TRUE(section.contains(QStringLiteral("id=\"FreeObj_4\"")));
}

TEST(FreeObjects, TheWriterWritesWhatEachDrawingIs)
{
    for (int direction = 1; direction <= 8; ++direction) {
        SCOPED_TRACE(direction);
        const char *expected = direction == 3 || direction == 4   ? "horizLine"
                               : direction == 5 || direction == 6 ? "vertLine"
                                                                  : "diagLine";
        EXPECT_EQ(ZT4_WRITE::ChCopFreeObjInfo::LineTypeName(direction).toStdString(), expected);
    }
    struct Row
    {
        const char *name;
        Drawn drawn;
        int anchorBox; ///< index into the boxes; -1 none, -2 the sub-chart
        std::vector<const char *> present;
        std::vector<const char *> absent;
    };
    const Row rows[] = {
        {"a horizontal line", Drawn(kvx::dkLine, {1, 1, 3, 1}).Line(3, 0.0625), -1,
         {"type=\"horizLine\"", "<ztml:freeLine valueInfoRef=\"LineInfo_"}, {"boxInfoRef"}},
        {"a vertical line", Drawn(kvx::dkLine, {1, 1, 1, 3}).Line(6), -1, {"type=\"vertLine\""}, {}},
        {"a slanted line", Drawn(kvx::dkLine, {1, 1, 2, 3}).Line(8), -1, {"type=\"diagLine\""}, {}},
        {"a box", Drawn(kvx::dkBox), -1,
         {"boxInfoRef=\"BoxInfo_", "type=\"rect\"",
          "<ztml:rect left=\"1\" top=\"1\" right=\"2\" bottom=\"1.5\"/>"},
         {"<ztml:anchor"}},
        {"a comment is a box", Drawn(7), -1, {"type=\"rect\""}, {}},
        {"a line's label is a text", Drawn(8), -1, {"type=\"text\""}, {}},
        {"a free text is a text", Drawn(3).Text(QStringLiteral("Free")), -1,
         {"type=\"text\"", "filter=\"A85\""}, {}},
        {"an empty text", Drawn(kvx::dkText), -1, {"type=\"text\"", "<ztml:freeText valueInfoRef=\"TextInfo_"},
         {"filter=", "CDATA"}},
        {"a picture without one", Drawn(kvx::dkPicture), -1, {"type=\"picture\"", "<ztml:freePhoto/>"},
         {"fileInfoRef"}},
        {"a picture", Drawn(kvx::dkPicture).Picture(), -1,
         {"<ztml:freePhoto valueInfoRef=\"PhotoInfo_", "fileInfoRef=\"Photo_"}, {}},
        {"anchored to a box", Drawn(kvx::dkBox), 3,
         {"<ztml:anchor positionRef=\"Record_", "\"><ztml:displacement x=\"0\" y=\"0\"/>"
                                               "<ztml:positionDim cx=\"0\" cy=\"0\"/></ztml:anchor>"},
         {}},
        {"anchored to the sub-chart", Drawn(kvx::dkBox), -2, {"type=\"rect\""}, {"<ztml:anchor"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DrawnChart chart;
        ASSERT_TRUE(chart.built);
        Drawn drawn = row.drawn;
        if (row.anchorBox >= 0)
            drawn.anchor = boxObject(BoxesOf(chart.project)[std::size_t(row.anchorBox)]);
        else if (row.anchorBox == -2)
            drawn.anchor = subChartObject(SubChartOf(chart.project));
        ASSERT_NE(Draw(chart.project, drawn), nullptr);
        ASSERT_EQ(DrawingsOf(chart.project).front().kind, drawn.kind);
        int result = -1;
        const QByteArray written = WrittenDocument(chart.project, &result);
        ASSERT_EQ(result, 0);
        const QString section = FreeObjectsOf(written);
        for (const char *text : row.present)
            EXPECT_TRUE(section.contains(QLatin1String(text))) << text << "\n" << section.toStdString();
        for (const char *text : row.absent)
            EXPECT_FALSE(section.contains(QLatin1String(text))) << text << "\n" << section.toStdString();
        QString lint;
        EXPECT_TRUE(PassesXmllint(written, &lint)) << lint.toStdString();
    }
}

TEST(FreeObjects, WithTwoSubChartsOnlyTheChartsOwnDrawingsAreWritten)
{
    DrawnChart chart(200);
    ASSERT_TRUE(chart.built);
    const std::vector<kvx::CPosition *> boxes = BoxesOf(chart.project);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {1.0, 1.0, 2.0, 2.0})), nullptr);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {3.0, 1.0, 4.0, 2.0}, boxObject(boxes[2]))),
              nullptr);
    int result = -1;
    const QByteArray single = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(FreeObjectsOf(single).count(QStringLiteral("<ztml:freeObject ")), 2);

    // A manager breaks a branch off, as the user's command does: the chart has two sub-charts.
    kvx::CPosition *manager = nullptr;
    for (kvx::CPosition *box : boxes)
        if (box != boxes[2] && box->GetKind() >= 2 && box->GetKind() <= 4 &&
            box->Children().size() >= 2 && box != boxes[1] && box != boxes[0])
            manager = box;
    ASSERT_NE(manager, nullptr);
    kvx::XPtr<kvx::XChSubChart> made;
    {
        kvx::CDoingScope step(&chart.project);
        manager->CreateSubChart(&made, true);
    }
    ASSERT_TRUE(made);
    const QByteArray two = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    const QString section = FreeObjectsOf(two);
    EXPECT_EQ(section.count(QStringLiteral("<ztml:freeObject ")), 1) << section.toStdString();
    EXPECT_FALSE(section.contains(QStringLiteral("<ztml:anchor")));
}

TEST(FreeObjects, TheReaderTakesWhatItsElementsSay)
{
    DrawnChart chart;
    ASSERT_TRUE(chart.built);
    const std::vector<kvx::CPosition *> boxes = BoxesOf(chart.project);
    ASSERT_NE(Draw(chart.project, Drawn(kvx::dkBox, {1.0, 1.0, 2.0, 1.5}, boxObject(boxes[3]))),
              nullptr);
    ASSERT_NE(Draw(chart.project,
                   Drawn(kvx::dkText, {3.0, 1.0, 5.0, 1.5})
                       .Colour(0x0000FF)
                       .Text(QStringLiteral("Page &[PageNumber] of\r\nthe plan\rend"))),
              nullptr);
    const std::vector<DrawingSeen> drawn = DrawingsOf(chart.project);
    ASSERT_EQ(drawn.size(), 2u);
    int result = -1;
    const QByteArray written = WrittenDocument(chart.project, &result);
    ASSERT_EQ(result, 0);
    const QString anchored =
        QRegularExpression(QStringLiteral("<ztml:freeObject id=\"FreeObj_2\".*?</ztml:freeObject>"))
            .match(QString::fromLatin1(written))
            .captured(0);
    ASSERT_FALSE(anchored.isEmpty()) << FreeObjectsOf(written).toStdString();
    const QString rect = QStringLiteral("<ztml:rect left=\"1\" top=\"1\" right=\"2\" bottom=\"1.5\"/>");
    ASSERT_TRUE(anchored.contains(rect));

    struct Row
    {
        const char *name;
        QString to; ///< what the first free object becomes
        std::vector<DrawingSeen> expected;
    };
    auto with = [&](auto change) {
        DrawingSeen seen = drawn[1];
        change(seen);
        return seen;
    };
    QString swapped = anchored;
    swapped.replace(rect, QStringLiteral("<ztml:rect left=\"2\" top=\"1.5\" right=\"1\" bottom=\"1\"/>"));
    QString noRect = anchored;
    noRect.replace(rect, QString());
    QString unknownType = anchored;
    unknownType.replace(QStringLiteral("type=\"rect\""), QStringLiteral("type=\"Rect\""));
    QString noPosition = anchored;
    noPosition.replace(QRegularExpression(QStringLiteral("positionRef=\"[^\"]*\"")),
                       QStringLiteral("positionRef=\"Record_999\""));
    QString moved = anchored;
    moved.replace(QStringLiteral("x=\"0\" y=\"0\""), QStringLiteral("x=\"3\" y=\"4\""));
    QString repeated = anchored + QString(anchored).replace(rect, QString());
    QString infinite = anchored;
    infinite.replace(rect, QStringLiteral("<ztml:rect left=\"1\" top=\"NaN\" right=\"INF\" bottom=\"1.5\"/>"));
    DrawingSeen textBack = drawn[0];
    // Line ends come back as line feeds; the tag stays the characters it is.
    textBack.text = QStringLiteral("Page &[PageNumber] of\nthe plan\nend");
    const Row rows[] = {
        {"as written", anchored, {textBack, drawn[1]}},
        {"edges the wrong way round", swapped, {textBack, drawn[1]}},
        {"no rectangle", noRect, {textBack, with([](DrawingSeen &s) { s.rect = {}; })}},
        {"a type the format does not have", unknownType, {textBack, drawn[1]}},
        {"an anchor naming no box", noPosition,
         {textBack, with([](DrawingSeen &s) { s.anchor = -1; })}},
        {"the anchor's displacement is not read", moved, {textBack, drawn[1]}},
        {"a repeated identifier", repeated, {textBack, drawn[1]}},
        {"edges that are no finite number", infinite,
         {textBack, with([](DrawingSeen &s) { s.rect = {0.0, 0.0, 1.0, 1.5}; })}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray changed = written;
        changed.replace(anchored.toLatin1(), row.to.toLatin1());
        ReadDrawings read(changed);
        ASSERT_EQ(read.result, 0);
        EXPECT_EQ(joined(read.drawings()), joined(row.expected));
    }
}

} // namespace FreeObjectsTest
