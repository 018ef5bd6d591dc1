#include "ChartTestSupport.h"
#include "HolderDoubles.h"

#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Platform/RichText/RichRuns.h"
#include "Platform/RichText/RtfReader.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFTarget.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtGui/QTextDocument>

#include <gtest/gtest.h>

namespace kvx::test::RichTagsTest {

QString tagText(EAutoTextTag tag)
{
    QString out;
    GetTagString(tag, out);
    return out;
}

QString codeText(unsigned short code)
{
    QString out;
    CHFTarget::GetTagFormat(out, code);
    return out;
}

/// A text as RTF writes it: U+0001 as \u1?.
QString rtfText(QString text)
{
    text.replace(QChar(0x0001), QStringLiteral("\\u1?"));
    return text;
}

QString body(const QString &rtfBody)
{
    return QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 ") +
           rtfBody + u'}';
}

std::vector<zt::platform::RichRun> runsOf(const QString &rtf)
{
    QTextDocument document;
    zt::platform::RtfReader::read(zt::platform::rtfBytesOf(rtf), document);
    return zt::platform::richRuns(document);
}

QString plainOf(const QString &rtf)
{
    QTextDocument document;
    zt::platform::RtfReader::read(zt::platform::rtfBytesOf(rtf), document);
    return zt::platform::richPlainText(document);
}

TEST(RichTags, KerningCarriesTheTag)
{
    EXPECT_EQ(CRichHelper::GetTagByKerning(5999), attModified);
    EXPECT_EQ(int(CRichHelper::GetTagByKerning(0)), -1);
    EXPECT_EQ(CRichHelper::GetKerningByTag(attSubchartNum), 17000);
    const int first = CRichHelper::NextTagSerial();
    EXPECT_EQ(CRichHelper::NextTagSerial(), first == 999 ? 0 : first + 1);
}

TEST(RichTags, ExposingReplacesEveryTagInItsTagsFormat)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const QString page = rtfText(tagText(attPageNumber));
    QString rtf = body(QStringLiteral("p {\\b ") + page + QStringLiteral("} and {\\cf1 ") + page +
                       QStringLiteral("} on ") + rtfText(tagText(attPages)));
    ASSERT_TRUE(CRichHelper::IsRTFTextContainsTags(rtf, std::array{int(attPages)}.data(), 1));
    EXPECT_FALSE(CRichHelper::IsRTFTextContainsDateTags(rtf));
    ASSERT_TRUE(CRichHelper::ExposeTags(rtf, org.subChart.Get()));
    EXPECT_EQ(plainOf(rtf), QStringLiteral("p 1 and 1 on 1"));
    const std::vector<zt::platform::RichRun> runs = runsOf(rtf);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].text, QStringLiteral("1"));
    EXPECT_TRUE(runs[1].format.bold) << "the value takes its tag's format";
    EXPECT_TRUE(runs[3].format.hasColor);
    EXPECT_EQ(runs[3].text, QStringLiteral("1"));

    QString none = body(QStringLiteral("no tags"));
    const QString before = none;
    EXPECT_FALSE(CRichHelper::ExposeTags(none, org.subChart.Get()));
    EXPECT_EQ(none, before);
}

TEST(RichTags, OneTagExposedOrRemoved)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    const QString source = body(rtfText(tagText(attPageNumber) + QStringLiteral(" / ") +
                                        tagText(attPages)));
    QString removed = source;
    ASSERT_TRUE(CRichHelper::ExposeTag(removed, attPages, nullptr, true));
    EXPECT_EQ(plainOf(removed), tagText(attPageNumber) + QStringLiteral(" / "));
    QString exposed = source;
    ASSERT_TRUE(CRichHelper::ExposeTag(exposed, attPageNumber, org.subChart.Get(), false));
    EXPECT_EQ(plainOf(exposed), QStringLiteral("1 / ") + tagText(attPages));
    QString unknown = source;
    EXPECT_FALSE(CRichHelper::ExposeTag(unknown, 40, org.subChart.Get(), false));
    EXPECT_EQ(unknown, source);

    QString publish = body(rtfText(tagText(attPageNumber) + tagText(attChart)));
    ASSERT_TRUE(CRichHelper::ExposePublishTags(publish, org.subChart.Get()));
    EXPECT_TRUE(plainOf(publish).startsWith(tagText(attPageNumber))) << "kept for publishing";
    EXPECT_FALSE(plainOf(publish).contains(tagText(attChart)));
}

TEST(RichTags, DateFormatsOfDateTags)
{
    const QString today = tagText(attToday);
    struct Row
    {
        const char *name;
        QString text;
        std::uint16_t format;
        bool changed;
        QString after;
    } const rows[] = {
        {"same code stays", today + codeText(3), 3, false, today + codeText(3)},
        {"other code replaced", today + codeText(3) + u'x', 5, true, today + codeText(5) + u'x'},
        {"tag at the end gains one", QStringLiteral("on ") + today, 5, true,
         QStringLiteral("on ") + today + codeText(5)},
        {"malformed code kept after a new one", today + QStringLiteral("&[12x45\u0001]"), 7, true,
         today + codeText(7) + QStringLiteral("&[12x45\u0001]")},
    };
    for (const Row &row : rows) {
        QString rtf = body(rtfText(row.text));
        const QString before = rtf;
        EXPECT_EQ(CRichHelper::FormatDateTags(rtf, row.format), row.changed) << row.name;
        EXPECT_EQ(plainOf(rtf), row.after) << row.name;
        if (!row.changed) {
            EXPECT_EQ(rtf, before) << row.name;
        }
    }

    std::uint16_t format = 77;
    EXPECT_TRUE(CRichHelper::GetFirstDateFormat(
        body(rtfText(tagText(attCreated) + codeText(9) + today + codeText(4))), format));
    EXPECT_EQ(format, 9);
    format = 77;
    EXPECT_TRUE(CRichHelper::GetFirstDateFormat(body(rtfText(today)), format));
    EXPECT_EQ(format, 77) << "fewer than nine characters follow";
    EXPECT_TRUE(CRichHelper::GetFirstDateFormat(body(rtfText(today + QStringLiteral("123456789"))),
                                                format));
    EXPECT_EQ(format, 0);
    EXPECT_FALSE(CRichHelper::GetFirstDateFormat(body(QStringLiteral("none")), format));
    EXPECT_TRUE(CRichHelper::IsRTFTextContainsDateTags(body(rtfText(tagText(attRefreshed)))));
    EXPECT_TRUE(CRichHelper::IsRTFTextContainsMutableTags(body(rtfText(tagText(attFile)))));
    EXPECT_FALSE(CRichHelper::IsRTFTextContainsMutableTags(body(rtfText(today))));
}

TEST(RichTags, HeaderPiecesForPublishing)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    std::vector<CHFTag> pieces;
    CRichHelper::FillHFTagsArray(
        pieces,
        body(QStringLiteral("Page ") + rtfText(tagText(attPageNumber)) + QStringLiteral(" of ") +
             rtfText(tagText(attPages))),
        org.subChart.Get());
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].tag, -1);
    EXPECT_EQ(pieces[0].text, QStringLiteral("Page "));
    EXPECT_EQ(pieces[1].tag, attPageNumber);
    EXPECT_EQ(pieces[1].text, QStringLiteral("1"));
    EXPECT_EQ(pieces[1].style.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(pieces[2].text, QStringLiteral(" of "));
    EXPECT_EQ(pieces[3].tag, attPages);

    pieces.clear();
    CRichHelper::FillHFTagsArray(pieces, body(QStringLiteral("gr{\\cf1 een}")), nullptr);
    ASSERT_EQ(pieces.size(), 2u) << "a word that changes colour halfway";
    EXPECT_EQ(pieces[1].style.m_color, 0x0000FFu);
    pieces.clear();
    CRichHelper::FillHFTagsArray(pieces, QString(), nullptr);
    EXPECT_TRUE(pieces.empty());
}

/// A generated organisation in a project whose host speaks German.
struct GermanChart
{
    CQtLocaleInfo german{QLocale(QLocale::German, QLocale::Germany)};
    HolderDouble holder;
    XPtr<CProject> project;
    std::unique_ptr<COrgGenerator> generator;
    XPtr<XChSubChart> subChart;
    bool built = false;

    GermanChart()
    {
        holder.locale = &german;
        project = CProject::MakeProject(&holder);
        project->Attach();
        generator = std::make_unique<COrgGenerator>(*project, 12);
        built = generator->Build() == COrgGenerator::EBuild::Built;
        auto *chart =
            built ? dynamic_cast<XChart *>(static_cast<XDataUnknown *>(generator->Charts().front()))
                  : nullptr;
        built = chart && chart->GetChartSubChart(&subChart);
    }
    ~GermanChart()
    {
        subChart.Release();
        generator.reset();
        project->ClearHistory(true, true);
        project->Detach();
    }
};

TEST(RichTags, DatesInTheHostsGermanLocale)
{
    GermanChart org;
    ASSERT_TRUE(org.built);
    double created = 0;
    ASSERT_TRUE(org.project->GetDate(0, created));
    QString shortDate;
    org.german.FormatDate(shortDate, created, QStringLiteral("%x"), false);
    QString longDate;
    org.german.FormatDate(longDate, created, QStringLiteral("%A, %#d. %B %Y"), false);
    ASSERT_TRUE(shortDate.contains(u'.')) << shortDate.toStdString();

    QString rtf = body(QStringLiteral("{\\b ") + rtfText(tagText(attCreated) + codeText(0x8000)) +
                       QStringLiteral("}"));
    ASSERT_TRUE(CRichHelper::ExposeTags(rtf, org.subChart.Get()));
    EXPECT_EQ(plainOf(rtf), QStringLiteral("Creation Date ") + shortDate);
    EXPECT_TRUE(runsOf(rtf).front().format.bold);
}

} // namespace kvx::test::RichTagsTest
