#pragma once
// Stands for the Windows registry API (RegOpenKeyEx, RegCreateKeyEx, RegQueryValueEx,
// RegSetValueEx, RegEnumKeyEx, RegEnumValue, RegDeleteKey, RegDeleteTree).
//
// The same key paths and value names are kept in one text file per root:
//   HKEY_CURRENT_USER                 <XDG config>/zentrel/user.reg.ini
//   HKEY_LOCAL_MACHINE                <machine folder>/machine.reg.ini
//   HKEY_CLASSES_ROOT                 <machine folder>/classes.reg.ini
//   HKEY_USERS                        <machine folder>/users.reg.ini
//   HKEY_CURRENT_CONFIG               <machine folder>/config.reg.ini
// The machine folder is $ZT_MACHINE_CONFIG_DIR when set, else /etc/xdg/zentrel/.
//
// What callers rely on, as on Windows:
// - key paths are backslash-separated; key and value names compare without case and
//   keep the case they were created with;
// - values keep their type and their exact bytes (a REG_SZ keeps or lacks a terminating
//   zero exactly as it was written);
// - sub-keys enumerate sorted without case, values in the order they were first written;
// - results are Win32 error codes;
// - every change is written to disk before the call returns, so a fresh handle or another
//   process sees it; a folder that cannot be written answers ERROR_ACCESS_DENIED.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace zt::platform {

/// A predefined registry root (the Windows HKEY values).
using RegRoot = uint32_t;

inline constexpr RegRoot HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr RegRoot HKEY_CURRENT_USER = 0x80000001u;
inline constexpr RegRoot HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr RegRoot HKEY_USERS = 0x80000003u;
inline constexpr RegRoot HKEY_CURRENT_CONFIG = 0x80000005u;

/// Value types.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_MULTI_SZ = 7;
inline constexpr uint32_t REG_QWORD = 11;

/// Win32 error codes answered by the registry.
inline constexpr int32_t ERROR_SUCCESS = 0;
inline constexpr int32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr int32_t ERROR_ACCESS_DENIED = 5;
inline constexpr int32_t ERROR_INVALID_HANDLE = 6;
inline constexpr int32_t ERROR_OUTOFMEMORY = 14;
inline constexpr int32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr int32_t ERROR_MORE_DATA = 234;
inline constexpr int32_t ERROR_NO_MORE_ITEMS = 259;
inline constexpr int32_t ERROR_KEY_DELETED = 1018;

/// Longest key name (one path component), in characters.
inline constexpr int kMaxKeyNameLength = 255;

/// The rights a key is opened with.
enum class RegAccess {
    Read, ///< KEY_READ: query and enumerate
    All   ///< KEY_ALL_ACCESS: also set, delete and create
};

/// An open registry key. Move-only; closed by close() or the destructor. The handle names
/// the key by path, so a key deleted meanwhile answers ERROR_KEY_DELETED.
class RegKey
{
public:
    RegKey() = default;
    ~RegKey() = default;
    RegKey(RegKey &&other) noexcept;
    RegKey &operator=(RegKey &&other) noexcept;
    RegKey(const RegKey &) = delete;
    RegKey &operator=(const RegKey &) = delete;

    /// Opens an existing key (RegOpenKeyEx). An empty sub-key opens the root itself.
    int32_t open(RegRoot root, const QString &subKey, RegAccess access = RegAccess::Read);
    /// Opens below another open key.
    int32_t open(const RegKey &parent, const QString &subKey, RegAccess access = RegAccess::Read);
    /// Opens the key, creating it and any missing parents (RegCreateKeyEx). `created` tells
    /// whether the key was new.
    int32_t create(RegRoot root, const QString &subKey, RegAccess access = RegAccess::All,
                   bool *created = nullptr);
    int32_t create(const RegKey &parent, const QString &subKey, RegAccess access = RegAccess::All,
                   bool *created = nullptr);
    void close();

    bool isOpen() const { return m_open; }
    RegRoot root() const { return m_root; }
    /// The key's path below its root, components as stored, joined by backslashes.
    QString path() const { return m_path; }
    RegAccess access() const { return m_access; }

    /// RegQueryValueEx into a caller's buffer: `size` is the buffer's capacity on entry and
    /// the data's size on return. A null buffer only asks the size; a buffer that is too
    /// small answers ERROR_MORE_DATA and is left alone. `type` may be null.
    int32_t queryValue(const QString &valueName, uint32_t *type, void *buffer,
                       uint32_t *size) const;
    /// The whole value.
    int32_t queryValue(const QString &valueName, uint32_t *type, QByteArray *data) const;
    /// RegSetValueEx: stores the bytes as they are, under the type given.
    int32_t setValue(const QString &valueName, uint32_t type, const QByteArray &data);
    int32_t deleteValue(const QString &valueName);

    /// RegEnumKeyEx: the name of the sub-key at an index; ERROR_NO_MORE_ITEMS past the end.
    int32_t enumKey(uint32_t index, QString *name) const;
    /// RegEnumValue: name, type and data of the value at an index (type and data may be null).
    int32_t enumValue(uint32_t index, QString *name, uint32_t *type, QByteArray *data) const;
    int32_t subKeyNames(QStringList *names) const;
    int32_t valueNames(QStringList *names) const;

    /// RegDeleteKey: deletes a sub-key that has no sub-keys of its own (ERROR_ACCESS_DENIED
    /// when it has some, as on Windows).
    int32_t deleteSubKey(const QString &subKey);
    /// RegDeleteTree: deletes a sub-key with everything below it; an empty sub-key deletes
    /// this key's sub-keys and values but keeps the key.
    int32_t deleteTree(const QString &subKey);

private:
    int32_t openImpl(RegRoot root, const QString &path, RegAccess access, bool create,
                     bool *created);

    RegRoot m_root = 0;
    QString m_path;
    RegAccess m_access = RegAccess::Read;
    bool m_open = false;
};

/// The folder that holds the files of a root ("/" at the end); empty for an unknown root.
QString registryFolder(RegRoot root);

/// True for the five predefined roots.
bool isPredefinedRoot(RegRoot root);

} // namespace zt::platform
