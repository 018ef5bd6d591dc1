#include "Platform/Registry/AppProfile.h"

#include "Platform/Registry/Registry.h"

#include <QtCore/QtEndian>

#include <mutex>

namespace zt::platform {

namespace {

struct ProfileNames
{
    std::mutex mutex;
    QString registryKey;
    QString profileName;
};

ProfileNames &profileNames()
{
    static ProfileNames names;
    return names;
}

QString profileSectionPath(const QString &section)
{
    const QString base = profileKeyPath();
    if (base.isEmpty() || section.isEmpty())
        return {};
    return base + u'\\' + section;
}

bool openProfileSection(const QString &section, bool create, RegKey &key,
                        RegAccess access = RegAccess::Read)
{
    const QString path = profileSectionPath(section);
    if (path.isEmpty())
        return false;
    return (create ? key.create(HKEY_CURRENT_USER, path)
                   : key.open(HKEY_CURRENT_USER, path, access)) == ERROR_SUCCESS;
}

QByteArray profileStringBytes(const QString &text)
{
    QByteArray bytes;
    bytes.resize((text.size() + 1) * 2);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), bytes.data() + 2 * i);
    qToLittleEndian<quint16>(0, bytes.data() + 2 * text.size());
    return bytes;
}

QString profileStringOf(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t c = qFromLittleEndian<quint16>(bytes.constData() + i);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

} // namespace

void setProfileRegistryKey(const QString &registryKey, const QString &profileName)
{
    ProfileNames &names = profileNames();
    std::lock_guard<std::mutex> hold(names.mutex);
    names.registryKey = registryKey;
    names.profileName = profileName;
}

QString profileRegistryKey()
{
    ProfileNames &names = profileNames();
    std::lock_guard<std::mutex> hold(names.mutex);
    return names.registryKey;
}

QString profileName()
{
    ProfileNames &names = profileNames();
    std::lock_guard<std::mutex> hold(names.mutex);
    return names.profileName;
}

QString profileKeyPath()
{
    ProfileNames &names = profileNames();
    std::lock_guard<std::mutex> hold(names.mutex);
    if (names.registryKey.isEmpty())
        return {};
    QString path = QStringLiteral("Software\\") + names.registryKey;
    if (!names.profileName.isEmpty())
        path += u'\\' + names.profileName;
    return path;
}

QString getProfileString(const QString &section, const QString &entry, const QString &defaultValue)
{
    RegKey key;
    if (!openProfileSection(section, false, key))
        return defaultValue;
    uint32_t type = REG_NONE;
    QByteArray data;
    if (key.queryValue(entry, &type, &data) != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return defaultValue;
    return profileStringOf(data);
}

bool writeProfileString(const QString &section, const QString &entry, const QString &value)
{
    RegKey key;
    if (entry.isEmpty() || !openProfileSection(section, true, key))
        return false;
    return key.setValue(entry, REG_SZ, profileStringBytes(value)) == ERROR_SUCCESS;
}

bool deleteProfileEntry(const QString &section, const QString &entry)
{
    RegKey key;
    if (!openProfileSection(section, false, key, RegAccess::All))
        return true;
    const int32_t result = key.deleteValue(entry);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

bool deleteProfileSection(const QString &section)
{
    const QString base = profileKeyPath();
    if (base.isEmpty() || section.isEmpty())
        return false;
    RegKey key;
    if (key.open(HKEY_CURRENT_USER, base, RegAccess::All) != ERROR_SUCCESS)
        return true;
    const int32_t result = key.deleteTree(section);
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

int getProfileInt(const QString &section, const QString &entry, int defaultValue)
{
    RegKey key;
    if (!openProfileSection(section, false, key))
        return defaultValue;
    uint32_t type = REG_NONE;
    QByteArray data;
    if (key.queryValue(entry, &type, &data) != ERROR_SUCCESS || type != REG_DWORD
        || data.size() != 4)
        return defaultValue;
    return qFromLittleEndian<qint32>(data.constData());
}

bool writeProfileInt(const QString &section, const QString &entry, int value)
{
    RegKey key;
    if (entry.isEmpty() || !openProfileSection(section, true, key))
        return false;
    QByteArray data(4, '\0');
    qToLittleEndian<qint32>(value, data.data());
    return key.setValue(entry, REG_DWORD, data) == ERROR_SUCCESS;
}

bool getProfileBinary(const QString &section, const QString &entry, QByteArray &out)
{
    out.clear();
    RegKey key;
    if (!openProfileSection(section, false, key))
        return false;
    uint32_t type = REG_NONE;
    QByteArray data;
    if (key.queryValue(entry, &type, &data) != ERROR_SUCCESS || type != REG_BINARY
        || data.isEmpty())
        return false;
    out = data;
    return true;
}

bool writeProfileBinary(const QString &section, const QString &entry, const QByteArray &value)
{
    RegKey key;
    if (entry.isEmpty() || !openProfileSection(section, true, key))
        return false;
    return key.setValue(entry, REG_BINARY, value) == ERROR_SUCCESS;
}

} // namespace zt::platform
