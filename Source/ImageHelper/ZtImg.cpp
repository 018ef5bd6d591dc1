#include "ZtImg.h"

#include "ImgPainter.h"
#include "ImgPlacement.h"
#include "PictureCodec_p.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "StreamMgr.h"
#include "ZtImgMgrImp.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageWriter>

namespace zt {

CZtImg::CZtImg(CZtImgMgr *manager, EImgSourceKind kind, const QString &name)
    : m_manager(manager)
    , m_kind(kind)
    , m_name(name)
{
    if (kind == eSourceUrl) {
        m_type = CXImgConverter::typeOfUrl(name, &m_needsConversion);
        m_state = m_pendingState = eStatePending;
        return;
    }
    m_type = CXImgConverter::typeOfFileName(name, &m_needsConversion);
    if (!QFileInfo(name).isFile())
        m_state = m_pendingState = eStateFailed;
}

CZtImg::CZtImg(CZtImgMgr *manager, int streamId, EImgType type)
    : m_manager(manager)
    , m_kind(eSourceStream)
    , m_type(type)
    , m_streamId(streamId)
    , m_convertedStreamId(streamId)
{
    if (type != eImgEmf && type != eImgPcx && type != eImgTga)
        return;
    m_needsConversion = true;
    IZtStreamMgr *store = m_manager ? m_manager->getStreamMgr() : nullptr;
    if (!store)
        return;
    std::unique_ptr<platform::Stream> source = store->openStream(uint32_t(streamId));
    uint32_t newId = 0;
    std::unique_ptr<platform::Stream> target = source ? store->createStream(newId, false) : nullptr;
    if (!source || !target)
        return; // nothing converted; the picture still needs conversion
    CXImgConverter converter;
    const bool converted = converter.convertStream(*source, *target, type);
    target.reset();
    if (converted) {
        m_convertedStreamId = int(newId);
    } else {
        store->destroyStream(newId, false);
        m_state = m_pendingState = eStateFailed;
    }
    source.reset();
    // The source's bytes are not needed any more: the converted stream stands for them.
    store->destroyStream(uint32_t(streamId), false);
    m_needsConversion = false;
}

CZtImg::~CZtImg()
{
    m_state = m_pendingState = eStateDestroyed;
    if (m_manager && m_manager->getNotify())
        m_manager->getNotify()->notifyUpdated(this);
}

IZtImgMgr *CZtImg::getImgMgr()
{
    return m_manager;
}

void CZtImg::applyDownloadState()
{
    m_state = m_pendingState;
    if (m_manager && m_manager->getNotify())
        m_manager->getNotify()->notifyUpdated(this);
}

// ---------------------------------------------------------------------------------
// Loading

QImage CZtImg::placeholder(bool failed) const
{
    if (m_manager) {
        const QImage *picture =
            m_manager->getDefaultPicture(failed ? eDefaultFailed : eDefaultDownloading);
        if (picture)
            return picture->copy();
    }
    return detail::placeholderPicture(failed);
}

QImage CZtImg::loadOnce(bool bitmap, int &status)
{
    status = eStatusGenericError;
    switch (m_kind) {
    case eSourceFile:
        if (m_needsConversion) {
            CXImgConvHelper helper(m_name);
            status = helper.status();
            return helper.isOk() ? *helper.getImg() : QImage();
        }
        return detail::loadPictureFile(m_name, m_type, &status);
    case eSourceUrl: {
        if (bitmap || m_needsConversion || m_streamId <= 0 || !m_manager)
            return QImage();
        // Read whole and closed again at once, so the stream is never held by a picture
        // and any number of loads can live side by side.
        std::unique_ptr<platform::Stream> stream =
            m_manager->getStreamMgr()->openStream(uint32_t(m_streamId));
        if (!stream)
            return QImage();
        return detail::decodePicture(stream->readAll(), m_type, &status);
    }
    case eSourceStream: {
        if (!m_manager || m_needsConversion)
            return QImage();
        const int id = m_convertedStreamId != m_streamId ? m_convertedStreamId : m_streamId;
        std::unique_ptr<platform::Stream> stream =
            m_manager->getStreamMgr()->openStream(uint32_t(id));
        if (!stream)
            return QImage();
        return detail::decodePicture(stream->readAll(), m_type, &status);
    }
    default:
        return QImage();
    }
}

QImage CZtImg::loadPicture(bool bitmap)
{
    if (m_state == eStateFailed) {
        m_lastStatus = eStatusGenericError;
        return placeholder(true);
    }
    if (m_state == eStatePending || m_state == eStateDownloading) {
        requestDownload();
        m_lastStatus = eStatusGenericError;
        return placeholder(false);
    }
    const int stateBefore = m_state;
    int status = eStatusGenericError;
    QImage image = loadOnce(bitmap, status);
    m_lastStatus = image.isNull() ? (status == eStatusOk ? eStatusGenericError : status) : status;
    if (!image.isNull() && !m_factsCached &&
        (m_state == eStateReady || m_state == eStateDownloaded)) {
        if (m_state != stateBefore) {
            image = loadOnce(bitmap, status);
            m_lastStatus = image.isNull() ? eStatusGenericError : status;
        }
        computeFacts(image);
    }
    return image;
}

QImage CZtImg::getGdiImage()
{
    return loadPicture(false);
}

QImage CZtImg::getGdiBitmap()
{
    if (m_kind == eSourceUrl && m_state != eStateFailed && m_state != eStatePending &&
        m_state != eStateDownloading) {
        m_lastStatus = eStatusGenericError;
        return QImage();
    }
    return loadPicture(true);
}

// ---------------------------------------------------------------------------------
// Facts

bool CZtImg::computeFacts(const QImage &image)
{
    if (image.isNull() || image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0)
        return false;
    m_physicalSize = QSizeF(image.width() / (image.dotsPerMeterX() * 0.0254),
                            image.height() / (image.dotsPerMeterY() * 0.0254));
    switch (image.format()) {
    case QImage::Format_RGB16:
    case QImage::Format_RGB555:
    case QImage::Format_ARGB8555_Premultiplied:
    case QImage::Format_RGB444:
    case QImage::Format_ARGB4444_Premultiplied:
    case QImage::Format_Grayscale16:
        m_info.bitsPerPixel = 16;
        break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        m_info.bitsPerPixel = 24;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        m_info.bitsPerPixel = 32;
        break;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        m_info.bitsPerPixel = 1;
        break;
    case QImage::Format_Indexed8:
        m_info.bitsPerPixel = image.colorCount() <= 16 ? 4 : 8;
        break;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        m_info.bitsPerPixel = 64;
        break;
    default:
        break;
    }
    m_info.width = image.width();
    m_info.height = image.height();
    m_factsCached = true;
    return true;
}

bool CZtImg::ensureFacts()
{
    if (m_factsCached)
        return true;
    const QImage image = loadPicture(false);
    if (m_factsCached)
        return true;
    if (m_lastStatus != eStatusOk || image.isNull())
        return false;
    // Only a real picture's facts are kept; placeholders say nothing about it.
    ImgInfo saved = m_info;
    const QSizeF savedSize = m_physicalSize;
    const bool ok = computeFacts(image);
    if (m_state != eStateReady && m_state != eStateDownloaded) {
        m_factsCached = false;
        m_info = saved;
        m_physicalSize = savedSize;
    }
    return ok;
}

bool CZtImg::getPhysicalSize(QSizeF &inches)
{
    if (!ensureFacts()) {
        inches = QSizeF(0, 0);
        return false;
    }
    inches = m_physicalSize;
    return true;
}

bool CZtImg::getSizeInches(double &width, double &height)
{
    QSizeF size;
    const bool ok = getPhysicalSize(size);
    width = ok ? size.width() : 0;
    height = ok ? size.height() : 0;
    return ok;
}

bool CZtImg::getImgInfo(ImgInfo &info)
{
    if (!ensureFacts())
        return false;
    info = m_info;
    return true;
}

void CZtImg::getStatusText(QString &text) const
{
    text = statusText(m_lastStatus);
}

QString CZtImg::statusText(int status)
{
    static const char *const texts[] = {
        "Okay",
        "Generic Error",
        "Invalid Parameter",
        "Out Of Memory",
        "Object Busy",
        "Insufficient Buffer",
        "Not implemented",
        "Win32 Error",
        "Wrong State",
        "Aborted",
        "File Not Found",
        "Value Overflow",
        "Access Denied",
        "Unknown Image Format",
        "Font Family Not Found",
        "Font Family Not Found",
        "Not True Type Font",
        "Unsupported GdiPlus Version",
        "Not GdiPlus Initialized",
        "Property Not Found",
        "Property Not Supported",
    };
    if (status < 0 || status >= int(std::size(texts)))
        return QString();
    return QString::fromLatin1(texts[status]);
}

// ---------------------------------------------------------------------------------
// Placement and drawing

QSizeF CZtImg::knownSize()
{
    QSizeF size;
    return getPhysicalSize(size) ? size : QSizeF();
}

void CZtImg::getStyleSize(const ImgStyleView &style, double &width, double &height)
{
    const QSizeF size = CZtImgPlacement::styleSize(knownSize(), style);
    width = size.width();
    height = size.height();
}

void CZtImg::getStyleSizeF(const ImgStyleView &style, QSizeF &size)
{
    const QSizeF exact = CZtImgPlacement::styleSize(knownSize(), style);
    size = QSizeF(float(exact.width()), float(exact.height()));
}

void CZtImg::getSizingSize(const ImgSizing &sizing, double &width, double &height)
{
    const QSizeF size = CZtImgPlacement::sizingSize(knownSize(), sizing, 1);
    width = size.width();
    height = size.height();
}

void CZtImg::getSizingSizeF(const ImgSizing &sizing, QSizeF &size)
{
    const QSizeF exact = CZtImgPlacement::sizingSize(knownSize(), sizing, 1);
    size = QSizeF(float(exact.width()), float(exact.height()));
}

void CZtImg::getSizingSize2(const ImgSizing &sizing, double &width, double &height)
{
    const QSizeF size = CZtImgPlacement::sizingSize(knownSize(), sizing, 2);
    width = size.width();
    height = size.height();
}

void CZtImg::fitRect(const platform::Rect &target, const ImgStyleView *style,
                     platform::Rect &result)
{
    result = CZtImgPlacement::fitRect(knownSize(), target, style);
}

void CZtImg::fitRectF(const QRectF &target, const ImgStyleView &style, QRectF &result)
{
    result = CZtImgPlacement::fitRectF(knownSize(), target, style);
}

QImage CZtImg::makeThumbnailBitmap(int width, int height, bool keepAspect, uint32_t colour)
{
    return CZtImgPainter(*this).makeThumbnailBitmap(width, height, keepAspect, colour);
}

bool CZtImg::drawToGraphics(QPainter *graphics, const ImgDrawInfo &info)
{
    return CZtImgPainter(*this).drawToGraphics(graphics, info);
}

bool CZtImg::drawToDC(QPainter *dc, const ImgDrawInfo &info)
{
    return CZtImgPainter(*this).drawToDC(dc, info);
}

bool CZtImg::drawFaded(QPainter *graphics, const QRectF &rect, float transparency)
{
    return CZtImgPainter(*this).drawFaded(graphics, rect, transparency);
}

bool CZtImg::tileToDC(QPainter *dc, const platform::Rect &rect)
{
    return CZtImgPainter(*this).tileToDC(dc, rect);
}

bool CZtImg::tileToGraphics(QPainter *graphics, const QRectF &rect, bool skipWhenTurned,
                            const QTransform *matrix, double turn)
{
    return CZtImgPainter(*this).tileToGraphics(graphics, rect, skipWhenTurned, matrix, turn);
}

// ---------------------------------------------------------------------------------
// Saving

QByteArray CZtImg::sourceBytes(bool &ok)
{
    ok = false;
    switch (m_kind) {
    case eSourceFile: {
        QFile file(m_name);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray bytes = file.readAll();
        ok = file.error() == QFileDevice::NoError;
        return bytes;
    }
    case eSourceStream: {
        // A converted picture's source is gone; what is left is JPEG.
        if (m_type == eImgEmf || m_type == eImgPcx || m_type == eImgTga || !m_manager)
            return QByteArray();
        std::unique_ptr<platform::Stream> stream =
            m_manager->getStreamMgr()->openStream(uint32_t(m_streamId));
        if (!stream)
            return QByteArray();
        ok = true;
        return stream->readAll();
    }
    default:
        return QByteArray();
    }
}

bool CZtImg::saveToStream(platform::Stream *stream, EImgType &type)
{
    if (!stream)
        return false;
    if ((m_state == eStatePending || m_state == eStateDownloading) && m_manager)
        m_manager->waitForImage(this);
    if (m_state == eStateFailed || m_state == eStatePending || m_state == eStateDownloading)
        return false;
    if (type == eImgUnknown)
        type = m_type;

    if (type == eImgEmf || type == eImgWmf || type == eImgPcx || type == eImgTga) {
        // No writer makes these formats: only the picture's own bytes of that very
        // format can be handed on.
        bool ok = false;
        const QByteArray bytes = sourceBytes(ok);
        if (!ok || !detail::bytesAreOfType(bytes, type))
            return false;
        return stream->write(bytes) == bytes.size();
    }

    const QImage image = loadPicture(false);
    if (image.isNull() || m_lastStatus != eStatusOk)
        return false;
    QByteArray format;
    EImgType written = eImgUnknown;
    if (!CXImgConverter::getEncoderCLSID(type, format, &written))
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return false;
    if (stream->write(bytes) != bytes.size())
        return false;
    type = written;
    return true;
}

std::unique_ptr<platform::MemoryStream> CZtImg::createStreamFile(EImgType &type, bool reset)
{
    if (reset)
        type = eImgUnknown;
    auto file = std::make_unique<platform::MemoryStream>();
    if (!saveToStream(file.get(), type))
        return nullptr;
    file->seek(0);
    return file;
}

// ---------------------------------------------------------------------------------
// Downloads and release

bool CZtImg::requestDownload()
{
    if (m_kind != eSourceUrl || m_state != eStatePending || !m_manager)
        return false;
    return m_manager->requestDownload(this);
}

void CZtImg::cancelDownload()
{
    if (m_kind != eSourceUrl)
        return;
    if (m_manager)
        m_manager->cancelDownload(this);
    m_excluded = true;
    m_state = eStatePending;
}

void CZtImg::destroyStream(int streamId)
{
    if (m_manager && streamId != 0)
        m_manager->getStreamMgr()->destroyStream(uint32_t(streamId), true);
}

void CZtImg::release()
{
    if (m_manager) {
        switch (m_kind) {
        case eSourceUrl:
            m_manager->cancelDownload(this);
            if (m_streamId != 0) {
                const int id = m_streamId;
                m_streamId = 0;
                destroyStream(id);
            }
            break;
        case eSourceStream:
            destroyStream(m_streamId);
            if (m_convertedStreamId != m_streamId)
                destroyStream(m_convertedStreamId);
            break;
        default:
            break;
        }
        m_manager->removeImage(this);
    }
    delete this;
}

} // namespace zt
