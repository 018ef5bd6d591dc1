#pragma once
// The clipboard and drag formats of the system: a format is known by its registered name
// ("CF_Zentrel5.Person") and travels in QMimeData under a MIME type of ours made from that
// name, "application/x-" followed by the name without its "CF_" in small letters, with every
// character other than a letter, a digit, "+" or "-" made a "-"
// ("application/x-zentrel5-person").
// Every format of the system gets its MIME type from RegisterClipboardFormat, asked once per
// process and name by its holder (the class statics of the document base, of the panels); the
// registry counts the asks. It lies with the view and panel library, so that its panels'
// formats (the tree panel's rows) are registered as the shell's are.

#include <QtCore/QString>

namespace kvx {

/// The MIME type of our own of the format `name`; an empty text for an empty name.
QString ClipboardMimeType(const QString &name);

/// Registers the format `name` for this process and answers its MIME type (ClipboardMimeType).
QString RegisterClipboardFormat(const QString &name);

/// How often `name` was registered in this process.
int ClipboardFormatRegistrations(const QString &name);

} // namespace kvx
