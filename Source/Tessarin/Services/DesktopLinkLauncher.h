#pragma once
// The product's link launcher: QDesktopServices::openUrl (in place of the shell's "open"
// verb), always on the user-interface thread.

namespace kvx {

class ILinkLauncher;

/// The product's launcher: a call from another thread waits on the user-interface thread's
/// turn through a queued call. False without an application object.
ILinkLauncher &desktopLinkLauncher();

} // namespace kvx
