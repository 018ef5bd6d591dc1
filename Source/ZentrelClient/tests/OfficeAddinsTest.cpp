// The office add-in switches as the registration keys of the registry store: switched on
// twice, compared with case, removed, the organisation-chart take-over in both class views,
// and the defaults a new user gets from the machine-wide value.

#include "ZentrelClient/tests/OptionsSupport.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Secrets/SecretStore.h"
#include "ZentrelClient/App/OfficeAddins.h"
#include "ZentrelClient/App/ZTOptions.h"

#include <gtest/gtest.h>

namespace kvx {
namespace {

using namespace zt::platform;

QByteArray wide(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2).append(2, '\0');
}

class OfficeAddins : public ::testing::Test
{
protected:
    OfficeAddins()
        : m_machine("ZT_MACHINE_CONFIG_DIR",
                    zt::test::makeTempFolder(QStringLiteral("machine")).toLocal8Bit())
    {
    }

    static QStringList ValuesOf(int index)
    {
        RegKey key;
        QStringList names;
        if (key.open(HKEY_CURRENT_USER, COfficeAddins::KeyPath(index)) == ERROR_SUCCESS)
            key.valueNames(&names);
        return names;
    }

    static bool KeyExists(RegRoot root, const QString &path)
    {
        RegKey key;
        return key.open(root, path) == ERROR_SUCCESS;
    }

    test::CScopedOptionsProfile profile;
    zt::test::ScopedEnv m_machine;
};

TEST_F(OfficeAddins, SwitchedOnTwiceAnAddinHasExactlyItsFourValues)
{
    for (int index = 0; index < COfficeAddins::kApps; ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(COfficeAddins::IsOfficeAddinRegistered(index));
        EXPECT_FALSE(COfficeAddins::RegisterOfficeAddin(index, false)) << "no key to remove";
        ASSERT_TRUE(COfficeAddins::RegisterOfficeAddin(index, true));
        ASSERT_TRUE(COfficeAddins::RegisterOfficeAddin(index, true));
        EXPECT_TRUE(COfficeAddins::IsOfficeAddinRegistered(index));
        EXPECT_EQ(ValuesOf(index), (QStringList{QStringLiteral("LoadBehavior"),
                                                QStringLiteral("CommandLineSafe"),
                                                QStringLiteral("FriendlyName"),
                                                QStringLiteral("Description")}));
        RegKey key;
        ASSERT_EQ(key.open(HKEY_CURRENT_USER, COfficeAddins::KeyPath(index)), ERROR_SUCCESS);
        QByteArray data;
        uint32_t type = 0;
        ASSERT_EQ(key.queryValue(QStringLiteral("FriendlyName"), &type, &data), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(data, wide(QStringLiteral("Zentrel %1 Addin").arg(COfficeAddins::AppName(index))));
        EXPECT_TRUE(COfficeAddins::RegisterOfficeAddin(index, false));
        EXPECT_FALSE(COfficeAddins::IsOfficeAddinRegistered(index));
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, COfficeAddins::KeyPath(index)));
    }
    EXPECT_EQ(COfficeAddins::KeyPath(3),
              QStringLiteral("SOFTWARE\\Microsoft\\Visio\\Addins\\ZentrelOfficeAddin.ZentrelAddin"));
    EXPECT_TRUE(COfficeAddins::AppName(4).isEmpty());
}

TEST_F(OfficeAddins, AValueThatDiffersInCaseOrKindCountsAsNotRegistered)
{
    struct Case
    {
        const char *value;
        uint32_t type;
        QByteArray data;
    };
    const Case cases[] = {
        {"FriendlyName", REG_SZ, wide(QStringLiteral("zentrel Word Addin"))},
        {"Description", REG_SZ, wide(QStringLiteral("Zentrel Word addin"))},
        {"LoadBehavior", REG_DWORD, QByteArray::fromHex("02000000")},
        {"CommandLineSafe", REG_SZ, wide(QStringLiteral("0"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(COfficeAddins::RegisterOfficeAddin(0, true));
        RegKey key;
        ASSERT_EQ(key.open(HKEY_CURRENT_USER, COfficeAddins::KeyPath(0), RegAccess::All),
                  ERROR_SUCCESS);
        ASSERT_EQ(key.setValue(QString::fromLatin1(c.value), c.type, c.data), ERROR_SUCCESS);
        EXPECT_FALSE(COfficeAddins::IsOfficeAddinRegistered(0));
    }
}

TEST_F(OfficeAddins, TheTakeOverIsWrittenForTheUserAndRemovedFromBothClassViews)
{
    const QString classes = QStringLiteral("CLSID\\%1\\AutoConvertTo")
                                .arg(QLatin1String(COfficeAddins::kOrgChartClass));
    RegKey machine;
    ASSERT_EQ(machine.create(HKEY_CLASSES_ROOT, classes), ERROR_SUCCESS);
    CZTOptions options;
    for (int index = 0; index < COfficeAddins::kApps; ++index)
        options.SetOfficeAddin(index, index % 2 == 0);
    options.SetCntrlMSOrgChart(true);
    COfficeAddins::ApplyOfficeAddinSettings(options);
    RegKey user;
    ASSERT_EQ(user.open(HKEY_CURRENT_USER, COfficeAddins::ConvertKeyPath()), ERROR_SUCCESS);
    QByteArray data;
    ASSERT_EQ(user.queryValue(QString(), nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, wide(QString::fromLatin1(COfficeAddins::kConvertTarget)));
    for (int index = 0; index < COfficeAddins::kApps; ++index)
        EXPECT_EQ(COfficeAddins::IsOfficeAddinRegistered(index), index % 2 == 0) << index;

    options.SetCntrlMSOrgChart(false);
    COfficeAddins::ApplyOfficeAddinSettings(options);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, COfficeAddins::ConvertKeyPath()));
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, classes));
    // The options read the switches back from the registration.
    CZTOptions read;
    COfficeAddins::ReadOfficeAddinSettings(read);
    for (int index = 0; index < COfficeAddins::kApps; ++index)
        EXPECT_EQ(read.GetOfficeAddin(index), index % 2 == 0) << index;
}

TEST_F(OfficeAddins, ANewUserGetsTheAddinsTheMachineSaysAndAKnownUserKeepsHis)
{
    const QString machineKey = QStringLiteral("SOFTWARE\\Veltrane\\Veltrane Zentrel");
    struct Case
    {
        const char *what;
        int machine; ///< -1: no value
        bool known;
        bool before;
        bool expected;
    };
    const Case cases[] = {
        {"new user, integration 1", 1, false, false, true},
        {"new user, integration 0", 0, false, true, false},
        {"new user, no value", -1, false, true, false},
        {"known user", 1, true, false, false},
        {"known user keeps his", 0, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        RegKey root;
        ASSERT_EQ(root.open(HKEY_LOCAL_MACHINE, QString(), RegAccess::All), ERROR_SUCCESS);
        root.deleteTree(machineKey);
        if (c.machine >= 0) {
            RegKey key;
            ASSERT_EQ(key.create(HKEY_LOCAL_MACHINE, machineKey), ERROR_SUCCESS);
            QByteArray value(4, '\0');
            value[0] = char(c.machine);
            ASSERT_EQ(key.setValue(QStringLiteral("Default Office Integration"), REG_DWORD, value),
                      ERROR_SUCCESS);
        }
        zt::platform::deleteProfileSection(QStringLiteral("UsrProfiles"));
        if (c.known)
            zt::platform::writeProfileString(QStringLiteral("UsrProfiles"),
                                             SecretStore::account(), QStringLiteral("Charts"));
        for (int index = 0; index < COfficeAddins::kApps; ++index)
            COfficeAddins::RegisterOfficeAddin(index, c.before);
        COfficeAddins::ApplyOfficeIntegrationDefaults();
        for (int index = 0; index < COfficeAddins::kApps; ++index)
            EXPECT_EQ(COfficeAddins::IsOfficeAddinRegistered(index), c.expected) << index;
    }
}

} // namespace
} // namespace kvx
