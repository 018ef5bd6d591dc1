#pragma once
// The FTPS client: FTP over TLS, with TLS on the control connection (implicit, from the
// first byte, or explicit through "AUTH SSL") and always on the data connections, in
// passive mode. Every operation reports its stages to an optional IFtpStatus sink, which
// may stop it; names are narrow (8-bit) strings, relative to the current directory.

#include "Smorvale/Ftp/FtpStatus.h"
#include "Smorvale/Ftp/FtpTransport.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

namespace sm {

class CSslFtp
{
public:
    /// PutFile flags.
    enum EPutFlags : unsigned {
        kPutBinary = 2, ///< image type; ASCII otherwise
        kPutResume = 4, ///< continue a file the server holds the start of (after a cut)
    };

    explicit CSslFtp(bool implicit, IFtpStatus *status = nullptr);
    ~CSslFtp();
    CSslFtp(const CSslFtp &) = delete;
    CSslFtp &operator=(const CSslFtp &) = delete;

    /// Connects and logs in (a connected client disconnects first). True when logged in.
    /// The sink hears of the connection stage first (a TCP connection made and closed);
    /// only when it lets the login start do the user name and password go out.
    bool Connect(const QByteArray &host, const QByteArray &user, const QByteArray &password,
                 int port);
    /// False when it was not connected.
    bool Disconnect();
    bool SetCurrentDirectoryW(const QByteArray &path);
    /// The absolute path of the current directory.
    bool GetCurrentDirectoryW(QByteArray &directory);
    bool RemoveDirectoryW(const QByteArray &path);
    bool CreateDirectoryW(const QByteArray &path);
    bool Rename(const QByteArray &from, const QByteArray &to);
    bool Remove(const QByteArray &name);
    /// True when the server knows the file's size.
    bool IsFileExist(const QByteArray &name);
    /// Sends a local file (not a folder). True when the server stored all of it; a sink
    /// that stops the transfer makes it false and leaves what was sent on the server.
    bool PutFile(const QString &localPath, const QByteArray &remoteName, unsigned flags);
    /// Appends the names of the directories in the current directory.
    bool GetDirList(QList<QByteArray> &names);
    /// Appends the directory names of a listing text (see FtpListParser.h); always true.
    static bool ParseListResponse(QByteArrayView text, QList<QByteArray> &names);

    bool IsConnected() const { return m_transport.isLoggedIn(); }
    bool IsImplicit() const { return m_implicit; }
    void SetFtpStatus(IFtpStatus *status) { m_status = status; }

    /// The bound on every wait (see CFtpTransport).
    void setTimeoutSeconds(int seconds) { m_transport.setTimeoutSeconds(seconds); }
    /// The bound on each operation as a whole, a whole transfer included (see CFtpTransport).
    void setOperationLimitSeconds(int seconds) { m_transport.setOperationLimitSeconds(seconds); }
    /// Certificates trusted besides the system's roots, for a server with a private one.
    void setTrustedCertificates(const QString &pemFile);
    /// The outcome of the last network operation, and why it failed (no password in it).
    EFtpResult lastResult() const { return m_lastResult; }
    QString lastError() const { return m_transport.lastError(); }

private:
    class UploadReporter;

    /// True when there is no sink or the sink lets the operation go on.
    bool SendStatus(IFtpStatus::EStatus status, IFtpStatus::ECode code, long value = 0);
    /// A command operation: "started", the call, then "done" or "failed".
    template <typename Call> bool RunCommand(IFtpStatus::EStatus status, Call call);

    bool m_implicit;
    IFtpStatus *m_status;
    CFtpTransport m_transport;
    EFtpResult m_lastResult = EFtpResult::Done;
};

} // namespace sm
