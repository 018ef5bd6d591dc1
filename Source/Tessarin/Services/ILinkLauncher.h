#pragma once
// ILinkLauncher: the one door through which links reach the desktop. The product's launcher
// hands a web, mail or document address to the desktop (desktopLinkLauncher); tests put a
// recording launcher in its place. The link opener decides what may be launched: a launcher
// never sees a program, a script or a folder.

class QUrl;

namespace kvx {

class ILinkLauncher
{
public:
    virtual ~ILinkLauncher() = default;

    /// Hands the address to the desktop; true when the desktop took it. May be called from
    /// any thread.
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace kvx
