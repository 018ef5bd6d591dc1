#pragma once
// What both upload managers share: the stored "ftp://" address, the port chosen at
// construction, connecting with the address, and the strict conversion of names to the
// ANSI code page.

#include "Smorvale/Ftp/FtpManager.h"

namespace sm {

class CFtpManagerBase : public IFtpManager
{
public:
    ~CFtpManagerBase() override;

    bool GetFtpUrl(QString *url) override;
    bool SetFtpUrl(const QString *url) override;
    using IFtpManager::Connect;
    /// Ends any connection, splits the address (escapes stay as they are, see
    /// FtpAddress.h), logs in with the manager's port (the default for -1: the address's
    /// own port is not used) and changes to the address's path; the result says whether
    /// all of it worked. False for an empty or unreadable address, or one that is not
    /// "ftp://" or "ftps://".
    bool Connect() override;

protected:
    CFtpManagerBase(const QString &url, int port);

    /// The text in the ANSI code page; false (and `ansi` empty) when the code page cannot
    /// hold every character of it, rather than a "?" that could name another file.
    static bool toAnsi(const QString &text, QByteArray &ansi);
    /// As `toAnsi`, for a password: every copy made on the way is wiped.
    static bool secretToAnsi(const QString &text, QByteArray &ansi);

    /// Our own copy of the address (it holds the password), wiped when replaced.
    QString m_url;
    /// -1: the manager's default.
    int m_port;
};

} // namespace sm
