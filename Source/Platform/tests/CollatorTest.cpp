#include "Platform/Locale/Collation.h"
#include "Platform/Locale/Collator.h"
#include "Platform/Locale/Locale.h"

#include <gtest/gtest.h>

#include <vector>

namespace CollatorTest {

using namespace zt::platform;

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// A collator opened once answers every pair as the one-off comparison does, in the locales
// whose orders differ (the Swedish ä after z, the German beside a).
TEST(Collator, AnswersAsTheOneOffComparison)
{
    const std::vector<QString> texts{QStringLiteral("a"),      QStringLiteral("A"),
                                     QStringLiteral("\u00e4"), QStringLiteral("z"),
                                     QStringLiteral("Zebra"),  QStringLiteral("10"),
                                     QStringLiteral("9"),      QString()};
    for (LCID lcid : {LCID(1033), LCID(1031), LCID(1053)}) {
        const Collator collator(lcid);
        EXPECT_EQ(collator.Locale(), lcid);
        for (const QString &a : texts)
            for (const QString &b : texts)
                EXPECT_EQ(sign(collator.Compare(a, b)), sign(compareStrings(lcid, a, b)))
                    << lcid << ' ' << a.toStdString() << ' ' << b.toStdString();
    }
    EXPECT_LT(Collator(1031).Compare(QStringLiteral("\u00e4"), QStringLiteral("z")), 0);
    EXPECT_GT(Collator(1053).Compare(QStringLiteral("\u00e4"), QStringLiteral("z")), 0);
}

TEST(Collator, TheUserDefaultIsResolvedWhenOpened)
{
    const LCID former = userDefaultLCID();
    setUserDefaultLCID(1053);
    const Collator collator(LOCALE_USER_DEFAULT);
    setUserDefaultLCID(former);
    EXPECT_EQ(collator.Locale(), LCID(1053));
}

} // namespace CollatorTest
