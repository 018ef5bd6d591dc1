#pragma once
// What the user is told about the damage the read of a chart file met: for an open that failed
// on a broken record structure, the record where the file breaks (its tag, what it holds where
// that is known, and its first byte) with what else the read met; for a chart that opened from
// a damaged file, each kind of damage the read passed over. Each text names the file.

#include <QtCore/QString>

namespace kvx {

class CReadDamage;

class COpenDamageNotice
{
public:
    /// The text of an open of `path` that failed with `damage`; empty when the damage names no
    /// broken record (the caller's own message then stands).
    static QString Failed(const QString &path, const CReadDamage &damage);
    /// The text of a chart opened from `path` whose read met `damage`; empty for a clean read.
    static QString Opened(const QString &path, const CReadDamage &damage);
    /// The record of a break in words: "0x00AA (a piece of the embedded copy)", "0x1234", or,
    /// for bytes that end inside a tag word, "whose tag is cut short".
    static QString RecordName(int tag);
};

} // namespace kvx
