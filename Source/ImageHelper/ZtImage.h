#pragma once
// A managed picture of the image manager: a picture file, a picture on the web or a
// picture held as a numbered stream of the picture store. Callers get images from the
// manager and end them with `release`; they never delete them.

#include "ImgTypes.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>

class QPainter;
class QRectF;
class QTransform;

namespace zt::platform {
class Stream;
class MemoryStream;
struct Rect;
} // namespace zt::platform

namespace zt {

class IZtImgMgr;
struct ImgDrawInfo;
struct ImgSizing;
struct ImgStyleView;

/// Pixel facts of a picture.
struct ImgInfo
{
    int32_t bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
};

enum EImgSourceKind : int { eSourceFile = 1, eSourceUrl = 2, eSourceStream = 3 };

enum EImgState : int {
    eStateReady = 0,
    eStatePending = 1,
    eStateDownloading = 2,
    eStateFailed = 3,
    eStateDownloaded = 4,
    eStateDestroyed = 5,
};

class IZtImage
{
public:
    virtual IZtImgMgr *getImgMgr() = 0;
    /// Makes the state the last download left visible, and tells the manager's sink.
    virtual void applyDownloadState() = 0;
    virtual int getSourceKind() const = 0;
    virtual EImgType getImgType() const = 0;
    virtual int getState() const = 0;
    virtual int getStreamId() const = 0;
    virtual int getConvertedStreamId() const = 0;
    /// Physical size in inches; false and 0 by 0 when it cannot be had.
    virtual bool getSizeInches(double &width, double &height) = 0;
    virtual bool getPhysicalSize(QSizeF &inches) = 0;
    /// Writes the picture as `type` (0: its own type, which is stored back). When no
    /// writer of that type exists the picture is written as JPEG and `type` says so.
    virtual bool saveToStream(platform::Stream *stream, EImgType &type) = 0;
    /// Leaves the manager's cache and destroys the image.
    virtual void release() = 0;
    virtual QString getName() const = 0;
    virtual bool getImgInfo(ImgInfo &info) = 0;
    virtual bool isStatusOk() const = 0;
    virtual bool isExcluded() const = 0;
    virtual void getStatusText(QString &text) const = 0;
    /// For a pending web picture: asks the manager to download it.
    virtual bool requestDownload() = 0;
    virtual void cancelDownload() = 0;
    /// The picture saved as by `saveToStream` into a new memory stream at its start.
    virtual std::unique_ptr<platform::MemoryStream> createStreamFile(EImgType &type,
                                                                     bool reset) = 0;

    // Placement (records and rules in ImgPlacement.h). Sizes are in inches.
    /// The display size under a picture style.
    virtual void getStyleSize(const ImgStyleView &style, double &width, double &height) = 0;
    virtual void getStyleSizeF(const ImgStyleView &style, QSizeF &size) = 0;
    /// Percent mode: percentages of the picture's size; else the record's rectangle.
    virtual void getSizingSize(const ImgSizing &sizing, double &width, double &height) = 0;
    virtual void getSizingSizeF(const ImgSizing &sizing, QSizeF &size) = 0;
    /// As `getSizingSize`, with both percent modes taking percentages.
    virtual void getSizingSize2(const ImgSizing &sizing, double &width, double &height) = 0;
    /// The picture's rectangle inside an integer target (style may be null: centred).
    virtual void fitRect(const platform::Rect &target, const ImgStyleView *style,
                         platform::Rect &result) = 0;
    virtual void fitRectF(const QRectF &target, const ImgStyleView &style, QRectF &result) = 0;

    virtual int getLastStatus() const = 0;
    /// A new picture of the image, or of a placeholder while it is missing.
    virtual QImage getGdiImage() = 0;
    /// As `getGdiImage`; web pictures give none.
    virtual QImage getGdiBitmap() = 0;

    // Drawing (see ImgPainter.h).
    /// A picture of exactly that size over `colour` (COLORREF); null when none loads.
    virtual QImage makeThumbnailBitmap(int width, int height, bool keepAspect, uint32_t colour) = 0;
    virtual bool drawToGraphics(QPainter *graphics, const ImgDrawInfo &info) = 0;
    /// True when the picture itself was drawn (not the failed placeholder).
    virtual bool drawToDC(QPainter *dc, const ImgDrawInfo &info) = 0;
    virtual bool drawFaded(QPainter *graphics, const QRectF &rect, float transparency) = 0;
    virtual bool tileToDC(QPainter *dc, const platform::Rect &rect) = 0;
    virtual bool tileToGraphics(QPainter *graphics, const QRectF &rect, bool skipWhenTurned,
                                const QTransform *matrix, double turn) = 0;

protected:
    virtual ~IZtImage() = default;
};

} // namespace zt
