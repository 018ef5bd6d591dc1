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

// Sort keys compared as bytes order every pair as the collator compares the texts.
TEST(Collator, SortKeysOrderAsTheComparison)
{
    const std::vector<QString> texts{QStringLiteral("a"),      QStringLiteral("A"),
                                     QStringLiteral("\u00e4"), QStringLiteral("z"),
                                     QStringLiteral("Zebra"),  QStringLiteral("10"),
                                     QStringLiteral("9"),      QStringLiteral("Ann Lee"),
                                     QString()};
    for (LCID lcid : {LCID(1033), LCID(1031), LCID(1053)}) {
        const Collator collator(lcid);
        for (const QString &a : texts)
            for (const QString &b : texts)
                EXPECT_EQ(sign(collator.SortKey(a).compare(collator.SortKey(b))),
                          sign(collator.Compare(a, b)))
                    << lcid << ' ' << a.toStdString() << ' ' << b.toStdString();
    }
    // A long text's key is whole, past the first guess of its length.
    const QString longText(500, QChar(u'x'));
    EXPECT_GT(Collator(1033).SortKey(longText).size(), 64);
    EXPECT_LT(Collator(1033).SortKey(longText).compare(Collator(1033).SortKey(longText + u'x')), 0);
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
