#pragma once
// Opening an address in a browser. Both go through the link opener: the desktop chooses the
// program. No browser is talked to directly here (no conversation with a running browser, no
// start of a particular browser), so opening "in the system's browser" and "in the default
// browser" differ only in that the first passes its flag on to the opener.

#include <QtCore/QString>

namespace kvx {

/// Opens the address through a link opener of the application "Zentrel6", passing `flag`
/// on as its force flag; non-zero when the address was opened.
int ExOpenIE(const QString &address, int flag);

/// Opens the address in the desktop's default program; 0 for an address that is empty after
/// trimming or one the desktop refused.
int ExOpenInDefaultBrowser(const QString &address, int flag);

} // namespace kvx
