#include "FtpDataManager.h"

#include "Platform/CodePage/CodePage.h"
#include "Smorvale/Files/FileNameParts.h"
#include "Smorvale/Ftp/FtpListParser.h"
#include "Smorvale/Progress/IProgressDlg.h"

#include <QtCore/QFileInfo>

#include <cstring>

namespace sm {

namespace {

// Drives a progress display from the transfer: the range when the data connection
// stands, one step per block, and the display's cancel as a stop.
class FtpDataManagerProgress : public IFtpUploadObserver
{
public:
    explicit FtpDataManagerProgress(DProgress::IProgressDlg *progress)
        : m_progress(progress)
    {}

    bool onDataConnection(std::int64_t blocks) override
    {
        if (m_progress)
            m_progress->ResetProgress(static_cast<int>(blocks));
        return true;
    }

    bool onBlockSent() override
    {
        if (!m_progress)
            return true;
        m_progress->StepIt(1);
        return !m_progress->IsAbort();
    }

private:
    DProgress::IProgressDlg *m_progress;
};

} // namespace

CFtpDataManager::CFtpDataManager(const QString &url, int port)
    : CFtpManagerBase(url, port)
{
    m_transport.setSecurity(EFtpSecurity::Plain);
}

CFtpDataManager::~CFtpDataManager()
{
    Clear();
}

bool CFtpDataManager::Connect(const QString &server, const QString &user, const QString &password,
                              int port)
{
    Clear();
    if (server.isEmpty() || user.isEmpty() || password.isEmpty())
        return false;
    QByteArray host;
    QByteArray name;
    QByteArray secret;
    bool ok = toAnsi(server, host) && toAnsi(user, name) && secretToAnsi(password, secret);
    if (ok)
        ok = m_transport.login(host, port == -1 ? kDefaultPort : port, name, secret) ==
             EFtpResult::Done;
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), size_t(secret.size()));
    return ok;
}

bool CFtpDataManager::LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                                       DProgress::IProgressDlg *progress)
{
    const QFileInfo local(localPath);
    if (!IsConnected() || localPath.isEmpty() || !local.exists() || local.isDir())
        return false;
    const QString source = remoteName.isEmpty() ? localPath : remoteName;
    QString name;
    GetFileName(&source, &name);
    QByteArray remote;
    if (!toAnsi(name, remote))
        return false;
    if (progress && progress->IsAbort())
        return false;
    FtpDataManagerProgress observer(progress);
    const EFtpResult result = m_transport.upload(localPath, remote, 0, false, true, &observer);
    if (result == EFtpResult::Aborted)
        m_transport.remove(remote);
    return result == EFtpResult::Done;
}

bool CFtpDataManager::PutBufToFtpFile(const QByteArray &bytes, const QString &remoteName)
{
    QByteArray remote;
    if (!IsConnected() || remoteName.isEmpty() || !toAnsi(remoteName, remote))
        return false;
    return m_transport.uploadBytes(bytes, remote) == EFtpResult::Done;
}

bool CFtpDataManager::IsFileExist(const QString &remoteName)
{
    std::int64_t size = 0;
    QByteArray remote;
    return IsConnected() && toAnsi(remoteName, remote) &&
           m_transport.remoteSize(remote, size) == EFtpResult::Done;
}

bool CFtpDataManager::Disconnect()
{
    if (!IsConnected())
        return false;
    Clear();
    return true;
}

bool CFtpDataManager::SetCurrentDirectoryW(const QString &path)
{
    QByteArray remote;
    return IsConnected() && toAnsi(path, remote) &&
           m_transport.changeDirectory(remote) == EFtpResult::Done;
}

bool CFtpDataManager::GetCurrentDirectoryW(QString *path, int *)
{
    return path != nullptr;
}

bool CFtpDataManager::CreateDirectoryW(const QString &path)
{
    QByteArray remote;
    return IsConnected() && toAnsi(path, remote) &&
           m_transport.makeDirectory(remote) == EFtpResult::Done;
}

bool CFtpDataManager::GetFolderDir(const QString &path, QStringList &names, bool directoriesOnly)
{
    QByteArray remote;
    if (!IsConnected() || !toAnsi(path, remote))
        return false;
    QByteArray listing;
    if (m_transport.list(remote, listing) != EFtpResult::Done)
        return false;
    for (const FtpListEntry &entry : parseFtpListing(listing)) {
        if (entry.isDirectory || !directoriesOnly)
            names.append(zt::platform::ansiToUnicode(entry.name));
    }
    return true;
}

} // namespace sm
