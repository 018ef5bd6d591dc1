#include "ChartTestSupport.h"

#include "Corvalin/Chart/Chart.h"
#include "Corvalin/FieldDefs/QtLocaleInfo.h"
#include "Corvalin/Model/DoingScope.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/SubCharts/SubChart.h"
#include "Smorvale/Model/XVariant.h"
#include "Smorvale/Model/XVersion.h"
#include "Tessarin/AutoText/AutoText.h"
#include "Tessarin/AutoText/HFExpansion.h"
#include "Tessarin/AutoText/HFTarget.h"

#include <gtest/gtest.h>

#include <thread>

namespace kvx::test::AutoTextTest {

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

QString expanded(QString text, XChSubChart *subChart)
{
    ExposeAutoText(text, subChart);
    return text;
}

QString shortDate(double date, const QString &format)
{
    QString out;
    CQtLocaleInfo::UserDefault().FormatDate(out, date, format, false);
    return out;
}

/// A generated organisation with two sub-charts below the main one, made at the first two
/// boxes (in the generator's order) that can head one.
struct NestedCharts
{
    CGeneratedChart org{60, COrgGenerator::EShape::Organisation, false, 3};
    XPtr<XChSubChart> first;
    XPtr<XChSubChart> second;

    NestedCharts()
    {
        if (!org.built)
            return;
        CDoingScope step(org.project.Get());
        for (XChPosition *box : org.generator->Boxes()) {
            auto *position = dynamic_cast<CPosition *>(box);
            if (box == org.generator->Boxes().front() || !position ||
                !position->CanCreateSubChart(false))
                continue;
            XPtr<XChSubChart> &next = first ? second : first;
            position->CreateSubChart(&next, false);
            if (second)
                break;
        }
    }
};

/// Names a chart or sub-chart as the user's rename does.
void rename(XObj *object, const QString &name, CProject *project)
{
    CDoingScope step(project);
    XVariant text;
    text.SetText(name);
    dynamic_cast<CDataTNamed *>(object->AsDataUnknown())->SetValue(text);
}

TEST(AutoText, TagTextsAndFormatCodes)
{
    EXPECT_EQ(tagText(attPageNumber), QStringLiteral("&[PageNumber\u0001]"));
    EXPECT_EQ(tagText(attTime), QStringLiteral("&[Current Time\u0001]"));
    EXPECT_EQ(tagText(attChart), QStringLiteral("&[ChartPath\u0001]"));
    QString untouched = QStringLiteral("kept");
    GetTagString(static_cast<EAutoTextTag>(17), untouched);
    EXPECT_EQ(untouched, QStringLiteral("kept"));
    EXPECT_EQ(GetTag(static_cast<EAutoTextTag>(-1)), nullptr);
    EXPECT_EQ(GetTag(attRefreshed)->GetType(), attRefreshed);

    EXPECT_EQ(codeText(0x8000), QStringLiteral("&[32768\u0001]"));
    EXPECT_EQ(codeText(7), QStringLiteral("&[00007\u0001]"));
    QString format = QStringLiteral("kept");
    GetDefaultTagFormatString(attFile, format);
    EXPECT_EQ(format, QStringLiteral("kept"));
    GetDefaultTagFormatString(attToday, format);
    EXPECT_EQ(format, QStringLiteral("&[32768\u0001]"));

    struct Row
    {
        const char16_t *text;
        bool parsed;
        unsigned short value;
    } const rows[] = {
        {u"&[32768\u0001]", true, 32768},
        {u"&[99999\u0001]", true, 34463},
        {u"&[00000\u0001]", true, 0},
        {u"&[  -12\u0001]", true, static_cast<unsigned short>(-12)},
        {u"&[1234\u0001]x", false, 0},
        {u"&[12a45\u0001]", false, 0},
        {u"&[     \u0001]", false, 0},
        {u"&[12345\u0001", false, 0},
        {u"[&12345\u0001]", false, 0},
    };
    for (const Row &row : rows) {
        unsigned short value = 4242;
        EXPECT_EQ(CHFTarget::GetTagFormatCode(QStringView(row.text), value), row.parsed)
            << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(value, row.parsed ? row.value : 4242);
    }
}

TEST(AutoText, PageTagsFromTheChartOrFromTheExpansion)
{
    NestedCharts charts;
    ASSERT_TRUE(charts.org.built);
    ASSERT_TRUE(charts.first && charts.second);
    const QString text = QStringLiteral("Page ") + tagText(attPageNumber) +
                         QStringLiteral(" of ") + tagText(attPages);
    EXPECT_EQ(expanded(text, charts.org.subChart.Get()), QStringLiteral("Page 1 of 3"));
    EXPECT_EQ(expanded(text, charts.first.Get()), QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(expanded(text, nullptr), QStringLiteral("Page  of "));

    CHFExpansion printed;
    printed.SetDefaultValue(attPageNumber, QStringLiteral("3"));
    printed.SetDefaultValue(attPages, QStringLiteral("12"));
    printed.SetDefaultValue(static_cast<EAutoTextTag>(40), QStringLiteral("ignored"));
    CHFExpansion plain;
    QString first = text;
    QString second = text;
    ExposeAutoText(first, charts.first.Get(), printed);
    ExposeAutoText(second, charts.first.Get(), plain);
    EXPECT_EQ(first, QStringLiteral("Page 3 of 12"));
    EXPECT_EQ(second, QStringLiteral("Page 2 of 3")) << "another expansion's defaults stay out";
    EXPECT_TRUE(printed.PageTagsUsed());
    EXPECT_TRUE(plain.PageTagsUsed());

    CHFExpansion noPages;
    QString name = tagText(attSubchart);
    ExposeAutoText(name, charts.first.Get(), noPages);
    EXPECT_FALSE(noPages.PageTagsUsed());
    QString value;
    GetTagValue(attPages, value, 0, charts.first.Get(), noPages);
    EXPECT_EQ(value, QStringLiteral("3"));
    EXPECT_TRUE(noPages.PageTagsUsed());
    printed.SetDefaultValue(attPages, QString());
    first = text;
    ExposeAutoText(first, charts.first.Get(), printed);
    EXPECT_EQ(first, QStringLiteral("Page 3 of 3")) << "an empty default switches it off";
}

TEST(AutoText, TwoExpansionsAtOnceDoNotMix)
{
    NestedCharts charts;
    ASSERT_TRUE(charts.org.built && charts.first);
    const QString text = tagText(attPageNumber) + u'/' + tagText(attPages);
    // Two expansions in turn over one chart: each keeps its own defaults and flag.
    CHFExpansion printed;
    printed.SetDefaultValue(attPageNumber, QStringLiteral("7"));
    CHFExpansion other;
    other.SetDefaultValue(attPages, QStringLiteral("40"));
    for (int round = 0; round < 3; ++round) {
        QString a = text;
        QString b = text;
        ExposeAutoText(a, charts.first.Get(), printed);
        ExposeAutoText(b, charts.first.Get(), other);
        EXPECT_EQ(a, QStringLiteral("7/3"));
        EXPECT_EQ(b, QStringLiteral("2/40"));
    }
    other.ClearPageTagsUsed();
    EXPECT_TRUE(printed.PageTagsUsed());
    EXPECT_FALSE(other.PageTagsUsed());

    // Two threads expanding printed page texts at once (defaults only: the model itself is
    // read from one thread at a time).
    int wrongA = 0;
    int wrongB = 0;
    auto run = [&](const QString &page, const QString &pages, int &wrong) {
        CHFExpansion expansion;
        expansion.SetDefaultValue(attPageNumber, page);
        expansion.SetDefaultValue(attPages, pages);
        for (int i = 0; i < 2000; ++i) {
            QString out = text;
            ExposeAutoText(out, nullptr, expansion);
            if (out != page + u'/' + pages)
                ++wrong;
        }
    };
    std::thread a(run, QStringLiteral("1"), QStringLiteral("9"), std::ref(wrongA));
    std::thread b(run, QStringLiteral("5"), QStringLiteral("6"), std::ref(wrongB));
    a.join();
    b.join();
    EXPECT_EQ(wrongA, 0);
    EXPECT_EQ(wrongB, 0);
}

TEST(AutoText, SubChartNamesPathsAndNumbers)
{
    NestedCharts charts;
    ASSERT_TRUE(charts.org.built && charts.first && charts.second);
    XChSubChart *top = charts.org.subChart.Get();
    auto *chart = dynamic_cast<CChart *>(static_cast<XDataUnknown *>(
        charts.org.generator->Charts().front()));
    ASSERT_NE(chart, nullptr);
    // A chart made by an edit shows its default name; once its name is taken away, the
    // placeholder of a name that cannot be read.
    EXPECT_EQ(expanded(tagText(attChart), charts.first.Get()), QStringLiteral("Chart1"));
    rename(chart, QString(), charts.org.project.Get());
    EXPECT_EQ(expanded(tagText(attChart), charts.first.Get()), QStringLiteral("--invalid name--"));
    rename(chart, QStringLiteral("Company"), charts.org.project.Get());
    rename(top, QStringLiteral("Board"), charts.org.project.Get());
    rename(charts.second.Get(), QStringLiteral("Sales"), charts.org.project.Get());

    EXPECT_EQ(expanded(tagText(attSubchart), charts.second.Get()), QStringLiteral("Sales"));
    EXPECT_EQ(expanded(tagText(attSubchartPath), charts.second.Get()),
              QStringLiteral("Board/Sales"));
    EXPECT_EQ(expanded(tagText(attSubchartPath), top), QStringLiteral("Board"));
    EXPECT_EQ(expanded(tagText(attSubchartNum), top), QStringLiteral("1"));
    EXPECT_EQ(expanded(tagText(attSubchartNum), charts.first.Get()), QStringLiteral("1.1"));
    EXPECT_EQ(expanded(tagText(attSubchartNum), charts.second.Get()), QStringLiteral("1.2"));
    EXPECT_EQ(expanded(tagText(attChart), charts.first.Get()), QStringLiteral("Company"));
    EXPECT_EQ(expanded(tagText(attGroup), charts.first.Get()), QString(12, QChar(0x00A0)));
    EXPECT_EQ(expanded(QStringLiteral("[") + tagText(attGroup) + tagText(attChart) +
                           QStringLiteral("]"),
                       nullptr),
              QStringLiteral("[]"))
        << "without a sub-chart the tags are removed";
}

TEST(AutoText, DatesWithTheirFormatCodes)
{
    CGeneratedChart org(20, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XChSubChart *sub = org.subChart.Get();
    double created = 0;
    ASSERT_TRUE(org.project->GetDate(0, created));

    const QString createdTag = tagText(attCreated);
    EXPECT_EQ(expanded(createdTag + codeText(0x8000), sub),
              QStringLiteral("Creation Date ") + shortDate(created, QStringLiteral("%x")));
    EXPECT_EQ(expanded(createdTag, sub), shortDate(created, QStringLiteral("%x")));
    // Bit 14, time index 3, date id 5; a date id of 100 falls back to id 0.
    EXPECT_EQ(expanded(createdTag + codeText(0x4000 + 3 * 128 + 5), sub),
              shortDate(created, QStringLiteral("%m.%d.%Y\n%H:%M:%S")));
    EXPECT_EQ(expanded(createdTag + codeText(100), sub), shortDate(created, QStringLiteral("%x")));
    // Two occurrences, each with its own code; a malformed code stays in the text.
    EXPECT_EQ(expanded(createdTag + codeText(38) + u' ' + createdTag + codeText(13), sub),
              shortDate(created, QStringLiteral("%Y-%m-%d")) + u' ' +
                  shortDate(created, QStringLiteral("%B %#d, %Y")));
    EXPECT_EQ(expanded(createdTag + QStringLiteral("&[12x45\u0001]"), sub),
              shortDate(created, QStringLiteral("%x")) + QStringLiteral("&[12x45\u0001]"));

    const QString printedTag = tagText(attLastPrinted);
    EXPECT_EQ(expanded(printedTag + codeText(0x8000), sub),
              QStringLiteral("Last Printed 00/00/00"));
    EXPECT_EQ(expanded(tagText(attRefreshed), sub), QStringLiteral("00/00/00"));
    const double printed = 38748.5; // 31 January 2006, noon
    {
        CDoingScope step(org.project.Get());
        org.project->SetDate1(printed);
    }
    EXPECT_EQ(expanded(printedTag + codeText(13), sub), shortDate(printed, QStringLiteral("%B %#d, %Y")));
    EXPECT_EQ(expanded(createdTag, nullptr), QString());

    const QString today = expanded(tagText(attToday) + codeText(0x8000), sub);
    EXPECT_TRUE(today.startsWith(QStringLiteral("Current Date "))) << today.toStdString();
    EXPECT_GT(today.size(), QStringLiteral("Current Date ").size());
    const QString time = expanded(tagText(attTime), sub);
    EXPECT_FALSE(time.isEmpty());
    EXPECT_FALSE(time.contains(u'\n'));
}

TEST(AutoText, FileAndAuthorTags)
{
    CGeneratedChart org(10, COrgGenerator::EShape::Organisation, false,
                        COrgGenerator::defaultSeed, COrgGenerator::EDesign::Default);
    ASSERT_TRUE(org.built);
    XChSubChart *sub = org.subChart.Get();
    XVersion *version = org.project->GetVersion();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(expanded(tagText(attPath), sub), QString());
    {
        CDoingScope step(org.project.Get());
        version->SetVersionText2(QStringLiteral("Staff plan"));
    }
    EXPECT_EQ(expanded(tagText(attFile), sub), QStringLiteral("Staff plan"));
    {
        CDoingScope step(org.project.Get());
        version->SetVersionText1(QStringLiteral("/home/ann/charts/Sales.ztc"));
        version->AddAuthor(QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
        version->AddAuthor(QStringLiteral("Bob"), QStringLiteral("bob@example.com"));
    }
    EXPECT_EQ(expanded(tagText(attPath), sub), QStringLiteral("/home/ann/charts/"));
    EXPECT_EQ(expanded(tagText(attFile), sub), QStringLiteral("Sales.ztc"));
    EXPECT_EQ(expanded(tagText(attAuthor) + u' ' + tagText(attEMail), sub),
              QStringLiteral("Bob bob@example.com"));
    EXPECT_EQ(expanded(tagText(attAuthor) + tagText(attFile), nullptr), QString());
}

TEST(AutoText, AnExpansionKeepsTheValuesItComputed)
{
    NestedCharts charts;
    ASSERT_TRUE(charts.org.built && charts.first);
    rename(charts.first.Get(), QStringLiteral("Sales"), charts.org.project.Get());
    CHFExpansion chartPass;
    QString text = tagText(attSubchart) + u'/' + tagText(attSubchart);
    ExposeAutoText(text, charts.first.Get(), chartPass);
    EXPECT_EQ(text, QStringLiteral("Sales/Sales"));
    rename(charts.first.Get(), QStringLiteral("Marketing"), charts.org.project.Get());
    text = tagText(attSubchart);
    ExposeAutoText(text, charts.first.Get(), chartPass);
    EXPECT_EQ(text, QStringLiteral("Sales")) << "kept for the pass it was computed in";
    EXPECT_EQ(expanded(tagText(attSubchart), charts.first.Get()), QStringLiteral("Marketing"));
    text = tagText(attSubchart);
    ExposeAutoText(text, charts.second.Get(), chartPass);
    EXPECT_NE(text, QStringLiteral("Sales")) << "kept by sub-chart";

    // A value that holds a tag text is not searched again by its own tag, but a later tag of
    // the list still replaces what it finds.
    const QString chartName = expanded(tagText(attChart), charts.first.Get());
    rename(charts.first.Get(), tagText(attChart), charts.org.project.Get());
    EXPECT_EQ(expanded(tagText(attSubchart), charts.first.Get()), chartName);
    rename(charts.first.Get(), tagText(attPages), charts.org.project.Get());
    EXPECT_EQ(expanded(tagText(attSubchart), charts.first.Get()), tagText(attPages))
        << "the page count comes before the sub-chart in the list";
}

} // namespace kvx::test::AutoTextTest
