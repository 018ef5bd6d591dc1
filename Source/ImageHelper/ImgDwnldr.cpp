#include "ImgDwnldr.h"

#include "Common/UtilityLib/CurlGlobal.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "StreamMgr.h"
#include "ZtImg.h"
#include "ZtImgMgrImp.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <mutex>

namespace zt {

namespace {

int32_t resultOfTransfer(CURLcode code, long httpStatus)
{
    switch (code) {
    case CURLE_OK:
        return 0;
    case CURLE_HTTP_RETURNED_ERROR:
        return httpStatus == 404 || httpStatus == 410 ? INET_E_RESOURCE_NOT_FOUND
                                                      : INET_E_DOWNLOAD_FAILURE;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return INET_E_INVALID_URL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_COULDNT_CONNECT:
        return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
        return INET_E_CONNECTION_TIMEOUT;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
        return INET_E_SECURITY_PROBLEM;
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
        return E_ABORT_;
    default:
        return INET_E_DOWNLOAD_FAILURE;
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// CXImgDwnldr

CXImgDwnldr::CXImgDwnldr(IXDataHolder *holder)
    : m_holder(holder)
    , m_alive(std::make_shared<bool>(true))
{}

CXImgDwnldr::~CXImgDwnldr()
{
    close();
}

bool CXImgDwnldr::isFetchableUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool CXImgDwnldr::open(const QString &url, int32_t &result, const QByteArray &cookies,
                       const DownloadLimits &limits)
{
    close();
    if (!isFetchableUrl(url)) {
        result = INET_E_INVALID_URL;
        return false;
    }
    curlGlobalInit();
    m_url = QUrl(url, QUrl::StrictMode).toEncoded();
    m_cookies = cookies;
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!easy || !multi) {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        result = INET_E_NO_SESSION;
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(limits.stallTimeoutS));
    if (limits.totalTimeoutMs > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.totalTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CXImgDwnldr::writeCallback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorText);
    if (!m_cookies.isEmpty())
        curl_easy_setopt(easy, CURLOPT_COOKIE, m_cookies.constData());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        result = INET_E_NO_SESSION;
        return false;
    }
    m_easy = easy;
    m_multi = multi;
    m_begun = false;
    m_received = 0;
    // The transfer moves on this thread's timer, so every report comes on this thread.
    m_timer = new QTimer;
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { tick(); });
    m_timer->start();
    result = 0;
    return true;
}

size_t CXImgDwnldr::writeCallback(char *data, size_t size, size_t count, void *self)
{
    auto *downloader = static_cast<CXImgDwnldr *>(self);
    const size_t bytes = size * count;
    downloader->m_holder->onData(data, int64_t(bytes));
    downloader->m_received += int64_t(bytes);
    return bytes;
}

void CXImgDwnldr::tick()
{
    if (!m_multi)
        return;
    const std::weak_ptr<bool> alive = m_alive;
    if (!m_begun) {
        m_begun = true;
        m_holder->onBegin();
        if (alive.expired())
            return;
    }
    int running = 0;
    curl_multi_perform(static_cast<CURLM *>(m_multi), &running);
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(static_cast<CURLM *>(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        const CURLcode code = message->data.result;
        long httpStatus = 0;
        curl_easy_getinfo(static_cast<CURL *>(m_easy), CURLINFO_RESPONSE_CODE, &httpStatus);
        QString text = QString::fromUtf8(m_errorText);
        if (text.isEmpty() && code != CURLE_OK)
            text = QString::fromUtf8(curl_easy_strerror(code));
        IXDataHolder *holder = m_holder;
        close();
        // The holder may destroy this downloader while handling the end: nothing of
        // this object may be touched afterwards.
        holder->onEnd(resultOfTransfer(code, httpStatus), text);
        return;
    }
}

void CXImgDwnldr::close()
{
    if (m_timer) {
        m_timer->stop();
        // Deleting a timer inside its own timeout is allowed; nothing touches it after.
        delete m_timer;
        m_timer = nullptr;
    }
    if (m_multi) {
        curl_multi_remove_handle(static_cast<CURLM *>(m_multi), static_cast<CURL *>(m_easy));
        curl_easy_cleanup(static_cast<CURL *>(m_easy));
        curl_multi_cleanup(static_cast<CURLM *>(m_multi));
        m_multi = nullptr;
        m_easy = nullptr;
    }
    m_alive = std::make_shared<bool>(true);
}

// ---------------------------------------------------------------------------------
// CXImgDwnldrHlpr

CXImgDwnldrHlpr::CXImgDwnldrHlpr(CZtImgMgr *manager, CZtImg *image)
    : m_manager(manager)
    , m_image(image)
{
    m_stream = m_manager->getStreamMgr()->createStream(m_streamId, false);
    if (m_stream)
        m_downloader = std::make_unique<CXImgDwnldr>(this);
}

CXImgDwnldrHlpr::~CXImgDwnldrHlpr()
{
    m_stream.reset();
    m_downloader.reset();
}

void CXImgDwnldrHlpr::start()
{
    const QString url = m_image->getName();
    int32_t failure = -1; // no stream: reported as it is
    m_insideStart = true;
    bool bound = false;
    if (m_downloader) {
        int32_t result = 0;
        bound = m_downloader->open(url, result, m_manager->cookieHeaderFor(url));
        if (!bound)
            failure = result < 0 ? result : INET_E_INVALID_URL;
    }
    if (!bound) {
        onBegin();
        onEnd(failure, QString());
    }
    m_insideStart = false;
    if (m_endedDuringStart) {
        m_endedDuringStart = false;
        m_manager->finishDownload(this); // destroys this helper
    }
}

void CXImgDwnldrHlpr::onBegin()
{
    m_image->setBothStates(eStateDownloading);
    if (IDwnldNotify *sink = m_manager->getNotify())
        sink->notifyStartBinding(m_image);
}

void CXImgDwnldrHlpr::onData(const char *bytes, int64_t count)
{
    if (m_stream && m_stream->write(bytes, count) != count)
        m_writeFailed = true;
}

void CXImgDwnldrHlpr::onEnd(int32_t result, const QString &statusText)
{
    m_stream.reset();
    if (result >= 0 && m_writeFailed)
        result = platform::STG_E_WRITEFAULT;
    if (result < 0) {
        m_image->setPendingState(eStateFailed);
        if (m_streamId != 0)
            m_manager->getStreamMgr()->destroyStream(m_streamId, false);
        if (IDwnldNotify *sink = m_manager->getNotify())
            sink->failedStopBinding(m_image, result, m_image->getName(), statusText);
    } else {
        m_image->setStreamId(int(m_streamId));
        m_image->setPendingState(eStateDownloaded);
        if (IDwnldNotify *sink = m_manager->getNotify())
            sink->notifyDownloaded(m_image, true);
    }
    if (m_insideStart)
        m_endedDuringStart = true;
    else
        m_manager->finishDownload(this); // destroys this helper
}

} // namespace zt
