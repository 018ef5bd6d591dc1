#include "Sharvel/Instance/InstanceSender.h"

#include "Sharvel/Instance/InstanceFolder.h"
#include "Sharvel/Instance/InstanceMessage.h"

#include <QtCore/QFile>
#include <QtNetwork/QLocalSocket>

namespace kvx::nmInstance {

namespace {

/// Connects to the socket at `path`; a socket nobody listens on is removed.
bool instanceSenderConnect(QLocalSocket &socket, const QString &path, int wait)
{
    socket.connectToServer(path);
    if (socket.waitForConnected(wait))
        return true;
    if (socket.error() == QLocalSocket::ConnectionRefusedError)
        QFile::remove(path);
    return false;
}

/// Sends one frame and reads the answer; true when the instance took it.
bool instanceSenderExchange(QLocalSocket &socket, std::uint32_t kind, const QByteArray &payload,
                            int wait)
{
    const QByteArray frame = encodeInstanceMessage(kind, payload);
    if (frame.isEmpty() || socket.write(frame) != frame.size())
        return false;
    if (!socket.waitForBytesWritten(wait) && socket.bytesToWrite() > 0)
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(wait))
            return false;
    }
    char answer = kRefused;
    return socket.read(&answer, 1) == 1 && answer == kAccepted;
}

int instanceSenderWait(int timeoutMs)
{
    return timeoutMs == 0 ? -1 : timeoutMs;
}

} // namespace

bool handCommandLineToRunning(const QString &propName, const QString &line, int timeoutMs)
{
    if (line.isEmpty())
        return false;
    const QByteArray payload = encodeCommandLine(line);
    if (std::uint64_t(payload.size()) > kMaxPayload)
        return false;
    const QString folder = instanceSocketFolder(propName, false);
    if (folder.isEmpty())
        return false;
    const int wait = instanceSenderWait(timeoutMs);
    for (const QString &path : instanceSockets(folder)) {
        QLocalSocket socket;
        if (!instanceSenderConnect(socket, path, wait))
            continue;
        if (!instanceSenderExchange(socket, kQueryKind, QByteArray(kOpenFileRequest), wait))
            continue;
        if (instanceSenderExchange(socket, kCommandLineKind, payload, wait))
            return true;
    }
    return false;
}

int sendNoticeToRunning(const QString &propName, std::uint32_t kind, const QByteArray &payload,
                        const QString &ownSocket, int timeoutMs)
{
    if (kind == kQueryKind || kind == kCommandLineKind)
        return 0;
    const QString folder = instanceSocketFolder(propName, false);
    if (folder.isEmpty())
        return 0;
    const int wait = instanceSenderWait(timeoutMs);
    int taken = 0;
    for (const QString &path : instanceSockets(folder)) {
        if (path == ownSocket)
            continue;
        QLocalSocket socket;
        if (instanceSenderConnect(socket, path, wait) &&
            instanceSenderExchange(socket, kind, payload, wait))
            ++taken;
    }
    return taken;
}

} // namespace kvx::nmInstance
