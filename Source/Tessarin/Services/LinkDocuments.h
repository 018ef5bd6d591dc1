#pragma once
// Which local files a link may open: an existing regular file (after its links are followed)
// that no one may execute, whose type (by content and name) is a document: text (XML too) and
// office documents, PDF, images, HTML, and the chart and viewer files of the system. Programs,
// scripts, desktop entries, folders and every file of another type are refused, so that a
// link in a chart can never start anything.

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
