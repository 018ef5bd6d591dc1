#pragma once
// The parts the newer-file notices put into their pages: the mail link to the support team,
// the link to the product's site, the user's title font. The addresses come from the
// application-data settings file, else from the installation's built-in ones; every text
// is escaped for HTML, and a site address that is not a web address gives the built-in one.

#include <QtCore/QString>

class QFont;

namespace kvx::notices {

/// The installation's built-in support address, site address and the site's display text.
QString BuiltInSupportAddress();
QString BuiltInSiteAddress();
QString BuiltInSiteText();

/// An anchor to "mailto:<address>?subject=Need Zentrel Upgrade" showing the address between
/// double quotes.
QString MakeSupportMailLink();
/// An anchor to the site (opened in a new window) showing its display text.
QString MakeSiteLink();
/// "<n> px" of the font's size in pixels.
QString FontSizeText(const QFont &font);
/// "<n> px" of the title font's pixel size, and its face.
QString TitleFontSize();
QString TitleFontName();
/// `&`, `<`, `>`, `"` and `'` as entities.
QString NoticeHtmlSafe(const QString &text);

} // namespace kvx::notices
