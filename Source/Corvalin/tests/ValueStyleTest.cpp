// The sub-chart page and title styles and the value format styles (dates, amounts, money,
// names, field values): member by member intersection, completion and equality, and the
// rules each of them adds.

#include "Common/UtilityLib/ZTParser.h"
#include "Corvalin/Styles/SubChartStyles.h"
#include "Corvalin/Styles/ValueFormatStyles.h"
#include "Corvalin/Styles/ValueStyleParsing.h"
#include "Platform/Locale/Locale.h"
#include "StyleTestSupport.h"

#include <gtest/gtest.h>

namespace kvx::test {

namespace {

CSubChartStyle fullPage()
{
    CSubChartStyle page(CSubChartStyle::AllMembers);
    page.m_pageFlags =
        CSubChartStyle::pfCentreHorz | CSubChartStyle::pfScaled | CSubChartStyle::pfDownThenOver;
    page.m_margins = {0.25, 0.3, 0.35, 0.4};
    page.m_pageSize = {11.0, 8.5};
    page.m_chartOffset = {1.0, 2.0};
    page.m_orientation = CSubChartStyle::orientLandscape;
    page.m_paperCode = 0;
    page.m_paperSize = {20.0, 30.0};
    page.m_pageMargins = {0.1, 0.2, 0.3, 0.4};
    page.m_overlap = 1.0 / 6;
    page.m_pagesAcross = 2;
    page.m_pagesDown = 3;
    page.m_printScale = 80;
    page.m_masterScale = 100;
    return page;
}

CAmountStyle fullAmount()
{
    CAmountStyle amount(CAmountStyle::AllMembers);
    amount.m_grouping = 3;
    amount.m_thousandsSeparator = {u',', 0, 0, 0};
    amount.m_decimals = 2;
    amount.m_decimalSeparator = {u'.', 0, 0, 0};
    amount.m_trailingZeros = CAmountStyle::tzKeepOne;
    amount.m_negativeFormat = 1;
    amount.m_leadingDigits = 0;
    return amount;
}

CMoneyStyle fullMoney()
{
    CMoneyStyle money(CMoneyStyle::AllMembers);
    money.m_grouping = 3;
    money.m_thousandsSeparator = {u'.', 0, 0, 0};
    money.m_decimals = 2;
    money.m_decimalSeparator = {u',', 0, 0, 0};
    money.m_trailingZeros = CAmountStyle::tzKeep;
    money.m_negativeFormat = 8;
    money.m_positiveFormat = 3;
    money.m_currencySymbol = {u'E', u'U', u'R', 0, 0, 0, 0};
    money.m_leadingDigits = -1;
    return money;
}

} // namespace

TEST(SubChartStyle, EachMemberIsComparedByItsOwnRule)
{
    using S = CSubChartStyle;
    const double tiny = 1e-12; // below the tolerance of NearlyEqual
    runMemberTable<S>(
        fullPage(),
        {
            {"centred left to right", [](S &s) { s.m_pageFlags ^= S::pfCentreHorz; },
             S::mCentreHorz, false},
            {"centred top to bottom", [](S &s) { s.m_pageFlags ^= S::pfCentreVert; },
             S::mCentreVert, false},
            {"a print option", [](S &s) { s.m_pageFlags ^= S::pfCommentsAsDisplayed; },
             S::mPrintOptions, false},
            {"another print option", [](S &s) { s.m_pageFlags ^= S::pfMinimumMargins; },
             S::mPrintOptions, false},
            {"a page flag of no member", [](S &s) { s.m_pageFlags ^= 0x4 | 0x800 | 0x4000; }, 0,
             true},
            {"a margin", [](S &s) { s.m_margins[2] += 0.01; }, S::mMargins, false},
            {"a margin within the tolerance", [=](S &s) { s.m_margins[0] += tiny; }, 0, true},
            {"the page size", [](S &s) { s.m_pageSize[1] = 11.0; }, S::mPageSize, false},
            {"the chart offset", [](S &s) { s.m_chartOffset[0] = 0.0; }, S::mChartOffset, false},
            {"the orientation", [](S &s) { s.m_orientation = S::orientPortrait; }, S::mOrientation,
             false},
            {"the paper code", [](S &s) { s.m_paperCode = 9; }, S::mPaper, false},
            {"the size of a paper without code", [](S &s) { s.m_paperSize[0] = 21.0; }, S::mPaper,
             false},
            {"the page margins", [](S &s) { s.m_pageMargins[3] = 0.5; }, S::mPageMargins, false},
            {"the overlap", [](S &s) { s.m_overlap = 0.0; }, S::mOverlap, false},
            {"pages across", [](S &s) { s.m_pagesAcross = 1; }, S::mPagesAcross, false},
            {"pages down", [](S &s) { s.m_pagesDown = 1; }, S::mPagesDown, false},
            {"the print scale", [](S &s) { s.m_printScale = 100; }, S::mPrintScale, false},
            {"the master scale", [](S &s) { s.m_masterScale = 90; }, S::mMasterScale, false},
        });
}

TEST(SubChartStyle, PaperSizeCountsOnlyWithoutAPaperCode)
{
    for (std::int32_t code : {9, 0}) {
        SCOPED_TRACE(code);
        CSubChartStyle own = fullPage();
        own.m_paperCode = code;
        CSubChartStyle other = own;
        other.m_paperSize = {8.27, 11.69};
        const bool counts = code == 0;
        EXPECT_EQ(own.EqualMembers(other), !counts);
        own.IntersectMembers(other);
        EXPECT_EQ((own.m_members & CSubChartStyle::mPaper) != 0, !counts);
    }
}

TEST(SubChartStyle, CompletingTakesOnlyTheFlagsOfTheCompletedMembers)
{
    CSubChartStyle source = fullPage();
    source.m_pageFlags = 0xffff;
    struct Case
    {
        const char *why;
        std::int32_t missing;
        std::int32_t flagsAfter;
    } cases[] = {
        {"print options only", CSubChartStyle::mPrintOptions, 0x13f8},
        {"print options and left-right centring",
         CSubChartStyle::mPrintOptions | CSubChartStyle::mCentreHorz, 0x13f9},
        {"top-bottom centring only", CSubChartStyle::mCentreVert, 0x2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CSubChartStyle page(CSubChartStyle::AllMembers & ~c.missing);
        page.m_pageFlags = 0;
        page.CompleteMembers(source);
        EXPECT_EQ(page.m_pageFlags, c.flagsAfter);
        EXPECT_EQ(page.m_members, CSubChartStyle::AllMembers);
    }
    // The whole word travels with a copy.
    CSubChartStyle copy(0);
    copy = source;
    EXPECT_EQ(copy.m_pageFlags, 0xffff);
}

TEST(SubChartStyle, ConstructionMasksTheMembersAndClearsTheLengths)
{
    CSubChartStyle page(0x1ffff);
    EXPECT_EQ(page.m_members, 0x1ff73);
    EXPECT_EQ(page.GetAllMembers(), 130931);
    EXPECT_EQ(page.m_margins, (std::array<double, 4>{}));
    EXPECT_EQ(page.m_pageSize, (std::array<double, 2>{}));
    EXPECT_EQ(page.m_chartOffset, (std::array<double, 2>{}));
    EXPECT_EQ(page.m_paperSize, (std::array<double, 2>{}));
    EXPECT_EQ(page.m_pageMargins, (std::array<double, 4>{}));
    EXPECT_EQ(CSubTitleStyle(0xff).m_members, 0x1);
}

TEST(SubChartStyle, MovingTheChartKeepsItOnItsPage)
{
    struct Case
    {
        double x, y;
        bool horizontal, vertical;
        double offsetX, offsetY;
        std::int32_t flagsAfter;
    } cases[] = {
        {-0.5, 1.5, true, false, 0.0, 1.5, CSubChartStyle::pfCentreVert},
        {2.0, -3.0, false, true, 2.0, 0.0, CSubChartStyle::pfCentreHorz},
        {1.0, 1.0, true, true, 1.0, 1.0, 0},
        {std::nan(""), 0.25, false, false, 0.0, 0.25, 0x3},
    };
    for (const Case &c : cases) {
        CSubChartStyle page(CSubChartStyle::AllMembers);
        page.m_pageFlags = CSubChartStyle::pfCentreHorz | CSubChartStyle::pfCentreVert;
        page.MoveChart(c.x, c.y, c.horizontal, c.vertical);
        EXPECT_EQ(page.m_chartOffset[0], c.offsetX);
        EXPECT_EQ(page.m_chartOffset[1], c.offsetY);
        EXPECT_EQ(page.m_pageFlags, c.flagsAfter);
    }
}

TEST(SubTitleStyle, WidthsWithinTheToleranceAreEqual)
{
    using S = CSubTitleStyle;
    S title(S::AllMembers);
    title.m_width = 2.5;
    runMemberTable<S>(title,
                      {
                          {"within the tolerance", [](S &s) { s.m_width += 1e-10; }, 0, true},
                          {"another width", [](S &s) { s.m_width = 2.0; }, S::mWidth, false},
                      });
    S undefined(0);
    undefined.m_width = 7.0;
    EXPECT_TRUE(undefined.EqualMembers(S(0)));
    S completed(0);
    completed.CompleteMembers(title);
    EXPECT_EQ(completed.m_members, S::mWidth);
    EXPECT_EQ(completed.m_width, 2.5);
}

TEST(AmountStyle, EachMemberIsComparedExactly)
{
    using S = CAmountStyle;
    runMemberTable<S>(
        fullAmount(),
        {
            {"grouping", [](S &s) { s.m_grouping = 0; }, S::mGrouping, false},
            {"thousands separator", [](S &s) { s.m_thousandsSeparator[0] = u' '; },
             S::mThousandsSeparator, false},
            {"decimals", [](S &s) { s.m_decimals = 3; }, S::mDecimals, false},
            {"decimal separator", [](S &s) { s.m_decimalSeparator[0] = u','; },
             S::mDecimalSeparator, false},
            {"a unit behind the decimal separator's terminator",
             [](S &s) { s.m_decimalSeparator[2] = u'x'; }, S::mDecimalSeparator, false},
            {"leading digits", [](S &s) { s.m_leadingDigits = -1; }, S::mLeadingDigits, false},
            {"trailing zeros", [](S &s) { s.m_trailingZeros = S::tzRemoveAll; }, S::mTrailingZeros,
             false},
            {"negative format", [](S &s) { s.m_negativeFormat = 0; }, S::mNegativeFormat, false},
        });
}

TEST(AmountStyle, OnlyTheDecimalSeparatorDefinedWithALeftoverUnit)
{
    CAmountStyle clean(CAmountStyle::mDecimalSeparator);
    clean.m_decimalSeparator = {u',', 0, 0, 0};
    CAmountStyle leftover(CAmountStyle::mDecimalSeparator);
    leftover.m_decimalSeparator = {u',', 0, u'.', 0};
    EXPECT_FALSE(clean.EqualMembers(leftover));
    clean.IntersectMembers(leftover);
    EXPECT_EQ(clean.m_members, 0);
}

TEST(AmountStyle, CompletingCopiesOnlyWhatIsMissing)
{
    CAmountStyle own(CAmountStyle::mLeadingDigits);
    own.m_leadingDigits = 4;
    CAmountStyle other(CAmountStyle::mLeadingDigits | CAmountStyle::mTrailingZeros);
    other.m_leadingDigits = -1;
    other.m_trailingZeros = CAmountStyle::tzRemoveAll;
    other.m_decimals = 5; // not defined: never copied by a completion
    own.CompleteMembers(other);
    EXPECT_EQ(own.m_members, CAmountStyle::mLeadingDigits | CAmountStyle::mTrailingZeros);
    EXPECT_EQ(own.m_leadingDigits, 4);
    EXPECT_EQ(own.m_trailingZeros, CAmountStyle::tzRemoveAll);
    EXPECT_EQ(own.m_decimals, 0);
}

TEST(MoneyStyle, EachMemberIsComparedExactly)
{
    using S = CMoneyStyle;
    runMemberTable<S>(
        fullMoney(),
        {
            {"grouping", [](S &s) { s.m_grouping = 0; }, S::mGrouping, false},
            {"thousands separator", [](S &s) { s.m_thousandsSeparator[3] = u'-'; },
             S::mThousandsSeparator, false},
            {"decimals", [](S &s) { s.m_decimals = 0; }, S::mDecimals, false},
            {"decimal separator", [](S &s) { s.m_decimalSeparator[0] = u'.'; },
             S::mDecimalSeparator, false},
            {"leading digits", [](S &s) { s.m_leadingDigits = 0; }, S::mLeadingDigits, false},
            {"trailing zeros", [](S &s) { s.m_trailingZeros = 1; }, S::mTrailingZeros, false},
            {"negative format", [](S &s) { s.m_negativeFormat = 5; }, S::mNegativeFormat, false},
            {"positive format", [](S &s) { s.m_positiveFormat = 0; }, S::mPositiveFormat, false},
            {"a unit behind the symbol's terminator", [](S &s) { s.m_currencySymbol[6] = u'!'; },
             S::mCurrencySymbol, false},
        });
}

TEST(MoneyStyle, OnlyTheSymbolDiffersSoOnlyItsBitIsLost)
{
    CMoneyStyle euro = fullMoney();
    CMoneyStyle dollar = fullMoney();
    dollar.m_currencySymbol = {u'$', 0, 0, 0, 0, 0, 0};
    euro.IntersectMembers(dollar);
    EXPECT_EQ(euro.m_members, CMoneyStyle::AllMembers & ~CMoneyStyle::mCurrencySymbol);
    // A money style and an amount style never combine.
    XPropAuto<CMoneyStyleProp> money(CMoneyStyle::AllMembers);
    XPropAuto<CAmountStyleProp> amount(CAmountStyle::AllMembers);
    EXPECT_FALSE(money.Intersect(amount));
    EXPECT_FALSE(money.IsEqual(amount));
    EXPECT_EQ(money.GetMembers(), CMoneyStyle::AllMembers);
}

TEST(DateTimeStyle, FormatsAreComparedAsValues)
{
    CDateTimeStyle shortDate(CDateTimeStyle::mFormat);
    shortDate.m_format.SetText(u"%x");
    CDateTimeStyle empty(CDateTimeStyle::mFormat);
    empty.m_format.SetText(u"");
    ASSERT_EQ(empty.m_format.GetKind(), shortDate.m_format.GetKind()) << "both texts";
    EXPECT_FALSE(shortDate.EqualMembers(empty)) << "equal meaning, different values";
    CDateTimeStyle withTime(CDateTimeStyle::mFormat);
    withTime.m_format.SetText(u"%x\n%X");
    CDateTimeStyle copy(0);
    copy = withTime;
    EXPECT_TRUE(copy.EqualMembers(withTime));
    EXPECT_EQ(copy.m_format.GetText(), QStringLiteral("%x\n%X"));
    copy.IntersectMembers(shortDate);
    EXPECT_EQ(copy.m_members, 0);
    // An undefined format is completed from the other's.
    CDateTimeStyle none(0);
    none.CompleteMembers(shortDate);
    EXPECT_TRUE(none.EqualMembers(shortDate));
}

TEST(NameStyle, AnUndefinedFormatEqualsOnlyAnotherUndefinedOne)
{
    CNameStyle asTyped(CNameStyle::mNameFormat);
    asTyped.m_nameFormat = 0;
    CNameStyle undefined(0);
    CNameStyle otherUndefined(0);
    otherUndefined.m_nameFormat = 46;
    EXPECT_FALSE(asTyped.EqualMembers(undefined));
    EXPECT_TRUE(undefined.EqualMembers(otherUndefined));
    using S = CNameStyle;
    S last(S::mNameFormat);
    last.m_nameFormat = 46;
    runMemberTable<S>(
        last, {{"another format", [](S &s) { s.m_nameFormat = 47; }, S::mNameFormat, false}});

    int used = 0;
    for (int code = -1; code <= 63; ++code)
        used += CNameStyle::IsNameFormat(code) ? 1 : 0;
    EXPECT_EQ(used, 59);
    EXPECT_FALSE(CNameStyle::IsNameFormat(27));
    EXPECT_TRUE(CNameStyle::IsNameFormat(62));
}

TEST(FieldValStyle, AssignmentCopiesEvenUndefinedMembers)
{
    CFieldValStyle source(0);
    source.m_link.SetText(u"https://example.org/people/7");
    source.m_flag = 1;
    source.m_mode = 4;
    source.m_secondValue.SetInt(12);
    CFieldValStyle copy(CFieldValStyle::AllMembers);
    copy.AssignMembers(source);
    EXPECT_EQ(copy.m_members, 0);
    EXPECT_EQ(copy.m_link.GetText(), QStringLiteral("https://example.org/people/7"));
    EXPECT_EQ(copy.m_flag, 1);
    EXPECT_EQ(copy.m_mode, 4);
    EXPECT_TRUE(copy.m_secondValue == source.m_secondValue);

    using S = CFieldValStyle;
    S full(S::AllMembers);
    full.m_link.SetText(u"mailto:a@example.org");
    full.m_flag = 0;
    full.m_mode = 4;
    full.m_secondValue.SetInt(3);
    runMemberTable<S>(
        full,
        {
            {"link", [](S &s) { s.m_link.SetText(u"mailto:b@example.org"); }, S::mLink, false},
            {"flag", [](S &s) { s.m_flag = 1; }, S::mFlag, false},
            {"mode", [](S &s) { s.m_mode = 0; }, S::mMode, false},
            {"second value of another kind", [](S &s) { s.m_secondValue.SetText(u"3"); },
             S::mSecondValue, false},
        });
}

TEST(ValueStyleParsing, StylesOverrideTheUserLocale)
{
    zt::platform::setUserDefaultLCID(1031); // de-DE: "1.234,5" and "1.234,50 €"
    struct Restore
    {
        ~Restore() { zt::platform::setUserDefaultLCID(0); }
    } restore;

    CAmountStyle amount(CAmountStyle::mDecimalSeparator | CAmountStyle::mThousandsSeparator);
    amount.m_thousandsSeparator = {u'\'', 0, 0, 0};
    amount.m_decimalSeparator = {u'.', 0, 0, u'9'}; // the last unit is never part of the text
    amount.m_negativeFormat = 0;                    // not defined: the locale's order counts
    zt::CZTAmountParser amountParser;
    amountParser.SetStyleFormat(ParserFormatOf(amount));
    double value = 0.0;
    EXPECT_EQ(amountParser.Parse(QStringView(u"-1'234.5"), value), 0x14);
    EXPECT_EQ(value, -1234.5);
    EXPECT_EQ(amountParser.decimalSeparator(), QStringLiteral("."));

    CMoneyStyle money = fullMoney();
    money.m_members = CMoneyStyle::mCurrencySymbol | CMoneyStyle::mPositiveFormat;
    money.m_positiveFormat = 0; // symbol first
    zt::CZTMoneyParser moneyParser;
    moneyParser.SetStyleFormat(ParserFormatOf(money));
    value = 0.0;
    EXPECT_EQ(moneyParser.Parse(QStringView(u"EUR1.234,50"), value), 0x1C);
    EXPECT_EQ(value, 1234.5);
    EXPECT_EQ(moneyParser.Parse(QStringView(u"1.234,50 \u20ac"), value), 1);
}

TEST(ValueStyleParsing, ASeparatorThatLooksLikeAByteOrderMarkIsTakenAsStored)
{
    // A zero-width no-break space (U+FEFF) as the grouping separator was dropped as a mark,
    // and U+FFFE turned the text round.
    for (const char16_t mark : {u'\uFEFF', u'\uFFFE'}) {
        CAmountStyle amount(CAmountStyle::mThousandsSeparator);
        amount.m_thousandsSeparator = {mark, 0, 0, 0};
        zt::CZTAmountParser parser;
        parser.SetStyleFormat(ParserFormatOf(amount));
        EXPECT_EQ(parser.groupingSeparator(), QString(QChar(mark))) << int(mark);
    }
}

} // namespace kvx::test
