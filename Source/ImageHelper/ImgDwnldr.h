#pragma once
// One asynchronous picture download: the downloader fetches a URL with libcurl, driven
// by a timer of the thread that started it, and reports begin, data and end to its
// holder on that thread in that order. The helper moves the bytes into a new stream of
// the picture store, updates the image, tells the manager's sink and hands the end of
// the download to the manager.
//
// Only http and https addresses are fetched (also after redirections).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QTimer;

namespace zt::platform {
class Stream;
}

namespace zt {

class CZtImg;
class CZtImgMgr;

constexpr int32_t INET_E_INVALID_URL = static_cast<int32_t>(0x800C0002);
constexpr int32_t INET_E_NO_SESSION = static_cast<int32_t>(0x800C0003);
constexpr int32_t INET_E_CANNOT_CONNECT = static_cast<int32_t>(0x800C0004);
constexpr int32_t INET_E_RESOURCE_NOT_FOUND = static_cast<int32_t>(0x800C0005);
constexpr int32_t INET_E_OBJECT_NOT_FOUND = static_cast<int32_t>(0x800C0006);
constexpr int32_t INET_E_DOWNLOAD_FAILURE = static_cast<int32_t>(0x800C0008);
constexpr int32_t INET_E_CONNECTION_TIMEOUT = static_cast<int32_t>(0x800C000B);
constexpr int32_t INET_E_SECURITY_PROBLEM = static_cast<int32_t>(0x800C000E);
constexpr int32_t E_ABORT_ = static_cast<int32_t>(0x80004004);

/// What a downloader reports to.
class IXDataHolder
{
public:
    virtual void onBegin() = 0;
    virtual void onData(const char *bytes, int64_t count) = 0;
    virtual void onEnd(int32_t result, const QString &statusText) = 0;

protected:
    virtual ~IXDataHolder() = default;
};

/// Limits of one transfer.
struct DownloadLimits
{
    int connectTimeoutMs = 30000;
    /// A transfer that moves no byte for this long is ended as timed out.
    int stallTimeoutS = 60;
    /// Longest whole transfer; 0 for none.
    int totalTimeoutMs = 0;
};

class CXImgDwnldr
{
public:
    explicit CXImgDwnldr(IXDataHolder *holder);
    /// Aborts a transfer still running; nothing more is reported.
    ~CXImgDwnldr();
    CXImgDwnldr(const CXImgDwnldr &) = delete;
    CXImgDwnldr &operator=(const CXImgDwnldr &) = delete;

    /// Starts fetching; false (and no transfer) for an address that is not http(s) or
    /// that libcurl refuses, with the reason in `result`.
    bool open(const QString &url, int32_t &result, const QByteArray &cookies = QByteArray(),
              const DownloadLimits &limits = DownloadLimits());
    bool isBinding() const { return m_multi != nullptr; }
    int64_t bytesReceived() const { return m_received; }

    /// Whether `url` is an address we fetch (http or https with a host).
    static bool isFetchableUrl(const QString &url);

private:
    static size_t writeCallback(char *data, size_t size, size_t count, void *self);
    void tick();
    void close();

    IXDataHolder *m_holder;
    void *m_multi = nullptr;
    void *m_easy = nullptr;
    QTimer *m_timer = nullptr;
    std::shared_ptr<bool> m_alive;
    bool m_begun = false;
    int64_t m_received = 0;
    QByteArray m_url;
    QByteArray m_cookies;
    char m_errorText[256] = {};
};

class CXImgDwnldrHlpr final : public IXDataHolder
{
public:
    CXImgDwnldrHlpr(CZtImgMgr *manager, CZtImg *image);
    ~CXImgDwnldrHlpr() override;

    /// Called once by the manager. A download that cannot begin is ended before this
    /// returns, and handed to the manager right after.
    void start();

    CZtImg *image() const { return m_image; }
    bool hasDownloader() const { return m_downloader != nullptr; }

    void onBegin() override;
    void onData(const char *bytes, int64_t count) override;
    void onEnd(int32_t result, const QString &statusText) override;

private:
    CZtImgMgr *m_manager;
    CZtImg *m_image;
    std::unique_ptr<CXImgDwnldr> m_downloader;
    uint32_t m_streamId = 0;
    std::unique_ptr<platform::Stream> m_stream;
    bool m_insideStart = false;
    bool m_endedDuringStart = false;
    bool m_writeFailed = false;
};

} // namespace zt
