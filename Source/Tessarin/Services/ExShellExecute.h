#pragma once
// ExShellExecute: opens a link (CLinkOpener) at once or on a worker thread of its own. In the
// background it answers 1 as soon as the worker runs; a failure is heard only by the helper,
// whose ShowLinkError gets kind 0 and text 3052 on the user-interface thread.

#include <QtCore/QString>

namespace kvx {

class ILinkLauncher;
class ILinkOpenerHelper;

/// `defaultDir` empty: none. `launcher` null: the desktop's. The force-IE flag stays with the
/// foreground opening. 0 when the link was not opened (foreground) or no worker could be
/// started (background).
int ExShellExecute(const QString &link, int tryIE, int background, const QString &defaultDir,
                   int forceIE, ILinkOpenerHelper *helper, ILinkLauncher *launcher = nullptr);

} // namespace kvx
