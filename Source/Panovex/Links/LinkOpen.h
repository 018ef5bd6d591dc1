#pragma once
// The one way the links of dialogs and panels reach the desktop: through the link opener,
// which opens web, mail and document links only and never starts a program or a script.
// The opening runs on the calling thread so that its answer is the real one: a label turns
// visited only when its link was opened.

#include <QtCore/QString>

namespace kvx {

class ILinkLauncher;

/// Opens `link` through the link opener (`launcher` null: the desktop's); true when it was
/// opened. A blank link, or one the opener refuses, answers false and opens nothing.
bool OpenLinkThroughOpener(const QString &link, ILinkLauncher *launcher = nullptr);

/// Opens the link in the desktop's browser (a separate browser window is the desktop's
/// choice); does nothing for an empty link. True when it was opened.
bool g_fnNewIEInstance(const QString &link, ILinkLauncher *launcher = nullptr);

} // namespace kvx
