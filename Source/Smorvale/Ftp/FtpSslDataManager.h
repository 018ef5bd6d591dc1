#pragma once
// Uploads over FTPS through the library's own client, with explicit or implicit TLS.

#include "Smorvale/Ftp/FtpManagerBase.h"
#include "Smorvale/Ftp/SslFtp.h"

namespace sm {

class CFtpSslDataManager : public CFtpManagerBase
{
public:
    static constexpr int kDefaultExplicitPort = 21;
    static constexpr int kDefaultImplicitPort = 990;

    /// Port -1 means 990 with implicit TLS and 21 without (the address's own port is not
    /// used).
    explicit CFtpSslDataManager(bool implicit, int port = -1);
    ~CFtpSslDataManager() override;

    bool IsConnected() override { return m_client.IsConnected(); }
    bool Connect(const QString &server, const QString &user, const QString &password,
                 int port) override;
    using CFtpManagerBase::Connect;
    using CFtpManagerBase::LocFileToFtpFile;
    /// Sends the file under the remote name (relative to the current directory). A
    /// cancelled upload leaves what was sent on the server.
    bool LocFileToFtpFile(const QString &localPath, const QString &remoteName,
                          DProgress::IProgressDlg *progress) override;
    /// Not offered over FTPS: always false.
    bool PutBufToFtpFile(const QByteArray &bytes, const QString &remoteName) override;
    bool IsFileExist(const QString &remoteName) override;
    bool Disconnect() override { return m_client.Disconnect(); }
    void Clear() override { m_client.Disconnect(); }
    bool SetCurrentDirectoryW(const QString &path) override;
    bool GetCurrentDirectoryW(QString *path, int *length) override;
    bool CreateDirectoryW(const QString &path) override;
    /// The directories in the folder; the current directory is the same afterwards.
    bool GetFolderDir(const QString &path, QStringList &names, bool directoriesOnly) override;

    /// The client, for its time-out and trusted certificates.
    CSslFtp &client() { return m_client; }
    /// The port a Connect with port -1 uses.
    int defaultPort() const;

private:
    CSslFtp m_client;
};

} // namespace sm
