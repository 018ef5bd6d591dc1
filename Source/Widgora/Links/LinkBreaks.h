#pragma once
// The line-break rules of the hyperlink properties dialog: a link is one line (a break between
// two characters that are not blanks becomes one blank, any other break goes), and a title's
// line breaks show as the two characters backslash and n in its one-line edit.

#include <QtCore/QString>

namespace kvx::nmLinkBreaks {

/// The link without line breaks. A break is CR LF or a lone LF; a break between two
/// characters that are not blanks becomes one blank; a break beside a blank, or at the start
/// or the end, is removed; every lone CR is removed.
QString OneLineLink(const QString &link);

/// The title with each line break (CR LF, or a lone LF) shown as backslash and n.
QString ShownTitle(const QString &title);

/// The title the user left in the edit, with backslash and n turned back into the break the
/// title came with (`original`'s: CR LF when it had one, else LF). `original` itself when the
/// user left the shown form unchanged.
QString EditedTitle(const QString &original, const QString &edited);

} // namespace kvx::nmLinkBreaks
