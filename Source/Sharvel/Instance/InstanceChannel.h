#pragma once
// CInstanceChannel: the receiving end of the messages between running instances of the
// program. A main frame listens on a local socket of its own in the user's instance folder
// (InstanceFolder.h); the socket is open to the user alone (QLocalServer::UserAccessOption),
// and a connection from a process of another user is dropped before a byte is read. Each
// frame (InstanceMessage.h) is answered with one byte: the query with whether the frame can
// take a file now; a command line with 1 once its text is read, after which it is carried out
// (so that the sender can end first); a notice with 1 when a handler is registered for its
// kind, which then receives it, else 0. Malformed frames and frames over the limit get 0 and
// the connection ends. User-interface thread only.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace kvx {

class CInstanceMessageReader;

class CInstanceChannel : public QObject
{
public:
    /// What the frame that listens does with what arrives.
    class IReceiver
    {
    public:
        virtual ~IReceiver() = default;
        /// The answer to the query: whether a file can be taken now.
        virtual bool CanTakeFile() = 0;
        /// Carries a received command line out.
        virtual bool TakeCommandLine(const QString &line) = 0;
    };
    using Handler = std::function<void(const QByteArray &payload)>;

    explicit CInstanceChannel(IReceiver *receiver, QObject *parent = nullptr);
    ~CInstanceChannel() override;

    /// Registers the process's handler of a notice kind (replacing one registered before);
    /// false for the query and the command line, which are the frames'. An empty handler
    /// removes the kind's.
    static bool RegisterHandler(std::uint32_t kind, Handler handler);
    static bool HasHandler(std::uint32_t kind);

    /// Listens in the instance folder of `propName`; false when there is no usable folder or
    /// the socket cannot be made.
    bool Listen(const QString &propName);
    /// Stops listening and removes the socket.
    void Close();
    bool IsListening() const;
    /// The socket's path; empty while not listening.
    QString SocketPath() const { return m_strSocketPath; }

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    void answer(QLocalSocket *socket, bool accepted, bool last);

    IReceiver *m_pReceiver;
    QLocalServer *m_pServer = nullptr;
    QString m_strSocketPath;
    std::map<QLocalSocket *, std::unique_ptr<CInstanceMessageReader>> m_readers;
};

} // namespace kvx
