#pragma once
// The in-memory key tree of one registry root and its text form on disk.
//
// Text form (UTF-8, one file per root):
//   ; comment
//   [Software\Zentrel\Settings]          one section per key, the path from the root
//   Name=sz:Some text                     REG_SZ without a terminating zero
//   Folder=sz0:/opt/zentrel/              REG_SZ with one terminating zero
//   Path=expand:... / expand0:...         REG_EXPAND_SZ, the same two forms
//   Count=dword:42                        REG_DWORD of 4 bytes
//   Big=qword:42                          REG_QWORD of 8 bytes
//   Blob=hex(3):00ff10                    any type and any bytes
// Names and texts escape "%", "=", "[", "]", "\", control characters and edge blanks as
// %XX (UTF-8 bytes) and unpaired UTF-16 surrogates as %uXXXX, so every name and every
// byte round-trips. The empty name (the key's default value) is written as nothing
// before "=". Lines that cannot be read are skipped.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace zt::platform {

struct RegValue
{
    QString name;
    uint32_t type = 0;
    QByteArray data;
};

struct RegNode
{
    QString name;
    /// Sub-keys by their upper-case name, which is also their enumeration order.
    std::map<QString, std::unique_ptr<RegNode>> children;
    /// Values in the order they were first written.
    std::vector<RegValue> values;

    static QString foldName(const QString &name) { return name.toUpper(); }

    RegNode *child(const QString &name) const;
    RegNode *addChild(const QString &name);
    bool removeChild(const QString &name);
    const RegValue *value(const QString &name) const;
    void setValue(const QString &name, uint32_t type, const QByteArray &data);
    bool removeValue(const QString &name);
    /// A deep copy (used by tests and by callers that snapshot a tree).
    std::unique_ptr<RegNode> clone() const;
};

/// Reads the text form into an empty tree.
void parseRegistryText(const QByteArray &text, RegNode &root);

/// The text form of a tree.
QByteArray writeRegistryText(const RegNode &root);

/// Escapes a name or text for the text form; `isName` also escapes "=", "[", "]" and "\".
QByteArray escapeRegistryText(const QString &text, bool isName);
QString unescapeRegistryText(const QByteArray &text);

} // namespace zt::platform
