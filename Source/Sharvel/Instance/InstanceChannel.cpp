#include "Sharvel/Instance/InstanceChannel.h"

#include "Sharvel/Instance/InstanceFolder.h"
#include "Sharvel/Instance/InstanceMessage.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace kvx {

namespace {

std::map<std::uint32_t, CInstanceChannel::Handler> &instanceChannelHandlers()
{
    static std::map<std::uint32_t, CInstanceChannel::Handler> handlers;
    return handlers;
}

/// Whether the process at the other end of the connection runs as this user.
bool instanceChannelPeerIsUser(const QLocalSocket *socket)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    const auto descriptor = int(socket->socketDescriptor());
    if (descriptor < 0 ||
        getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return false;
    return credentials.uid == geteuid();
}

} // namespace

CInstanceChannel::CInstanceChannel(IReceiver *receiver, QObject *parent)
    : QObject(parent)
    , m_pReceiver(receiver)
{}

CInstanceChannel::~CInstanceChannel()
{
    Close();
}

bool CInstanceChannel::RegisterHandler(std::uint32_t kind, Handler handler)
{
    if (kind == nmInstance::kQueryKind || kind == nmInstance::kCommandLineKind)
        return false;
    if (handler)
        instanceChannelHandlers()[kind] = std::move(handler);
    else
        instanceChannelHandlers().erase(kind);
    return true;
}

bool CInstanceChannel::HasHandler(std::uint32_t kind)
{
    return instanceChannelHandlers().count(kind) != 0;
}

bool CInstanceChannel::Listen(const QString &propName)
{
    Close();
    const QString folder = nmInstance::instanceSocketFolder(propName, true);
    if (folder.isEmpty())
        return false;
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString path = nmInstance::newInstanceSocketPath(folder);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    m_pServer = server;
    m_strSocketPath = path;
    connect(server, &QLocalServer::newConnection, this, &CInstanceChannel::onNewConnection);
    return true;
}

void CInstanceChannel::Close()
{
    for (auto &[socket, reader] : m_readers) {
        (void)reader;
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_readers.clear();
    if (m_pServer) {
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
    m_strSocketPath.clear();
}

bool CInstanceChannel::IsListening() const
{
    return m_pServer && m_pServer->isListening();
}

void CInstanceChannel::onNewConnection()
{
    while (QLocalSocket *socket = m_pServer ? m_pServer->nextPendingConnection() : nullptr) {
        if (!instanceChannelPeerIsUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_readers[socket] = std::make_unique<CInstanceMessageReader>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_readers.erase(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void CInstanceChannel::answer(QLocalSocket *socket, bool accepted, bool last)
{
    socket->write(QByteArray(1, accepted ? nmInstance::kAccepted : nmInstance::kRefused));
    socket->flush();
    if (last) {
        m_readers.erase(socket);
        socket->disconnect(this);
        socket->disconnectFromServer();
        socket->deleteLater();
    }
}

void CInstanceChannel::onReadyRead(QLocalSocket *socket)
{
    const auto found = m_readers.find(socket);
    if (found == m_readers.end())
        return;
    CInstanceMessageReader &reader = *found->second;
    const CInstanceMessageReader::EState state = reader.Append(socket->readAll());
    if (state == CInstanceMessageReader::eNeedMore)
        return;
    if (state != CInstanceMessageReader::eComplete) {
        answer(socket, false, true);
        return;
    }
    const std::uint32_t kind = reader.Kind();
    const QByteArray payload = reader.Payload();
    if (kind == nmInstance::kQueryKind) {
        const bool canTake = payload == nmInstance::kOpenFileRequest && m_pReceiver &&
                             m_pReceiver->CanTakeFile();
        // The same connection may bring the command line next.
        found->second = std::make_unique<CInstanceMessageReader>();
        answer(socket, canTake, !canTake);
        return;
    }
    if (kind == nmInstance::kCommandLineKind) {
        QString line;
        const bool read = m_pReceiver && nmInstance::decodeCommandLine(payload, line);
        answer(socket, read, true);
        // Carried out after the answer, so that the sender goes on (and ends) first.
        if (read) {
            QPointer<CInstanceChannel> self(this);
            QTimer::singleShot(0, this, [self, line] {
                if (self && self->m_pReceiver)
                    self->m_pReceiver->TakeCommandLine(line);
            });
        }
        return;
    }
    const auto handler = instanceChannelHandlers().find(kind);
    const bool known = handler != instanceChannelHandlers().end();
    answer(socket, known, true);
    if (known) {
        QTimer::singleShot(0, this, [kind, payload] {
            const auto again = instanceChannelHandlers().find(kind);
            if (again != instanceChannelHandlers().end())
                again->second(payload);
        });
    }
}

} // namespace kvx
