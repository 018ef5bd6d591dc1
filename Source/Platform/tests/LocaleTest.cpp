#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace LocaleTest {

using namespace zt::platform;

namespace {

constexpr LCID EnUS = 1033;
constexpr LCID EnGB = 2057;
constexpr LCID DeDE = 1031;
constexpr LCID FrFR = 1036;
constexpr LCID FrCH = 4108;
constexpr LCID ArSA = 1025; // its negative numbers carry the sign after the number

struct Row
{
    LCID lcid;
    uint32_t item;
    const char16_t *expected;
};

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvironmentGuard
{
public:
    ~EnvironmentGuard()
    {
        for (auto &[name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        setUserDefaultLCID(0);
    }
    void set(const char *name, const char *value)
    {
        save(name);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    void save(const char *name)
    {
        for (auto &entry : m_saved)
            if (entry.first == name)
                return;
        const char *old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace

TEST(Locale, NumberItemsAcrossLocales)
{
    // CLDR's characters: French groups with a narrow no-break space (U+202F).
    const Row rows[] = {
        {EnUS, LOCALE_SDECIMAL, u"."},      {EnUS, LOCALE_STHOUSAND, u","},
        {EnUS, LOCALE_SGROUPING, u"3;0"},   {EnUS, LOCALE_SNEGATIVESIGN, u"-"},
        {EnUS, LOCALE_INEGNUMBER, u"1"},    {EnUS, LOCALE_SLIST, u","},
        {EnUS, LOCALE_ILZERO, u"1"},        {EnGB, LOCALE_SDECIMAL, u"."},
        {EnUS, LOCALE_IMEASURE, u"1"},      {EnGB, LOCALE_IMEASURE, u"0"},
        {DeDE, LOCALE_IMEASURE, u"0"},
        {EnGB, LOCALE_STHOUSAND, u","},     {EnGB, LOCALE_INEGNUMBER, u"1"},
        {DeDE, LOCALE_SDECIMAL, u","},      {DeDE, LOCALE_STHOUSAND, u"."},
        {DeDE, LOCALE_SGROUPING, u"3;0"},   {DeDE, LOCALE_SNEGATIVESIGN, u"-"},
        {DeDE, LOCALE_INEGNUMBER, u"1"},    {DeDE, LOCALE_SLIST, u";"},
        {FrFR, LOCALE_SDECIMAL, u","},      {FrFR, LOCALE_STHOUSAND, u"\u202F"},
        {FrFR, LOCALE_INEGNUMBER, u"1"},    {FrFR, LOCALE_SLIST, u";"},
        {FrCH, LOCALE_SDECIMAL, u","},      {FrCH, LOCALE_STHOUSAND, u"\u202F"},
        {FrCH, LOCALE_INEGNUMBER, u"1"},    {ArSA, LOCALE_INEGNUMBER, u"3"},
        {ArSA, LOCALE_SDECIMAL, u"\u066B"}, {ArSA, LOCALE_STHOUSAND, u"\u066C"},
        {1081, LOCALE_SGROUPING, u"3;2;0"}, // Hindi groups by three, then by two
    };
    for (const Row &row : rows) {
        QString value;
        ASSERT_TRUE(getLocaleInfo(row.lcid, row.item, value)) << row.lcid << " " << row.item;
        EXPECT_EQ(value, QString::fromUtf16(row.expected))
            << row.lcid << " item " << std::hex << row.item;
    }
}

TEST(Locale, CurrencyItemsAcrossLocales)
{
    const Row rows[] = {
        {EnUS, LOCALE_SCURRENCY, u"$"},
        {EnUS, LOCALE_SINTLSYMBOL, u"USD"},
        {EnUS, LOCALE_SMONDECIMALSEP, u"."},
        {EnUS, LOCALE_SMONTHOUSANDSEP, u","},
        {EnUS, LOCALE_SMONGROUPING, u"3;0"},
        {EnUS, LOCALE_ICURRDIGITS, u"2"},
        {EnUS, LOCALE_ICURRENCY, u"0"}, // $1.1
        {EnUS, LOCALE_INEGCURR, u"1"},  // -$1.1
        {EnGB, LOCALE_SCURRENCY, u"\u00A3"},
        {EnGB, LOCALE_ICURRENCY, u"0"},
        {DeDE, LOCALE_SCURRENCY, u"\u20AC"},
        {DeDE, LOCALE_SMONDECIMALSEP, u","},
        {DeDE, LOCALE_SMONTHOUSANDSEP, u"."},
        {DeDE, LOCALE_ICURRENCY, u"3"}, // 1.1 € (the blank is U+00A0)
        {DeDE, LOCALE_INEGCURR, u"8"},  // -1.1 €
        {FrFR, LOCALE_SCURRENCY, u"\u20AC"},
        {FrFR, LOCALE_SMONTHOUSANDSEP, u"\u202F"},
        {FrFR, LOCALE_ICURRENCY, u"3"},
        {FrFR, LOCALE_INEGCURR, u"8"},
        {FrCH, LOCALE_SCURRENCY, u"CHF"},
        {FrCH, LOCALE_SINTLSYMBOL, u"CHF"},
        {FrCH, LOCALE_ICURRENCY, u"3"},
        {2055, LOCALE_INEGCURR, u"2"},    // de-CH: CHF-1.1
        {1043, LOCALE_INEGCURR, u"12"},   // nl-NL: € -1.1
        {1043, LOCALE_ICURRENCY, u"2"},   // nl-NL: € 1.1
        {1041, LOCALE_ICURRDIGITS, u"0"}, // yen has no minor unit
    };
    for (const Row &row : rows) {
        QString value;
        ASSERT_TRUE(getLocaleInfo(row.lcid, row.item, value)) << row.lcid << " " << row.item;
        EXPECT_EQ(value, QString::fromUtf16(row.expected))
            << row.lcid << " item " << std::hex << row.item;
    }
}

TEST(Locale, DateItemsAndNames)
{
    const Row rows[] = {
        {EnUS, LOCALE_IDATE, u"0"},
        {EnUS, LOCALE_SDATE, u"/"},
        {EnUS, LOCALE_STIME, u":"},
        {EnUS, LOCALE_SSHORTDATE, u"M/d/yy"},
        {EnUS, LOCALE_SLONGDATE, u"dddd, MMMM d, yyyy"},
        {EnUS, LOCALE_IDAYLZERO, u"0"},
        {EnUS, LOCALE_IMONLZERO, u"0"},
        {EnGB, LOCALE_IDATE, u"1"},
        {EnGB, LOCALE_SSHORTDATE, u"dd/MM/yyyy"},
        {DeDE, LOCALE_IDATE, u"1"},
        {DeDE, LOCALE_SDATE, u"."},
        {DeDE, LOCALE_IDAYLZERO, u"1"},
        {DeDE, LOCALE_IMONLZERO, u"1"},
        {FrFR, LOCALE_SDATE, u"/"},
        {FrCH, LOCALE_SDATE, u"."},
        {1041, LOCALE_IDATE, u"2"},
        {1041, LOCALE_SDATE, u"/"},
        {EnUS, LOCALE_SISO639LANGNAME, u"en"},
        {EnUS, LOCALE_SISO3166CTRYNAME, u"US"},
        {FrCH, LOCALE_SISO639LANGNAME, u"fr"},
        {FrCH, LOCALE_SISO3166CTRYNAME, u"CH"},
        {EnUS, LOCALE_IDEFAULTANSICODEPAGE, u"1252"},
        {DeDE, LOCALE_IDEFAULTANSICODEPAGE, u"1252"},
        {ArSA, LOCALE_IDEFAULTANSICODEPAGE, u"1256"},
        {1049, LOCALE_IDEFAULTANSICODEPAGE, u"1251"},
        {1041, LOCALE_IDEFAULTANSICODEPAGE, u"932"},
    };
    for (const Row &row : rows) {
        QString value;
        ASSERT_TRUE(getLocaleInfo(row.lcid, row.item, value)) << row.lcid << " " << row.item;
        EXPECT_EQ(value, QString::fromUtf16(row.expected))
            << row.lcid << " item " << std::hex << row.item;
    }
}

TEST(Locale, TimeItemsFollowTheClockOfTheTimeFormat)
{
    const LCID KoKR = 1042; // its designator comes before the time
    const Row rows[] = {
        {EnUS, LOCALE_ITIME, u"0"},         {EnUS, LOCALE_ITLZERO, u"0"},
        {EnUS, LOCALE_ITIMEMARKPOSN, u"0"}, {DeDE, LOCALE_ITIME, u"1"},
        {DeDE, LOCALE_ITLZERO, u"1"},       {DeDE, LOCALE_ITIMEMARKPOSN, u"0"},
        {FrFR, LOCALE_ITIME, u"1"},         {FrFR, LOCALE_ITLZERO, u"1"},
        {KoKR, LOCALE_ITIME, u"0"},         {KoKR, LOCALE_ITIMEMARKPOSN, u"1"},
        {1041, LOCALE_ITIME, u"1"},         {1041, LOCALE_ITLZERO, u"0"},
    };
    for (const Row &row : rows) {
        QString value;
        ASSERT_TRUE(getLocaleInfo(row.lcid, row.item, value)) << row.lcid << " " << row.item;
        EXPECT_EQ(value, QString::fromUtf16(row.expected))
            << row.lcid << " item " << std::hex << row.item << " of "
            << localeInfo(row.lcid, LOCALE_STIMEFORMAT).toStdString();
    }
}

TEST(Locale, EveryDeclaredItemAnswersForTheCommonLocales)
{
    const uint32_t items[] = {
        LOCALE_SLIST,           LOCALE_SDECIMAL,         LOCALE_STHOUSAND,
        LOCALE_SGROUPING,       LOCALE_IDIGITS,          LOCALE_ILZERO,
        LOCALE_SCURRENCY,       LOCALE_SINTLSYMBOL,      LOCALE_SMONDECIMALSEP,
        LOCALE_SMONTHOUSANDSEP, LOCALE_SMONGROUPING,     LOCALE_ICURRDIGITS,
        LOCALE_ICURRENCY,       LOCALE_INEGCURR,         LOCALE_SDATE,
        LOCALE_STIME,           LOCALE_SSHORTDATE,       LOCALE_SLONGDATE,
        LOCALE_IDATE,           LOCALE_SPOSITIVESIGN,    LOCALE_SNEGATIVESIGN,
        LOCALE_SISO639LANGNAME, LOCALE_SISO3166CTRYNAME, LOCALE_IDEFAULTANSICODEPAGE,
        LOCALE_INEGNUMBER,      LOCALE_IMEASURE,         LOCALE_ITIME,
        LOCALE_ITLZERO,         LOCALE_ITIMEMARKPOSN,
    };
    for (LCID lcid : {EnUS, EnGB, DeDE, FrFR, FrCH, ArSA}) {
        for (uint32_t item : items) {
            QString value;
            EXPECT_TRUE(getLocaleInfo(lcid, item, value)) << lcid << " " << item;
            EXPECT_FALSE(value.isEmpty()) << lcid << " " << item;
        }
        // The order items are numbers within the Windows ranges.
        bool ok = false;
        const int negNumber = localeInfo(lcid, LOCALE_INEGNUMBER).toInt(&ok);
        EXPECT_TRUE(ok && negNumber >= 0 && negNumber <= 4) << lcid;
        const int negCurr = localeInfo(lcid, LOCALE_INEGCURR).toInt(&ok);
        EXPECT_TRUE(ok && negCurr >= 0 && negCurr <= 15) << lcid;
        const int posCurr = localeInfo(lcid, LOCALE_ICURRENCY).toInt(&ok);
        EXPECT_TRUE(ok && posCurr >= 0 && posCurr <= 3) << lcid;
    }
}

TEST(Locale, UnknownLocaleOrItemFailsAndLeavesOutput)
{
    QString value = QStringLiteral("untouched");
    EXPECT_FALSE(getLocaleInfo(0x2000, LOCALE_SDECIMAL, value));
    EXPECT_FALSE(getLocaleInfo(0xFFFF, LOCALE_SDECIMAL, value));
    EXPECT_FALSE(getLocaleInfo(EnUS, 0x7777, value));
    EXPECT_EQ(value, QStringLiteral("untouched"));
    EXPECT_TRUE(localeInfo(0x2000, LOCALE_SDECIMAL).isEmpty());
}

TEST(Locale, LcidAndNamesBothWays)
{
    EXPECT_EQ(localeNameForLCID(EnUS), QStringLiteral("en_US"));
    EXPECT_EQ(localeNameForLCID(EnGB), QStringLiteral("en_GB"));
    EXPECT_EQ(localeNameForLCID(DeDE), QStringLiteral("de_DE"));
    EXPECT_EQ(localeNameForLCID(FrCH), QStringLiteral("fr_CH"));
    EXPECT_TRUE(localeNameForLCID(0x2000).isEmpty());
    EXPECT_EQ(lcidForLocaleName(QStringLiteral("fr_FR")), FrFR);
    EXPECT_EQ(lcidForLocaleName(QStringLiteral("de-DE")), DeDE);
    EXPECT_EQ(lcidForLocaleName(QStringLiteral("en_GB")), EnGB);
    EXPECT_EQ(lcidForLocaleName(QStringLiteral("C")), 0u);
    EXPECT_EQ(lcidForLocaleName(QString()), 0u);
}

TEST(Locale, UserDefaultFromEnvironmentAndSetting)
{
    EnvironmentGuard env;
    setUserDefaultLCID(0);
    env.set("LC_ALL", "de_DE.UTF-8");
    env.set("LC_NUMERIC", "fr_FR.UTF-8");
    env.set("LANG", "en_GB.UTF-8");
    rereadLocaleEnvironment();
    EXPECT_EQ(userDefaultLCID(), DeDE);

    env.set("LC_ALL", nullptr);
    rereadLocaleEnvironment();
    EXPECT_EQ(userDefaultLCID(), FrFR);

    env.set("LC_NUMERIC", "");
    env.set("LANG", "fr_CH.UTF-8@euro");
    rereadLocaleEnvironment();
    EXPECT_EQ(userDefaultLCID(), FrCH);

    env.set("LANG", "C");
    rereadLocaleEnvironment();
    EXPECT_EQ(userDefaultLCID(), EnUS);
    env.set("LANG", "xx_YY");
    rereadLocaleEnvironment();
    EXPECT_EQ(userDefaultLCID(), EnUS);

    // The setting wins over the environment, and the default locale ids follow it.
    setUserDefaultLCID(DeDE);
    EXPECT_EQ(userDefaultLCID(), DeDE);
    EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), QStringLiteral(","));
    EXPECT_EQ(localeInfo(LOCALE_SYSTEM_DEFAULT, LOCALE_STHOUSAND), QStringLiteral("."));
    setUserDefaultLCID(EnGB);
    EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY), QString::fromUtf16(u"\u00A3"));

    setUserDefaultLCID(0);
    EXPECT_EQ(userDefaultLCID(), EnUS);
}

TEST(Locale, ConcurrentQueriesAgree)
{
    const LCID locales[] = {EnUS, EnGB, DeDE, FrFR, FrCH, ArSA, 1043, 1041};
    const uint32_t items[] = {LOCALE_SDECIMAL, LOCALE_STHOUSAND, LOCALE_INEGCURR, LOCALE_SSHORTDATE,
                              LOCALE_SCURRENCY};
    std::vector<QString> expected;
    for (LCID lcid : locales)
        for (uint32_t item : items)
            expected.push_back(localeInfo(lcid, item));
    std::vector<int> failures(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                size_t k = 0;
                for (LCID lcid : locales)
                    for (uint32_t item : items)
                        if (localeInfo(lcid, item) != expected[k++])
                            ++failures[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST(Locale, OrdersDerivedFromPatternShapes)
{
    struct NumberRow
    {
        const char16_t *pattern;
        int expected;
    };
    const NumberRow numbers[] = {
        {u"#,##0.00;(#,##0.00)", 0}, {u"#,##0.00", 1},
        {u"#,##0.00;- #,##0.00", 2}, {u"#,##0.00;#,##0.00-", 3},
        {u"#,##0.00;#,##0.00 -", 4}, {u"#,##0.00;[#,##0.00]", -1},
    };
    for (const NumberRow &row : numbers)
        EXPECT_EQ(negativeNumberOrderOfPattern(QString::fromUtf16(row.pattern), EnUS), row.expected)
            << QString::fromUtf16(row.pattern).toStdString();

    // Every Windows currency shape, written as an ICU pattern (en-US: the symbol is "$").
    struct CurrencyRow
    {
        const char16_t *pattern;
        int positive;
        int negative;
    };
    const CurrencyRow currencies[] = {
        {u"\u00A4#,##0.00;(\u00A4#,##0.00)", 0, 0},
        {u"\u00A4#,##0.00", 0, 1},
        {u"\u00A4#,##0.00;\u00A4-#,##0.00", 0, 2},
        {u"\u00A4#,##0.00;\u00A4#,##0.00-", 0, 3},
        {u"#,##0.00\u00A4;(#,##0.00\u00A4)", 1, 4},
        {u"#,##0.00\u00A4", 1, 5},
        {u"#,##0.00\u00A4;#,##0.00-\u00A4", 1, 6},
        {u"#,##0.00\u00A4;#,##0.00\u00A4-", 1, 7},
        {u"#,##0.00 \u00A4", 3, 8},
        {u"\u00A4 #,##0.00", 2, 9},
        {u"#,##0.00 \u00A4;#,##0.00 \u00A4-", 3, 10},
        {u"\u00A4 #,##0.00;\u00A4 #,##0.00-", 2, 11},
        {u"\u00A4 #,##0.00;\u00A4 -#,##0.00", 2, 12},
        {u"#,##0.00 \u00A4;#,##0.00- \u00A4", 3, 13},
        {u"\u00A4 #,##0.00;(\u00A4 #,##0.00)", 2, 14},
        {u"#,##0.00 \u00A4;(#,##0.00 \u00A4)", 3, 15},
        // CLDR writes the blank before the symbol as U+00A0; it counts as a blank.
        {u"#,##0.00\u00A0\u00A4", 3, 8},
    };
    for (const CurrencyRow &row : currencies) {
        int positive = -1;
        int negative = -1;
        EXPECT_TRUE(
            currencyOrdersOfPattern(QString::fromUtf16(row.pattern), EnUS, positive, negative))
            << QString::fromUtf16(row.pattern).toStdString();
        EXPECT_EQ(positive, row.positive) << QString::fromUtf16(row.pattern).toStdString();
        EXPECT_EQ(negative, row.negative) << QString::fromUtf16(row.pattern).toStdString();
    }
    int positive = 7;
    int negative = 7;
    EXPECT_FALSE(
        currencyOrdersOfPattern(QStringLiteral("#,##0.00 'EUR'"), EnUS, positive, negative));
    EXPECT_FALSE(currencyOrdersOfPattern(QString(), EnUS, positive, negative));
    EXPECT_EQ(positive, 7);
    EXPECT_EQ(negative, 7);
}

} // namespace LocaleTest
