#pragma once
// What both upload managers share: the stored "ftp://" address, the port chosen at
// construction, and connecting with the address.

#include "Smorvale/Ftp/FtpManager.h"

namespace sm {

class CFtpManagerBase : public IFtpManager
{
public:
    bool GetFtpUrl(QString *url) override;
    bool SetFtpUrl(const QString *url) override;
    using IFtpManager::Connect;
    /// Ends any connection, splits the address, logs in and changes to the address's
    /// path; the result says whether all of it worked. False for an empty or unreadable
    /// address, or one that is not "ftp://" or "ftps://".
    bool Connect() override;

protected:
    CFtpManagerBase(const QString &url, int port)
        : m_url(url)
        , m_port(port)
    {}

    QString m_url;
    /// -1: the address's port, else the manager's default.
    int m_port;
};

} // namespace sm
