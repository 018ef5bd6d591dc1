// The application profile in the registry store and the user the application object names.

#include "TestChartApp.h"

#include "Common/TestSupport/TestSupport.h"
#include "Panovex/Services/UserAccount.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Profile/Profile.h"
#include "Platform/Registry/AppProfile.h"
#include "Platform/Registry/Registry.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>

namespace kvx::test::AppProfileTest {

/// A profile of its own in a fresh configuration folder (the second process inherits it).
class AppProfile : public ::testing::Test
{
protected:
    AppProfile() { zt::platform::setProfileRegistryKey(registryKey, profile); }
    ~AppProfile() override { zt::platform::setProfileRegistryKey({}, {}); }

    const QString registryKey = QStringLiteral("Veltrane");
    const QString profile = QStringLiteral("Zentrel Tests");
    zt::test::ScopedEnv config{"XDG_CONFIG_HOME", zt::test::makeTempFolder("config").toLocal8Bit()};
};

TEST_F(AppProfile, EntriesAreValuesOfTheProfilesKeyInTheRegistryStore)
{
    using namespace zt::platform;
    EXPECT_EQ(profileKeyPath(), QStringLiteral("Software\\Veltrane\\Zentrel Tests"));
    EXPECT_EQ(getProfileString("Settings", "Missing", "fallback"), QStringLiteral("fallback"));
    ASSERT_TRUE(writeProfileString("Settings", "Text", QStringLiteral("Grüße")));
    ASSERT_TRUE(writeProfileInt("Settings", "Number", -7));
    ASSERT_TRUE(writeProfileBinary("Windows", "Place", QByteArray("\x01\x00\x02", 3)));

    RegKey key;
    ASSERT_EQ(key.open(HKEY_CURRENT_USER, "Software\\Veltrane\\Zentrel Tests\\Settings"),
              ERROR_SUCCESS);
    std::uint32_t type = 0;
    QByteArray data;
    ASSERT_EQ(key.queryValue("Text", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(data, QByteArray("G\0r\0\xFC\0\xDF\0" "e\0\0\0", 12)) << "UTF-16 with its zero";

    EXPECT_EQ(getProfileString("settings", "TEXT"), QStringLiteral("Grüße"));
    EXPECT_EQ(getProfileInt("Settings", "Number", 0), -7);
    EXPECT_EQ(getProfileInt("Settings", "Text", 5), 5) << "a string is no number";
    QByteArray bytes;
    EXPECT_TRUE(getProfileBinary("Windows", "Place", bytes));
    EXPECT_EQ(bytes, QByteArray("\x01\x00\x02", 3));
    EXPECT_TRUE(deleteProfileEntry("Settings", "Text"));
    EXPECT_EQ(getProfileString("Settings", "Text", "gone"), QStringLiteral("gone"));
    EXPECT_TRUE(deleteProfileSection("Windows"));
    EXPECT_FALSE(getProfileBinary("Windows", "Place", bytes));

    setProfileRegistryKey({}, {});
    EXPECT_FALSE(writeProfileString("Settings", "Text", "x")) << "no profile, no second file";
    EXPECT_EQ(getProfileInt("Settings", "Number", 3), 3);
}

TEST_F(AppProfile, ChangeUserKeeps256CharactersAndASecondProcessReadsThem)
{
    const QString longName = QString(300, u'n').replace(0, 3, QStringLiteral("Ada"));
    {
        CTestChartApp app;
        app.ChangeUser(longName);
        QString name;
        app.CurrentUser(name);
        EXPECT_EQ(name, longName.left(256));
        ASSERT_TRUE(zt::platform::writeProfileString("Settings", "AltUserName", "Other"));
        app.CurrentUser(name);
        EXPECT_EQ(name, longName.left(256)) << "the changed name, without asking the profile";
        app.ChangeUser(longName);
    }
    EXPECT_EQ(zt::platform::getProfileString("Settings", "AltUserName"), longName.left(256));

    QProcess probe;
    probe.start(QStringLiteral(ZT_PANOVEX_PROBE), {QStringLiteral("current-user"), registryKey,
                                                   profile});
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()), longName.left(256));
}

TEST_F(AppProfile, TheAlternativeUserNameWinsOverTheLogonName)
{
    QString logon;
    ASSERT_TRUE(LogonUserName(logon));
    ASSERT_FALSE(logon.isEmpty());
    {
        CTestChartApp app;
        QString name;
        app.CurrentUser(name);
        EXPECT_EQ(name, logon) << "without a profile entry";
    }
    ASSERT_TRUE(zt::platform::writeProfileString("Settings", "AltUserName", "Grace Example"));
    CTestChartApp app;
    QString name;
    app.CurrentUser(name);
    EXPECT_EQ(name, QStringLiteral("Grace Example"));
    ASSERT_TRUE(zt::platform::writeProfileString("Settings", "AltUserName", "Someone Else"));
    app.CurrentUser(name);
    EXPECT_EQ(name, QStringLiteral("Grace Example")) << "the name is asked once";
}

TEST_F(AppProfile, TheMailAccountsAddressIsTheDefaultUserEmail)
{
    CTestChartApp app;
    QString address = QStringLiteral("unchanged");
    app.DefaultUserEmail(address);
    EXPECT_EQ(address, QStringLiteral("unchanged")) << "no account: left as it was";
    using namespace zt::platform;
    RegKey key;
    ASSERT_EQ(key.create(HKEY_CURRENT_USER, kMailAccountKey), ERROR_SUCCESS);
    const QString text = QStringLiteral("ada@example.org");
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    ASSERT_EQ(key.setValue(kMailAddressValue, REG_SZ, bytes + QByteArray(2, '\0')), ERROR_SUCCESS);
    app.DefaultUserEmail(address);
    EXPECT_EQ(address, text);
    ASSERT_EQ(key.setValue(kMailAddressValue, REG_SZ, QByteArray(600, 'a')), ERROR_SUCCESS);
    address = QStringLiteral("kept");
    app.DefaultUserEmail(address);
    EXPECT_EQ(address, QStringLiteral("kept")) << "too long for the account's field";
}

TEST(LocalisationFolder, NulInAnyCaseAndAMissingFileAnswerEnglish)
{
    const QString folder = zt::test::makeTempFolder("lang");
    const QString ini = folder + QStringLiteral("/Tonquil.ini");
    zt::platform::setLocalisationFilePath(ini);
    EXPECT_EQ(CChartAppImpl::GetLocalizationSubdirectoryName(), QStringLiteral("en"))
        << "no file";
    const struct
    {
        const char *value;
        const char *folder;
    } cases[] = {{"NUL", "en"}, {"nul", "en"}, {"NuL", "en"}, {"de", "de"}, {"fr", "fr"}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.value);
        ASSERT_TRUE(zt::platform::writeProfileString(ini, "Program", "DefLang", row.value));
        EXPECT_EQ(CChartAppImpl::GetLocalizationSubdirectoryName(), QString::fromLatin1(row.folder));
    }
    zt::platform::setLocalisationFilePath({});
}

} // namespace kvx::test::AppProfileTest
