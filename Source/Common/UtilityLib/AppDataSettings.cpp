#include "Common/UtilityLib/AppDataSettings.h"

#include "Common/UtilityLib/PathUtils.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Paths/AppPaths.h"
#include "Platform/Profile/Profile.h"

#include <QtCore/QFileInfo>

namespace zt {

const NameIdW AppDataKeys[] = {
    {u"Main Title", AppDataMainTitle},
    {u"Splash Screen", AppDataSplashScreen},
    {u"StartPage Live URL", AppDataStartPageLiveUrl},
    {u"Tour URL", AppDataTourUrl},
    {u"Tutorials URL", AppDataTutorialsUrl},
    {u"Support URL", AppDataSupportUrl},
    {u"Resources URL", AppDataResourcesUrl},
    {u"Use Local Resouces", AppDataUseLocalResources}, // the installed files spell it so
    {u"LinkManagerURL", AppDataLinkManagerUrl},
    {u"VisitLink", AppDataVisitLink},
    {u"About Image", AppDataAboutImage},
    {u"VisitLinkText", AppDataVisitLinkText},
    {u"NewInstanceTimeout", AppDataNewInstanceTimeout},
    {u"MergeChartsAdvCompare", AppDataMergeChartsAdvCompare},
    {nullptr, 0},
};

const NameIdW ServerUrlKeys[] = {
    {u"Host", ServerUrlHost},
    {u"Port", ServerUrlPort},
    {nullptr, 0},
};

const NameIdW SoapDataKeys[] = {
    {u"NimbrelService", SoapService},
    {u"NimbrelNS", SoapNamespace},
    {u"NimbrelPostAction", SoapPostAction},
    {nullptr, 0},
};

const NameIdW SectionSettingKeys[] = {
    {u"SupportEmail", SectionSupportEmail},
    {nullptr, 0},
};

const NameIdW RequestCodeKeys[] = {
    {u"Resources URL", RequestResources},
    {u"Tour URL", RequestTour},
    {u"Tutorials URL", RequestTutorials},
    {u"Support URL", RequestSupport},
    {u"Help URL", RequestHelp},
    {u"Case Studies URL", RequestCaseStudies},
    {u"Vistrel Help URL", RequestVistrelHelp},
    {u"Desktop WebHelp URL", RequestDesktopWebHelp},
    {u"ZTNB Start URL", RequestOnlineStart},
    {u"ZTNB Forgot URL", RequestOnlineForgot},
    {u"ZTNB New User URL", RequestOnlineNewUser},
    {u"ZTNB Customer URL", RequestOnlineCustomer},
    {u"ZTNB Final URL", RequestOnlineFinal},
    {u"Video Tutorials URL", RequestVideoTutorials},
    {u"Video Create URL", RequestVideoCreate},
    {u"Video Import URL", RequestVideoImport},
    {u"Video Publish URL", RequestVideoPublish},
    {u"Feedback URL", RequestFeedback},
    {nullptr, 0},
};

namespace {

const QString SectionApplicationData = QStringLiteral("Application Data");
const QString SectionServerUrls = QStringLiteral("ServerURLs");
const QString SectionSoapData = QStringLiteral("SOAP Data");
const QString SectionDefault = QStringLiteral("Default");
const QString SectionRequestCodes = QStringLiteral("Request Codes");

/// Values are read as into a caller's buffer of this many characters.
constexpr int ValueBufferSize = 1024;

QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString baseFolder()
{
    QString folder;
    // An empty value would make every later path relative to the current folder.
    if (GetRegString(platform::HKEY_LOCAL_MACHINE, QString::fromUtf16(AppDataRegistryKey),
                     QString::fromUtf16(AppDataRegistryValue), folder) &&
        !folder.trimmed().isEmpty())
        return withSlash(folder);
    return platform::dataFolder();
}

QString languageFolder(const QString &base)
{
    return base + QString::fromUtf16(AppDataSubFolder) + QLatin1Char('/') +
           GetLocalisationLangCode() + QLatin1Char('/');
}

QString readValue(const QString &section, const QString &key)
{
    if (key.isEmpty())
        return {};
    return platform::readProfileString(GetAppDataIniPath(), section, key, QString(),
                                       ValueBufferSize);
}

} // namespace

QString WebRequestVariantCode(int variant)
{
    switch (variant) {
    case 2:
    case 5:
        return QStringLiteral("pro");
    case 6:
        return QStringLiteral("viw");
    case 8:
        return QStringLiteral("web");
    default:
        return QStringLiteral("std");
    }
}

QString GetLocalisationLangCode()
{
    const QString code = platform::currentLangCode();
    return code.isEmpty() ? QStringLiteral("en") : code;
}

QString GetAppDataFolder()
{
    const QString base = baseFolder();
    const QString language = languageFolder(base);
    return QFileInfo(language).isDir() ? language : base;
}

QString GetAppDataIniPath()
{
    const QString base = baseFolder();
    const QString fileName = QString::fromUtf16(AppDataFileName);
    const QString inLanguage = JoinPath(languageFolder(base), fileName);
    return QFileInfo(inLanguage).isFile() ? inLanguage : JoinPath(base, fileName);
}

QString GetAppDataSetting(int32_t id)
{
    const QString key = LookupNameById(AppDataKeys, id);
    if (key.isEmpty())
        return {};
    const QString value = readValue(SectionApplicationData, key);
    if (id == AppDataSplashScreen || id == AppDataAboutImage)
        return JoinPath(GetAppDataFolder(), value);
    return value;
}

void SetAppDataSetting(int32_t id, const QString &value)
{
    const QString key = LookupNameById(AppDataKeys, id);
    if (key.isEmpty())
        return;
    platform::writeProfileString(GetAppDataIniPath(), SectionApplicationData, key, value);
}

QString GetAppDataSectionSetting(const QString &section, int32_t id)
{
    const QString key = LookupNameById(SectionSettingKeys, id);
    if (key.isEmpty())
        return {};
    const QString value = readValue(section.isEmpty() ? SectionDefault : section, key);
    if (!value.isEmpty())
        return value;
    return readValue(SectionDefault, key);
}

QString GetServerUrlSetting(int32_t id)
{
    const QString value = readValue(SectionServerUrls, LookupNameById(ServerUrlKeys, id));
    if (id == ServerUrlPort && value.isEmpty())
        return QStringLiteral("80");
    return value;
}

QString GetSoapDataSetting(int32_t id)
{
    return readValue(SectionSoapData, LookupNameById(SoapDataKeys, id));
}

QString GetWebRequestLink(int32_t requestId, int variant)
{
    const QString key = LookupNameById(RequestCodeKeys, requestId);
    if (key.isEmpty())
        return {};
    const QString code = readValue(SectionRequestCodes, key);
    const QString base = GetAppDataSetting(AppDataLinkManagerUrl);
    if (base.isEmpty() || code.isEmpty())
        return {};
    return FormatPlaceholders(QStringLiteral("%1?link=%2%5%3%5%4"),
                              {base, code, GetLocalisationLangCode(),
                               WebRequestVariantCode(variant), QStringLiteral("%2C")});
}

} // namespace zt
