#include "Common/UtilityLib/RegistryUtils.h"

#include "Platform/CodePage/CodePage.h"

#include <QtCore/QtEndian>

namespace zt {

using namespace zt::platform;

namespace {

/// The key path without empty components, so that comparisons and joins see one form.
QString normalisedPath(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString joinKeyPath(const QString &parent, const QString &name)
{
    const QString base = normalisedPath(parent);
    return base.isEmpty() ? name : base + QLatin1Char('\\') + name;
}

/// True when `inner` is `outer` or lies below it (names compare without case).
bool isSameOrBelow(const CRegKeyPath &inner, const CRegKeyPath &outer)
{
    if (inner.GetRoot() != outer.GetRoot())
        return false;
    const QString in = normalisedPath(inner.GetPath());
    const QString out = normalisedPath(outer.GetPath());
    if (out.isEmpty())
        return true;
    return in.compare(out, Qt::CaseInsensitive) == 0 ||
           in.startsWith(out + QLatin1Char('\\'), Qt::CaseInsensitive);
}

int copyTree(const CRegKeyPath &source, const CRegKeyPath &destination)
{
    RegKey to;
    if (to.create(destination.GetRoot(), destination.GetPath()) != ERROR_SUCCESS)
        return -1;
    RegKey from;
    if (from.open(source.GetRoot(), source.GetPath(), RegAccess::Read) != ERROR_SUCCESS)
        return -1;

    QStringList subKeys;
    if (from.subKeyNames(&subKeys) != ERROR_SUCCESS)
        return -1;
    for (const QString &name : subKeys) {
        const CRegKeyPath sourceChild(source.GetRoot(), joinKeyPath(source.GetPath(), name));
        const CRegKeyPath destinationChild(destination.GetRoot(),
                                           joinKeyPath(destination.GetPath(), name));
        if (copyTree(sourceChild, destinationChild) != 0)
            return -1;
    }
    // Every value is copied whole, whatever the length of its name or data.
    for (uint32_t index = 0;; ++index) {
        QString name;
        uint32_t type = 0;
        QByteArray data;
        const int32_t result = from.enumValue(index, &name, &type, &data);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || to.setValue(name, type, data) != ERROR_SUCCESS)
            return -1;
    }
    return 0;
}

void listSubkeys(const RegKey &key, const CRegKeyPath &path, CRegKeyPathList &list, bool recursive)
{
    QStringList names;
    if (key.subKeyNames(&names) != ERROR_SUCCESS)
        return;
    for (const QString &name : names) {
        const CRegKeyPath child(path.GetRoot(), joinKeyPath(path.GetPath(), name));
        list.AddTail(child);
        if (!recursive)
            continue;
        RegKey childKey;
        if (childKey.open(key, name, RegAccess::Read) == ERROR_SUCCESS)
            listSubkeys(childKey, child, list, true);
    }
}

} // namespace

int32_t ReadRegString(const RegKey &key, const QString &valueName, QString &out)
{
    QByteArray data;
    const int32_t result = key.queryValue(valueName, nullptr, &data);
    if (result != ERROR_SUCCESS)
        return result;
    // Characters are whole UTF-16 units; an odd trailing byte cannot be one and is dropped.
    qsizetype units = data.size() / 2;
    if (units > 0 && qFromLittleEndian<quint16>(data.constData() + 2 * (units - 1)) == 0)
        --units;
    out.resize(units);
    for (qsizetype i = 0; i < units; ++i)
        out[i] = QChar(qFromLittleEndian<quint16>(data.constData() + 2 * i));
    return ERROR_SUCCESS;
}

int32_t WriteRegString(RegKey &key, const QString &valueName, const QString &text)
{
    return key.setValue(valueName, REG_SZ, utf16LeBytes(text));
}

RegKey OpenRegKey(RegRoot root, const QString &subKey, bool readOnly)
{
    const RegAccess access = readOnly ? RegAccess::Read : RegAccess::All;
    RegKey key;
    auto tryRoot = [&](RegRoot which) {
        if (key.open(which, subKey, access) == ERROR_SUCCESS)
            return true;
        return !readOnly && key.create(which, subKey, access) == ERROR_SUCCESS;
    };
    if (root == HKEY_MACHINE_OR_USER) {
        if (!tryRoot(HKEY_LOCAL_MACHINE))
            tryRoot(HKEY_CURRENT_USER);
    } else {
        tryRoot(root);
    }
    return key;
}

bool GetRegString(RegRoot root, const QString &subKey, const QString &valueName, QString &out)
{
    const RegKey key = OpenRegKey(root, subKey, true);
    return key.isOpen() && ReadRegString(key, valueName, out) == ERROR_SUCCESS;
}

bool SetRegString(RegRoot root, const QString &subKey, const QString &valueName,
                  const QString &text)
{
    RegKey key = OpenRegKey(root, subKey, false);
    return key.isOpen() && WriteRegString(key, valueName, text) == ERROR_SUCCESS;
}

int32_t WriteRegistryString(RegRoot root, const QString &subKey, const QString &valueName,
                            const QString &text)
{
    RegKey key;
    const int32_t result = key.create(root, subKey);
    if (result != ERROR_SUCCESS)
        return result;
    return key.setValue(valueName, REG_SZ, utf16LeBytes(text) + QByteArray(2, '\0'));
}

RegRoot RootFromName(const QString &name)
{
    static const struct
    {
        const char *name;
        RegRoot root;
    } roots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
    };
    for (const auto &entry : roots) {
        if (name == QLatin1String(entry.name))
            return entry.root;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------

CRegKeyPath::CRegKeyPath(RegRoot root, const QString &path)
    : m_root(root)
    , m_path(path)
{}

CRegKeyPath::CRegKeyPath(const QString &rootName, const QString &path)
    : m_root(RootFromName(rootName))
    , m_path(path)
{}

void CRegKeyPath::SetFromRootName(const QString &rootName, const QString &path)
{
    m_root = RootFromName(rootName);
    m_path = path;
}

int CRegKeyPath::QueryString(const QString &valueName, QString &out) const
{
    RegKey key;
    if (key.open(m_root, m_path, RegAccess::Read) != ERROR_SUCCESS)
        return -1;
    return ReadRegString(key, valueName, out) == ERROR_SUCCESS ? 0 : -1;
}

int32_t CRegKeyPath::QueryDword(const QString &valueName, uint32_t &out) const
{
    RegKey key;
    int32_t result = key.open(m_root, m_path, RegAccess::Read);
    if (result != ERROR_SUCCESS)
        return result;
    quint32 value = 0;
    uint32_t size = sizeof value;
    result = key.queryValue(valueName, nullptr, &value, &size);
    if (result != ERROR_SUCCESS)
        return result;
    // Fewer than 4 stored bytes fill the low end, as the little-endian read on Windows does.
    out = qFromLittleEndian(value);
    return ERROR_SUCCESS;
}

int32_t CRegKeyPath::SetDword(const QString &valueName, uint32_t value)
{
    RegKey key;
    const int32_t result = key.create(m_root, m_path);
    if (result != ERROR_SUCCESS)
        return result;
    QByteArray data(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(value, data.data());
    return key.setValue(valueName, REG_DWORD, data);
}

int32_t CRegKeyPath::SetString(const QString &valueName, const QString &text)
{
    RegKey key;
    const int32_t result = key.create(m_root, m_path);
    if (result != ERROR_SUCCESS)
        return result;
    return WriteRegString(key, valueName, text);
}

int32_t CRegKeyPath::SetString(const QString &valueName, const char16_t *text)
{
    if (!text)
        return ERROR_INVALID_PARAMETER;
    RegKey key;
    const int32_t result = key.create(m_root, m_path);
    if (result != ERROR_SUCCESS)
        return result;
    const QByteArray data = utf16LeBytes(QStringView(text)) + QByteArray(2, '\0');
    return key.setValue(valueName, REG_SZ, data);
}

bool CRegKeyPath::Exists() const
{
    RegKey key;
    return key.open(m_root, m_path, RegAccess::Read) == ERROR_SUCCESS;
}

int32_t CRegKeyPath::Delete()
{
    const QString path = normalisedPath(m_path);
    // An empty path would name the whole root: never wipe a root through a blank path.
    if (path.isEmpty())
        return ERROR_INVALID_PARAMETER;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'));
    RegKey parent;
    int32_t result = parent.open(m_root, cut < 0 ? QString() : path.left(cut), RegAccess::All);
    if (result == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (result != ERROR_SUCCESS)
        return result;
    result = parent.deleteTree(path.mid(cut + 1));
    return result == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : result;
}

int CRegKeyPath::GetKeyName(QString &name) const
{
    if (m_path.isEmpty()) {
        name.clear();
        return 1;
    }
    name = m_path.mid(m_path.lastIndexOf(QLatin1Char('\\')) + 1);
    return 0;
}

int CRegKeyPath::ListSubkeys(CRegKeyPathList &list, bool recursive) const
{
    RegKey key;
    if (key.open(m_root, m_path, RegAccess::Read) != ERROR_SUCCESS)
        return -1;
    listSubkeys(key, *this, list, recursive);
    return 0;
}

int CRegKeyPath::CopyTree(const CRegKeyPath &destination) const
{
    // A copy into its own tree would never end: each copied key brings a new sub-key.
    if (isSameOrBelow(destination, *this))
        return -1;
    if (!Exists())
        return -1;
    return copyTree(*this, destination);
}

int CRegKeyPath::CopyUnder(const CRegKeyPath &destinationParent) const
{
    QString name;
    if (GetKeyName(name) != 0)
        return 1;
    const CRegKeyPath destination(destinationParent.GetRoot(),
                                  joinKeyPath(destinationParent.GetPath(), name));
    return CopyTree(destination);
}

} // namespace zt
