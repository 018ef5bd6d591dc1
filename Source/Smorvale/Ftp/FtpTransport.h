#pragma once
// One FTP session over libcurl: plain FTP, or FTPS with explicit ("AUTH SSL") or implicit
// TLS on the control connection and always on the data connections. The session keeps
// its own current directory and hands the server absolute paths only, so that a command
// never depends on where the server thinks it is. libcurl keeps the control connection
// open between operations and logs in again by itself when the server dropped it.
//
// Safety: passive data connections go to the control connection's peer, whatever address
// the server names; every wait (connect, each reply, a stalled transfer) is bounded, and
// so is each operation as a whole; user and password go to libcurl apart from the address,
// never inside it, and the password is wiped from our memory and libcurl's at logout; the
// address is built from its parts, and a host that is not a host name or an IP address is
// refused; names holding CR, LF or NUL are refused before anything is sent, so that they
// cannot add commands.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>

namespace sm {

enum class EFtpSecurity { Plain, ExplicitTls, ImplicitTls };

/// The outcome of one session operation.
enum class EFtpResult {
    Done,
    InvalidArgument, ///< a missing name, one that holds CR, LF or NUL, a host that is not
                     ///< one, or a port outside 1 to 65535
    NotConnected,    ///< no login has succeeded yet
    ConnectFailed,   ///< no TCP connection (or the host could not be resolved)
    LoginDenied,     ///< the server refused the user or password
    TlsFailed,       ///< TLS could not be set up or the server's certificate was refused
    Refused,         ///< the server answered a command with a negative reply
    TimedOut,        ///< a connect, reply or transfer stalled past the time-out
    ConnectionLost,  ///< the server closed a connection in the middle of an operation
    LocalFileFailed, ///< the local file could not be opened or read
    Aborted,         ///< the caller's observer stopped the transfer
    Failed,          ///< anything else
};

/// The class of an FTP reply code.
enum ERetFtpVal : int {
    eFtpNoReply = -1,     ///< no usable reply (below 200)
    eFtpPositive = 0,     ///< 200-299
    eFtpIntermediate = 1, ///< 300-399
    eFtpNegative = 2,     ///< 400 and above
};

ERetFtpVal classifyFtpReply(int code);

/// Told about the progress of an upload; the answers decide whether it goes on.
class IFtpUploadObserver
{
public:
    /// The data connection stands; `blocks` is the number of whole 1 KiB blocks to send,
    /// plus one. False stops before any byte is sent.
    virtual bool onDataConnection(std::int64_t blocks) = 0;
    /// One block of up to 1 KiB was handed to the data connection. False ends the
    /// transfer after this block (the server keeps what it received).
    virtual bool onBlockSent() = 0;

protected:
    ~IFtpUploadObserver() = default;
};

class CFtpTransport
{
public:
    static constexpr int kDefaultTimeoutSeconds = 30;
    /// The default bound on one operation as a whole: a transfer that keeps trickling
    /// ends after it. Two hours move a gigabyte at 140 KiB a second.
    static constexpr int kDefaultOperationLimitSeconds = 2 * 60 * 60;
    static constexpr std::int64_t kBlockSize = 1024;

    CFtpTransport();
    ~CFtpTransport();
    CFtpTransport(const CFtpTransport &) = delete;
    CFtpTransport &operator=(const CFtpTransport &) = delete;

    void setSecurity(EFtpSecurity security);
    EFtpSecurity security() const { return m_security; }
    /// The bound on each wait: connecting, every reply, and a transfer that moves nothing.
    void setTimeoutSeconds(int seconds);
    /// The bound on each operation as a whole (login, a command, a whole transfer), however
    /// steadily it moves; at least the time-out of one wait.
    void setOperationLimitSeconds(int seconds);
    int operationLimitSeconds() const { return m_operationLimitSeconds; }
    /// A PEM file of certificates trusted besides the system's roots (a private server).
    void setTrustedCertificates(const QString &pemFile);

    /// Ends any session, then makes and closes one TCP connection to the server, sending
    /// nothing: whether the server can be reached, before any login goes out.
    EFtpResult reach(const QByteArray &host, int port);
    /// Ends any session, then connects and logs in. The current directory becomes the
    /// one the server starts in.
    EFtpResult login(const QByteArray &host, int port, const QByteArray &user,
                     const QByteArray &password);
    /// Ends the session (the server is told "QUIT" when the connection still stands).
    void logout();
    bool isLoggedIn() const { return m_loggedIn; }

    /// The absolute path the session stands in.
    QByteArray currentDirectory() const { return m_currentDirectory; }
    /// An absolute path for a name given relative to the current directory ("..", "."
    /// and repeated separators resolved, never above "/").
    QByteArray resolve(const QByteArray &name) const;

    /// Changes the current directory once the server confirms it exists.
    EFtpResult changeDirectory(const QByteArray &path);
    EFtpResult makeDirectory(const QByteArray &path);
    EFtpResult removeDirectory(const QByteArray &path);
    EFtpResult rename(const QByteArray &from, const QByteArray &to);
    EFtpResult remove(const QByteArray &name);
    /// The size of a remote file ("SIZE"); Refused when there is none.
    EFtpResult remoteSize(const QByteArray &name, std::int64_t &size);

    /// Sends the local file from `offset` on in binary (or ASCII) mode; with `append` the
    /// bytes are added to the remote file ("APPE") instead of replacing it ("STOR").
    EFtpResult upload(const QString &localPath, const QByteArray &remoteName, std::int64_t offset,
                      bool append, bool binary, IFtpUploadObserver *observer);
    /// Stores bytes held in memory as a remote file.
    EFtpResult uploadBytes(const QByteArray &bytes, const QByteArray &remoteName);
    /// The "LIST" text of a directory, fetched in ASCII mode: each line end the server sends
    /// (CR LF, or a CR alone) arrives as LF.
    EFtpResult list(const QByteArray &path, QByteArray &listing);

    /// The code of the last reply the server gave (0 when none came).
    int lastReplyCode() const { return m_lastReplyCode; }
    /// Why the last operation failed, for a log or a message; never holds the password.
    QString lastError() const { return m_lastError; }

    /// Whether a name may be sent inside a command.
    static bool isSafeName(const QByteArray &name);
    /// Whether the text is a host name (letters, digits, "-", "_" and dots), an IPv4
    /// address or an IPv6 address (bare or in brackets): nothing else may go in an address.
    static bool isHostName(const QByteArray &host);

private:
    struct Request;
    EFtpResult quote(const QList<QByteArray> &commands);
    EFtpResult perform(Request &request);
    QByteArray urlFor(const QByteArray &absolutePath, bool directory) const;

    void *m_curl = nullptr;  ///< the easy handle of every transfer
    void *m_multi = nullptr; ///< runs the transfers and keeps the connection between them
    EFtpSecurity m_security = EFtpSecurity::Plain;
    int m_timeoutSeconds = kDefaultTimeoutSeconds;
    int m_operationLimitSeconds = kDefaultOperationLimitSeconds;
    QString m_trustedCertificates;
    QByteArray m_host;
    int m_port = 21;
    QByteArray m_user;
    QByteArray m_password; ///< our own copy, wiped at logout
    bool m_loggedIn = false;
    QByteArray m_currentDirectory = "/";
    int m_lastReplyCode = 0;
    QString m_lastError;
};

} // namespace sm
