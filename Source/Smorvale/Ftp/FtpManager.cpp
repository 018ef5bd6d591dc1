#include "FtpManager.h"

#include "Smorvale/Ftp/ProgressWrap.h"

#include <QtCore/QUrl>

namespace sm {

IFtpManager::~IFtpManager() = default;

bool IFtpManager::LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                   ILocalProgress *progress)
{
    CProgressWrap wrap(progress);
    return LocFileToFtpFile(localPath, remoteName, static_cast<DProgress::IProgressDlg *>(&wrap));
}

bool IFtpManager::ConnectWithUrl(const QString &url, int port)
{
    if (url.isEmpty())
        return false;
    Clear();
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QLatin1String("ftp") && scheme != QLatin1String("ftps")))
        return false;
    const int chosenPort = port != -1 ? port : parsed.port(-1);
    if (!Connect(parsed.host(), parsed.userName(QUrl::FullyDecoded),
                 parsed.password(QUrl::FullyDecoded), chosenPort))
        return false;
    const QString path = parsed.path(QUrl::FullyDecoded);
    return path.isEmpty() || path == QLatin1String("/") || SetCurrentDirectoryW(path);
}

} // namespace sm
