#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the download tests: it answers routes set
// by the test, can hold answers back until released, and records the requests.

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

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
    QString url(const QString &path) const;
    void setRoute(const QString &path, const Route &route);
    /// Lets every held answer go.
    void release();

    int requestCount() const { return m_requests.load(); }
    int maxConcurrent() const { return m_maxConcurrent.load(); }
    int active() const { return m_active.load(); }
    /// The header lines of every request received so far.
    std::vector<QByteArray> requestHeads() const;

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
