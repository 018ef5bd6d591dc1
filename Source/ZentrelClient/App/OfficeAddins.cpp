#include "ZentrelClient/App/OfficeAddins.h"

#include "Platform/Registry/AppProfile.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Secrets/SecretStore.h"
#include "ZentrelClient/App/ZTOptions.h"

#include <array>

namespace kvx {
namespace {

using namespace zt::platform;

constexpr std::array<const char *, COfficeAddins::kApps> kAppNames{"Word", "Excel",
                                                                    "PowerPoint", "Visio"};

QString addinFriendlyName(int index)
{
    return QStringLiteral("Zentrel %1 Addin").arg(COfficeAddins::AppName(index));
}

QByteArray addinDword(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

QByteArray addinWideString(const QString &text)
{
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes.append(2, '\0');
}

struct SAddinValue
{
    const char *name;
    bool isText;
    std::uint32_t number;
};

constexpr std::array<SAddinValue, 4> kAddinValues{{{"LoadBehavior", false, 3},
                                                   {"CommandLineSafe", false, 0},
                                                   {"FriendlyName", true, 0},
                                                   {"Description", true, 0}}};

} // namespace

QString COfficeAddins::AppName(int index)
{
    return index >= 0 && index < kApps ? QString::fromLatin1(kAppNames[std::size_t(index)])
                                       : QString();
}

QString COfficeAddins::KeyPath(int index)
{
    if (index < 0 || index >= kApps)
        return {};
    const QString format =
        index < 3 ? QStringLiteral("SOFTWARE\\Microsoft\\Office\\%1\\Addins\\ZentrelOfficeAddin.ZentrelAddin")
                  : QStringLiteral("SOFTWARE\\Microsoft\\%1\\Addins\\ZentrelOfficeAddin.ZentrelAddin");
    return format.arg(AppName(index));
}

QString COfficeAddins::ConvertKeyPath()
{
    return QStringLiteral("Software\\Classes\\CLSID\\%1\\AutoConvertTo")
        .arg(QLatin1String(kOrgChartClass));
}

bool COfficeAddins::RegisterOfficeAddin(int index, bool on)
{
    const QString path = KeyPath(index);
    if (path.isEmpty())
        return false;
    if (!on) {
        RegKey root;
        if (root.open(HKEY_CURRENT_USER, QString(), RegAccess::All) != ERROR_SUCCESS)
            return false;
        return root.deleteTree(path) == ERROR_SUCCESS;
    }
    RegKey key;
    if (key.open(HKEY_CURRENT_USER, path, RegAccess::All) != ERROR_SUCCESS &&
        key.create(HKEY_CURRENT_USER, path, RegAccess::All) != ERROR_SUCCESS)
        return false;
    for (const SAddinValue &value : kAddinValues)
        key.deleteValue(QString::fromLatin1(value.name));
    bool written = true;
    for (const SAddinValue &value : kAddinValues) {
        const QString name = QString::fromLatin1(value.name);
        written &= (value.isText ? key.setValue(name, REG_SZ, addinWideString(addinFriendlyName(index)))
                                 : key.setValue(name, REG_DWORD, addinDword(value.number))) ==
                   ERROR_SUCCESS;
    }
    return written;
}

bool COfficeAddins::IsOfficeAddinRegistered(int index)
{
    const QString path = KeyPath(index);
    RegKey key;
    if (path.isEmpty() || key.open(HKEY_CURRENT_USER, path, RegAccess::Read) != ERROR_SUCCESS)
        return false;
    for (const SAddinValue &value : kAddinValues) {
        uint32_t type = 0;
        QByteArray data;
        if (key.queryValue(QString::fromLatin1(value.name), &type, &data) != ERROR_SUCCESS)
            return false;
        if (value.isText) {
            if (type != REG_SZ && type != REG_EXPAND_SZ)
                return false;
            QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data.constData()),
                                              data.size() / 2);
            if (const qsizetype end = text.indexOf(QChar(0)); end >= 0)
                text.truncate(end);
            if (text != addinFriendlyName(index))
                return false;
        } else if (type != REG_DWORD || data != addinDword(value.number)) {
            return false;
        }
    }
    return true;
}

void COfficeAddins::ApplyOfficeAddinSettings(const CZTOptions &options)
{
    for (int index = 0; index < kApps; ++index)
        RegisterOfficeAddin(index, options.GetOfficeAddin(index));
    if (options.GetCntrlMSOrgChart()) {
        RegKey key;
        if (key.open(HKEY_CURRENT_USER, ConvertKeyPath(), RegAccess::All) == ERROR_SUCCESS ||
            key.create(HKEY_CURRENT_USER, ConvertKeyPath(), RegAccess::All) == ERROR_SUCCESS)
            key.setValue(QString(), REG_SZ, addinWideString(QString::fromLatin1(kConvertTarget)));
        return;
    }
    RegKey user;
    if (user.open(HKEY_CURRENT_USER, QString(), RegAccess::All) == ERROR_SUCCESS)
        user.deleteTree(ConvertKeyPath());
    RegKey classes;
    if (classes.open(HKEY_CLASSES_ROOT, QString(), RegAccess::All) == ERROR_SUCCESS)
        classes.deleteTree(QStringLiteral("CLSID\\%1\\AutoConvertTo")
                               .arg(QLatin1String(kOrgChartClass)));
}

void COfficeAddins::ReadOfficeAddinSettings(CZTOptions &options)
{
    for (int index = 0; index < kApps; ++index)
        options.SetOfficeAddin(index, IsOfficeAddinRegistered(index));
}

void COfficeAddins::ApplyOfficeIntegrationDefaults()
{
    const QString user = SecretStore::account().left(256);
    if (!user.isEmpty() &&
        !getProfileString(QStringLiteral("UsrProfiles"), user).isEmpty())
        return;
    RegKey machine;
    uint32_t integration = 0;
    if (machine.open(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Veltrane\\Veltrane Zentrel"),
                     RegAccess::Read) == ERROR_SUCCESS) {
        uint32_t type = 0;
        QByteArray data;
        if (machine.queryValue(QStringLiteral("Default Office Integration"), &type, &data) ==
                ERROR_SUCCESS &&
            type == REG_DWORD && data.size() == 4)
            integration = std::uint8_t(data[0]) | std::uint8_t(data[1]) << 8 |
                          std::uint8_t(data[2]) << 16 | std::uint32_t(std::uint8_t(data[3])) << 24;
    }
    for (int index = 0; index < kApps; ++index)
        RegisterOfficeAddin(index, integration != 0);
}

} // namespace kvx
