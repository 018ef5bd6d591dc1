#pragma once

// The text a table cell shows: references to the chart's constants, written as the constant's
// name between "[$" and "]", replaced by the constant's value as text.

#include <QString>

#include <functional>

namespace kvx::table_cell_text {

/// Answers the text of the constant of that name into `value`; false when there is none.
using ConstantText = std::function<bool(const QString &name, QString &value)>;

/// `text` with every reference to a constant that `lookup` knows replaced by its text. A
/// reference whose '[' follows a backslash, a '[' not followed by '$' and a name no constant
/// has stay as they are.
QString ResolveConstants(const QString &text, const ConstantText &lookup);

} // namespace kvx::table_cell_text
