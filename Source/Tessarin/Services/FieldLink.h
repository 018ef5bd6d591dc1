#pragma once

// Link fields: a box field whose definition carries the link flag shows a link; its address
// is the text its value keeps as its link.

#include <QtCore/QString>

namespace kvx {

class XChField;

/// True when the field's definition carries the link flag.
bool IsLinkField(XChField *field);
/// The address of a link field into `text`; false (and `text` empty) for a field that is no
/// link field or whose value keeps no text as its link.
bool GetFieldLink(XChField *field, QString &text);

} // namespace kvx
