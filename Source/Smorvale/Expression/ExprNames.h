#pragma once

// Names inside square brackets in the text form of expressions ("[Salary]", "[$Budget]").
// A "]" inside a name is written twice, so that every name, whatever it holds, reads back as
// the same name.

#include <QString>
#include <QStringView>

namespace expression {

/// The name as it is written between the brackets.
QString EscapeBracketName(QStringView name);

/// Reads a name written by EscapeBracketName from `text` at `pos`, which stands just after the
/// opening "[" (or "[$"). On success `name` holds the name and `pos` stands after the closing
/// "]"; false when the text ends before the closing bracket (then neither is changed).
bool ReadBracketName(QStringView text, qsizetype &pos, QString &name);

} // namespace expression
