// Feeds arbitrary server answers to the FTP transport: a server of the harness's own on the
// loopback answers each command the transport sends with the next line of the input (the
// greeting first; a line may hold several reply lines joined by "|"), hands out its own data
// port for "PASV" and sends the input's last line as the data of a listing (its lines joined by
// "|" too, each ending as the input has it); it closes the
// connection when the lines run out or a command does not come within a moment. The first
// byte picks what the session does after logging in: list, ask a size, change or make a
// directory. Checks what the publishing dialogs rely on: the session's directory is always an
// absolute path in its resolved form (no empty, "." or ".." part, no "/" at its end) and "/"
// once the session has ended; a failed login leaves no session; a listing that arrives is the
// data the server sent as ASCII mode hands it over (each CR LF, and a CR alone, one LF: the
// listing comes in ASCII mode, the lines of the server's system made the client's); a size is
// never negative; a changed directory is the one asked for;
// and no error text holds the password.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "Smorvale/Ftp/FtpTransport.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace {

constexpr char kFtpAnswersPassword[] = "fuzz-secret-3141";
/// How long the server waits for a connection or a command before it hangs up.
constexpr int kFtpAnswersWaitMs = 100;

/// A socket listening on the loopback at a port of the system's choosing.
int ftpAnswersListen(std::uint16_t &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 2) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool ftpAnswersReady(int fd)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, kFtpAnswersWaitMs) == 1;
}

int ftpAnswersAccept(int listener)
{
    return ftpAnswersReady(listener) ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
}

void ftpAnswersSend(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

/// The next command line from the client; empty when none comes in time.
QByteArray ftpAnswersCommand(int fd, QByteArray &pending)
{
    while (!pending.contains('\n')) {
        if (pending.size() > 4096 || !ftpAnswersReady(fd))
            return {};
        char chunk[512];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return {};
        pending.append(chunk, n);
    }
    const qsizetype end = pending.indexOf('\n');
    QByteArray line = pending.left(end).trimmed();
    pending.remove(0, end + 1);
    return line.isEmpty() ? QByteArray(" ") : line;
}

/// The server of one session: the replies in order, then the data of a listing.
void ftpAnswersServe(int control, int data, std::uint16_t dataPort, QList<QByteArray> replies,
                     QByteArray listing)
{
    const int client = ftpAnswersAccept(control);
    if (client < 0)
        return;
    const auto reply = [&] {
        if (replies.isEmpty())
            return false;
        QByteArray text = replies.takeFirst();
        text.replace('|', "\r\n");
        ftpAnswersSend(client, text + "\r\n");
        return true;
    };
    QByteArray pending;
    if (reply()) {
        for (;;) {
            const QByteArray command = ftpAnswersCommand(client, pending).toUpper();
            if (command.isEmpty() || command.startsWith("QUIT"))
                break;
            if (command.startsWith("PASV")) {
                ftpAnswersSend(client, "227 Entering Passive Mode (127,0,0,1," +
                                           QByteArray::number(dataPort >> 8) + ',' +
                                           QByteArray::number(dataPort & 0xff) + ")\r\n");
                continue;
            }
            if (command.startsWith("LIST") || command.startsWith("NLST") ||
                command.startsWith("RETR")) {
                const int transfer = ftpAnswersAccept(data);
                ftpAnswersSend(client, "150 Here it comes\r\n");
                if (transfer >= 0) {
                    ftpAnswersSend(transfer, listing);
                    ::close(transfer);
                }
            }
            if (!reply())
                break;
        }
    }
    ::close(client);
}

/// The data of an ASCII-mode transfer as the client receives it: the line ends of the
/// server's system (CR LF, or CR alone) become the client's (LF).
QByteArray ftpAnswersAsciiReceived(QByteArray sent)
{
    sent.replace("\r\n", "\n");
    sent.replace('\r', '\n');
    return sent;
}

/// Whether `path` is an absolute path in the form the transport resolves names to.
bool ftpAnswersResolvedForm(const QByteArray &path)
{
    if (path == "/")
        return true;
    if (!path.startsWith('/') || path.endsWith('/'))
        return false;
    for (const QByteArray &part : path.mid(1).split('/')) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    return true;
}

void ftpAnswersRequireState(const sm::CFtpTransport &transport)
{
    ZT_FUZZ_REQUIRE(ftpAnswersResolvedForm(transport.currentDirectory()));
    if (!transport.isLoggedIn())
        ZT_FUZZ_REQUIRE(transport.currentDirectory() == "/");
    ZT_FUZZ_REQUIRE(!transport.lastError().contains(QLatin1String(kFtpAnswersPassword)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int operation = data[0] % 4;
    QList<QByteArray> replies =
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\n');
    // The listing's lines are joined by "|" in the input, as a reply's are.
    QByteArray listing = replies.size() > 1 ? replies.takeLast() : QByteArray();
    listing.replace('|', '\n');
    for (QByteArray &line : replies)
        line.replace('\r', ' ');

    std::uint16_t controlPort = 0, dataPort = 0;
    const int control = ftpAnswersListen(controlPort);
    const int dataListener = ftpAnswersListen(dataPort);
    ZT_FUZZ_REQUIRE(control >= 0 && dataListener >= 0);
    std::thread server(ftpAnswersServe, control, dataListener, dataPort, replies, listing);
    {
        sm::CFtpTransport transport;
        transport.setTimeoutSeconds(2);
        transport.setOperationLimitSeconds(4);
        const sm::EFtpResult login =
            transport.login("127.0.0.1", controlPort, "fuzz", kFtpAnswersPassword);
        ftpAnswersRequireState(transport);
        ZT_FUZZ_REQUIRE((login == sm::EFtpResult::Done) == transport.isLoggedIn());
        if (login == sm::EFtpResult::Done) {
            switch (operation) {
            case 0: {
                QByteArray received = "untouched";
                if (transport.list(".", received) == sm::EFtpResult::Done)
                    ZT_FUZZ_REQUIRE(received == ftpAnswersAsciiReceived(listing));
                break;
            }
            case 1: {
                std::int64_t length = -7;
                if (transport.remoteSize("file.txt", length) == sm::EFtpResult::Done)
                    ZT_FUZZ_REQUIRE(length >= 0);
                else
                    ZT_FUZZ_REQUIRE(length == -7);
                break;
            }
            case 2: {
                const QByteArray before = transport.currentDirectory();
                const QByteArray target = transport.resolve("sub/../other/./deeper");
                if (transport.changeDirectory("sub/../other/./deeper") == sm::EFtpResult::Done)
                    ZT_FUZZ_REQUIRE(transport.currentDirectory() == target);
                else
                    ZT_FUZZ_REQUIRE(transport.currentDirectory() == before);
                break;
            }
            default:
                transport.makeDirectory("made");
                break;
            }
            ftpAnswersRequireState(transport);
        }
        transport.logout();
        ftpAnswersRequireState(transport);
    }
    server.join();
    ::close(control);
    ::close(dataListener);
    return 0;
}
