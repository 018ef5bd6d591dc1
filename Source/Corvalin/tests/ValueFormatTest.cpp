// The shared box border, number, money and page formats: interning equal values to one
// object, the conversions of take and reading, fill by asked-for members, the records by file
// version, and the record round trip of every class.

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

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace kvx::test {

namespace {

XPropAuto<CBoxStyleProp> boxOf(std::int32_t shape, std::int32_t pattern, std::uint8_t outer = 0)
{
    XPropAuto<CBoxStyleProp> box(CBoxFmt::BoxCovered);
    box.m_shape = shape;
    box.m_borderStyle = brDouble;
    box.m_borderColor = 0x204060;
    box.m_borderPattern = pattern;
    box.m_outerFigure = outer;
    return box;
}

XPropAuto<CImageStyleProp> frameOf(std::int32_t style, std::uint32_t color, std::int32_t pattern)
{
    XPropAuto<CImageStyleProp> image(CBoxFmt::ImageCovered);
    image.m_frameStyle = style;
    image.m_frameColor = color;
    image.m_framePattern = pattern;
    return image;
}

XPropAuto<CAmountStyleProp> amountOf(std::int16_t leadingDigits, std::int16_t trailingZeros = 1)
{
    XPropAuto<CAmountStyleProp> amount(CAmountStyle::AllMembers);
    amount.m_grouping = 3;
    amount.m_thousandsSeparator = {u'\'', 0, 0, 0};
    amount.m_decimals = 2;
    amount.m_decimalSeparator = {u'.', 0, 0, 0};
    amount.m_trailingZeros = trailingZeros;
    amount.m_negativeFormat = 4;
    amount.m_leadingDigits = leadingDigits;
    return amount;
}

XPropAuto<CMoneyStyleProp> moneyOf(std::int16_t leadingDigits)
{
    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::AllMembers);
    money.m_grouping = 3;
    money.m_thousandsSeparator = {u'.', 0, 0, 0};
    money.m_decimals = 2;
    money.m_decimalSeparator = {u',', 0, 0, 0};
    money.m_trailingZeros = 2;
    money.m_negativeFormat = 8;
    money.m_positiveFormat = 3;
    money.m_currencySymbol = {u'E', u'U', u'R', 0, 0, 0, 0};
    money.m_leadingDigits = leadingDigits;
    return money;
}

XPropAuto<CSubChartStyleProp> pageOf(std::int32_t paperCode)
{
    XPropAuto<CSubChartStyleProp> page(CSubChartStyle::AllMembers);
    page.m_pageFlags = CSubChartStyle::pfCentreVert | CSubChartStyle::pfScaled |
                       CSubChartStyle::pfCommentsAsDisplayed;
    page.m_margins = {0.25, 0.5, 0.75, 1.0};
    page.m_pageSize = {14.0, 8.5};
    page.m_orientation = CSubChartStyle::orientLandscape;
    page.m_paperCode = paperCode;
    page.m_paperSize = paperCode == 0 ? std::array<double, 2>{14.0, 8.5} : std::array<double, 2>{};
    page.m_pageMargins = {0.1, 0.1, 0.2, 0.2};
    page.m_overlap = 1.0 / 6;
    page.m_pagesAcross = 3;
    page.m_pagesDown = 2;
    page.m_printScale = 75;
    page.m_masterScale = 60;
    return page;
}

template <class T> T &as(CDataCached &format)
{
    return dynamic_cast<T &>(format);
}

} // namespace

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

TEST(BoxFormat, TakeConvertsShapeAndPatternAndReadingConvertsOnlyWhileReading)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto box = boxOf(0, CBoxFmt::oldSolidPattern, 1);
    auto taken = InternFormat(*project, box, fciBoxFmt);
    ASSERT_TRUE(taken);
    EXPECT_EQ(as<CBoxFmt>(*taken).m_shape, bsRectangle);
    EXPECT_EQ(as<CBoxFmt>(*taken).m_borderPattern, lsSolid);
    EXPECT_EQ(as<CBoxFmt>(*taken).m_boxFlags, CBoxFmt::bfOuterFigure);

    const std::vector<FormatRecord> old = {ValueRecord<std::int8_t>(0x40, 0),
                                           ValueRecord<std::int32_t>(0x34, 5)};
    auto read = ReadFormat(*project, fciBoxFmt, 20, old, true);
    ASSERT_TRUE(read);
    EXPECT_EQ(as<CBoxFmt>(*read).m_shape, bsRectangle);
    EXPECT_EQ(as<CBoxFmt>(*read).m_borderPattern, lsSolid);
    // Undo and redo feed records outside reading: values stay as given.
    auto replayed = ReadFormat(*project, fciBoxFmt, 21, old, false);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(as<CBoxFmt>(*replayed).m_shape, 0);
    EXPECT_EQ(as<CBoxFmt>(*replayed).m_borderPattern, 5);
}

TEST(BoxFormat, FlagsRecordFollowsTheVersion)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto box = boxOf(bsRoundRect, lsSolid, 1);
    auto format = InternFormat(*project, box, fciBoxFmt);
    ASSERT_TRUE(format);
    EXPECT_NE(FindRecord(WrittenRecords(*format), 0x50), nullptr);
    EXPECT_NE(FindRecord(WrittenRecords(*format, boxFlagsVersion + 1), 0x50), nullptr);
    const auto old = WrittenRecords(*format, boxFlagsVersion);
    EXPECT_EQ(FindRecord(old, 0x50), nullptr);
    auto read = ReadFormat(*project, fciBoxFmt, 30, old);
    ASSERT_TRUE(read);
    EXPECT_EQ(as<CBoxFmt>(*read).m_boxFlags, 0);
    EXPECT_EQ(as<CBoxFmt>(*read).m_shape, bsRoundRect);
}

TEST(BoxFormat, FillsBoxAndImageStylesWithTheirOwnMembers)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    // A picture frame and a plain rectangle border with the same lines share one object.
    auto frame = frameOf(brSingle, 0x111111, lsSolid);
    auto rectangle = boxOf(bsRectangle, lsSolid);
    rectangle.m_borderStyle = brSingle;
    rectangle.m_borderColor = 0x111111;
    auto format = InternFormat(*project, frame, fciBoxFmt);
    ASSERT_TRUE(format);
    EXPECT_EQ(InternFormat(*project, rectangle, fciBoxFmt).Get(), format.Get());
    auto circle = boxOf(bsCircle, lsSolid);
    circle.m_borderStyle = brSingle;
    circle.m_borderColor = 0x111111;
    EXPECT_NE(InternFormat(*project, circle, fciBoxFmt).Get(), format.Get());

    XPropAuto<CBoxStyleProp> box(CBoxStyle::mShape | CBoxStyle::mBackground);
    box.SetApplicableMembers(0);
    ASSERT_TRUE(FillProperty(*format, box));
    EXPECT_EQ(box.GetMembers(), CBoxStyle::mShape | CBoxStyle::mBackground);
    EXPECT_EQ(box.m_shape, bsRectangle);
    EXPECT_EQ(box.m_borderColor, 0u) << "not asked for";
    EXPECT_EQ(box.GetApplicableMembers(), CBoxFmt::BoxCovered);

    XPropAuto<CImageStyleProp> image(CZtImageStyle::AllMembers);
    image.SetApplicableMembers(CZtImageStyle::AllMembers);
    ASSERT_TRUE(FillProperty(*format, image));
    EXPECT_EQ(image.GetMembers(), CZtImageStyle::AllMembers);
    EXPECT_EQ(image.m_frameColor, 0x111111u);
    EXPECT_EQ(image.GetApplicableMembers(), CBoxFmt::ImageCovered);

    auto amount = amountOf(0);
    EXPECT_FALSE(FillProperty(*format, amount));
}

TEST(NumberFormat, LeadingDigitsTravelInTheDisplayWordAndTheirOwnRecord)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    struct Case
    {
        const char *why;
        std::int16_t leading;
        int version;
        bool ownRecord;
        std::int16_t readBack;
    } cases[] = {
        {"three digits", 3, currentFileVersion, true, 3},
        {"no zero before the separator", -1, currentFileVersion, false, -1},
        {"a plain zero", 0, currentFileVersion, false, 0},
        {"three digits in an old file", 3, leadingDigitsVersion, false, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        for (int classId : {fciAmountFmt, fciMoneyFmt}) {
            SCOPED_TRACE(classId);
            const int displayTag = classId == fciAmountFmt ? 0x62 : 0x82;
            const int leadingTag = classId == fciAmountFmt ? 0x72 : 0x92;
            auto amount = amountOf(c.leading, 3);
            auto money = moneyOf(c.leading);
            money.m_trailingZeros = 3;
            auto format = classId == fciAmountFmt ? InternFormat(*project, amount, classId)
                                                  : InternFormat(*project, money, classId);
            ASSERT_TRUE(format);
            const auto records = WrittenRecords(*format, c.version);
            const FormatRecord *display = FindRecord(records, displayTag);
            ASSERT_NE(display, nullptr);
            std::uint16_t word = 0;
            std::memcpy(&word, display->data.data(), sizeof(word));
            EXPECT_EQ(word, (c.leading != 0 ? 1 : 0) | 6) << "trailing zeros 3 as bits 1 and 2";
            const FormatRecord *own = FindRecord(records, leadingTag);
            ASSERT_EQ(own != nullptr, c.ownRecord);
            if (own) {
                EXPECT_EQ(own->data, ValueRecord<std::int16_t>(leadingTag, c.leading).data);
            }
            auto read = ReadFormat(*project, classId, -1, records);
            ASSERT_TRUE(read);
            XPropAuto<CAmountStyleProp> amountBack(CAmountStyle::AllMembers);
            XPropAuto<CMoneyStyleProp> moneyBack(CMoneyStyle::AllMembers);
            if (classId == fciAmountFmt) {
                ASSERT_TRUE(FillProperty(*read, amountBack));
                EXPECT_EQ(amountBack.m_leadingDigits, c.readBack);
                EXPECT_EQ(amountBack.m_trailingZeros, 3);
            } else {
                ASSERT_TRUE(FillProperty(*read, moneyBack));
                EXPECT_EQ(moneyBack.m_leadingDigits, c.readBack);
                EXPECT_EQ(moneyBack.m_trailingZeros, 3);
            }
        }
    }
}

TEST(NumberFormat, TextRecordsAreCutToTheirFieldsAndStayTerminated)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const std::vector<char16_t> seven = {u'A', u'B', u'C', u'D', u'E', u'F', u'G'};
    const std::vector<char16_t> four = {u'.', u'.', u'.', u'.'};
    auto money = ReadFormat(*project, fciMoneyFmt, 1,
                            {ArrayRecord(0x73, seven), ArrayRecord(0x23, four),
                             ArrayRecord(0x43, std::vector<char16_t>{u','})});
    ASSERT_TRUE(money);
    const auto &read = as<CMoneyFmt>(*money);
    EXPECT_EQ(read.m_currencySymbol, (CCurrencyText{u'A', u'B', u'C', u'D', u'E', u'F', 0}));
    EXPECT_EQ(read.m_thousandsSeparator, (CSeparatorText{u'.', u'.', u'.', 0}));
    EXPECT_EQ(read.m_decimalSeparator, (CSeparatorText{u',', 0, 0, 0}));
    const auto written = WrittenRecords(*money);
    const FormatRecord *symbol = FindRecord(written, 0x73);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->count, 6);
    // A zero-terminated text record (count 0) is read up to its terminator.
    const std::vector<char16_t> terminated = {u'\'', 0, u'x', u'y'};
    auto amount = ReadFormat(*project, fciAmountFmt, 2, {});
    ASSERT_TRUE(amount);
    amount->ExchAttr(0x23, terminated.data(), 0);
    EXPECT_EQ(as<CAmountFmt>(*amount).m_thousandsSeparator, (CSeparatorText{u'\'', 0, 0, 0}));
}

TEST(PageFormat, ReadingKeepsTheSizeOfACodedPaperAtZero)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    const std::vector<double> size = {8.0, 10.0};
    auto coded = ReadFormat(*project, fciSubChartFmt, 1,
                            {ValueRecord<std::uint16_t>(0x62, 9), ArrayRecord(0x79, size)});
    ASSERT_TRUE(coded);
    EXPECT_EQ(as<CSubChartFmt>(*coded).m_paperCode, 9);
    EXPECT_EQ(as<CSubChartFmt>(*coded).m_paperSize, (std::array<double, 2>{}));
    auto custom = ReadFormat(
        *project, fciSubChartFmt, 2,
        {ArrayRecord(0x79, size), ValueRecord<std::uint16_t>(0x62, 0), ArrayRecord(0x79, size)});
    ASSERT_TRUE(custom);
    EXPECT_EQ(as<CSubChartFmt>(*custom).m_paperSize, (std::array<double, 2>{8.0, 10.0}));
    // A later paper code drops the size again.
    custom->ExchAttr(0x62, ValueRecord<std::uint16_t>(0x62, 1).data.data(), 0);
    EXPECT_EQ(as<CSubChartFmt>(*custom).m_paperSize, (std::array<double, 2>{}));

    // The flags record takes centring and print options and nothing else; a page read from
    // a file without a master scale prints master elements at 100%.
    auto flags =
        ReadFormat(*project, fciSubChartFmt, 3, {ValueRecord<std::uint16_t>(0x12, 0xffff)});
    ASSERT_TRUE(flags);
    EXPECT_EQ(as<CSubChartFmt>(*flags).m_pageFlags, CSubChartFmt::keptFlags);
    EXPECT_EQ(as<CSubChartFmt>(*flags).m_masterScale, 100);
    // The chart offset is not among the records.
    auto page = pageOf(1);
    page.m_chartOffset = {2.0, 3.0};
    auto format = InternFormat(*project, page, fciSubChartFmt);
    ASSERT_TRUE(format);
    for (const FormatRecord &record : WrittenRecords(*format))
        EXPECT_NE(record.tag >> 4, 4) << "field 4 is not written";
}

TEST(PageFormat, FillDeliversWhatIsAskedFor)
{
    HeapBalance balance;
    auto project = RecordingProject::Make();
    auto page = pageOf(9);
    page.m_pageFlags |= 0x4000 | CSubChartStyle::pfCentreHorz;
    auto format = InternFormat(*project, page, fciSubChartFmt);
    ASSERT_TRUE(format);
    struct Case
    {
        const char *why;
        std::int32_t asked;
        std::int32_t flagsBefore;
        std::int32_t flagsAfter;
        std::function<bool(const CSubChartStyle &)> check;
    } cases[] = {
        {"only the print scale", CSubChartStyle::mPrintScale, 0x7, 0x7,
         [](const CSubChartStyle &s) { return s.m_printScale == 75 && s.m_masterScale == 0; }},
        {"only the master scale", CSubChartStyle::mMasterScale, 0, 0,
         [](const CSubChartStyle &s) { return s.m_masterScale == 60 && s.m_printScale == 0; }},
        {"left-right centring sets bit 0", CSubChartStyle::mCentreHorz, 0x4, 0x5,
         [](const CSubChartStyle &) { return true; }},
        {"top-bottom centring sets bit 1", CSubChartStyle::mCentreVert, 0x0, 0x2,
         [](const CSubChartStyle &) { return true; }},
        {"print options keep the other bits", CSubChartStyle::mPrintOptions, 0xffff,
         (0xffff & ~CSubChartStyle::printOptionsMask) |
             (CSubChartStyle::pfScaled | CSubChartStyle::pfCommentsAsDisplayed),
         [](const CSubChartStyle &) { return true; }},
        {"everything replaces the whole word", CSubChartFmt::Covered, 0xffff, 0x1083,
         [](const CSubChartStyle &s) { return s.m_paperCode == 9 && s.m_pagesAcross == 3; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        XPropAuto<CSubChartStyleProp> probe(c.asked);
        probe.m_pageFlags = c.flagsBefore;
        ASSERT_TRUE(FillProperty(*format, probe));
        EXPECT_EQ(probe.GetMembers(), c.asked);
        EXPECT_EQ(probe.GetApplicableMembers(), CSubChartFmt::Covered);
        EXPECT_EQ(probe.m_pageFlags, c.flagsAfter);
        EXPECT_TRUE(c.check(probe));
    }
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

} // namespace kvx::test
