#pragma once
// Machine-wide settings of the product kept in "AppData.ini", one copy per user
// interface language, and the links to the product's web pages built from them.
//
// Folders:
//   base folder      the string value "AppDataFolder" under HKEY_LOCAL_MACHINE
//                    "SOFTWARE\Veltrane\Veltrane Zentrel"; when it is missing or empty,
//                    the shared data folder (<prefix>/share/zentrel/)
//   language folder  <base folder>AppData/<language code>/
// Every call finds the file anew; nothing is cached and nothing throws.

#include "Common/UtilityLib/StringUtils.h"

#include <QtCore/QString>

#include <cstdint>

namespace zt {

/// Where the base folder is named in the registry (under HKEY_LOCAL_MACHINE).
inline constexpr char16_t AppDataRegistryKey[] = u"SOFTWARE\\Veltrane\\Veltrane Zentrel";
inline constexpr char16_t AppDataRegistryValue[] = u"AppDataFolder";
/// The sub-folder of the base folder that holds one folder per language.
inline constexpr char16_t AppDataSubFolder[] = u"AppData";
/// The settings file in each of those folders.
inline constexpr char16_t AppDataFileName[] = u"AppData.ini";

/// Ids of the keys of section "Application Data".
enum AppDataId : int32_t {
    AppDataMainTitle = 1,
    AppDataSplashScreen = 2, ///< a file name, answered joined to GetAppDataFolder
    AppDataStartPageLiveUrl = 4,
    AppDataTourUrl = 6,
    AppDataTutorialsUrl = 7,
    AppDataSupportUrl = 9,
    AppDataResourcesUrl = 11,
    AppDataUseLocalResources = 12,
    AppDataLinkManagerUrl = 21,
    AppDataVisitLink = 24,
    AppDataAboutImage = 26, ///< a file name, answered joined to GetAppDataFolder
    AppDataVisitLinkText = 27,
    AppDataNewInstanceTimeout = 28,
    AppDataMergeChartsAdvCompare = 29,
};

/// Ids of the keys of section "ServerURLs".
enum ServerUrlId : int32_t { ServerUrlHost = 1, ServerUrlPort = 2 };

/// Ids of the keys of section "SOAP Data".
enum SoapDataId : int32_t { SoapService = 1, SoapNamespace = 2, SoapPostAction = 4 };

/// Ids of the keys of section "Default" and of the per-purpose sections.
enum SectionSettingId : int32_t { SectionSupportEmail = 514 };

/// Ids of section "Request Codes": the pages a web request link can lead to.
enum WebRequestId : int32_t {
    RequestResources = 1,
    RequestTour = 2,
    RequestTutorials = 3,
    RequestSupport = 6,
    RequestHelp = 7,
    RequestCaseStudies = 26,
    RequestVistrelHelp = 27,
    RequestDesktopWebHelp = 32,
    RequestOnlineStart = 34,
    RequestOnlineForgot = 35,
    RequestOnlineNewUser = 36,
    RequestOnlineCustomer = 37,
    RequestOnlineFinal = 38,
    RequestVideoTutorials = 39,
    RequestVideoCreate = 40,
    RequestVideoImport = 41,
    RequestVideoPublish = 48,
    RequestFeedback = 51,
};

/// The key tables, one per section, each ended by {nullptr, 0}.
extern const NameIdW AppDataKeys[];
extern const NameIdW ServerUrlKeys[];
extern const NameIdW SoapDataKeys[];
extern const NameIdW SectionSettingKeys[];
extern const NameIdW RequestCodeKeys[];

/// The variant codes a web request link carries: the variant numbers 2 and 5 give
/// "pro", 6 "viw", 8 "web" and every other number "std".
QString WebRequestVariantCode(int variant);

/// The user interface language code; "en" when the localisation file names none.
QString GetLocalisationLangCode();

/// The language folder (with a trailing "/") when it exists, else the base folder.
QString GetAppDataFolder();

/// The language folder's "AppData.ini" when that file exists, else the base folder's.
QString GetAppDataIniPath();

/// The value of the id's key in "Application Data" (at most 1023 characters); for
/// AppDataSplashScreen and AppDataAboutImage the value joined to GetAppDataFolder.
/// Empty for an unknown id or a missing file or key.
QString GetAppDataSetting(int32_t id);

/// Writes the value under the id's key of "Application Data" in GetAppDataIniPath.
/// An unknown id writes nothing. Failure is not reported.
void SetAppDataSetting(int32_t id, const QString &value);

/// The value of the id's key in `section` ("Default" when empty), else in "Default".
QString GetAppDataSectionSetting(const QString &section, int32_t id);

/// The value of the id's key in "ServerURLs"; an empty port reads as "80".
QString GetServerUrlSetting(int32_t id);

/// The value of the id's key in "SOAP Data".
QString GetSoapDataSetting(int32_t id);

/// "<LinkManagerURL>?link=<code>%2C<language>%2C<variant>" for a request id; empty when
/// the id is unknown or its code or the base address is empty.
QString GetWebRequestLink(int32_t requestId, int variant);

} // namespace zt
