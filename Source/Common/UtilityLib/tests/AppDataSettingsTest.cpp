#include "Common/TestSupport/TestSupport.h"
#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Profile/Profile.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using namespace zt;
using zt::test::makeTempFolder;
using zt::test::readFile;
using zt::test::writeFile;

namespace {

const QString registryKey = QString::fromUtf16(AppDataRegistryKey);
const QString registryValue = QString::fromUtf16(AppDataRegistryValue);

class AppData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearRegistry();
        m_base = makeTempFolder(QStringLiteral("appdata")) + QLatin1Char('/');
        setLanguage(QString());
    }
    void TearDown() override
    {
        clearRegistry();
        platform::setLocalisationFilePath(QString());
    }

    static void clearRegistry()
    {
        CRegKeyPath(platform::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Veltrane")).Delete();
    }
    void useBase(const QString &folder)
    {
        ASSERT_TRUE(SetRegString(platform::HKEY_LOCAL_MACHINE, registryKey, registryValue, folder));
    }
    /// The language the localisation file names; none for an empty code.
    void setLanguage(const QString &code)
    {
        const QString file = makeTempFolder(QStringLiteral("loc")) + QStringLiteral("/Tonquil.ini");
        if (!code.isEmpty()) {
            ASSERT_TRUE(writeFile(file, "[Program]\r\nDefLang=" + code.toUtf8() + "\r\n"));
        }
        platform::setLocalisationFilePath(file);
    }
    QString languageFolder(const QString &code) const
    {
        return m_base + QStringLiteral("AppData/") + code + QLatin1Char('/');
    }
    /// Base folder with an "AppData.ini" in the language folder of `code`.
    QString writeLanguageIni(const QString &code, const QByteArray &content)
    {
        const QString path = languageFolder(code) + QStringLiteral("AppData.ini");
        EXPECT_TRUE(writeFile(path, content));
        useBase(m_base);
        setLanguage(code);
        return path;
    }

    QString m_base;
};

} // namespace

TEST_F(AppData, LanguageCodeDefaultsToEnglish)
{
    EXPECT_EQ(GetLocalisationLangCode(), QStringLiteral("en"));
    setLanguage(QStringLiteral("de"));
    EXPECT_EQ(GetLocalisationLangCode(), QStringLiteral("de"));
}

TEST_F(AppData, WithoutRegistryValueTheDataFolderIsTheBase)
{
    EXPECT_EQ(GetAppDataIniPath(), platform::dataFolder() + QStringLiteral("AppData.ini"));
    EXPECT_EQ(GetAppDataFolder(), platform::dataFolder());
    // An empty value must not make the paths relative to the current folder.
    useBase(QString());
    EXPECT_EQ(GetAppDataIniPath(), platform::dataFolder() + QStringLiteral("AppData.ini"));
}

TEST_F(AppData, FoldersFallBackStepByStep)
{
    useBase(m_base);
    EXPECT_EQ(GetAppDataFolder(), m_base) << "no language folder";
    EXPECT_EQ(GetAppDataIniPath(), m_base + QStringLiteral("AppData.ini"));

    ASSERT_TRUE(QDir().mkpath(languageFolder(QStringLiteral("en"))));
    EXPECT_EQ(GetAppDataFolder(), languageFolder(QStringLiteral("en")));
    EXPECT_EQ(GetAppDataIniPath(), m_base + QStringLiteral("AppData.ini"))
        << "language folder without the file";

    ASSERT_TRUE(writeFile(languageFolder(QStringLiteral("en")) + "AppData.ini", "[x]\n"));
    EXPECT_EQ(GetAppDataIniPath(), languageFolder(QStringLiteral("en")) + "AppData.ini");

    setLanguage(QStringLiteral("fr"));
    EXPECT_EQ(GetAppDataFolder(), m_base) << "another language has no folder";

    // A stored folder without its closing separator still names that folder.
    useBase(m_base.chopped(1));
    setLanguage(QStringLiteral("en"));
    EXPECT_EQ(GetAppDataFolder(), languageFolder(QStringLiteral("en")));
}

TEST_F(AppData, ReadsApplicationDataByID)
{
    writeLanguageIni(QStringLiteral("de"), "[Application Data]\r\n"
                                           "Main Title=Zentrel Titel\r\n"
                                           "Splash Screen=splash.png\r\n"
                                           "About Image=\r\n"
                                           "Use Local Resouces=1\r\n"
                                           "MergeChartsAdvCompare=no\r\n"
                                           "3=never by id\r\n"
                                           "[Other]\r\nTour URL=elsewhere\r\n");
    const QString folder = languageFolder(QStringLiteral("de"));
    struct Case
    {
        int32_t id;
        QString expected;
    };
    const Case cases[] = {
        {AppDataMainTitle, QStringLiteral("Zentrel Titel")},
        {AppDataSplashScreen, folder + QStringLiteral("splash.png")},
        {AppDataAboutImage, folder},
        {AppDataUseLocalResources, QStringLiteral("1")},
        {AppDataMergeChartsAdvCompare, QStringLiteral("no")},
        {AppDataTourUrl, QString()},
        {3, QString()},
        {-1, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetAppDataSetting(c.id), c.expected) << "id " << c.id;
}

TEST_F(AppData, ValuesAreCutAt1023Characters)
{
    writeLanguageIni(QStringLiteral("en"),
                     "[Application Data]\nVisitLinkText=" + QByteArray(1500, 'x') + "\n");
    EXPECT_EQ(GetAppDataSetting(AppDataVisitLinkText).size(), 1023);
}

TEST_F(AppData, WritesToTheFileInForce)
{
    const QString path =
        writeLanguageIni(QStringLiteral("en"), "[Application Data]\r\nVisitLink=old\r\n");
    SetAppDataSetting(AppDataVisitLink, QStringLiteral("https://visit.example/"));
    SetAppDataSetting(AppDataNewInstanceTimeout, QStringLiteral("2500"));
    EXPECT_EQ(readFile(path),
              QByteArray("[Application Data]\r\nVisitLink=https://visit.example/\r\n"
                         "NewInstanceTimeout=2500\r\n"));
    EXPECT_EQ(GetAppDataSetting(AppDataNewInstanceTimeout), QStringLiteral("2500"));

    const QByteArray before = readFile(path);
    SetAppDataSetting(3, QStringLiteral("unknown"));
    SetAppDataSetting(1000, QStringLiteral("unknown"));
    EXPECT_EQ(readFile(path), before) << "unknown ids write nothing";
}

TEST_F(AppData, SectionSettingsFallBackToDefault)
{
    writeLanguageIni(QStringLiteral("en"), "[Default]\nSupportEmail=help@zentrel.example\n"
                                           "[Online]\nSupportEmail=online@zentrel.example\n"
                                           "[Blank]\nSupportEmail=\n"
                                           "[Other]\nName=x\n");
    struct Case
    {
        QString section;
        int32_t id;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Online"), SectionSupportEmail, QStringLiteral("online@zentrel.example")},
        {QStringLiteral("Other"), SectionSupportEmail, QStringLiteral("help@zentrel.example")},
        {QStringLiteral("Blank"), SectionSupportEmail, QStringLiteral("help@zentrel.example")},
        {QStringLiteral("Missing"), SectionSupportEmail, QStringLiteral("help@zentrel.example")},
        {QString(), SectionSupportEmail, QStringLiteral("help@zentrel.example")},
        {QStringLiteral("Online"), 1, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetAppDataSectionSetting(c.section, c.id), c.expected) << qPrintable(c.section);
}

TEST_F(AppData, ServerPortDefaultsTo80)
{
    struct Case
    {
        QByteArray content;
        QString host;
        QString port;
    };
    const Case cases[] = {
        {"[ServerURLs]\nHost=www.zentrel.example\n", "www.zentrel.example", "80"},
        {"[ServerURLs]\nHost=h\nPort=\n", "h", "80"},
        {"[ServerURLs]\nPort=8443\n", "", "8443"},
        {"", "", "80"},
    };
    for (const Case &c : cases) {
        SetUp();
        writeLanguageIni(QStringLiteral("en"), c.content);
        EXPECT_EQ(GetServerUrlSetting(ServerUrlHost), c.host) << c.content.constData();
        EXPECT_EQ(GetServerUrlSetting(ServerUrlPort), c.port) << c.content.constData();
    }
    EXPECT_EQ(GetServerUrlSetting(3), QString());
}

TEST_F(AppData, SoapSettings)
{
    writeLanguageIni(QStringLiteral("en"), "[SOAP Data]\nNimbrelService=https://svc.example/soap\n"
                                           "NimbrelNS=urn:nimbrel\nNimbrelPostAction=Post\n");
    EXPECT_EQ(GetSoapDataSetting(SoapService), QStringLiteral("https://svc.example/soap"));
    EXPECT_EQ(GetSoapDataSetting(SoapNamespace), QStringLiteral("urn:nimbrel"));
    EXPECT_EQ(GetSoapDataSetting(SoapPostAction), QStringLiteral("Post"));
    EXPECT_EQ(GetSoapDataSetting(3), QString());
}

TEST_F(AppData, WebRequestLinks)
{
    writeLanguageIni(QStringLiteral("de"),
                     "[Application Data]\nLinkManagerURL=https://lm.example/go\n"
                     "[Request Codes]\nZTNB Forgot URL=FGT\n"
                     "Feedback URL=FDB\nHelp URL=\n");
    struct Case
    {
        int32_t id;
        int variant;
        QString expected;
    };
    const Case cases[] = {
        {RequestOnlineForgot, 2, "https://lm.example/go?link=FGT%2Cde%2Cpro"},
        {RequestOnlineForgot, 5, "https://lm.example/go?link=FGT%2Cde%2Cpro"},
        {RequestOnlineForgot, 6, "https://lm.example/go?link=FGT%2Cde%2Cviw"},
        {RequestOnlineForgot, 8, "https://lm.example/go?link=FGT%2Cde%2Cweb"},
        {RequestFeedback, 0, "https://lm.example/go?link=FDB%2Cde%2Cstd"},
        {RequestFeedback, 7, "https://lm.example/go?link=FDB%2Cde%2Cstd"},
        {RequestHelp, 2, ""}, // its code is empty
        {RequestTour, 2, ""}, // its code is missing
        {4, 2, ""},           // no such request
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetWebRequestLink(c.id, c.variant), c.expected)
            << "id " << c.id << " variant " << c.variant;
}

TEST_F(AppData, WebRequestLinkNeedsTheBaseAddress)
{
    writeLanguageIni(QStringLiteral("en"), "[Application Data]\nLinkManagerURL=\n"
                                           "[Request Codes]\nFeedback URL=FDB\n");
    EXPECT_EQ(GetWebRequestLink(RequestFeedback, 0), QString());
}

TEST_F(AppData, KeyTablesMatchTheirIds)
{
    struct Case
    {
        const NameIdW *table;
        int32_t id;
        const char *name;
    };
    const Case cases[] = {
        {AppDataKeys, AppDataUseLocalResources, "Use Local Resouces"},
        {AppDataKeys, AppDataLinkManagerUrl, "LinkManagerURL"},
        {AppDataKeys, AppDataMergeChartsAdvCompare, "MergeChartsAdvCompare"},
        {ServerUrlKeys, ServerUrlPort, "Port"},
        {SoapDataKeys, SoapPostAction, "NimbrelPostAction"},
        {SectionSettingKeys, SectionSupportEmail, "SupportEmail"},
        {RequestCodeKeys, RequestVistrelHelp, "Vistrel Help URL"},
        {RequestCodeKeys, RequestOnlineStart, "ZTNB Start URL"},
        {RequestCodeKeys, RequestVideoPublish, "Video Publish URL"},
        {RequestCodeKeys, RequestFeedback, "Feedback URL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LookupNameById(c.table, c.id), QString::fromLatin1(c.name));
}
