// The regional-settings snapshot: filled from the user's locale, compared, stored in the
// archive's layout and loaded back from either text form.

#include "Panovex/Utilities/RegSettings.h"
#include "Platform/Archive/Archive.h"
#include "Platform/Locale/Locale.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace kvx::test::RegSettingsTest {

using zt::platform::Archive;
using zt::platform::ArchiveException;

/// The user's default locale set for one test and given back after it.
class UnderLocale
{
public:
    explicit UnderLocale(zt::platform::LCID lcid) { zt::platform::setUserDefaultLCID(lcid); }
    ~UnderLocale() { zt::platform::setUserDefaultLCID(0); }
};

QByteArray storedSnapshot(CRegSettings &settings)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    Archive archive(out, Archive::Mode::Store);
    settings.Serialize(archive);
    return bytes;
}

/// Loads `bytes` into `settings`; the number of bytes left over.
qint64 loadSnapshot(const QByteArray &bytes, CRegSettings &settings)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Archive archive(in, Archive::Mode::Load);
    settings.Serialize(archive);
    return in.size() - in.pos();
}

QByteArray utf16Field(const char *latin)
{
    QByteArray out("\xFF\xFE\xFF", 3);
    out += char(std::strlen(latin));
    for (const char *c = latin; *c; ++c)
        out += QByteArray(1, *c) + QByteArray(1, '\0');
    return out;
}

QByteArray numberField(std::uint32_t value)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

/// A snapshot's bytes with a distinct value in every field, in the stored order.
QByteArray distinctSnapshot()
{
    return utf16Field("D") + utf16Field("T") + numberField(3) + numberField(0) + utf16Field("CUR") +
           numberField(4) + numberField(2) + numberField(0xFFFFFFF6) + utf16Field("ds") +
           utf16Field("ts") + utf16Field("yyMMdd") + utf16Field("long") + numberField(2) +
           numberField(1) + numberField(1) + utf16Field("am") + utf16Field("pm") +
           utf16Field("HH.mm") + numberField(1) + utf16Field("md") + utf16Field("mt") +
           utf16Field("|");
}

TEST(RegSettings, TheStoredLayoutIsTheFieldsInOrder)
{
    const QByteArray bytes = distinctSnapshot();
    ASSERT_TRUE(bytes.startsWith(QByteArray::fromHex("fffeff014400"
                                                     "fffeff015400"
                                                     "03000000"
                                                     "00000000"
                                                     "fffeff03430055005200"
                                                     "04000000"
                                                     "02000000"
                                                     "f6ffffff")))
        << "the expected bytes themselves";
    CRegSettings loaded;
    EXPECT_EQ(loadSnapshot(bytes, loaded), 0);
    EXPECT_EQ(loaded.decimalSeparator(), QStringLiteral("D"));
    EXPECT_EQ(loaded.thousandSeparator(), QStringLiteral("T"));
    EXPECT_EQ(loaded.decimalDigits(), 3);
    EXPECT_EQ(loaded.leadingZero(), 0);
    EXPECT_EQ(loaded.currencySymbol(), QStringLiteral("CUR"));
    EXPECT_EQ(loaded.currencyDigits(), 4);
    EXPECT_EQ(loaded.positiveCurrencyFormat(), 2);
    EXPECT_EQ(loaded.negativeCurrencyFormat(), -10);
    EXPECT_EQ(loaded.dateSeparator(), QStringLiteral("ds"));
    EXPECT_EQ(loaded.timeSeparator(), QStringLiteral("ts"));
    EXPECT_EQ(loaded.shortDateFormat(), QStringLiteral("yyMMdd"));
    EXPECT_EQ(loaded.longDateFormat(), QStringLiteral("long"));
    EXPECT_EQ(loaded.dateOrder(), 2);
    EXPECT_EQ(loaded.twentyFourHourTime(), 1);
    EXPECT_EQ(loaded.timeLeadingZero(), 1);
    EXPECT_EQ(loaded.morningDesignator(), QStringLiteral("am"));
    EXPECT_EQ(loaded.afternoonDesignator(), QStringLiteral("pm"));
    EXPECT_EQ(loaded.timeFormat(), QStringLiteral("HH.mm"));
    EXPECT_EQ(loaded.timeMarkerPosition(), 1);
    EXPECT_EQ(loaded.monetaryDecimalSeparator(), QStringLiteral("md"));
    EXPECT_EQ(loaded.monetaryThousandSeparator(), QStringLiteral("mt"));
    EXPECT_EQ(loaded.listSeparator(), QStringLiteral("|"));
    EXPECT_EQ(storedSnapshot(loaded), bytes) << "stored again byte for byte";
}

TEST(RegSettings, ASnapshotStoredAndLoadedIsEqual)
{
    UnderLocale english(1033);
    CRegSettings settings;
    const QByteArray bytes = storedSnapshot(settings);
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xFF\xFE\xFF\x01.\x00\xFF\xFE\xFF\x01,\x00", 12)))
        << "the decimal and thousand separators of the U.S. first";

    UnderLocale german(1031);
    CRegSettings other;
    ASSERT_FALSE(other == settings);
    EXPECT_EQ(loadSnapshot(bytes, other), 0);
    EXPECT_TRUE(other == settings);
    const CRegSettings copy(other);
    EXPECT_TRUE(copy == settings);
}

TEST(RegSettings, TheEightBitTextFormLoadsToo)
{
    QByteArray bytes = distinctSnapshot();
    const QByteArray wideCurrency = utf16Field("CUR");
    const qsizetype at = bytes.indexOf(wideCurrency);
    ASSERT_GT(at, 0);
    bytes.replace(at, wideCurrency.size(), QByteArray("\x01\x80", 2)); // the euro in windows-1252
    CRegSettings loaded;
    EXPECT_EQ(loadSnapshot(bytes, loaded), 0);
    EXPECT_EQ(loaded.currencySymbol(), QStringLiteral("\u20AC"));
    EXPECT_EQ(loaded.currencyDigits(), 4) << "the fields after it keep their places";
    EXPECT_EQ(loaded.listSeparator(), QStringLiteral("|"));
}

TEST(RegSettings, ATruncatedSnapshotRaisesTheEndOfFile)
{
    const QByteArray bytes = distinctSnapshot();
    for (qsizetype keep :
         {qsizetype(0), qsizetype(3), qsizetype(9), bytes.size() / 2, bytes.size() - 1}) {
        CRegSettings loaded;
        try {
            loadSnapshot(bytes.left(keep), loaded);
            ADD_FAILURE() << "loaded from " << keep << " bytes";
        } catch (const ArchiveException &e) {
            EXPECT_EQ(e.cause(), ArchiveException::EndOfFile) << keep;
        }
    }
}

TEST(RegSettings, SnapshotsUnderOneLocaleAreEqualAndAnotherListSeparatorDiffers)
{
    UnderLocale english(1033);
    CRegSettings first;
    CRegSettings second;
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.listSeparator(), QStringLiteral(","));
    EXPECT_EQ(first.decimalSeparator(), QStringLiteral("."));
    EXPECT_EQ(first.twentyFourHourTime(), 0);

    // The German locale keeps "." after the comma as its decimal separator, so its list
    // separator is ";".
    UnderLocale german(1031);
    second.Update();
    EXPECT_EQ(second.listSeparator(), QStringLiteral(";"));
    EXPECT_FALSE(first == second);
    EXPECT_EQ(second.twentyFourHourTime(), 1);
    EXPECT_EQ(second.decimalDigits(), 2) << "number items are read as numbers";

    CRegSettings &shared = CRegSettings::GetSingletonRegSettings();
    EXPECT_EQ(&shared, &CRegSettings::GetSingletonRegSettings());
    EXPECT_NE(dynamic_cast<CRSSingleton *>(&shared), nullptr);
    shared.Update();
    EXPECT_TRUE(shared == second);
    zt::platform::setUserDefaultLCID(0);
    shared.Update();
}

} // namespace kvx::test::RegSettingsTest
