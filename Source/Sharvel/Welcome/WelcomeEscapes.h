#pragma once
// The escapes of the texts the welcome page inserts. Every inserted text is made safe for
// HTML (`&`, `<`, `>`, `"` and `'` as entities), so a file or folder name never becomes
// markup; the script escape and the page's display escape come on top of that.

#include <QtCore/QString>

namespace kvx::welcome {

/// `&`, `<`, `>`, `"` and `'` as entities.
QString HtmlSafe(const QString &text);
/// An apostrophe gets a backslash before it, a backslash becomes two; then HtmlSafe.
QString ScriptEscaped(const QString &text);
/// HtmlSafe, then a space as "&nbsp;", a hyphen-minus as "&minus;", a backslash as "&#92;".
QString DisplayEscaped(const QString &text);
/// Undoes the script escape (the text of a link written from ScriptEscaped).
QString ScriptUnescaped(const QString &text);

} // namespace kvx::welcome
