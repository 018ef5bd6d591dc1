#pragma once
// Uploads over plain FTP (no TLS), in passive mode. Every operation answers what really
// happened on the server.

#include "Smorvale/Ftp/FtpManagerBase.h"
#include "Smorvale/Ftp/FtpTransport.h"

namespace sm {

class CFtpDataManager : public CFtpManagerBase
{
public:
    static constexpr int kDefaultPort = 21;

    /// `url` may be empty; port -1 means 21 (the address's own port is not used).
    explicit CFtpDataManager(const QString &url = QString(), int port = -1);
    ~CFtpDataManager() override;

    bool IsConnected() override { return m_transport.isLoggedIn(); }
    bool Connect(const QString &server, const QString &user, const QString &password,
                 int port) override;
    using CFtpManagerBase::Connect;
    using CFtpManagerBase::LocFileToFtpFile;
    /// The remote file takes the file-name part of the remote name (of the local path
    /// when none is given). A cancelled upload removes the partial remote file.
    bool LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                          DProgress::IProgressDlg *progress) override;
    bool PutBufToFtpFile(const QByteArray &bytes, const QString &remoteName) override;
    bool IsFileExist(const QString &remoteName) override;
    bool Disconnect() override;
    void Clear() override { m_transport.logout(); }
    bool SetCurrentDirectoryW(const QString &path) override;
    bool GetCurrentDirectoryW(QString *path, int *length) override;
    bool CreateDirectoryW(const QString &path) override;
    /// Lists the path (a folder, or "" for the current one).
    bool GetFolderDir(const QString &path, QStringList &names, bool directoriesOnly) override;

    /// The bound on every wait (see CFtpTransport).
    void setTimeoutSeconds(int seconds) { m_transport.setTimeoutSeconds(seconds); }
    /// The bound on each operation as a whole, a whole upload included (see CFtpTransport).
    void setOperationLimitSeconds(int seconds) { m_transport.setOperationLimitSeconds(seconds); }
    /// Why the last operation failed (never holds the password).
    QString lastError() const { return m_transport.lastError(); }

private:
    CFtpTransport m_transport;
};

} // namespace sm
