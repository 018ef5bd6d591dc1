#pragma once
// The image manager behind `IZtImgMgr`.

#include "ZtImgMgr.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace zt {

class CZtImg;
class CXImgDwnldrHlpr;

class CZtImgMgr final : public IZtImgMgr
{
public:
    CZtImgMgr(IZtStreamMgr *streamMgr, int downloadLimit, bool ownsStreams);
    ~CZtImgMgr() override;

    IZtStreamMgr *getStreamMgr() override { return m_streamMgr; }
    IZtImage *getLocalImage(const QString &fileName, bool create) override;
    IZtImage *getUrlImage(const QString &url, bool create) override;
    IZtImage *getStreamImage(int streamId, EImgType type) override;
    IDwnldNotify *getNotify() override { return m_notify; }
    void setNotify(IDwnldNotify *notify) override { m_notify = notify; }
    void release() override;
    void waitForDownloads(IZtImgAbort *abort) override;
    bool isIdle() const override;
    void waitForImage(IZtImage *image) override;
    void setFilter(IZtImgFilter *filter) override;
    void forEachStreamImage(ImgEnumCallback callback, intptr_t userValue) override;
    void forEachLocalImage(ImgEnumCallback callback, intptr_t userValue) override;
    void forEachUrlImage(ImgEnumCallback callback, intptr_t userValue) override;
    void forEachImage(ImgEnumCallback callback, intptr_t userValue) override;
    int getRequestCount() const override { return m_requestCount; }
    bool isDownloadEnabled() const override { return m_downloadsEnabled; }
    void enableDownload(bool enable) override { m_downloadsEnabled = enable; }
    void setDefaultPicture(const QByteArray &bytes, int kind) override;
    const QImage *getDefaultPicture(int kind) override;
    int getWaitTicks() const override { return m_waitTicks; }
    void setWaitTicks(int ticks) override { m_waitTicks = ticks; }
    void setCookies(const QString &lines) override;
    QString getProgressText() const override;

    // Used by the images and the download helpers.
    void removeImage(CZtImg *image);
    bool requestDownload(CZtImg *image);
    void cancelDownload(CZtImg *image);
    void finishDownload(CXImgDwnldrHlpr *helper);

    int runningCount() const { return int(m_running.size()); }
    int queuedCount() const { return int(m_queue.size()); }
    /// The cookie lines to send with a request to `url`'s host ("a=1; b=2"), or empty.
    QByteArray cookieHeaderFor(const QString &url) const;
    /// The cookie lines set so far, in order.
    QStringList cookieLines() const;

private:
    bool startDownload(CZtImg *image);
    void cancelAllDownloads();
    /// Empties the queue and aborts every running download, downloads staying enabled;
    /// the images that were queued or running, in that order.
    std::vector<CZtImg *> dropAllDownloads();
    bool isQueued(const CZtImg *image) const;
    bool isRunning(const CZtImg *image) const;
    void convertDownloadedEmf(CZtImg *image);
    /// Handles the calling thread's waiting events, then sleeps one tick (10 ms).
    static void pumpOneTick();
    template <typename Map>
    void forEachIn(const Map &cache, ImgEnumCallback callback, intptr_t userValue);

    IZtStreamMgr *m_streamMgr;
    IDwnldNotify *m_notify = nullptr;
    IZtImgFilter *m_filter = nullptr;
    int m_downloadLimit;
    bool m_ownsStreams;
    std::map<QString, CZtImg *> m_localCache;
    std::map<QString, CZtImg *> m_urlCache;
    std::map<int32_t, CZtImg *> m_streamCache;
    std::vector<std::unique_ptr<CXImgDwnldrHlpr>> m_running;
    std::list<CZtImg *> m_queue;
    bool m_downloadsEnabled = true;
    int m_requestCount = 0;
    QImage m_downloadingPicture;
    QImage m_failedPicture;
    QImage m_secondPicture;
    int m_waitTicks = -1;
    std::set<QString> m_cookies;
    /// Cookie lines per "scheme://host", as set by the last `setCookies` for that host.
    std::map<QString, QStringList> m_hostCookies;
};

} // namespace zt
