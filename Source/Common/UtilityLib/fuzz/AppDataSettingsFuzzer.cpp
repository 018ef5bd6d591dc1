// Feeds arbitrary files as the application data's "AppData.ini" to its settings. The text of
// an ini file is the profile reader's (ProfileFuzzer); this harness checks what the settings
// promise over any text: a value is the profile's value of its key cut at 1023 characters, a
// file name joined to the folder, an empty port "80", a section setting its own section's
// value or else the default's, a web request link the base address, the code, the language
// and the variant exactly as they read, and a value written reads back while every other key
// keeps its value. The base folder is a scratch folder named in a scratch machine registry.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Common/FuzzSupport/FuzzFiles.h"
#include "Common/UtilityLib/AppDataSettings.h"
#include "Common/UtilityLib/PathUtils.h"
#include "Common/UtilityLib/RegistryUtils.h"
#include "Platform/Localisation/Localisation.h"
#include "Platform/Profile/Profile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <cstdint>

namespace {

/// The base folder ("/" at the end), named in the machine registry of the run's scratch
/// folder, so that the run never touches the machine's own settings.
const QString &appDataFuzzBase()
{
    static const QString base = [] {
        const QString machine = zt::fuzz::scratchFilePath(QStringLiteral("machine"));
        const QString folder = zt::fuzz::scratchFilePath(QStringLiteral("base"));
        zt::fuzz::require(QDir().mkpath(machine) && QDir().mkpath(folder), "scratch folders");
        qputenv("ZT_MACHINE_CONFIG_DIR", machine.toLocal8Bit());
        // No localisation file: the language is "en", and it has no folder of its own.
        zt::platform::setLocalisationFilePath(zt::fuzz::scratchFilePath(QStringLiteral("none.ini")));
        const QString named = folder + QLatin1Char('/');
        zt::fuzz::require(zt::SetRegString(zt::platform::HKEY_LOCAL_MACHINE,
                                           QString::fromUtf16(zt::AppDataRegistryKey),
                                           QString::fromUtf16(zt::AppDataRegistryValue), named),
                          "the base folder is named");
        return named;
    }();
    return base;
}

/// The profile's whole value of `key` in `section`; empty when there is none.
QString appDataFuzzProfile(const QString &path, const QString &section, const QString &key)
{
    return zt::platform::readProfileString(path, section, key, QString(), 1 << 20);
}

const QString appDataFuzzSection = QStringLiteral("Application Data");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QString &base = appDataFuzzBase();
    const QString path = base + QString::fromUtf16(zt::AppDataFileName);
    zt::fuzz::writeInputFile(path, data, size);
    ZT_FUZZ_REQUIRE(zt::GetAppDataIniPath() == path);
    ZT_FUZZ_REQUIRE(zt::GetAppDataFolder() == base);

    QString before[64];
    int count = 0;
    for (const zt::NameIdW *entry = zt::AppDataKeys; entry->name && count < 64; ++entry, ++count) {
        const QString key = QString::fromUtf16(entry->name);
        const QString value = appDataFuzzProfile(path, appDataFuzzSection, key).left(1023);
        before[count] = zt::GetAppDataSetting(entry->id);
        if (entry->id == zt::AppDataSplashScreen || entry->id == zt::AppDataAboutImage)
            ZT_FUZZ_REQUIRE(before[count] == zt::JoinPath(base, value));
        else
            ZT_FUZZ_REQUIRE(before[count] == value);
    }

    const QString port = appDataFuzzProfile(path, QStringLiteral("ServerURLs"), QStringLiteral("Port"));
    ZT_FUZZ_REQUIRE(zt::GetServerUrlSetting(zt::ServerUrlPort) ==
                    (port.isEmpty() ? QStringLiteral("80") : port.left(1023)));

    const QString own = appDataFuzzProfile(path, QStringLiteral("Sales"), QStringLiteral("SupportEmail"));
    const QString fallback =
        appDataFuzzProfile(path, QStringLiteral("Default"), QStringLiteral("SupportEmail"));
    ZT_FUZZ_REQUIRE(zt::GetAppDataSectionSetting(QStringLiteral("Sales"), zt::SectionSupportEmail) ==
                    (own.isEmpty() ? fallback : own).left(1023));

    const QString linkBase = zt::GetAppDataSetting(zt::AppDataLinkManagerUrl);
    for (const zt::NameIdW *entry = zt::RequestCodeKeys; entry->name; ++entry) {
        const QString code = appDataFuzzProfile(path, QStringLiteral("Request Codes"),
                                                QString::fromUtf16(entry->name))
                                 .left(1023);
        const QString link = zt::GetWebRequestLink(entry->id, 6);
        if (linkBase.isEmpty() || code.isEmpty())
            ZT_FUZZ_REQUIRE(link.isEmpty());
        else
            ZT_FUZZ_REQUIRE(link == linkBase + QStringLiteral("?link=") + code +
                                        QStringLiteral("%2Cen%2Cviw"));
    }

    const QString written = QStringLiteral("written title %1").arg(size);
    zt::SetAppDataSetting(zt::AppDataMainTitle, written);
    if (appDataFuzzProfile(path, appDataFuzzSection, QStringLiteral("Main Title")) != written)
        return 0; // a file the profile writer could not write
    ZT_FUZZ_REQUIRE(zt::GetAppDataSetting(zt::AppDataMainTitle) == written);
    count = 0;
    for (const zt::NameIdW *entry = zt::AppDataKeys; entry->name && count < 64; ++entry, ++count) {
        if (entry->id != zt::AppDataMainTitle)
            ZT_FUZZ_REQUIRE(zt::GetAppDataSetting(entry->id) == before[count]);
    }
    return 0;
}
