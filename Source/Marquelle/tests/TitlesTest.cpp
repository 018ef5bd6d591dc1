// The headers and footers of a chart document: written from the main sub-chart's titles in
// the design with their looks, read back into the titles of the chart a read builds, their
// automatic-text tags turned back into fields of the rich text through the host's builder.
#include "TitledChart.h"
#include "ZtmlTestSupport.h"

#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Reader/TitlesReader.h"
#include "Marquelle/Writer/ModelAccess.h"
#include "Marquelle/Writer/ProjectModeScope.h"
#include "Platform/Xml/XmlDocument.h"
#include "Marquelle/Values/ValueForms.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QtCore/QRegularExpression>

namespace TitlesTest {

using namespace ZTML::test;
using Tags = std::vector<ZT4::CTitlesReader::Tag>;

/// `bytes` with its titles section replaced by `titles` (the whole element).
QByteArray withTitles(const QByteArray &bytes, const QByteArray &titles)
{
    static const QRegularExpression section(
        QStringLiteral("<ztml:titles(/>|>.*</ztml:titles>)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromLatin1(bytes);
    text.replace(section, QString::fromLatin1(titles));
    return text.toLatin1();
}

QByteArray titleElement(const char *name, const QByteArray &text)
{
    return QByteArray("<ztml:") + name + " filter=\"A85\"><![CDATA[" +
           ZTML::CValueForms::EncodeA85(text) + "]]></ztml:" + name + ">";
}

TEST(Titles, TagsAreTakenOutInTheirOrderAndOtherTextStays)
{
    const struct
    {
        const char *text;
        const char *left;
        Tags tags;
    } cases[] = {
        {"Page &[PageNumber] of &[Pages]", "Page  of ", {{5, 0}, {9, 1}}},
        {"&[PageNumber]&[PageNumber]", "", {{0, 0}, {0, 0}}},
        {"&[Today]&[Created]&[Modified]&[Current Time]", "", {{0, 2}, {0, 3}, {0, 4}, {0, 6}}},
        {"a&[Path]b&[File]c&[Author]d&[E-Mail]", "abcd", {{1, 7}, {2, 8}, {3, 9}, {4, 10}}},
        {"&[pagenumber] &[Other] &[Pages", "&[pagenumber] &[Other] &[Pages", {}},
        {"&[&[Pages]]", "&[]", {{2, 1}}},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(ZT4::CTitlesReader::TakeTags(text), c.tags) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.text;
    }
    EXPECT_EQ(ZT4::CTitlesReader::NormalisedLineEnds(QStringLiteral("a\r\nb\rc\nd\r\r\n")),
              QStringLiteral("a\nb\nc\nd\n\n"));
}

TEST(Titles, EveryTagInWesternAndCyrillicFontsComesBackAsTheSameFields)
{
    const struct
    {
        const char *face;
        std::uint8_t charSet;
        const char *texts[6];
    } fonts[] = {
        {"Arial", 0,
         {"Page {F0} of {F1}", "{F2} {F3} {F4}", "{F6}\n{F7}", "{F8} &[Other] &[pages]",
          "{F9} <{F10}>", "Café – plain"}},
        {"Arial Cyr", 204,
         {"Страница {F0} из {F1}", "{F2}, {F3}, {F4}", "{F6}\n{F7}", "{F8} &[Другое]",
          "Автор: {F9} {F10}", "Итог"}},
    };
    for (const auto &font : fonts) {
        SCOPED_TRACE(font.face);
        TitledChart chart;
        ASSERT_TRUE(chart.built);
        for (int number = 1; number <= 6; ++number) {
            ASSERT_EQ(chart.SetFont(number, QString::fromUtf8(font.face), font.charSet), 0);
            ASSERT_EQ(chart.SetText(number, QString::fromUtf8(font.texts[number - 1])), 0);
        }
        const QByteArray bytes = WrittenDocument(*chart.project);
        ASSERT_FALSE(bytes.isEmpty());
        QString lint;
        EXPECT_TRUE(PassesXmllint(bytes, &lint)) << lint.toStdString();
        for (const char *name : {"leftHeader", "centerHeader", "rightHeader", "leftFooter",
                                 "centerFooter", "rightFooter"})
            EXPECT_TRUE(bytes.contains(QByteArray("\n  <ztml:") + name + " valueInfoRef=\"TextInfo_"))
                << name;
        EXPECT_FALSE(bytes.contains("headerWidth"));
        EXPECT_FALSE(bytes.contains("footerWidth"));

        HostedProject read;
        ASSERT_EQ(ReadInto(*read.project, bytes), 0);
        for (int number = 1; number <= 6; ++number) {
            SCOPED_TRACE(number);
            EXPECT_EQ(read.RichText(number), QString::fromUtf8(font.texts[number - 1]));
            EXPECT_EQ(read.Look(number).m_font.lfCharSet, font.charSet);
            EXPECT_EQ(read.Look(number).FaceName(), QString::fromUtf8(font.face));
            EXPECT_EQ(read.Width(number), 0.0);
        }
        EXPECT_GT(read.rich.inserted, 0);
        // The read built its titles on its worker, whose builder state went when it ended.
        EXPECT_EQ(read.rich.releases, 1);
    }
}

TEST(Titles, EmptyTitlesWriteAnEmptySectionButCollectTheirLooks)
{
    TitledChart chart;
    ASSERT_TRUE(chart.built);
    ASSERT_EQ(chart.SetFont(4, QStringLiteral("Footer Face"), 0), 0);
    const QByteArray bytes = WrittenDocument(*chart.project);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.contains("<ztml:titles/>"));
    EXPECT_TRUE(bytes.contains("Footer Face"));
}

TEST(Titles, AnEncodedTextHoldingTheCDataEndIsWrittenApart)
{
    TitledChart chart;
    ASSERT_TRUE(chart.built);
    ASSERT_EQ(chart.SetFont(2, QStringLiteral("Arial"), 0), 0);
    // These four bytes encode as "]]" and three more characters.
    const QString text = QString::fromLatin1("\xBC\xE1\\\xED");
    ASSERT_TRUE(ZTML::CValueForms::EncodeA85(QByteArray("\xBC\xE1\\\xED")).startsWith("] ] "));
    ASSERT_EQ(chart.SetText(2, text), 0);
    const QByteArray bytes = WrittenDocument(*chart.project);
    EXPECT_TRUE(bytes.contains("filter=\"A85\"><![CDATA[] ] ")) << bytes.toStdString();
    HostedProject read;
    ASSERT_EQ(ReadInto(*read.project, bytes), 0);
    EXPECT_EQ(read.RichText(2), text);
}

TEST(Titles, ReadingSetsWidthsResetsMissingTitlesAndReadsLineEndsAlike)
{
    TitledChart chart;
    ASSERT_TRUE(chart.built);
    for (int number = 1; number <= 6; ++number)
        ASSERT_EQ(chart.SetText(number, QStringLiteral("before")), 0);
    const QByteArray bytes = WrittenDocument(*chart.project);
    ASSERT_FALSE(bytes.isEmpty());
    const struct
    {
        const char *name;
        QByteArray titles;
        QString texts[6];
        double widths[6];
    } cases[] = {
        {"no titles", "<ztml:titles/>", {}, {0, 0, 0, 0, 0, 0}},
        {"header width only",
         "<ztml:titles headerWidth=\"2.5\">" + titleElement("centerHeader", "Page &[PageNumber] of &[Pages]") +
             "</ztml:titles>",
         {{}, QStringLiteral("Page {F0} of {F1}")},
         {2.5, 0, 2.5, 0, 0, 0}},
        {"both widths and line ends",
         "<ztml:titles headerWidth=\"1\" footerWidth=\"3.25\">" +
             titleElement("leftHeader", "one\r\ntwo") + titleElement("rightFooter", "one\rtwo") +
             "</ztml:titles>",
         {QStringLiteral("one\ntwo"), {}, {}, {}, {}, QStringLiteral("one\ntwo")},
         {1, 0, 1, 3.25, 0, 3.25}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray document = withTitles(bytes, c.titles);
        QString lint;
        EXPECT_TRUE(PassesXmllint(document, &lint)) << lint.toStdString();
        HostedProject read;
        ASSERT_EQ(ReadInto(*read.project, document), 0);
        for (int number = 1; number <= 6; ++number) {
            SCOPED_TRACE(number);
            EXPECT_EQ(read.RichText(number), c.texts[number - 1]);
            EXPECT_DOUBLE_EQ(read.Width(number), c.widths[number - 1]);
        }
    }
}

TEST(Titles, ApplyTitleSetsTheSubChartsOwnTitleAndFallsBackToTheBuiltInLook)
{
    TitledChart chart;
    ASSERT_TRUE(chart.built);
    const auto document = zt::platform::XmlDocument::parse(Skeleton());
    ASSERT_TRUE(document);
    ZT4::CReadContext context(*document);
    context.SetProject(chart.project.Get());
    context.ReadTextLooks();
    kvx::XChSubChart *subChart = ZT4::CTitlesWriter::MainSubChart(chart.project.Get());
    ASSERT_NE(subChart, nullptr);
    kvx::XChSubTitle *own = chart.Title(0);
    ASSERT_NE(own, nullptr);
    {
        ZT4::ProjectModeScope design(subChart, 2);
        // No look to pass: the title still gets its text, in the built-in look.
        ZT4::CTitlesReader(context, *subChart)
            .ApplyTitle(own, nullptr, QStringLiteral("Chart\r\nof &[Pages]"), 0.0);
    }
    EXPECT_EQ(chart.RichText(0), QStringLiteral("Chart\nof {F1}"));
    EXPECT_EQ(chart.Look(0).m_font.lfHeight, -10);
    EXPECT_EQ(chart.Look(0).m_font.lfWeight, 400);
}

TEST(Titles, TheSubChartsOwnTitleComesBackFromItsChartRecord)
{
    // The title above the boxes, as the user edits it in the design: a field, two lines, a
    // look of its own; in a Western and in a Cyrillic font.
    for (const auto &[face, charSet, text] :
         {std::tuple{"Arial", std::uint8_t(0), QStringLiteral("Sales – {F2}\nNorth")},
          std::tuple{"Arial", std::uint8_t(204),
                     QString::fromUtf8("\u041f\u0440\u043e\u0434\u0430\u0436\u0438 {F0}")}}) {
        SCOPED_TRACE(int(charSet));
        TitledChart chart;
        ASSERT_TRUE(chart.built);
        ASSERT_EQ(chart.SetFont(0, QString::fromLatin1(face), charSet), 0);
        ASSERT_EQ(chart.SetText(0, text), 0);
        chart.project->ClearHistory(true, true);
        ASSERT_EQ(chart.RichText(0), text);
        int result = -1;
        const QByteArray bytes = WrittenDocument(*chart.project, &result);
        ASSERT_EQ(result, 0);
        EXPECT_TRUE(PassesXmllint(bytes));
        HostedProject read;
        ASSERT_EQ(ReadInto(*read.project, bytes), 0);
        EXPECT_EQ(read.RichText(0), text);
        EXPECT_EQ(QString::fromUtf16(read.Look(0).m_font.lfFaceName), QString::fromLatin1(face));
        EXPECT_EQ(read.Look(0).m_font.lfCharSet, charSet);
        // The sub-chart is named by the title's text on one line.
        const QString named = ZT4::GetObjectName(ZT4::CTitlesWriter::MainSubChart(read.project.Get()));
        EXPECT_EQ(named, charSet == 0 ? QString::fromUtf8("Sales – &[Today]North")
                                      : QString::fromUtf8("\u041f\u0440\u043e\u0434\u0430\u0436\u0438 &[PageNumber]"));
        // Written again, the chart record is the same.
        const QByteArray again = WrittenDocument(*read.project, &result);
        const auto charts = [](const QByteArray &document) {
            const qsizetype start = document.indexOf("<ztml:charts ");
            return document.mid(start, document.indexOf("</ztml:charts>") - start).toStdString();
        };
        EXPECT_NE(charts(bytes).find("<ztml:title valueInfoRef="), std::string::npos);
        EXPECT_EQ(charts(again), charts(bytes));
    }
}

} // namespace TitlesTest
