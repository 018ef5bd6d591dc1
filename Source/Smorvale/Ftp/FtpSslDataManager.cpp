#include "FtpSslDataManager.h"

#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Ftp/FtpStat.h"

namespace sm {

using zt::platform::ansiToUnicode;
using zt::platform::unicodeToAnsi;

CFtpSslDataManager::CFtpSslDataManager(bool implicit, int port)
    : CFtpManagerBase(QString(), port)
    , m_client(implicit)
{}

CFtpSslDataManager::~CFtpSslDataManager()
{
    Clear();
}

int CFtpSslDataManager::defaultPort() const
{
    return m_client.IsImplicit() ? kDefaultImplicitPort : kDefaultExplicitPort;
}

bool CFtpSslDataManager::Connect(const QString &server, const QString &user,
                                 const QString &password, int port)
{
    return m_client.Connect(unicodeToAnsi(server), unicodeToAnsi(user), unicodeToAnsi(password),
                            port == -1 ? defaultPort() : port);
}

bool CFtpSslDataManager::LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                          DProgress::IProgressDlg *progress)
{
    if (localPath.isEmpty() || remoteName.isEmpty())
        return false;
    CFtpStat status(progress);
    m_client.SetFtpStatus(&status);
    const bool ok = m_client.PutFile(localPath, unicodeToAnsi(remoteName), CSslFtp::kPutBinary);
    m_client.SetFtpStatus(nullptr);
    return ok;
}

bool CFtpSslDataManager::PutBufToFtpFile(const QByteArray &, const QString &)
{
    return false;
}

bool CFtpSslDataManager::IsFileExist(const QString &remoteName)
{
    return m_client.IsFileExist(unicodeToAnsi(remoteName));
}

bool CFtpSslDataManager::SetCurrentDirectoryW(const QString &path)
{
    return IsConnected() && m_client.SetCurrentDirectoryW(unicodeToAnsi(path));
}

bool CFtpSslDataManager::GetCurrentDirectoryW(QString *path, int *)
{
    return path != nullptr;
}

bool CFtpSslDataManager::CreateDirectoryW(const QString &path)
{
    return IsConnected() && m_client.CreateDirectoryW(unicodeToAnsi(path));
}

bool CFtpSslDataManager::GetFolderDir(const QString &path, QStringList &names, bool)
{
    QByteArray previous;
    if (!m_client.GetCurrentDirectoryW(previous) ||
        !m_client.SetCurrentDirectoryW(unicodeToAnsi(path)))
        return false;
    QList<QByteArray> listed;
    const bool ok = m_client.GetDirList(listed);
    for (const QByteArray &name : listed)
        names.append(ansiToUnicode(name));
    m_client.SetCurrentDirectoryW(previous);
    return ok;
}

} // namespace sm
