#pragma once
// Which local files a link may open: an existing regular file (after its links are followed)
// that no one may execute, whose content (the MIME type its bytes show) is a document: text
// (XML too) and office documents, PDF, images, HTML, and the chart and viewer files of the
// system; the type its name gives, which the desktop chooses a program by, must be a document
// as well, and content that is only a container (a zip, a compound file, plain text) must be
// what that document is made of. Content that is a program, a script, a desktop entry or a
// package is refused whatever the file is called, and so are folders and every file of another
// type, so that a link in a chart can never start anything.

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

namespace kvx {

/// The file address of the document the link names, or nothing when the link does not name
/// an openable document. The link is a path ("/" or "\" between names; a relative one is
/// taken from `defaultDir`, or from the current folder when that is empty) or a "file:"
/// address; a link with any other scheme is refused.
std::optional<QUrl> openableLinkDocument(const QString &link, const QString &defaultDir);

/// True when the MIME type name is on the documents' allow-list.
bool isAllowedLinkDocumentType(const QString &mimeName);

} // namespace kvx
