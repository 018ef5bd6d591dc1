#pragma once
// A real FTP or FTPS (explicit or implicit TLS) server for tests: pyftpdlib from the system's
// Python, started on 127.0.0.1 on a free port, serving a fresh folder of its own, stopped by its
// process id. Its greeting is a multi-line reply. Every wait is bounded.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QProcess;

namespace zt::test {

class FtpTestServer
{
public:
    struct Options
    {
        /// Explicit TLS on the control and data connections, with a certificate for
        /// 127.0.0.1 made for this server (see certificateFile).
        bool tls = false;
        /// Implicit TLS instead: the TLS handshake from the first byte, before the greeting.
        bool implicitTls = false;
        /// The address the server names in its passive replies. By default one that is
        /// never reachable, so that a client must connect to the control connection's
        /// peer; empty names the real one.
        QString advertisedAddress = QStringLiteral("192.0.2.1");
        /// The password of the one user.
        QString password = QStringLiteral("test-secret");
        /// Keeps every command line the server receives (see commands).
        bool logCommands = false;
        /// Data connections move at most this many bytes a second each way; 0: no limit.
        int dataBytesPerSecond = 0;
    };

    FtpTestServer();
    explicit FtpTestServer(const Options &options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer &) = delete;
    FtpTestServer &operator=(const FtpTestServer &) = delete;

    /// Starts the server and waits (bounded) until it listens. The first start picks a
    /// free port; a start after stop listens on the same port and serves the same folder.
    bool start();
    /// Kills the server at once (cutting every connection) and waits for it to end.
    void stop();
    bool isRunning() const;

    quint16 port() const { return m_port; }
    QString user() const { return QStringLiteral("tester"); }
    QString password() const { return m_options.password; }
    /// The command lines received so far, in order (with logCommands).
    QStringList commands() const;
    /// The folder the server shows as "/".
    QString rootFolder() const { return m_root; }
    /// The server's certificate (PEM), for the client to trust; empty without TLS.
    QString certificateFile() const;
    /// What went wrong in the last start, for a test's failure message.
    QString errorText() const { return m_error; }

private:
    QString commandLogFile() const;

    Options m_options;
    QString m_folder;
    QString m_root;
    quint16 m_port = 0;
    QString m_error;
    std::unique_ptr<QProcess> m_process;
};

} // namespace zt::test
