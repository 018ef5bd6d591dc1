#pragma once
// Registry strings and numbers, the machine-or-user pseudo-root, and a registry key path
// value type with copy, delete and enumeration of key trees.

#include "Platform/Registry/Registry.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>

namespace zt {

/// Pseudo-root: open or create under HKEY_LOCAL_MACHINE, and when that fails, under
/// HKEY_CURRENT_USER. Taken by OpenRegKey and everything built on it.
inline constexpr platform::RegRoot HKEY_MACHINE_OR_USER = 0x81000001u;

/// Reads a value as text: the stored UTF-16 characters less one stored terminating zero.
/// The value's type is not examined. A Win32 error code.
int32_t ReadRegString(const platform::RegKey &key, const QString &valueName, QString &out);

/// Stores REG_SZ data of exactly the text's characters, without a terminating zero.
int32_t WriteRegString(platform::RegKey &key, const QString &valueName, const QString &text);

/// Opens a key. Read-only opens with KEY_READ and never creates; otherwise opens with
/// KEY_ALL_ACCESS and creates the key when it cannot be opened. HKEY_MACHINE_OR_USER tries
/// the machine's key (open, then create), then the user's (open, then create). The result
/// is not open (isOpen() false) on failure.
platform::RegKey OpenRegKey(platform::RegRoot root, const QString &subKey, bool readOnly);

/// OpenRegKey read-only and ReadRegString; true on success.
bool GetRegString(platform::RegRoot root, const QString &subKey, const QString &valueName,
                  QString &out);

/// OpenRegKey for writing and WriteRegString; true on success.
bool SetRegString(platform::RegRoot root, const QString &subKey, const QString &valueName,
                  const QString &text);

/// Creates or opens the key and stores REG_SZ data including the terminating zero.
/// A Win32 error code.
int32_t WriteRegistryString(platform::RegRoot root, const QString &subKey, const QString &valueName,
                            const QString &text);

/// The predefined root of that exact (case-sensitive) name, 0 for any other text.
platform::RegRoot RootFromName(const QString &name);

class CRegKeyPathList;

/// A registry root and a sub-key path (backslash-separated, no leading or trailing
/// backslash). Each operation opens and closes its own handles.
class CRegKeyPath
{
public:
    CRegKeyPath() = default;
    CRegKeyPath(platform::RegRoot root, const QString &path);
    CRegKeyPath(const QString &rootName, const QString &path);

    platform::RegRoot GetRoot() const { return m_root; }
    void SetRoot(platform::RegRoot root) { m_root = root; }
    QString GetPath() const { return m_path; }
    void SetPath(const QString &path) { m_path = path; }

    /// Root by RootFromName, and the path.
    void SetFromRootName(const QString &rootName, const QString &path);

    /// Reads a value as text (ReadRegString rules); 0 on success, -1 on failure.
    int QueryString(const QString &valueName, QString &out) const;
    /// Reads a 4-byte value; a Win32 error code.
    int32_t QueryDword(const QString &valueName, uint32_t &out) const;
    /// Creates or opens the key and stores REG_DWORD; a Win32 error code.
    int32_t SetDword(const QString &valueName, uint32_t value);
    /// Creates or opens the key and stores REG_SZ without a terminating zero.
    int32_t SetString(const QString &valueName, const QString &text);
    /// Creates or opens the key and stores REG_SZ with a terminating zero (the form that
    /// takes a zero-terminated character pointer).
    int32_t SetString(const QString &valueName, const char16_t *text);

    /// True when the key can be opened.
    bool Exists() const;
    /// Deletes the key with all its sub-keys and values; a Win32 error code (0 also when
    /// the key did not exist).
    int32_t Delete();
    /// The last path component; 1 with an empty name when the path is empty, else 0.
    int GetKeyName(QString &name) const;
    /// Appends one path per sub-key in enumeration order; recursive lists each key's own
    /// sub-keys right after it. 0, or -1 when the key cannot be opened.
    int ListSubkeys(CRegKeyPathList &list, bool recursive) const;
    /// Copies this key's values and sub-keys (recursively) into the destination key,
    /// creating it. 0, or -1 on failure (also when the destination lies inside this key).
    int CopyTree(const CRegKeyPath &destination) const;
    /// Copies this key, under its own last name, below the destination key. 1 when this
    /// path is empty, else the result of CopyTree.
    int CopyUnder(const CRegKeyPath &destinationParent) const;

    bool operator==(const CRegKeyPath &other) const = default;

private:
    platform::RegRoot m_root = 0;
    QString m_path;
};

/// An ordered list of key paths, appended at the tail.
class CRegKeyPathList : public QList<CRegKeyPath>
{
public:
    void AddTail(const CRegKeyPath &path) { append(path); }
    qsizetype GetCount() const { return size(); }
};

} // namespace zt
