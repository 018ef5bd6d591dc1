// The shared box border, number, money and page formats: interning equal values to one object
// (and nothing for an incomplete property), the record round trip of every class, and locale
// answers read as numbers. Each format's own conversions are ValueFormatKindsTest's.

#include "Corvalin/Formats/AmountFmt.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/LocaleAnswer.h"
#include "Corvalin/Formats/MoneyFmt.h"
#include "Corvalin/Formats/SubChartFmt.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FormatRecords.h"
#include "RecordingProject.h"
#include "Smorvale/Model/XVariant.h"
#include "TestModel.h"
#include "ValueFormatSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace kvx::test::ValueFormatTest {

using namespace ValueFormatSupport;

// Every class: intern, write, read into another project, compare, write again, fill.
TEST(ValueFormatRecords, EveryClassRoundTrips)
{
    HeapBalance balance;
    const RoundTripCase cases[] = {
        {"box border", fciBoxFmt,
         [](RecordingProject &p) {
             auto box = boxOf(bsOctagon, lsDashed, 1);
             return InternFormat(p, box, fciBoxFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CBoxStyleProp> x(CBoxStyle::AllMembers), y(CBoxStyle::AllMembers);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_shape == bsOctagon && x.m_outerFigure == 1 && x.m_borderPattern == lsDashed;
         },
         "c06f3aae9adcc1f6/6"},
        {"picture frame", fciBoxFmt,
         [](RecordingProject &p) {
             auto image = frameOf(brTriple, 0x0000ff, lsDotted);
             return InternFormat(p, image, fciBoxFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CImageStyleProp> x(0x70), y(0x70);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_frameStyle == brTriple && x.m_frameColor == 0x0000ff;
         },
         "19a1619d99365e86/6"},
        {"amount with leading digits", fciAmountFmt,
         [](RecordingProject &p) {
             auto amount = amountOf(3);
             return InternFormat(p, amount, fciAmountFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CAmountStyleProp> x(0x7f), y(0x7f);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_leadingDigits == 3 && x.m_trailingZeros == 1 &&
                    x.m_thousandsSeparator[0] == u'\'';
         },
         "2c87f880c369fbbd/8"},
        {"amount without a leading zero", fciAmountFmt,
         [](RecordingProject &p) {
             auto amount = amountOf(-1, 2);
             return InternFormat(p, amount, fciAmountFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CAmountStyleProp> x(0x7f), y(0x7f);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_leadingDigits == -1 && x.m_trailingZeros == 2;
         },
         "ff51d7dcce68d288/7"},
        {"money", fciMoneyFmt,
         [](RecordingProject &p) {
             auto money = moneyOf(2);
             return InternFormat(p, money, fciMoneyFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CMoneyStyleProp> x(0x1ff), y(0x1ff);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_leadingDigits == 2 && x.m_positiveFormat == 3 &&
                    x.m_currencySymbol[2] == u'R';
         },
         "efbab6ca855d20bd/10"},
        {"page of a paper without code", fciSubChartFmt,
         [](RecordingProject &p) {
             auto page = pageOf(0);
             return InternFormat(p, page, fciSubChartFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CSubChartStyleProp> x(0x1ff73), y(0x1ff73);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_paperSize[0] == 14.0 &&
                    x.m_pageFlags == (CSubChartStyle::pfCentreVert | CSubChartStyle::pfScaled |
                                      CSubChartStyle::pfCommentsAsDisplayed) &&
                    x.m_masterScale == 60;
         },
         "2ae8f6569787eaad/13"},
        {"page of a paper code", fciSubChartFmt,
         [](RecordingProject &p) {
             auto page = pageOf(9);
             return InternFormat(p, page, fciSubChartFmt);
         },
         [](CDataCached &a, CDataCached &b) {
             XPropAuto<CSubChartStyleProp> x(0x1ff73), y(0x1ff73);
             return FillProperty(a, x) && FillProperty(b, y) && x.IsEqual(y) &&
                    x.m_paperCode == 9 && x.m_overlap == 1.0 / 6;
         },
         "abde27a6f9047b86/12"},
    };
    for (const RoundTripCase &c : cases)
        ExpectRoundTrip(c);
}

TEST(ValueFormatIntern, EqualValuesShareOneObjectAndOthersDoNot)
{
    HeapBalance balance;
    // Variants 0 and 1 hold one value as the format keeps it; variant 2 another.
    struct Case
    {
        const char *name;
        int classId;
        std::function<XPtr<CDataCached>(RecordingProject &, int variant)> intern;
    } cases[] = {
        {"box border: shape 0 is the rectangle", fciBoxFmt,
         [](RecordingProject &p, int variant) {
             auto box = boxOf(variant == 0 ? 0 : variant == 1 ? bsRectangle : bsCircle, lsSolid);
             return InternFormat(p, box, fciBoxFmt);
         }},
        {"box border: the old solid pattern is the solid pen", fciBoxFmt,
         [](RecordingProject &p, int variant) {
             auto box = boxOf(bsRectangle, variant == 0   ? CBoxFmt::oldSolidPattern
                                           : variant == 1 ? lsSolid
                                                          : lsDotted);
             return InternFormat(p, box, fciBoxFmt);
         }},
        {"amount: a leftover unit behind a separator's terminator", fciAmountFmt,
         [](RecordingProject &p, int variant) {
             auto amount = amountOf(0);
             if (variant == 0)
                 amount.m_decimalSeparator[3] = u'x';
             if (variant == 2)
                 amount.m_decimalSeparator[0] = u',';
             return InternFormat(p, amount, fciAmountFmt);
         }},
        {"amount: any negative leading digits mean no zero", fciAmountFmt,
         [](RecordingProject &p, int variant) {
             auto amount = amountOf(variant == 0 ? -7 : variant == 1 ? -1 : 0);
             return InternFormat(p, amount, fciAmountFmt);
         }},
        {"amount: trailing zeros as the display word keeps them", fciAmountFmt,
         [](RecordingProject &p, int variant) {
             auto amount = amountOf(0, variant == 0 ? 4 : variant == 1 ? 0 : 1);
             return InternFormat(p, amount, fciAmountFmt);
         }},
        {"money: the seventh unit of the symbol", fciMoneyFmt,
         [](RecordingProject &p, int variant) {
             auto money = moneyOf(0);
             money.m_currencySymbol = {u'A', u'B', u'C', u'D', u'E', u'F', u'G'};
             if (variant == 1)
                 money.m_currencySymbol[6] = 0;
             if (variant == 2)
                 money.m_currencySymbol[5] = u'X';
             return InternFormat(p, money, fciMoneyFmt);
         }},
        {"page: the centring bits", fciSubChartFmt,
         [](RecordingProject &p, int variant) {
             auto page = pageOf(9);
             page.m_pageFlags |= CSubChartStyle::pfCentreHorz;
             if (variant == 1)
                 page.m_pageFlags |= 0x4000; // a bit of no member
             if (variant == 2)
                 page.m_pageFlags &= ~CSubChartStyle::pfCentreVert;
             return InternFormat(p, page, fciSubChartFmt);
         }},
        {"page: the size of a coded paper does not count", fciSubChartFmt,
         [](RecordingProject &p, int variant) {
             auto page = pageOf(9);
             page.m_paperSize = {variant == 1 ? 3.0 : 5.0, 5.0};
             page.m_pagesDown = variant == 2 ? 4 : 2;
             return InternFormat(p, page, fciSubChartFmt);
         }},
        {"page: lengths within the tolerance", fciSubChartFmt,
         [](RecordingProject &p, int variant) {
             auto page = pageOf(0);
             page.m_margins[1] += variant == 1 ? 1e-12 : variant == 2 ? 0.01 : 0.0;
             return InternFormat(p, page, fciSubChartFmt);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto project = RecordingProject::Make();
        CDataCacher &cache = *project->GetCache();
        auto first = c.intern(*project, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(c.intern(*project, 0).Get(), first.Get());
        EXPECT_EQ(c.intern(*project, 1).Get(), first.Get());
        EXPECT_EQ(cache.Count(c.classId), 1u);
        auto other = c.intern(*project, 2);
        ASSERT_TRUE(other);
        EXPECT_NE(other.Get(), first.Get());
        EXPECT_EQ(cache.Count(c.classId), 2u);
        // Whatever a take kept reads back to an object equal to it.
        auto read = ReadFormat(*project, c.classId, -1, WrittenRecords(*first));
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->IsEqual(first.Get()));
        EXPECT_EQ(read->HashKey(), first->HashKey());
        EXPECT_EQ(project->GetResult(), 0);
    }
}

TEST(ValueFormatIntern, AnIncompletePropertyInternsNothing)
{
    HeapBalance balance;
    struct Case
    {
        const char *name;
        int classId;
        std::function<XPtr<CDataCached>(RecordingProject &)> intern;
    } cases[] = {
        {"box lacking its outer-figure flag", fciBoxFmt,
         [](RecordingProject &p) {
             auto box = boxOf(1, 0);
             box.SetMembers(CBoxFmt::BoxCovered & ~CBoxStyle::mOuterFigure);
             return InternFormat(p, box, fciBoxFmt);
         }},
        {"picture lacking its frame colour", fciBoxFmt,
         [](RecordingProject &p) {
             auto image = frameOf(1, 0, 0);
             image.SetMembers(0x50);
             return InternFormat(p, image, fciBoxFmt);
         }},
        {"amount lacking its leading digits", fciAmountFmt,
         [](RecordingProject &p) {
             auto amount = amountOf(1);
             amount.SetMembers(0x6f);
             return InternFormat(p, amount, fciAmountFmt);
         }},
        {"money given as an amount", fciMoneyFmt,
         [](RecordingProject &p) {
             auto amount = amountOf(1);
             return InternFormat(p, amount, fciMoneyFmt);
         }},
        {"page lacking its master scale", fciSubChartFmt,
         [](RecordingProject &p) {
             auto page = pageOf(1);
             page.SetMembers(CSubChartFmt::Covered & ~CSubChartStyle::mMasterScale);
             return InternFormat(p, page, fciSubChartFmt);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto project = RecordingProject::Make();
        const int nextId = project->GetCache()->NextIdOf(c.classId);
        EXPECT_FALSE(c.intern(*project));
        EXPECT_EQ(project->GetResult(), formatTakeError);
        EXPECT_EQ(project->GetCache()->Count(c.classId), 0u);
        EXPECT_EQ(project->GetCache()->NextIdOf(c.classId), nextId);
    }

    // A take handed an incomplete property directly keeps the object's value.
    auto project = RecordingProject::Make();
    auto amount = amountOf(2);
    auto format = InternFormat(*project, amount, fciAmountFmt);
    ASSERT_TRUE(format);
    auto partial = amountOf(5);
    partial.SetMembers(0x3f);
    XVariant value;
    value.SetObject(&partial);
    format->SetValue(value);
    EXPECT_EQ(project->GetResult(), formatTakeError);
    EXPECT_EQ(as<CAmountFmt>(*format).m_leadingDigits, 2);
}

TEST(LocaleAnswers, NumbersAreReadAsLeadingDecimalIntegers)
{
    struct Case
    {
        const char16_t *text;
        int value;
    } cases[] = {
        {u"3;0", 3},
        {u"0", 0},
        {u"", 0},
        {u"x1", 0},
        {u"  12 digits", 12},
        {u"-3", -3},
        {u"+7", 7},
        {u"99999999999", INT_MAX},
        {u"-99999999999", INT_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LeadingInteger(QString::fromUtf16(c.text)), c.value)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace kvx::test::ValueFormatTest
