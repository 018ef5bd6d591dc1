#include "ImgDwnldr.h"
#include "PictureCodec_p.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "StreamMgr.h"
#include "ZtImg.h"
#include "ZtImgMgrImp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QUrl>

#include <algorithm>
#include <new>

namespace zt {

IZtImgMgr *g_fnCreateImgMgr(IZtStreamMgr *streamMgr, int downloadLimit, bool ownsStreams)
{
    try {
        return new CZtImgMgr(streamMgr, downloadLimit, ownsStreams);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

CZtImgMgr::CZtImgMgr(IZtStreamMgr *streamMgr, int downloadLimit, bool ownsStreams)
    : m_streamMgr(streamMgr ? streamMgr : new CStreamMgrImp)
    , m_downloadLimit(downloadLimit)
    , m_ownsStreams(ownsStreams)
{}

CZtImgMgr::~CZtImgMgr()
{
    if (m_filter)
        m_filter->release();
    m_filter = nullptr;
    cancelAllDownloads();
    // The images are destroyed before the store: they and their downloads use its
    // streams up to the end.
    for (auto *cache : {&m_localCache, &m_urlCache}) {
        auto images = std::move(*cache);
        cache->clear();
        for (auto &entry : images)
            delete entry.second;
    }
    auto streamImages = std::move(m_streamCache);
    m_streamCache.clear();
    for (auto &entry : streamImages)
        delete entry.second;
    if (m_ownsStreams)
        m_streamMgr->release();
    m_streamMgr = nullptr;
}

void CZtImgMgr::release()
{
    delete this;
}

// ---------------------------------------------------------------------------------
// Caches

IZtImage *CZtImgMgr::getLocalImage(const QString &fileName, bool create)
{
    const auto it = m_localCache.find(fileName);
    if (it != m_localCache.end())
        return it->second;
    if (!create)
        return nullptr;
    try {
        auto image = std::make_unique<CZtImg>(this, eSourceFile, fileName);
        m_localCache.emplace(fileName, image.get());
        return image.release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

IZtImage *CZtImgMgr::getUrlImage(const QString &url, bool create)
{
    const auto it = m_urlCache.find(url);
    if (it != m_urlCache.end())
        return it->second;
    if (!create)
        return nullptr;
    try {
        auto image = std::make_unique<CZtImg>(this, eSourceUrl, url);
        m_urlCache.emplace(url, image.get());
        return image.release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

IZtImage *CZtImgMgr::getStreamImage(int streamId, EImgType type)
{
    const auto it = m_streamCache.find(streamId);
    if (it != m_streamCache.end())
        return it->second;
    if (type == eImgUnknown)
        return nullptr;
    try {
        auto image = std::make_unique<CZtImg>(this, streamId, type);
        m_streamCache.emplace(streamId, image.get());
        return image.release();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void CZtImgMgr::removeImage(CZtImg *image)
{
    if (isQueued(image) || isRunning(image))
        cancelDownload(image);
    auto eraseFrom = [image](auto &cache) {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->second == image) {
                cache.erase(it);
                return;
            }
        }
    };
    switch (image->getSourceKind()) {
    case eSourceFile:
        eraseFrom(m_localCache);
        break;
    case eSourceUrl:
        eraseFrom(m_urlCache);
        break;
    case eSourceStream:
        eraseFrom(m_streamCache);
        break;
    default:
        break;
    }
}

void CZtImgMgr::setFilter(IZtImgFilter *filter)
{
    if (m_filter && m_filter != filter)
        m_filter->release();
    m_filter = filter;
}

template <typename Map>
void CZtImgMgr::forEachIn(const Map &cache, ImgEnumCallback callback, intptr_t userValue)
{
    if (!callback)
        return;
    // A snapshot: the callback may release images.
    std::vector<CZtImg *> images;
    for (const auto &entry : cache)
        images.push_back(entry.second);
    for (CZtImg *image : images) {
        if (!m_filter || m_filter->accept(image))
            callback(image, userValue);
    }
}

void CZtImgMgr::forEachStreamImage(ImgEnumCallback callback, intptr_t userValue)
{
    forEachIn(m_streamCache, callback, userValue);
}

void CZtImgMgr::forEachLocalImage(ImgEnumCallback callback, intptr_t userValue)
{
    forEachIn(m_localCache, callback, userValue);
}

void CZtImgMgr::forEachUrlImage(ImgEnumCallback callback, intptr_t userValue)
{
    forEachIn(m_urlCache, callback, userValue);
}

void CZtImgMgr::forEachImage(ImgEnumCallback callback, intptr_t userValue)
{
    forEachStreamImage(callback, userValue);
    forEachLocalImage(callback, userValue);
    forEachUrlImage(callback, userValue);
}

// ---------------------------------------------------------------------------------
// Downloads

bool CZtImgMgr::isQueued(const CZtImg *image) const
{
    return std::find(m_queue.begin(), m_queue.end(), image) != m_queue.end();
}

bool CZtImgMgr::isRunning(const CZtImg *image) const
{
    return std::any_of(m_running.begin(), m_running.end(),
                       [image](const auto &helper) { return helper->image() == image; });
}

bool CZtImgMgr::isIdle() const
{
    return m_queue.empty() && m_running.empty();
}

bool CZtImgMgr::requestDownload(CZtImg *image)
{
    if (!m_downloadsEnabled)
        return false;
    ++m_requestCount;
    if (int(m_running.size()) < m_downloadLimit)
        return startDownload(image);
    if (isQueued(image) || isRunning(image))
        return false;
    m_queue.push_back(image);
    return true;
}

bool CZtImgMgr::startDownload(CZtImg *image)
{
    if (isRunning(image))
        return false;
    m_queue.remove(image);
    auto helper = std::make_unique<CXImgDwnldrHlpr>(this, image);
    CXImgDwnldrHlpr *started = helper.get();
    m_running.push_back(std::move(helper));
    started->start(); // may finish (and destroy) the helper before it returns
    return true;
}

void CZtImgMgr::finishDownload(CXImgDwnldrHlpr *helper)
{
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [helper](const auto &entry) { return entry.get() == helper; });
    if (it == m_running.end())
        return;
    CZtImg *image = helper->image();
    const bool hadDownloader = helper->hasDownloader();
    m_queue.remove(image);
    std::unique_ptr<CXImgDwnldrHlpr> finished = std::move(*it);
    m_running.erase(it);
    finished.reset();

    if (image->getImgType() == eImgEmf && image->getSourceKind() == eSourceUrl && hadDownloader)
        convertDownloadedEmf(image);

    while (int(m_running.size()) < m_downloadLimit && !m_queue.empty()) {
        CZtImg *next = m_queue.front();
        m_queue.pop_front();
        startDownload(next);
    }
}

void CZtImgMgr::convertDownloadedEmf(CZtImg *image)
{
    if (image->getStreamId() <= 0)
        return;
    std::unique_ptr<platform::Stream> source =
        m_streamMgr->openStream(uint32_t(image->getStreamId()));
    if (!source)
        return;
    uint32_t newId = 0;
    std::unique_ptr<platform::Stream> target = m_streamMgr->createStream(newId, false);
    if (!target)
        return;
    CXImgConverter converter;
    const bool converted = converter.convertStream(*source, *target, eImgEmf);
    target.reset();
    source.reset();
    if (converted) {
        m_streamMgr->destroyStream(uint32_t(image->getStreamId()), false);
        image->setStreamId(int(newId));
    } else {
        m_streamMgr->destroyStream(newId, false);
    }
}

void CZtImgMgr::cancelDownload(CZtImg *image)
{
    m_queue.remove(image);
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [image](const auto &helper) { return helper->image() == image; });
    if (it != m_running.end()) {
        std::unique_ptr<CXImgDwnldrHlpr> cancelled = std::move(*it);
        m_running.erase(it);
        // Destroying the helper aborts its transfer; an aborted download reports nothing.
    }
}

void CZtImgMgr::cancelAllDownloads()
{
    m_downloadsEnabled = false;
    dropAllDownloads();
}

std::vector<CZtImg *> CZtImgMgr::dropAllDownloads()
{
    std::vector<CZtImg *> dropped(m_queue.begin(), m_queue.end());
    for (const auto &helper : m_running)
        dropped.push_back(helper->image());
    m_queue.clear();
    auto running = std::move(m_running);
    m_running.clear();
    running.clear(); // destroying a helper aborts its transfer, which reports nothing
    return dropped;
}

void CZtImgMgr::pumpOneTick()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(10);
}

void CZtImgMgr::waitForDownloads(IZtImgAbort *abort)
{
    forEachUrlImage(
        [](IZtImage *image, intptr_t) {
            if (!image->isExcluded())
                static_cast<CZtImg *>(image)->requestDownload();
        },
        0);

    // The budget is shared out per picture waited for, queued and running alike: all of
    // them fail when it runs out.
    const int waitedFor = int(m_queue.size() + m_running.size());
    const long long budget = m_waitTicks < 0 ? -1 : (long long)(m_waitTicks)*waitedFor;
    long long ticksLeft = budget;
    bool timedOut = false;
    while (!isIdle() && !(abort && abort->isAborted())) {
        if (ticksLeft == 0) {
            timedOut = true;
            break;
        }
        pumpOneTick();
        if (ticksLeft > 0)
            --ticksLeft;
    }
    if (!timedOut && ticksLeft == 0 && budget >= 0 && !isIdle())
        timedOut = true;
    if (timedOut) {
        // Every picture still waited for, queued or running, ends failed: a running one
        // would otherwise stay "downloading" for good with no transfer behind it. Later
        // requests may still download; failed pictures do not ask again by themselves.
        for (CZtImg *image : dropAllDownloads())
            image->setBothStates(eStateFailed);
    }

    forEachUrlImage(
        [](IZtImage *image, intptr_t) {
            if (!image->isExcluded())
                image->applyDownloadState();
        },
        0);
}

void CZtImgMgr::waitForImage(IZtImage *image)
{
    auto *own = static_cast<CZtImg *>(image);
    if (!own)
        return;
    while (isQueued(own) || isRunning(own))
        pumpOneTick();
    own->applyDownloadState();
}

// ---------------------------------------------------------------------------------
// Default pictures

void CZtImgMgr::setDefaultPicture(const QByteArray &bytes, int kind)
{
    QImage *slot = kind == eDefaultFailed   ? &m_failedPicture
                   : kind == eDefaultSecond ? &m_secondPicture
                                            : nullptr;
    if (!slot || !slot->isNull())
        return;
    const QImage picture = detail::decodePicture(bytes, eImgUnknown);
    if (!picture.isNull())
        *slot = picture;
}

const QImage *CZtImgMgr::getDefaultPicture(int kind)
{
    switch (kind) {
    case eDefaultFailed:
        if (m_failedPicture.isNull())
            m_failedPicture = detail::placeholderPicture(true);
        return &m_failedPicture;
    case eDefaultSecond:
        return m_secondPicture.isNull() ? nullptr : &m_secondPicture;
    case eDefaultDownloading:
        if (m_downloadingPicture.isNull())
            m_downloadingPicture = detail::placeholderPicture(false);
        return &m_downloadingPicture;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------------------------
// Cookies and progress

void CZtImgMgr::setCookies(const QString &lines)
{
    if (lines.isEmpty())
        return;
    // Lines end in CR LF; a last line without its ending keeps all of its characters.
    const QStringList pieces = lines.split(u'\n');
    for (QString line : pieces) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            m_cookies.insert(line);
    }
    if (m_cookies.empty())
        return;
    QSet<QString> handled;
    for (const auto &entry : m_urlCache) {
        const QUrl url(entry.first, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty())
            continue;
        const QString origin = url.scheme().toLower() + QStringLiteral("://") + url.host();
        if (handled.contains(origin))
            continue;
        QStringList &set = m_hostCookies[origin];
        for (const QString &cookie : m_cookies) {
            if (!set.contains(cookie))
                set.append(cookie);
        }
        handled.insert(origin);
    }
}

QByteArray CZtImgMgr::cookieHeaderFor(const QString &url) const
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid())
        return QByteArray();
    const auto it =
        m_hostCookies.find(parsed.scheme().toLower() + QStringLiteral("://") + parsed.host());
    if (it == m_hostCookies.end())
        return QByteArray();
    // Each line carries its own name and value; control characters never reach the header.
    QStringList clean;
    for (const QString &line : it->second) {
        const bool control =
            std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x20; });
        if (!control)
            clean.append(line);
    }
    return clean.join(QStringLiteral("; ")).toUtf8();
}

QStringList CZtImgMgr::cookieLines() const
{
    QStringList lines;
    for (const QString &line : m_cookies)
        lines.append(line);
    return lines;
}

QString CZtImgMgr::getProgressText() const
{
    if (m_requestCount == 0)
        return QString();
    int downloading = 0, failed = 0;
    for (const auto &entry : m_urlCache) {
        const int state = entry.second->pendingState();
        if (state == eStateDownloading)
            ++downloading;
        else if (state == eStateFailed)
            ++failed;
    }
    if (downloading == 0 && failed == 0)
        return QString();
    QString text = QStringLiteral("Downloading %1 images...").arg(downloading);
    if (failed > 0)
        text += QStringLiteral(" (%1 failed)").arg(failed);
    return text;
}

} // namespace zt
