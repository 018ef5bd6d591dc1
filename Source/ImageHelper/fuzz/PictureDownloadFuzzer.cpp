// Feeds arbitrary answers of a web server to the picture download: a server of the harness's
// own on the loopback answers each request of the downloader with an answer the input makes,
// then closes the connection (and closes at once any connection after the last answer). The first byte picks the form: bit 0 the rest sent as the whole
// answer, as it is; otherwise an answer the harness writes itself: its status (bits 2 to 4: 200,
// 200, 203, 404, 410, 500, a redirection to another address of the same server that answers
// 200, 204), the framing of its body (bits 5 and 6: a length, chunks of seven bytes, the end of
// the connection, HTTP/1.0 without a length) and the rest as its body. Bit 1 names the picture
// "picture.emf" (a metafile, converted once downloaded) instead of "picture.png". Checks the
// download against a model of what the server said: a body with a status of success is
// downloaded and stored byte for byte (a metafile's converted into a JPEG picture, or kept as
// it came when it converts to nothing), 404 and 410 fail as a missing resource, 500 as a
// failed download, with nothing stored; and whatever the answer, the picture ends downloaded
// or failed, the sink told begin, then done or failed, once each, and the manager idle.

#include "Common/FuzzSupport/FuzzCheck.h"
#include "ImageHelper/ImgDwnldr.h"
#include "ImageHelper/StreamMgr.h"
#include "ImageHelper/ZtImgMgrImp.h"
#include "ImageHelper/tests/RecordingSink.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtWidgets/QApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace {

constexpr int pictureDownloadWaitMs = 300;

void pictureDownloadApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "PictureDownloadFuzzer";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv); // lives as long as the process
}

int pictureDownloadListen(std::uint16_t &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool pictureDownloadReady(int fd, int ms)
{
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, ms) == 1;
}

void pictureDownloadSend(int fd, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

/// The server: each connection's request read to its blank line, then the next answer sent
/// and the connection closed; once the answers run out a connection is closed at once (the
/// downloader is never left waiting); it ends when the listener is shut or no connection
/// comes for a while.
void pictureDownloadServe(int listener, QList<QByteArray> answers)
{
    while (pictureDownloadReady(listener, pictureDownloadWaitMs)) {
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        if (answers.isEmpty()) {
            ::close(client);
            continue;
        }
        QByteArray request;
        while (!request.contains("\r\n\r\n") && request.size() < 65536 &&
               pictureDownloadReady(client, pictureDownloadWaitMs)) {
            char chunk[1024];
            const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
            if (n <= 0)
                break;
            request.append(chunk, n);
        }
        pictureDownloadSend(client, answers.takeFirst());
        ::shutdown(client, SHUT_WR);
        // What the client still sends is read away, so that the close resets nothing.
        while (pictureDownloadReady(client, 50)) {
            char chunk[1024];
            if (::recv(client, chunk, sizeof chunk, 0) <= 0)
                break;
        }
        ::close(client);
    }
}

struct PictureDownloadPlan
{
    QList<QByteArray> answers;
    bool modelled = false; ///< the harness wrote the answers and knows what they mean
    int status = 0;        ///< the final status
    QByteArray body;       ///< the final body
};

QByteArray pictureDownloadAnswer(int status, const QByteArray &body, int framing,
                                 const QByteArray &extra = QByteArray())
{
    const QByteArray reason = status < 300 ? "OK" : status < 400 ? "Found" : "No";
    const bool old = framing == 3;
    QByteArray answer = (old ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(status) + ' ' +
                        reason + "\r\nContent-Type: application/octet-stream\r\n" + extra;
    if (status == 204) {
        answer += "\r\n";
        return answer;
    }
    switch (framing) {
    case 0:
        answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        break;
    case 1: {
        answer += "Transfer-Encoding: chunked\r\n\r\n";
        for (qsizetype at = 0; at < body.size(); at += 7) {
            const QByteArray piece = body.mid(at, 7);
            answer += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        answer += "0\r\n\r\n";
        break;
    }
    default:
        answer += "Connection: close\r\n\r\n" + body;
        break;
    }
    return answer;
}

PictureDownloadPlan pictureDownloadPlanOf(const std::uint8_t *data, std::size_t size)
{
    PictureDownloadPlan plan;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 1) {
        plan.answers << rest;
        return plan;
    }
    static const int statuses[] = {200, 200, 203, 404, 410, 500, 302, 204};
    const int status = statuses[data[0] >> 2 & 7];
    const int framing = data[0] >> 5 & 3;
    plan.modelled = true;
    plan.body = status == 204 ? QByteArray() : rest;
    if (status == 302) {
        plan.answers << pictureDownloadAnswer(302, QByteArray(), 0, "Location: /moved.bin\r\n");
        plan.answers << pictureDownloadAnswer(200, rest, framing);
        plan.status = 200;
    } else {
        plan.answers << pictureDownloadAnswer(status, rest, framing);
        plan.status = status;
    }
    return plan;
}

bool pictureDownloadIsJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace zt;
    if (size < 1 || size > 1 << 16)
        return 0;
    pictureDownloadApplication();
    const PictureDownloadPlan plan = pictureDownloadPlanOf(data, size);
    const bool metafile = (data[0] & 2) != 0;

    std::uint16_t port = 0;
    const int listener = pictureDownloadListen(port);
    ZT_FUZZ_REQUIRE(listener >= 0);
    std::thread server(pictureDownloadServe, listener, plan.answers);
    {
        test::RecordingSink sink;
        CZtImgMgr manager(nullptr, 5, true);
        manager.setNotify(&sink);
        manager.setWaitTicks(400);
        const QString url = QStringLiteral("http://127.0.0.1:%1/%2")
                                .arg(port)
                                .arg(metafile ? QStringLiteral("picture.emf")
                                              : QStringLiteral("picture.png"));
        IZtImage *image = manager.getUrlImage(url, true);
        ZT_FUZZ_REQUIRE(image != nullptr);
        manager.waitForDownloads(nullptr);
        ZT_FUZZ_REQUIRE(manager.isIdle());
        const int state = image->getState();
        ZT_FUZZ_REQUIRE(state == eStateDownloaded || state == eStateFailed);
        // Begin, then done or failed, once each.
        QStringList told = sink.eventsOf(image);
        told.removeAll(QStringLiteral("updated"));
        ZT_FUZZ_REQUIRE(told == QStringList({QStringLiteral("begin"),
                                             state == eStateDownloaded ? QStringLiteral("done")
                                                                       : QStringLiteral("failed")}));
        QByteArray stored;
        bool hasStream = false;
        if (state == eStateDownloaded) {
            auto stream = manager.getStreamMgr()->openStream(uint32_t(image->getStreamId()));
            hasStream = stream != nullptr;
            if (stream)
                stored = stream->readAll();
            ZT_FUZZ_REQUIRE(hasStream);
        }
        if (plan.modelled) {
            if (plan.status >= 200 && plan.status < 300) {
                ZT_FUZZ_REQUIRE(state == eStateDownloaded);
                if (metafile)
                    ZT_FUZZ_REQUIRE(stored == plan.body || pictureDownloadIsJpeg(stored));
                else
                    ZT_FUZZ_REQUIRE(stored == plan.body);
            } else {
                ZT_FUZZ_REQUIRE(state == eStateFailed);
                ZT_FUZZ_REQUIRE(sink.lastFailure == (plan.status == 404 || plan.status == 410
                                                         ? INET_E_RESOURCE_NOT_FOUND
                                                         : INET_E_DOWNLOAD_FAILURE));
            }
        }
    }
    // The download is over: the listener is shut, which ends the server's wait at once.
    ::shutdown(listener, SHUT_RDWR);
    server.join();
    ::close(listener);
    return 0;
}
