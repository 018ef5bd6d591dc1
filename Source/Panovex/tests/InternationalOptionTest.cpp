// The regional options by their value names: the user's locale answers the names it knows;
// others come from the registry store's "Control Panel\International", else their default.

#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Panovex/Utilities/InternationalOption.h"
#include "Platform/Locale/Locale.h"
#include "Platform/Registry/Registry.h"

#include <gtest/gtest.h>

namespace kvx::test::InternationalOptionTest {

const QString kInternationalKey = QStringLiteral("Control Panel\\International");

/// A fresh registry store, and the user's default locale given back after the test.
class InternationalOptions : public ::testing::Test
{
protected:
    ~InternationalOptions() override { zt::platform::setUserDefaultLCID(0); }

    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
};

TEST_F(InternationalOptions, TheLocaleAnswersSeparatorsAndTheMeasurementSystem)
{
    struct Row
    {
        zt::platform::LCID lcid;
        const char *name;
        const char16_t *expected;
    };
    const Row rows[] = {
        {1033, "sDecimal", u"."}, {1033, "sList", u","}, {1033, "iMeasure", u"1"},
        {1031, "sDecimal", u","}, {1031, "sList", u";"}, {1031, "iMeasure", u"0"},
        {1036, "sDecimal", u","}, {1036, "sList", u";"}, {1036, "iMeasure", u"0"},
        {1031, "iTime", u"1"},    {1033, "iTime", u"0"}, {1033, "s1159", u"AM"},
    };
    // A value stored under the regional key does not hide the locale's answer.
    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_CURRENT_USER, kInternationalKey,
                                 QStringLiteral("sDecimal"), QStringLiteral("#")));
    for (const Row &row : rows) {
        zt::platform::setUserDefaultLCID(row.lcid);
        EXPECT_EQ(InternationalOption(QLatin1String(row.name)), QString::fromUtf16(row.expected))
            << row.lcid << " " << row.name;
    }
}

TEST_F(InternationalOptions, ANameTheLocaleCannotAnswerComesFromTheRegistryElseItsDefault)
{
    EXPECT_EQ(InternationalOption(QStringLiteral("sCountry")), QString()) << "no key, no default";
    EXPECT_EQ(InternationalOption(QStringLiteral("slist")), QString())
        << "names are matched with their case";

    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_CURRENT_USER, kInternationalKey,
                                 QStringLiteral("sCountry"), QStringLiteral("Atlantis")));
    EXPECT_EQ(InternationalOption(QStringLiteral("sCountry")), QStringLiteral("Atlantis"));
    EXPECT_EQ(InternationalOption(QStringLiteral("sYearMonth")), QString())
        << "the key without the value: the default, empty for a name of no table";

    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_CURRENT_USER, kInternationalKey,
                                 QStringLiteral("sLong"), QString(300, u'x')));
    EXPECT_EQ(InternationalOption(QStringLiteral("sLong")), QString(127, u'x'))
        << "read into a buffer of 128 characters";

    EXPECT_EQ(ReadRegString(zt::platform::HKEY_CURRENT_USER, kInternationalKey,
                            QStringLiteral("sCountry")),
              QStringLiteral("Atlantis"));
    EXPECT_EQ(ReadRegString(zt::platform::HKEY_CURRENT_USER, kInternationalKey,
                            QStringLiteral("missing")),
              QString());
    EXPECT_EQ(ReadRegString(zt::platform::HKEY_CURRENT_USER, QStringLiteral("No\\Such\\Key"),
                            QStringLiteral("sCountry")),
              QString());
}

TEST_F(InternationalOptions, AnUnknownLocaleFallsBackToTheRegistryThenTheTable)
{
    zt::platform::setUserDefaultLCID(0x7F7F); // a locale id no locale has
    EXPECT_EQ(InternationalOption(QStringLiteral("sList")), QStringLiteral(","));
    EXPECT_EQ(InternationalOption(QStringLiteral("sMonThousandSep")), QStringLiteral("\u00A0"));
    EXPECT_EQ(InternationalOption(QStringLiteral("iMeasure")), QString()) << "no default";
    ASSERT_TRUE(zt::SetRegString(zt::platform::HKEY_CURRENT_USER, kInternationalKey,
                                 QStringLiteral("sList"), QStringLiteral("/")));
    EXPECT_EQ(InternationalOption(QStringLiteral("sList")), QStringLiteral("/"));
}

} // namespace kvx::test::InternationalOptionTest
