#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the tests of every library: it answers routes set
// by the test (every other path 404), can hold answers back until released, and records the
// requests. Only whole HTTP requests are answered and recorded (a TLS greeting is not one).

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::test {

class LocalHttpServer
{
public:
    struct Route
    {
        int status = 200;
        QByteArray body;
        /// Held back until `release()` (or the server stops).
        bool hold = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    bool isListening() const { return m_listenFd >= 0; }
    int port() const { return m_port; }
    QString url(const QString &path) const;
    void setRoute(const QString &path, const Route &route);
    /// Lets every held answer go.
    void release();

    /// Connections served, whether a whole request came through them or not.
    int requestCount() const { return m_requests.load(); }
    int maxConcurrent() const { return m_maxConcurrent.load(); }
    int active() const { return m_active.load(); }
    /// The header lines of every whole request received so far.
    std::vector<QByteArray> requestHeads() const;
    /// The request line of every request received so far ("GET / HTTP/1.1").
    QStringList requestLines() const;

private:
    void acceptLoop();
    void serve(int fd);

    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptThread;
    std::vector<std::thread> m_workers;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_isReleased = false;
    QMap<QString, Route> m_routes;
    std::vector<QByteArray> m_heads;
    std::atomic<int> m_requests{0};
    std::atomic<int> m_active{0};
    std::atomic<int> m_maxConcurrent{0};
};

} // namespace zt::test
