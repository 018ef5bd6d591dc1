#pragma once
// The image manager: the one object through which pictures are had. It hands out
// managed images from three caches (files, web addresses, store streams), downloads web
// pictures asynchronously with a limit on simultaneous downloads, tells one sink about
// each download, waits for downloads while the caller's thread keeps handling its
// events, sets cookies for picture hosts, and supplies the placeholder pictures.
//
// Downloads report on the thread that started them: that thread must handle its
// events (the waits below do), and the manager is used by one thread at a time.

#include "DwnldNotify.h"
#include "ZtImage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>

namespace zt {

class IZtStreamMgr;

/// Restricts the enumerations of the manager.
class IZtImgFilter
{
public:
    virtual bool accept(IZtImage *image) = 0;
    virtual void release() = 0;

protected:
    virtual ~IZtImgFilter() = default;
};

/// Asked between the steps of a download wait whether to stop waiting.
class IZtImgAbort
{
public:
    virtual bool isAborted() = 0;

protected:
    virtual ~IZtImgAbort() = default;
};

using ImgEnumCallback = void (*)(IZtImage *image, intptr_t userValue);

/// Kinds of the default pictures.
enum EDefaultPicture : int { eDefaultFailed = 0, eDefaultSecond = 1, eDefaultDownloading = 3 };

class IZtImgMgr
{
public:
    virtual IZtStreamMgr *getStreamMgr() = 0;
    virtual IZtImage *getLocalImage(const QString &fileName, bool create) = 0;
    virtual IZtImage *getUrlImage(const QString &url, bool create) = 0;
    /// Type 0 only looks up.
    virtual IZtImage *getStreamImage(int streamId, EImgType type) = 0;
    virtual IDwnldNotify *getNotify() = 0;
    virtual void setNotify(IDwnldNotify *notify) = 0;
    virtual void release() = 0;
    /// Starts every pending download and waits for all (see `setWaitTicks`).
    virtual void waitForDownloads(IZtImgAbort *abort) = 0;
    virtual bool isIdle() const = 0;
    virtual void waitForImage(IZtImage *image) = 0;
    /// Takes ownership of the filter (null for none).
    virtual void setFilter(IZtImgFilter *filter) = 0;
    virtual void forEachStreamImage(ImgEnumCallback callback, intptr_t userValue) = 0;
    virtual void forEachLocalImage(ImgEnumCallback callback, intptr_t userValue) = 0;
    virtual void forEachUrlImage(ImgEnumCallback callback, intptr_t userValue) = 0;
    virtual void forEachImage(ImgEnumCallback callback, intptr_t userValue) = 0;
    virtual int getRequestCount() const = 0;
    virtual bool isDownloadEnabled() const = 0;
    virtual void enableDownload(bool enable) = 0;
    /// Kind 0 sets the failed picture, kind 1 the second picture, each only once.
    virtual void setDefaultPicture(const QByteArray &bytes, int kind) = 0;
    /// The manager keeps ownership; null for none.
    virtual const QImage *getDefaultPicture(int kind) = 0;
    virtual int getWaitTicks() const = 0;
    /// Time budget of `waitForDownloads` per waited-for picture, in 10 ms ticks;
    /// negative: no limit.
    virtual void setWaitTicks(int ticks) = 0;
    /// Cookie lines, each ended by CR LF, to send to the hosts of the web pictures.
    virtual void setCookies(const QString &lines) = 0;
    virtual QString getProgressText() const = 0;

protected:
    virtual ~IZtImgMgr() = default;
};

/// A new manager; with no store given it makes its own. `ownsStreams` alone decides
/// whether the store is released with the manager. Null when memory runs out.
IZtImgMgr *g_fnCreateImgMgr(IZtStreamMgr *streamMgr, int downloadLimit, bool ownsStreams);

} // namespace zt
