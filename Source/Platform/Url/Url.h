#pragma once
// Stands for WinINet's InternetCanonicalizeUrl. Built on libcurl's URL interface
// (curl_url): any scheme with an authority ("scheme://host...") is taken, the scheme is put
// in lower case, a missing path becomes "/", characters that may not stand in a URL
// (blanks, control characters, non-ASCII) are escaped as %XX of their UTF-8 bytes, while
// escape sequences already present and "." / ".." segments are left as they are; an escaped
// host is decoded, and an IPv4 address in a short form written in full. The canonical form
// is its own canonical form.

#include <QtCore/QString>

#include <optional>

namespace zt::platform {

/// The canonical form of an absolute URL; nothing when the text is not one.
std::optional<QString> canonicalUrl(const QString &url);

} // namespace zt::platform
