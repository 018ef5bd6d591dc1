#include "FtpManagerBase.h"

#include <QtCore/QUrl>

namespace sm {

bool CFtpManagerBase::GetFtpUrl(QString *url)
{
    if (!url)
        return false;
    *url = m_url;
    return true;
}

bool CFtpManagerBase::SetFtpUrl(const QString *url)
{
    if (!url)
        return false;
    m_url = *url;
    return true;
}

bool CFtpManagerBase::Connect()
{
    if (m_url.isEmpty())
        return false;
    Clear();
    const QUrl parsed(m_url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("ftp") && scheme != QLatin1String("ftps")))
        return false;
    const int port = m_port != -1 ? m_port : parsed.port(-1);
    if (!Connect(parsed.host(), parsed.userName(QUrl::FullyDecoded),
                 parsed.password(QUrl::FullyDecoded), port))
        return false;
    const QString path = parsed.path(QUrl::FullyDecoded);
    return path.isEmpty() || path == QLatin1String("/") || SetCurrentDirectoryW(path);
}

} // namespace sm
