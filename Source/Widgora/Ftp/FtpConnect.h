#pragma once
// IFtpConnect: what the publishing and export commands read from "FTP Properties" once the
// user pressed OK: the address to connect to, the port and the connection's security.
// g_fnCreateFtpConnection makes the dialog; nothing shows until ShowDialog.

#include <QtCore/QString>

class QWidget;

namespace kvx {

class IFtpConnect
{
public:
    /// The host accepted, with its folder path.
    virtual QString GetHostName() const = 0;
    /// The password accepted (empty for an anonymous login).
    virtual QString GetPassword() const = 0;
    /// The user accepted (empty for an anonymous login).
    virtual QString GetUserName() const = 0;
    /// "ftp://", the user information of a login that is not anonymous, the host text.
    virtual QString GetConnectUrl() const = 0;
    /// "ftp://" and the host text.
    virtual QString GetLocationUrl() const = 0;
    /// The remote file chosen in the folder browser.
    virtual QString GetRemoteFileName() const = 0;
    /// The port when its check was on, else -1.
    virtual int GetPort() const = 0;
    /// EFtpConnectionType's value.
    virtual int GetConnectionType() const = 0;
    /// Presets the dialog from `address` (may be empty) and runs it; 1 for OK, 2 for Cancel.
    virtual int ShowDialog(const QString &address) = 0;
    /// Destroys the dialog.
    virtual void Release() = 0;

protected:
    virtual ~IFtpConnect() = default;
};

/// A new "FTP Properties" dialog: `fileRequired` makes OK insist on a remote file chosen in
/// the browser, `showConnectionType` shows the security and port controls. Null when it
/// cannot be made.
IFtpConnect *g_fnCreateFtpConnection(bool fileRequired, bool showConnectionType,
                                     QWidget *parent, int helpId);

} // namespace kvx
