#include "FtpSslDataManager.h"

#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Ftp/FtpStat.h"

#include <cstring>

namespace sm {

using zt::platform::ansiToUnicode;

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
    QByteArray host;
    QByteArray name;
    QByteArray secret;
    bool ok = toAnsi(server, host) && toAnsi(user, name) && secretToAnsi(password, secret);
    if (ok)
        ok = m_client.Connect(host, name, secret, port == -1 ? defaultPort() : port);
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), size_t(secret.size()));
    return ok;
}

bool CFtpSslDataManager::LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                          DProgress::IProgressDlg *progress)
{
    QByteArray remote;
    if (localPath.isEmpty() || remoteName.isEmpty() || !toAnsi(remoteName, remote))
        return false;
    CFtpStat status(progress);
    m_client.SetFtpStatus(&status);
    const bool ok = m_client.PutFile(localPath, remote, CSslFtp::kPutBinary);
    m_client.SetFtpStatus(nullptr);
    return ok;
}

bool CFtpSslDataManager::PutBufToFtpFile(const QByteArray &, const QString &)
{
    return false;
}

bool CFtpSslDataManager::IsFileExist(const QString &remoteName)
{
    QByteArray remote;
    return toAnsi(remoteName, remote) && m_client.IsFileExist(remote);
}

bool CFtpSslDataManager::SetCurrentDirectoryW(const QString &path)
{
    QByteArray remote;
    return IsConnected() && toAnsi(path, remote) && m_client.SetCurrentDirectoryW(remote);
}

bool CFtpSslDataManager::GetCurrentDirectoryW(QString *path, int *)
{
    return path != nullptr;
}

bool CFtpSslDataManager::CreateDirectoryW(const QString &path)
{
    QByteArray remote;
    return IsConnected() && toAnsi(path, remote) && m_client.CreateDirectoryW(remote);
}

bool CFtpSslDataManager::GetFolderDir(const QString &path, QStringList &names, bool)
{
    QByteArray remote;
    QByteArray previous;
    if (!toAnsi(path, remote) || !m_client.GetCurrentDirectoryW(previous) ||
        !m_client.SetCurrentDirectoryW(remote))
        return false;
    QList<QByteArray> listed;
    const bool ok = m_client.GetDirList(listed);
    for (const QByteArray &name : listed)
        names.append(ansiToUnicode(name));
    m_client.SetCurrentDirectoryW(previous);
    return ok;
}

} // namespace sm
