#include "FtpTestServer.h"

#include "TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

namespace zt::test {

namespace {

constexpr int kFtpServerStartMs = 15000;
constexpr int kFtpServerStopMs = 5000;

// pyftpdlib's TLS data handler closes a data connection that is still in its handshake
// when the transfer command has not arrived yet; the subclass keeps it readable then.
const char kFtpServerScript[] = R"PY(
import argparse, datetime, logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("--root", required=True)
p.add_argument("--user", required=True)
p.add_argument("--password", required=True)
p.add_argument("--port", type=int, default=0)
p.add_argument("--cert")
p.add_argument("--key")
p.add_argument("--advertise")
p.add_argument("--implicit", action="store_true")
p.add_argument("--log")
p.add_argument("--throttle", type=int, default=0)
a = p.parse_args()
logging.basicConfig(level=logging.ERROR)


def make_certificate(cert_path, key_path):
    from OpenSSL import crypto
    from cryptography.hazmat.primitives.asymmetric import ec
    # An elliptic-curve key is made in milliseconds; RSA takes a second or more.
    key = crypto.PKey.from_cryptography_key(ec.generate_private_key(ec.SECP256R1()))
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(2 * 24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1,DNS:localhost"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    with open(key_path, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    with open(cert_path, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))


auth = DummyAuthorizer()
auth.add_user(a.user, a.password, a.root, perm="elradfmwMT")
handler = FTPHandler
if a.cert:
    from pyftpdlib.handlers import TLS_FTPHandler, TLS_DTPHandler
    if not os.path.exists(a.cert):
        make_certificate(a.cert, a.key)

    class DataHandler(TLS_DTPHandler):
        def readable(self):
            return self._ssl_accepting or super().readable()

    class ControlHandler(TLS_FTPHandler):
        dtp_handler = DataHandler
        certfile = a.cert
        keyfile = a.key
        tls_control_required = True
        tls_data_required = True

    # Implicit TLS: the handshake comes first, the greeting after it.
    class ImplicitControlHandler(ControlHandler):
        def handle(self):
            self.secure_connection(self.ssl_context)

        def handle_ssl_established(self):
            ControlHandler.handle(self)

    handler = ImplicitControlHandler if a.implicit else ControlHandler
if a.log:
    logged = handler

    class LoggingHandler(logged):
        def pre_process_command(self, line, cmd, arg):
            with open(a.log, "a", encoding="utf-8") as f:
                f.write(line + "\n")
            return logged.pre_process_command(self, line, cmd, arg)

    handler = LoggingHandler
if a.throttle:
    from pyftpdlib.handlers import ThrottledDTPHandler

    class ThrottledData(ThrottledDTPHandler):
        read_limit = a.throttle
        write_limit = a.throttle

    handler.dtp_handler = ThrottledData
handler.authorizer = auth
# Longer than 75 characters, so the greeting comes as a reply of two lines (220-, 220 ).
handler.banner = "test server ready; this greeting is long enough to be sent as a multi-line reply"
handler.permit_foreign_addresses = False
handler.timeout = 60
handler.auth_failed_timeout = 0
if a.advertise:
    handler.masquerade_address = a.advertise
server = FTPServer(("127.0.0.1", a.port), handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.2, handle_exit=True)
)PY";

} // namespace

FtpTestServer::FtpTestServer()
    : FtpTestServer(Options())
{}

FtpTestServer::FtpTestServer(const Options &options)
    : m_options(options)
    , m_folder(makeTempFolder(QStringLiteral("ftp-server")))
{
    m_root = QDir(m_folder).filePath(QStringLiteral("root"));
    QDir().mkpath(m_root);
}

FtpTestServer::~FtpTestServer()
{
    stop();
}

QString FtpTestServer::certificateFile() const
{
    return m_options.tls || m_options.implicitTls
               ? QDir(m_folder).filePath(QStringLiteral("cert.pem"))
               : QString();
}

bool FtpTestServer::start()
{
    stop();
    m_error.clear();
    const QString script = QDir(m_folder).filePath(QStringLiteral("server.py"));
    if (!writeFile(script, QByteArray(kFtpServerScript))) {
        m_error = QStringLiteral("cannot write the server script");
        return false;
    }
    QStringList args{script,
                     QStringLiteral("--root"),
                     m_root,
                     QStringLiteral("--user"),
                     user(),
                     QStringLiteral("--password"),
                     password(),
                     QStringLiteral("--port"),
                     QString::number(m_port)};
    if (m_options.tls || m_options.implicitTls) {
        if (m_options.implicitTls)
            args << QStringLiteral("--implicit");
        args << QStringLiteral("--cert") << certificateFile() << QStringLiteral("--key")
             << QDir(m_folder).filePath(QStringLiteral("key.pem"));
    }
    if (!m_options.advertisedAddress.isEmpty())
        args << QStringLiteral("--advertise") << m_options.advertisedAddress;
    if (m_options.logCommands)
        args << QStringLiteral("--log") << commandLogFile();
    if (m_options.dataBytesPerSecond > 0)
        args << QStringLiteral("--throttle") << QString::number(m_options.dataBytesPerSecond);

    m_process = std::make_unique<QProcess>();
    m_process->setProgram(QStringLiteral("/usr/bin/python3"));
    m_process->setArguments(args);
    m_process->setStandardErrorFile(QDir(m_folder).filePath(QStringLiteral("server.log")),
                                    QIODevice::Append);
    m_process->start();
    if (!m_process->waitForStarted(kFtpServerStartMs)) {
        m_error = QStringLiteral("python3 did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    QByteArray line;
    while (!line.endsWith('\n') && m_process->waitForReadyRead(kFtpServerStartMs))
        line += m_process->readLine();
    if (!line.startsWith("PORT ")) {
        m_error = QStringLiteral("the server did not come up; see ") + m_folder +
                  QStringLiteral("/server.log");
        stop();
        return false;
    }
    m_port = static_cast<quint16>(line.mid(5).trimmed().toUInt());
    return m_port != 0;
}

void FtpTestServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(kFtpServerStopMs);
    }
    m_process.reset();
}

QString FtpTestServer::commandLogFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("commands.log"));
}

QStringList FtpTestServer::commands() const
{
    QFile log(commandLogFile());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool FtpTestServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

} // namespace zt::test
