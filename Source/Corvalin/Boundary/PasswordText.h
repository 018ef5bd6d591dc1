#pragma once

// nsAW: a password between its text and its stored form (a byte block). A text that the ANSI
// code page holds is stored as its bytes there, without a terminating zero; any other text as
// the UTF-16 little-endian byte-order mark FF FE and its code units; an empty text as an
// empty block. Reading stops at the first zero byte or unit.

#include <QtCore/QString>

namespace kvx {
class XVariant;
}

namespace nsAW {

void PreparePwd(const QString &text, kvx::XVariant &stored);
void PreparePwdW(const char16_t *text, kvx::XVariant &stored);

/// The text of a stored form; empty when `stored` is not a byte block or holds nothing.
void PreparePwd(const kvx::XVariant &stored, QString &text);
void PreparePwdW(const kvx::XVariant &stored, QString &text);

/// The stored form's bytes of `text` (the key bytes of a protected viewer stream).
QByteArray PreparedPasswordBytes(const QString &text);

} // namespace nsAW
