// Old report blocks: records of each of the seven versions built from the stored layout and
// read into reports, the records that cannot be converted dropped while the others are
// read, and the project's reports written as a block for the version 4.1 layout (what that
// layout cannot hold left out or turned into what it can) and read back, from a chart file of
// that layout and from a chart document.

#include "Corvalin/Annotations/RepGroupItem.h"
#include "Corvalin/Boundary/ProjectSaveEntries.h"
#include "Corvalin/Boundary/Serializer.h"
#include "Corvalin/ChartDownLevel/DownLevelSaveModel.h"
#include "Corvalin/Position/Position.h"
#include "Corvalin/Model/ClassIds.h"
#include "OldReportBlockSupport.h"
#include "ReportChartSupport.h"
#include "Smorvale/Expression/ExprNodes.h"
#include "Smorvale/Expression/Expression.h"
#include "Tessarin/Services/OldReportBlock.h"
#include "Tessarin/Services/ReportWrap.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kvx::test::OldReportBlockTest {

using namespace expression;

class OldReportBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(chart.built);
        a = chart.NewField("Region");
        amount = chart.NewField("Salary", 4);
        b = chart.NewField("Site");
        ASSERT_TRUE(a && amount && b);
    }
    CRecord record() const
    {
        CRecord r;
        r.a = std::int32_t(a->GetId());
        r.amount = std::int32_t(amount->GetId());
        r.b = std::int32_t(b->GetId());
        return r;
    }
    XProject *project() { return chart.project.Get(); }
    /// Reads `bytes` through the host, in one step; the reports made.
    std::vector<XPtr<CReportWrap>> read(const QByteArray &bytes)
    {
        const std::size_t before = chart.Reports().size();
        XVariant value = variantOf(bytes);
        {
            CDoingScope step(chart.project.Get());
            chart.host.Services().ConvertReports(project(), value);
        }
        std::vector<XPtr<CReportWrap>> made;
        const std::vector<CReport *> reports = chart.Reports();
        for (std::size_t i = before; i < reports.size(); ++i)
            made.emplace_back(new CReportWrap(reports[i], project()));
        return made;
    }
    QByteArray written()
    {
        XVariant value;
        chart.host.Services().ConvertReports(project(), value, &map);
        EXPECT_EQ(value.GetKind(), xvBytes);
        return QByteArray(reinterpret_cast<const char *>(value.GetBytes()),
                          qsizetype(value.GetBytesLength()));
    }
    void save(CReportWrap &wrap)
    {
        CDoingScope step(chart.project.Get());
        wrap.Save(project());
    }
    /// A new report of `filter` over the field a, saved.
    void saveFilter(IExprNode *root, const char *name = "Filtered")
    {
        CReportWrap wrap(project(), QString::fromLatin1(name));
        wrap.m_expression = new CExpression(root, nullptr);
        save(wrap);
    }
    static std::int32_t countOf(const QByteArray &block)
    {
        std::int32_t count = -1;
        if (block.size() >= 8)
            std::memcpy(&count, block.constData() + 4, 4);
        return count;
    }

    CReportChart chart;
    CIdFieldMap map;
    XPtr<XChFieldDef> a, amount, b;
};

TEST_F(OldReportBlock, RecordsOfEachVersionBecomeReports)
{
    for (int version = 0; version <= 6; ++version) {
        SCOPED_TRACE(version);
        CRecord r = record();
        r.version = version;
        const std::vector<XPtr<CReportWrap>> made = read(blockOf({r.Bytes()}));
        ASSERT_EQ(made.size(), 1u);
        const CReportWrap &w = *made[0];
        if (version == 0)
            EXPECT_TRUE(w.m_name.startsWith(QStringLiteral("Report"))) << "a generated name";
        else
            EXPECT_EQ(w.m_name, QStringLiteral("Staff"));
        ASSERT_EQ(w.m_groups.size(), 1u);
        const CRepGroupWrap &group = *w.m_groups[0];
        EXPECT_EQ(group.m_field.Get(), a.Get());
        EXPECT_EQ(group.m_groupType, version >= 4 ? 2 : 0);
        EXPECT_EQ(group.m_font.FaceName(),
                  version >= 2 ? QStringLiteral("Tahoma") : QStringLiteral("Verdana"));
        EXPECT_EQ(group.m_font.m_alignment, 0) << "left for a text field";
        EXPECT_TRUE(group.m_summaries[stTotals].Contains(amount.Get()));
        EXPECT_EQ(group.m_summaries[stTotals].m_font.FaceName(),
                  version >= 2 ? QStringLiteral("Georgia") : QStringLiteral("Verdana"));
        EXPECT_EQ(group.m_summaries[stTotals].m_font.m_alignment, 0);
        EXPECT_TRUE(w.m_totals->m_summaries[stMaximum].Contains(amount.Get()));
        ASSERT_EQ(w.m_selected.size(), 2u);
        EXPECT_EQ(w.m_selected[0].m_field.Get(), amount.Get());
        EXPECT_EQ(w.m_selected[0].m_font.m_alignment, 2) << "right for an amount";
        EXPECT_TRUE(w.m_selected[0].m_font.m_members & CTextStyle::mAlignment);
        if (version >= 2) {
            EXPECT_EQ(w.m_selected[0].m_font.FaceName(), QStringLiteral("Courier New"));
            EXPECT_EQ(w.m_selected[0].m_font.m_font.lfHeight, -10);
            EXPECT_EQ(w.m_selected[0].m_font.m_color, 0x336699u);
        }
        ASSERT_EQ(w.m_sorts.size(), 1u);
        EXPECT_TRUE(w.m_sorts[0].m_descending);
        ASSERT_TRUE(w.m_expression);
        EXPECT_EQ(w.m_expression->Stringize(),
                  QStringLiteral("[Region] = \"North\" AND [Site] IS HIDDEN"));
        EXPECT_FALSE(w.m_expand);
        EXPECT_TRUE(w.m_percentage);
        EXPECT_EQ(w.m_columnFont.FaceName(),
                  version >= 2 ? QStringLiteral("Courier") : QStringLiteral("Verdana"));
        EXPECT_EQ(w.m_headerFont.FaceName(),
                  version >= 2 ? QStringLiteral("Impact") : QStringLiteral("Verdana"));
        // A height of 99 is taken as stored (the model keeps font heights negative).
        EXPECT_EQ(std::abs(w.m_headerFont.m_font.lfHeight), version >= 2 ? 99 : 8);
        EXPECT_EQ(w.m_countFont.FaceName(),
                  version >= 5 ? QStringLiteral("Symbol") : QStringLiteral("Verdana"));
        EXPECT_EQ(w.m_landscape, version >= 6 ? 1 : 0);
    }
}

TEST_F(OldReportBlock, AFontOfAnImpossibleSizeGivesTheReportDefault)
{
    CRecord r = record();
    r.headerHeight = -120;
    const std::vector<XPtr<CReportWrap>> made = read(blockOf({r.Bytes()}));
    ASSERT_EQ(made.size(), 1u);
    const CTextStyle &font = made[0]->m_headerFont;
    EXPECT_EQ(font.FaceName(), QStringLiteral("Arial"));
    EXPECT_EQ(font.m_font.lfHeight, -12);
    EXPECT_EQ(font.m_font.lfWeight, 400);
    EXPECT_EQ(font.m_color, 0u);
    EXPECT_EQ(font.m_members, CTextStyle::AllMembers);
}

TEST_F(OldReportBlock, ARecordThatCannotBeConvertedIsDroppedAndTheOthersAreRead)
{
    const CRecord good = record();
    struct Case
    {
        const char *what;
        std::function<QByteArray()> bad;
    };
    const Case cases[] = {
        {"a name of length 0",
         [&] {
             CRecord r = good;
             r.name.clear();
             return r.Bytes();
         }},
        {"an unknown version mark",
         [&] {
             QByteArray bytes = good.Bytes();
             bytes[1] = char(7);
             return bytes;
         }},
        {"a negative group count",
         [&] {
             CRecord r = good;
             r.groupCount = -1;
             return r.Bytes();
         }},
        {"a group type of 3",
         [&] {
             CRecord r = good;
             r.groupType = 3;
             return r.Bytes();
         }},
        {"a text constant without its terminator",
         [&] {
             CRecord r = good;
             r.filter = CBytes().u32(5).u16(8).u16('a').u16('b').out;
             return r.Bytes().left(CRecord(r).Bytes().indexOf(r.filter) + r.filter.size());
         }},
        {"a summary tail longer than the bytes left",
         [&] {
             CRecord r = good;
             r.tailWords = 0x40000000u; // the words it announces are not there
             return r.Bytes();
         }},
        {"a record cut short", [&] { return good.Bytes().left(good.Bytes().size() - 3); }},
        {"a filter nested deeper than a thousand",
         [&] { return nestedRecord(good, 200000); }},
        {"a filter nested deeper than the project keeps",
         [&] { return nestedRecord(good, IExprNode::maxLoadDepth + 1); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<XPtr<CReportWrap>> made = read(blockOf({c.bad(), good.Bytes()}));
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->m_name, QStringLiteral("Staff"));
        ASSERT_EQ(made[0]->m_groups.size(), 1u);
    }

    const std::vector<XPtr<CReportWrap>> kept =
        read(blockOf({nestedRecord(good, IExprNode::maxLoadDepth)}));
    ASSERT_EQ(kept.size(), 1u) << "a filter as deep as the project keeps is read";
    EXPECT_TRUE(kept[0]->m_expression);
}

TEST_F(OldReportBlock, AWideIntegerConstantIsReadAsANumberTheProjectKeeps)
{
    CRecord wide = record();
    wide.name = "Wide";
    wide.filter = CBytes()
                      .u32(3)
                      .u32(0)
                      .u32(4)
                      .u32(std::uint32_t(wide.a))
                      .u32(5)
                      .u16(20)
                      .u32(7)
                      .u32(0)
                      .out;
    const std::vector<XPtr<CReportWrap>> made = read(blockOf({wide.Bytes(), record().Bytes()}));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->m_name, QStringLiteral("Wide"));
    ASSERT_TRUE(made[0]->m_expression);
    const IExprNode *root = made[0]->m_expression->Root();
    ASSERT_EQ(root->GetType(), etBinary);
    const auto *constant = static_cast<const CExprBinaryNode *>(root)->GetRight().Get();
    ASSERT_EQ(constant->GetType(), etConst);
    EXPECT_DOUBLE_EQ(static_cast<const CExprConstNode *>(constant)->GetValue().GetDouble(), 7.0);
    EXPECT_EQ(made[1]->m_name, QStringLiteral("Staff"));
}

TEST_F(OldReportBlock, TheBlockItselfDecidesWhetherReadingGoesOn)
{
    const QByteArray one = record().Bytes();
    QByteArray runsPast = blockOf({one, one});
    runsPast.chop(10); // the second size word now runs past the block
    EXPECT_EQ(read(runsPast).size(), 1u);

    QByteArray wrongMark = blockOf({one});
    wrongMark[0] = char(0xFC);
    EXPECT_TRUE(read(wrongMark).empty());
    EXPECT_TRUE(read(blockOf({one}, 0)).empty());
    EXPECT_EQ(read(blockOf({one}, 5)).size(), 1u) << "a count past the records stops silently";

    const std::size_t before = chart.Reports().size();
    XVariant text;
    text.SetText(QStringLiteral("not a block"));
    chart.host.Services().ConvertReports(project(), text);
    EXPECT_EQ(chart.Reports().size(), before);
}

TEST_F(OldReportBlock, WritingTurnsWhatTheOlderFormatCannotHoldIntoWhatItCan)
{
    // CONTAINS "abc", IS EMPTY, a money constant, a boolean written as text, IS HIDDEN.
    XVariant abc, money, yes;
    abc.SetText(QStringLiteral("abc"));
    money.SetMoney(125000);
    yes.SetBool(true);
    saveFilter(new CExprLogNode(
                   new CExprBinaryNode(new CExprValueNode(a.Get()), new CExprConstNode(abc, false),
                                       boContains),
                   new CExprLogNode(new CExprIsHiddenNode(static_cast<XObj *>(b.Get()),
                                                          CExprIsHiddenNode::opEmpty),
                                    new CExprBinaryNode(new CExprValueNode(amount.Get()),
                                                        new CExprConstNode(money, false),
                                                        boGreater),
                                    oaAnd),
                   oaAnd),
               "Mixed");
    saveFilter(new CExprLogNode(
                   new CExprBinaryNode(new CExprValueNode(a.Get()), new CExprConstNode(yes, true),
                                       boEqual),
                   new CExprIsHiddenNode(static_cast<XObj *>(b.Get()), CExprIsHiddenNode::opHidden),
                   oaOr),
               "Hidden");
    const QByteArray block = written();
    EXPECT_EQ(countOf(block), 2);
    const std::vector<XPtr<CReportWrap>> back = read(block);
    ASSERT_EQ(back.size(), 2u);
    ASSERT_TRUE(back[0]->m_expression);
    EXPECT_EQ(back[0]->m_expression->Stringize().toStdString(),
              "[Region] LIKE \"%abc%\" AND ([Site] = \"\" AND [Salary] > 12.5)");
    const IExprNode *root = back[0]->m_expression->Root();
    ASSERT_EQ(root->GetType(), etLog);
    const auto *right = static_cast<const CExprLogNode *>(root)->GetRight().Get();
    ASSERT_EQ(right->GetType(), etLog);
    const auto *empty = static_cast<const CExprLogNode *>(right)->GetLeft().Get();
    EXPECT_EQ(empty->GetType(), etBinary) << "IS EMPTY comes back as a comparison";
    const auto *greater = static_cast<const CExprLogNode *>(right)->GetRight().Get();
    const auto *constant = static_cast<const CExprBinaryNode *>(greater)->GetRight().Get();
    ASSERT_EQ(constant->GetType(), etConst);
    EXPECT_EQ(static_cast<const CExprConstNode *>(constant)->GetValue().GetKind(), xvAmount);
    EXPECT_DOUBLE_EQ(static_cast<const CExprConstNode *>(constant)->GetValue().GetDouble(), 12.5);

    ASSERT_TRUE(back[1]->m_expression);
    EXPECT_EQ(back[1]->m_expression->Stringize().toStdString(),
              "[Region] = \"TRUE\" OR [Site] IS HIDDEN")
        << "a hidden test keeps its sense both ways";
}

TEST_F(OldReportBlock, ConstantsMarkedAsTextAreWrittenAsTheHostFormatsThem)
{
    struct Case
    {
        const char *what;
        XVariant value;
        QString expected;
    };
    XVariant money, number, real;
    money.SetMoney(125000);
    number.SetInt(42);
    real.SetAmount(2.5);
    QString moneyText, realText;
    chart.host.Services().FormatMoney(moneyText, 125000, nullptr);
    chart.host.Services().FormatAmount(realText, 2.5, nullptr);
    const Case cases[] = {
        {"money", money, moneyText},
        {"a whole number", number, QStringLiteral("42")},
        {"a real", real, realText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = chart.Reports().size();
        saveFilter(new CExprBinaryNode(new CExprValueNode(a.Get()),
                                       new CExprConstNode(c.value, true), boEqual),
                   c.what);
        XVariant value;
        chart.host.Services().ConvertReports(project(), value, &map);
        const QByteArray block(reinterpret_cast<const char *>(value.GetBytes()),
                               qsizetype(value.GetBytesLength()));
        const std::vector<XPtr<CReportWrap>> back = read(block);
        ASSERT_EQ(back.size(), before + 1);
        const IExprNode *root = back.back()->m_expression->Root();
        ASSERT_EQ(root->GetType(), etBinary);
        const auto *constant = static_cast<const CExprBinaryNode *>(root)->GetRight().Get();
        ASSERT_EQ(constant->GetType(), etConst);
        const XVariant &got = static_cast<const CExprConstNode *>(constant)->GetValue();
        ASSERT_EQ(got.GetKind(), xvText);
        EXPECT_EQ(got.GetText(), c.expected);
        // The reports read back are written again by the next case: remove them.
        CDoingScope step(chart.project.Get());
        for (const XPtr<CReportWrap> &wrap : back)
            project()->ExecuteCommand(XCommand(static_cast<XObj *>(wrap->GetOriginalReport())));
    }
}

TEST_F(OldReportBlock, AReportTheOlderFormatCannotHoldIsLeftOut)
{
    XVariant two;
    two.SetInt(2);
    saveFilter(new CExprBinaryNode(new CExprValueNode(a.Get()), new CExprConstNode(two, false),
                                   boEqual),
               "Kept");
    saveFilter(new CExprBinaryNode(
                   new CExprBinaryNode(new CExprValueNode(amount.Get()),
                                       new CExprConstNode(two, false), boMultiply),
                   new CExprConstNode(two, false), boGreater),
               "Arithmetic");
    saveFilter(new CExprBinaryNode(new CExprValueNode(a.Get()), new CExprValueNode(b.Get()),
                                   boContains),
               "Contains a field");
    map.unnumbered.insert(b.Get());
    saveFilter(new CExprIsHiddenNode(static_cast<XObj *>(b.Get()), CExprIsHiddenNode::opHidden),
               "Unnumbered");
    const QByteArray block = written();
    EXPECT_EQ(countOf(block), 1);
    const std::vector<XPtr<CReportWrap>> back = read(block);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->m_name, QStringLiteral("Kept"));
}

TEST_F(OldReportBlock, PartsWithoutANumberAreLeftOutOfTheirReport)
{
    CReportWrap wrap(project(), QStringLiteral("Parts"));
    XPtr<CRepGroupWrap> onA(new CRepGroupWrap(project(), rftField));
    onA->m_field = a;
    onA->m_summaries[stAverage].Add(amount.Get());
    onA->m_summaries[stAverage].Add(b.Get());
    wrap.m_groups.push_back(XPtr<CRepGroupWrap>(new CRepGroupWrap(project(), rftRelationship)));
    wrap.m_groups.push_back(onA);
    XPtr<CRepGroupWrap> onB(new CRepGroupWrap(project(), rftField));
    onB->m_field = b;
    wrap.m_groups.push_back(onB);
    wrap.m_sorts = {{b, false}, {a, true}};
    CRepSelWrap first, second;
    first.m_field = b;
    second.m_field = amount;
    wrap.m_selected = {first, second};
    save(wrap);
    map.unnumbered.insert(b.Get());

    const std::vector<XPtr<CReportWrap>> back = read(written());
    ASSERT_EQ(back.size(), 1u);
    const CReportWrap &w = *back[0];
    ASSERT_EQ(w.m_groups.size(), 1u) << "the relationship and the unnumbered field go";
    EXPECT_EQ(w.m_groups[0]->m_field.Get(), a.Get());
    EXPECT_TRUE(w.m_groups[0]->m_summaries[stAverage].Contains(amount.Get()));
    EXPECT_FALSE(w.m_groups[0]->m_summaries[stAverage].Contains(b.Get()));
    ASSERT_EQ(w.m_sorts.size(), 1u);
    EXPECT_EQ(w.m_sorts[0].m_field.Get(), a.Get());
    ASSERT_EQ(w.m_selected.size(), 1u);
    EXPECT_EQ(w.m_selected[0].m_field.Get(), amount.Get());
}

TEST_F(OldReportBlock, AReportWithoutANameIsWrittenUnderItsGeneratedName)
{
    CReportWrap named(project(), QStringLiteral("Report1"));
    save(named);
    CReportWrap wrap(project(), QStringLiteral("Temporary"));
    wrap.m_name.clear();
    save(wrap);
    const QString expected = CReportWrap::FreeName(project());
    const std::vector<XPtr<CReportWrap>> back = read(written());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->m_name, QStringLiteral("Report1"));
    EXPECT_EQ(back[1]->m_name, expected);
}

TEST_F(OldReportBlock, ReportsSurviveTheVersion41File)
{
    XVariant abc;
    abc.SetText(QStringLiteral("abc"));
    CReportWrap wrap(project(), QStringLiteral("Payroll"));
    XPtr<CRepGroupWrap> group(new CRepGroupWrap(project(), rftField));
    group->m_field = a;
    group->m_groupType = 2;
    group->m_summaries[stTotals].Add(amount.Get());
    wrap.m_groups.push_back(group);
    wrap.m_groups.push_back(XPtr<CRepGroupWrap>(new CRepGroupWrap(project(), rftRelationship)));
    wrap.m_totals->m_summaries[stMaximum].Add(amount.Get());
    wrap.m_sorts = {{b, true}};
    CRepSelWrap column;
    column.m_field = amount;
    column.m_caption = QStringLiteral("Pay");
    wrap.m_selected = {column};
    wrap.m_landscape = 1;
    wrap.m_expression = new CExpression(
        new CExprLogNode(
            new CExprBinaryNode(new CExprValueNode(a.Get()), new CExprConstNode(abc, false),
                                boContains),
            new CExprLogNode(new CExprIsHiddenNode(static_cast<XObj *>(b.Get()),
                                                   CExprIsHiddenNode::opEmpty),
                             new CExprIsHiddenNode(static_cast<XObj *>(amount.Get()),
                                                   CExprIsHiddenNode::opHidden),
                             oaOr),
            oaAnd),
        nullptr);
    save(wrap);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::wstring file = QDir(dir.path()).filePath(QStringLiteral("old.ztx")).toStdWString();
    ASSERT_EQ(project()->SaveToFile(file.c_str(), 1), 0);
    CZTHostHolder host;
    XPtr<CProject> reopened = CProject::MakeProject(&host);
    reopened->Attach();
    ASSERT_EQ(static_cast<XProject *>(reopened.Get())->OpenFile(file.c_str(), 0), 0);
    XPtr<XIterator> reports;
    reopened->GetReports(&reports);
    ASSERT_TRUE(reports);
    std::vector<XPtr<CReportWrap>> back;
    reports->Reset();
    XPtr<XObj> next;
    while (reports->Next(next))
        back.emplace_back(new CReportWrap(dynamic_cast<XChReport *>(next.Get()), reopened.Get()));
    ASSERT_EQ(back.size(), 1u);
    const CReportWrap &w = *back[0];
    const auto nameOf = [](const XPtr<XChFieldDef> &field) {
        XVariant text;
        if (field)
            static_cast<XObj *>(field.Get())->AsDataUnknown()->GetDisplayName(text);
        return text.GetText();
    };
    EXPECT_EQ(w.m_name, QStringLiteral("Payroll"));
    // The same groups, except the one on the reporting relationship, which the older format
    // cannot hold.
    ASSERT_EQ(w.m_groups.size(), 1u);
    EXPECT_EQ(nameOf(w.m_groups[0]->m_field), QStringLiteral("Region"));
    EXPECT_EQ(w.m_groups[0]->m_groupType, 2);
    ASSERT_EQ(w.m_groups[0]->m_summaries[stTotals].m_fields.size(), 1u);
    EXPECT_EQ(nameOf(w.m_groups[0]->m_summaries[stTotals].m_fields[0]), QStringLiteral("Salary"));
    ASSERT_EQ(w.m_totals->m_summaries[stMaximum].m_fields.size(), 1u);
    ASSERT_EQ(w.m_sorts.size(), 1u);
    EXPECT_EQ(nameOf(w.m_sorts[0].m_field), QStringLiteral("Site"));
    EXPECT_TRUE(w.m_sorts[0].m_descending);
    ASSERT_EQ(w.m_selected.size(), 1u);
    EXPECT_EQ(nameOf(w.m_selected[0].m_field), QStringLiteral("Salary"));
    // Captions are not stored: the column is headed by its field's name.
    EXPECT_EQ(w.m_selected[0].m_caption, QStringLiteral("Salary"));
    EXPECT_EQ(w.m_landscape, 1);
    // CONTAINS comes back as LIKE around percent signs, IS EMPTY as a comparison with an
    // empty text; the hidden test as it was.
    ASSERT_TRUE(w.m_expression);
    EXPECT_EQ(w.m_expression->Stringize(),
              QStringLiteral("[Region] LIKE \"%abc%\" AND ([Site] = \"\" OR [Salary] IS HIDDEN)"));
    reopened->ClearHistory(true, true);
    reopened->Detach();
}

TEST_F(OldReportBlock, ReportsSurviveTheChartDocument)
{
    // The chart document goes through the XML serializer, loaded by its path as the program
    // loads it; the document shows the first chart, the second deleted as the user deletes it.
    CSerializer::Instance().LoadModuleLibrary(ZT_MARQUELLE_PLUGIN);
    CPosition *root = COrgGenerator::RootOf(chart.generator->Charts().front());
    XPtr<XObj> shown;
    ASSERT_TRUE(root && root->GetSubChart(&shown) && shown);
    chart.project->ExchAttr(-68, shown->AsDataUnknown(), ciSubChart);
    ZTX::DownLevelDelete(*chart.project,
                         {XPtr<XObj>(static_cast<XObj *>(static_cast<XDataUnknown *>(
                             chart.generator->Charts().back())))});
    CReportWrap wrap(project(), QStringLiteral("Payroll"));
    XPtr<CRepGroupWrap> group(new CRepGroupWrap(project(), rftField));
    group->m_field = a;
    group->m_groupType = 2;
    group->m_summaries[stTotals].Add(amount.Get());
    wrap.m_groups.push_back(group);
    wrap.m_sorts = {{b, true}};
    CRepSelWrap column;
    column.m_field = amount;
    wrap.m_selected = {column};
    wrap.m_landscape = 1;
    XVariant north;
    north.SetText(QStringLiteral("North"));
    wrap.m_expression = new CExpression(
        new CExprBinaryNode(new CExprValueNode(a.Get()), new CExprConstNode(north, false),
                            boEqual),
        nullptr);
    save(wrap);
    CReportWrap second(project(), QStringLiteral("Sites"));
    second.m_sorts = {{b, false}};
    save(second);
    chart.project->ClearHistory(true, true);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::wstring file =
        QDir(dir.path()).filePath(QStringLiteral("reports.ztml")).toStdWString();
    ASSERT_EQ(XSaveProjectFile(static_cast<XChProject *>(chart.project.Get()), file.c_str(), 4,
                               true),
              0);
    CZTHostHolder host;
    XPtr<CProject> reopened = CProject::MakeProject(&host);
    reopened->Attach();
    ASSERT_EQ(static_cast<XProject *>(reopened.Get())->OpenFile(file.c_str(), 4), 0);
    XPtr<XIterator> reports;
    reopened->GetReports(&reports);
    ASSERT_TRUE(reports);
    std::vector<XPtr<CReportWrap>> back;
    reports->Reset();
    XPtr<XObj> next;
    while (reports->Next(next))
        back.emplace_back(new CReportWrap(dynamic_cast<XChReport *>(next.Get()), reopened.Get()));
    const auto nameOf = [](const XPtr<XChFieldDef> &field) {
        XVariant text;
        if (field)
            static_cast<XObj *>(field.Get())->AsDataUnknown()->GetDisplayName(text);
        return text.GetText();
    };
    ASSERT_EQ(back.size(), 2u);
    const CReportWrap &w = *back[0];
    EXPECT_EQ(w.m_name, QStringLiteral("Payroll"));
    ASSERT_EQ(w.m_groups.size(), 1u);
    EXPECT_EQ(nameOf(w.m_groups[0]->m_field), QStringLiteral("Region"));
    EXPECT_EQ(w.m_groups[0]->m_groupType, 2);
    ASSERT_EQ(w.m_groups[0]->m_summaries[stTotals].m_fields.size(), 1u);
    EXPECT_EQ(nameOf(w.m_groups[0]->m_summaries[stTotals].m_fields[0]), QStringLiteral("Salary"));
    ASSERT_EQ(w.m_sorts.size(), 1u);
    EXPECT_EQ(nameOf(w.m_sorts[0].m_field), QStringLiteral("Site"));
    EXPECT_TRUE(w.m_sorts[0].m_descending);
    ASSERT_EQ(w.m_selected.size(), 1u);
    EXPECT_EQ(nameOf(w.m_selected[0].m_field), QStringLiteral("Salary"));
    EXPECT_EQ(w.m_landscape, 1);
    ASSERT_TRUE(w.m_expression);
    EXPECT_EQ(w.m_expression->Stringize(), QStringLiteral("[Region] = \"North\""));
    EXPECT_EQ(back[1]->m_name, QStringLiteral("Sites"));
    ASSERT_EQ(back[1]->m_sorts.size(), 1u);
    EXPECT_EQ(nameOf(back[1]->m_sorts[0].m_field), QStringLiteral("Site"));
    EXPECT_FALSE(back[1]->m_sorts[0].m_descending);
    reopened->ClearHistory(true, true);
    reopened->Detach();
}

} // namespace kvx::test::OldReportBlockTest
