#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace zt::test {

LocalHttpServer::LocalHttpServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 32) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    m_listenFd = fd;
    m_port = ntohs(address.sin_port);
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    m_stop = true;
    release();
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    for (std::thread &worker : m_workers)
        worker.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

QString LocalHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void LocalHttpServer::setRoute(const QString &path, const Route &route)
{
    std::lock_guard lock(m_mutex);
    m_routes.insert(path, route);
}

void LocalHttpServer::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_isReleased = true;
    }
    m_released.notify_all();
}

std::vector<QByteArray> LocalHttpServer::requestHeads() const
{
    std::lock_guard lock(m_mutex);
    return m_heads;
}

QStringList LocalHttpServer::requestLines() const
{
    QStringList lines;
    for (const QByteArray &head : requestHeads())
        lines << QString::fromLatin1(head.left(head.indexOf("\r\n")));
    return lines;
}

void LocalHttpServer::acceptLoop()
{
    while (!m_stop) {
        pollfd entry{m_listenFd, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0)
            continue;
        const int client = ::accept(m_listenFd, nullptr, nullptr);
        if (client < 0)
            continue;
        m_workers.emplace_back([this, client] { serve(client); });
    }
}

void LocalHttpServer::serve(int fd)
{
    const int now = ++m_active;
    int seen = m_maxConcurrent.load();
    while (now > seen && !m_maxConcurrent.compare_exchange_weak(seen, now)) {
    }
    QByteArray head;
    char buffer[1024];
    // A client that says nothing for a second (one waiting for a TLS answer, say) is dropped.
    int idlePolls = 0;
    while (!head.contains("\r\n\r\n") && !m_stop && idlePolls < 50) {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 20) <= 0) {
            ++idlePolls;
            continue;
        }
        idlePolls = 0;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        head.append(buffer, n);
    }
    ++m_requests;
    if (!head.contains("\r\n\r\n")) {
        ::close(fd);
        --m_active;
        return;
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    Route route{404, QByteArray("not here"), false};
    {
        std::unique_lock lock(m_mutex);
        m_heads.push_back(head);
        const auto it = m_routes.constFind(path);
        if (it != m_routes.constEnd())
            route = *it;
        if (route.hold)
            m_released.wait(lock, [this] { return m_isReleased || m_stop.load(); });
    }
    if (!m_stop) {
        const QByteArray answer = "HTTP/1.0 " + QByteArray::number(route.status) +
                                  (route.status == 200 ? " OK" : " Failed") +
                                  "\r\nContent-Length: " + QByteArray::number(route.body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + route.body;
        qsizetype sent = 0;
        while (sent < answer.size()) {
            const ssize_t n =
                ::send(fd, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
    --m_active;
}

} // namespace zt::test
