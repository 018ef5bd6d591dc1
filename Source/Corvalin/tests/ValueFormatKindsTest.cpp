// Each shared format's own conversions: the box format's take and reading of shape and
// pattern, its flags record by file version and the styles it fills; the number formats'
// leading digits and text records; and the page format's coded paper and fill by asked-for
// members.

#include "Corvalin/Formats/AmountFmt.h"
#include "Corvalin/Formats/BoxFmt.h"
#include "Corvalin/Formats/FormatClasses.h"
#include "Corvalin/Formats/MoneyFmt.h"
#include "Corvalin/Formats/SubChartFmt.h"
#include "Corvalin/Styles/PictureStyle.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "FormatRecords.h"
#include "RecordingProject.h"
#include "TestModel.h"
#include "ValueFormatSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace kvx::test::ValueFormatKindsTest {

using namespace ValueFormatSupport;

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

} // namespace kvx::test::ValueFormatKindsTest
