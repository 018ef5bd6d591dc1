#include "ImgTypes.h"
#include "PictureCodec_p.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace zt {

namespace {
std::atomic<int64_t> g_maxPicturePixels{DefaultMaxPicturePixels};
} // namespace

int64_t maxPicturePixels()
{
    return g_maxPicturePixels.load(std::memory_order_relaxed);
}

void setMaxPicturePixels(int64_t pixels)
{
    g_maxPicturePixels.store(pixels > 0 ? pixels : DefaultMaxPicturePixels,
                             std::memory_order_relaxed);
}

} // namespace zt

namespace zt::detail {

namespace {

/// Whether a picture of that size may be decoded: both sides positive and the pixel count
/// within the limit. Checked on the header, before any pixel memory is taken.
bool pictureSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width * height <= maxPicturePixels();
}

/// Metafiles say their own size; a hostile header must not make us allocate gigabytes.
constexpr int MaxRenderedSide = 4096;
/// QImage resolution for 96 dots per inch.
constexpr int DotsPerMeter96 = 3780;

uint32_t u32(const QByteArray &b, int offset)
{
    if (offset < 0 || offset + 4 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + offset;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t i32(const QByteArray &b, int offset)
{
    return static_cast<int32_t>(u32(b, offset));
}

uint16_t u16(const QByteArray &b, int offset)
{
    if (offset < 0 || offset + 2 > b.size())
        return 0;
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + offset;
    return uint16_t(p[0] | p[1] << 8);
}

QImage renderSvg(const QByteArray &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    if (size.isEmpty())
        size = renderer.defaultSize();
    if (size.isEmpty())
        return QImage();
    size = size.boundedTo(QSize(MaxRenderedSide, MaxRenderedSide));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    return image;
}

/// Where the first 16-bit zero at or after `from` (in steps of two) sits, or -1 when the
/// bytes end first.
int64_t emfZeroWordAt(const QByteArray &bytes, int64_t from)
{
    for (int64_t at = from; at + 2 <= bytes.size(); at += 2) {
        if (u16(bytes, int(at)) == 0)
            return at;
    }
    return -1;
}

/// Whether the two texts of the header's description lie inside the file. The metafile
/// library reads them without bounds: the first text from the description's offset, the
/// second behind the first's terminator, each for the description's count of characters (up
/// to a terminator when the count is 0). A header pointing past the end made it read there.
bool emfDescriptionFits(const QByteArray &bytes)
{
    const uint64_t characters = u32(bytes, 60);
    const uint64_t offset = u32(bytes, 64);
    if (offset == 0)
        return true;
    const auto textFits = [&](uint64_t from) {
        return characters
                   ? from + 2 * characters <= uint64_t(bytes.size())
                   : from < uint64_t(bytes.size()) && emfZeroWordAt(bytes, int64_t(from)) >= 0;
    };
    if (!textFits(offset))
        return false;
    const int64_t terminator =
        offset < uint64_t(bytes.size()) ? emfZeroWordAt(bytes, int64_t(offset)) : -1;
    return terminator >= 0 && textFits(uint64_t(terminator) + 2);
}

QImage renderEmf(const QByteArray &bytes)
{
    if (!emfDescriptionFits(bytes))
        return QImage();
    // The frame (hundredths of a millimetre) gives the picture's physical size.
    const int32_t left = i32(bytes, 24), top = i32(bytes, 28);
    const int32_t right = i32(bytes, 32), bottom = i32(bytes, 36);
    const double widthMm = (double(right) - left) / 100.0;
    const double heightMm = (double(bottom) - top) / 100.0;
    if (!(widthMm > 0) || !(heightMm > 0))
        return QImage();
    const QSize size(std::clamp(int(std::lround(widthMm / 25.4 * 96)), 1, MaxRenderedSide),
                     std::clamp(int(std::lround(heightMm / 25.4 * 96)), 1, MaxRenderedSide));

    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    QByteArray copy = bytes;
    char *out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &outLength, &options);
    QByteArray svg;
    if (out) {
        if (ok)
            svg = QByteArray(out, qsizetype(outLength));
        std::free(out);
    }
    if (svg.isEmpty())
        return QImage();
    return renderSvg(svg, size);
}

/// libwmf sizes its record buffer from the header's largest record before it reads one: a
/// header claiming a record larger than the whole file would make it allocate gigabytes.
bool wmfLargestRecordFits(const QByteArray &bytes)
{
    const int at = u32(bytes, 0) == 0x9AC6CDD7 ? 22 : 0; // behind a placeable header
    if (bytes.size() < at + 18)
        return false;
    const uint64_t largestRecordBytes = uint64_t(u32(bytes, at + 12)) * 2;
    return largestRecordBytes >= 6 && largestRecordBytes <= uint64_t(bytes.size() - at);
}

/// libwmf writes the characters of a text element as they are: a "<" or "&" in a title makes
/// the whole picture unreadable XML. Each element's content ("\n\t>" to "</text>") is escaped.
QByteArray escapeWmfSvgTexts(const QByteArray &svg)
{
    static const QByteArray open("\n\t>");
    static const QByteArray close("</text>");
    QByteArray out;
    out.reserve(svg.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = svg.indexOf(open, from);
        const qsizetype end = start < 0 ? -1 : svg.indexOf(close, start + open.size());
        if (start < 0 || end < 0)
            break;
        const qsizetype content = start + open.size();
        out.append(svg.mid(from, content - from));
        out.append(QString::fromLatin1(svg.mid(content, end - content)).toHtmlEscaped().toUtf8());
        out.append(close);
        from = end + close.size();
    }
    out.append(svg.mid(from));
    return out;
}

QImage renderWmf(const QByteArray &bytes)
{
    if (!wmfLargestRecordFits(bytes))
        return QImage();
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return QImage();
    }
    QByteArray copy = bytes;
    QByteArray svg;
    QSize size;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) ==
        wmf_E_None) {
        wmfD_Rect bbox{};
        if (wmf_scan(api, 0, &bbox) == wmf_E_None) {
            wmf_svg_t *device = WMF_SVG_GetData(api);
            device->out = wmf_stream_create(api, nullptr);
            device->Description = const_cast<char *>("picture");
            device->bbox = bbox;
            unsigned int width = 0, height = 0;
            wmf_display_size(api, &width, &height, 96, 96);
            device->width = std::clamp(width, 1u, unsigned(MaxRenderedSide));
            device->height = std::clamp(height, 1u, unsigned(MaxRenderedSide));
            size = QSize(int(device->width), int(device->height));
            const bool played = device->out && wmf_play(api, 0, &bbox) == wmf_E_None;
            char *buffer = nullptr;
            unsigned long length = 0;
            if (device->out)
                wmf_stream_destroy(api, device->out, &buffer, &length);
            if (played && buffer)
                svg = QByteArray(buffer, qsizetype(length));
            if (buffer)
                wmf_free(api, buffer);
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    if (svg.isEmpty())
        return QImage();
    return renderSvg(escapeWmfSvgTexts(svg), size);
}

/// One PCX scan line decoded from run-length bytes; false when the data runs out.
bool decodePcxLine(const uchar *&p, const uchar *end, uchar *line, int length)
{
    int i = 0;
    while (i < length) {
        if (p >= end)
            return false;
        uchar byte = *p++;
        int count = 1;
        if ((byte & 0xC0) == 0xC0) {
            count = byte & 0x3F;
            if (p >= end)
                return false;
            byte = *p++;
        }
        for (; count > 0 && i < length; --count)
            line[i++] = byte;
    }
    return true;
}

} // namespace

bool looksLikeEmf(const QByteArray &bytes)
{
    return bytes.size() >= 88 && u32(bytes, 0) == 1 && u32(bytes, 40) == 0x464D4520;
}

bool looksLikeWmf(const QByteArray &bytes)
{
    if (bytes.size() >= 22 && u32(bytes, 0) == 0x9AC6CDD7)
        return true; // placeable header
    // Standard header: type 1 (memory) or 2 (disk), header size 9 words, version 0x100/0x300.
    const uint16_t type = u16(bytes, 0), headerWords = u16(bytes, 2), version = u16(bytes, 4);
    return bytes.size() >= 18 && (type == 1 || type == 2) && headerWords == 9 &&
           (version == 0x100 || version == 0x300);
}

bool looksLikePcx(const QByteArray &bytes)
{
    if (bytes.size() < 128)
        return false;
    const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
    return h[0] == 0x0A && h[1] <= 5 && h[2] == 1 &&
           (h[3] == 1 || h[3] == 2 || h[3] == 4 || h[3] == 8);
}

QImage readPcx(const QByteArray &bytes)
{
    if (!looksLikePcx(bytes))
        return QImage();
    const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
    const int bitsPerPixel = h[3];
    const int xMin = u16(bytes, 4), yMin = u16(bytes, 6);
    const int xMax = u16(bytes, 8), yMax = u16(bytes, 10);
    const int planes = h[65];
    const int bytesPerLine = u16(bytes, 66);
    const int width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (width > 32768 || height > 32768 || !pictureSizeAllowed(width, height))
        return QImage();
    if (bytesPerLine * 8 < width * bitsPerPixel)
        return QImage();

    // Zero planes hold no pixels at all; such a header only announces a blank picture.
    enum class Kind { Indexed, Planar1, Rgb } kind;
    if (planes == 1)
        kind = Kind::Indexed;
    else if (bitsPerPixel == 1 && planes >= 2 && planes <= 4)
        kind = Kind::Planar1;
    else if (bitsPerPixel == 8 && (planes == 3 || planes == 4))
        kind = Kind::Rgb;
    else
        return QImage();

    // The data must be able to hold what the header announces before pixel memory is
    // taken: two bytes of a line give at most 63 bytes of it.
    const qsizetype leastLineData = (qsizetype(bytesPerLine) * planes * 2 + 62) / 63;
    if (bytes.size() - 128 < leastLineData * height)
        return QImage();
    QImage image(width, height, kind == Kind::Rgb ? QImage::Format_RGB32 : QImage::Format_Indexed8);
    if (image.isNull())
        return QImage();

    // Colour table: 256 colours behind a 0x0C marker at the end for 8 bits, else the
    // 16-colour table of the header; two colours for plain black and white.
    if (kind != Kind::Rgb) {
        QList<QRgb> colours;
        if (bitsPerPixel == 8) {
            const qsizetype at = bytes.size() - 769;
            if (at < 128 || uchar(bytes[at]) != 0x0C)
                return QImage();
            const auto *pal = reinterpret_cast<const uchar *>(bytes.constData()) + at + 1;
            for (int i = 0; i < 256; ++i)
                colours.append(qRgb(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2]));
        } else if (bitsPerPixel == 1 && planes == 1) {
            colours = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        } else {
            for (int i = 0; i < 16; ++i)
                colours.append(qRgb(h[16 + 3 * i], h[17 + 3 * i], h[18 + 3 * i]));
        }
        image.setColorTable(colours);
    }

    const int dpiX = u16(bytes, 12), dpiY = u16(bytes, 14);
    if (dpiX > 0 && dpiY > 0) {
        image.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    }

    const int scanLength = bytesPerLine * planes;
    QByteArray line(scanLength, '\0');
    auto *scan = reinterpret_cast<uchar *>(line.data());
    const uchar *p = h + 128;
    const uchar *end = h + bytes.size();
    const int maxIndex = kind == Kind::Rgb ? 0 : int(image.colorCount()) - 1;
    for (int y = 0; y < height; ++y) {
        if (!decodePcxLine(p, end, scan, scanLength))
            return QImage();
        uchar *out = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            switch (kind) {
            case Kind::Indexed: {
                const int bitOffset = x * bitsPerPixel;
                const int shift = 8 - bitsPerPixel - (bitOffset % 8);
                const int value = (scan[bitOffset / 8] >> shift) & ((1 << bitsPerPixel) - 1);
                out[x] = uchar(std::min(value, maxIndex));
                break;
            }
            case Kind::Planar1: {
                int value = 0;
                for (int plane = 0; plane < planes; ++plane) {
                    const uchar byte = scan[plane * bytesPerLine + x / 8];
                    value |= ((byte >> (7 - x % 8)) & 1) << plane;
                }
                out[x] = uchar(std::min(value, maxIndex));
                break;
            }
            case Kind::Rgb:
                reinterpret_cast<QRgb *>(out)[x] =
                    qRgb(scan[x], scan[bytesPerLine + x], scan[2 * bytesPerLine + x]);
                break;
            }
        }
    }
    return image;
}

QImage readTga(const QByteArray &bytes)
{
    if (bytes.size() < 18)
        return QImage();
    const auto *h = reinterpret_cast<const uchar *>(bytes.constData());
    const int idLength = h[0], mapType = h[1], imageType = h[2];
    const int mapFirst = u16(bytes, 3), mapLength = u16(bytes, 5), mapBits = h[7];
    const int width = u16(bytes, 12), height = u16(bytes, 14), bits = h[16];
    const bool topDown = h[17] & 0x20, rightToLeft = h[17] & 0x10;
    const bool rle = imageType >= 9;
    const int kind = imageType & 7; // 1 colour-mapped, 2 true colour, 3 grey
    if ((kind != 1 && kind != 2 && kind != 3) || (imageType > 3 && imageType < 9) ||
        imageType > 11 || width > 32768 || height > 32768 || !pictureSizeAllowed(width, height))
        return QImage();
    if ((kind == 1 && (bits != 8 || mapType != 1)) || (kind == 3 && bits != 8) ||
        (kind == 2 && bits != 15 && bits != 16 && bits != 24 && bits != 32))
        return QImage();
    const int mapEntryBytes = (mapBits + 7) / 8;
    if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
        return QImage();
    const qsizetype mapAt = 18 + idLength;
    const qsizetype dataAt = mapAt + (mapType == 1 ? qsizetype(mapLength) * mapEntryBytes : 0);
    if (dataAt > bytes.size())
        return QImage();

    auto colourOf = [](const uchar *p, int depth) -> QRgb {
        switch (depth) {
        case 15:
        case 16: {
            const int v = p[0] | p[1] << 8;
            return qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31,
                        (v & 31) * 255 / 31);
        }
        case 24:
            return qRgb(p[2], p[1], p[0]);
        case 32:
            return qRgba(p[2], p[1], p[0], p[3]);
        default:
            return qRgb(p[0], p[0], p[0]);
        }
    };

    const int pixelBytes = (bits + 7) / 8;
    // The data must be able to hold what the header announces before pixel memory is
    // taken: a packet of run-length data gives at most 128 pixels.
    const qsizetype pixels = qsizetype(width) * height;
    const qsizetype leastData = rle ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    if (bytes.size() - dataAt < leastData)
        return QImage();
    QImage image(width, height, bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const uchar *p = h + dataAt;
    const uchar *end = h + bytes.size();
    int runLeft = 0;
    bool runRepeats = false;
    const uchar *runPixel = nullptr;
    for (qsizetype i = 0; i < qsizetype(width) * height; ++i) {
        const uchar *pixel;
        if (rle) {
            if (runLeft == 0) {
                if (p >= end)
                    return QImage();
                runRepeats = *p & 0x80;
                runLeft = (*p & 0x7F) + 1;
                ++p;
                runPixel = nullptr;
            }
            if (!runRepeats || !runPixel) {
                if (end - p < pixelBytes)
                    return QImage();
                runPixel = p;
                p += pixelBytes;
            }
            pixel = runPixel;
            --runLeft;
        } else {
            if (end - p < pixelBytes)
                return QImage();
            pixel = p;
            p += pixelBytes;
        }
        QRgb colour;
        if (kind == 1) {
            const int index = pixel[0] - mapFirst;
            if (index < 0 || index >= mapLength)
                return QImage();
            colour = colourOf(h + mapAt + qsizetype(index) * mapEntryBytes, mapBits);
        } else {
            colour = colourOf(pixel, kind == 3 ? 8 : bits);
        }
        int x = int(i % width), y = int(i / width);
        if (rightToLeft)
            x = width - 1 - x;
        if (!topDown)
            y = height - 1 - y;
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
    }
    return image;
}

QImage renderMetafile(const QByteArray &bytes)
{
    if (looksLikeEmf(bytes))
        return renderEmf(bytes);
    if (looksLikeWmf(bytes))
        return renderWmf(bytes);
    return QImage();
}

QImage decodePicture(const QByteArray &bytes, int typeHint, int *status)
{
    auto report = [status](int value) {
        if (status)
            *status = value;
    };
    if (bytes.isEmpty()) {
        report(eStatusUnknownImageFormat);
        return QImage();
    }
    QImage image;
    if (looksLikeEmf(bytes) || looksLikeWmf(bytes)) {
        image = renderMetafile(bytes);
    } else if (looksLikePcx(bytes) && typeHint != eImgTga) {
        image = readPcx(bytes);
    } else {
        if (typeHint == eImgTga) {
            image = readTga(bytes);
        } else {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            // The size comes from the header alone; a reader that cannot tell it is
            // still bound by Qt's own allocation limit.
            const QSize announced = reader.size();
            if (!announced.isValid() || pictureSizeAllowed(announced.width(), announced.height()))
                image = reader.read();
        }
    }
    report(image.isNull() ? eStatusUnknownImageFormat : eStatusOk);
    return image;
}

QImage loadPictureFile(const QString &fileName, int typeHint, int *status)
{
    QFile file(fileName);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (status)
            *status = eStatusFileNotFound;
        return QImage();
    }
    return decodePicture(file.readAll(), typeHint, status);
}

bool bytesAreOfType(const QByteArray &bytes, int type)
{
    switch (type) {
    case eImgEmf:
        return looksLikeEmf(bytes);
    case eImgWmf:
        return looksLikeWmf(bytes);
    case eImgPcx:
        return looksLikePcx(bytes);
    case eImgTga:
        return !looksLikeEmf(bytes) && !looksLikeWmf(bytes) &&
               !decodePicture(bytes, eImgTga).isNull();
    default: {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QByteArray format = QImageReader::imageFormat(&buffer);
        static const char *const names[] = {"", "bmp", "gif",  "png",  "jpeg", "ico",
                                            "", "",    "tiff", "jpeg", "",     ""};
        return type > 0 && type <= eImgLast && !format.isEmpty() && format == names[type];
    }
    }
}

QByteArray encodeJpeg(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // JPEG has no alpha: transparent parts become white, as on a page.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    opaque.setDotsPerMeterX(image.dotsPerMeterX());
    opaque.setDotsPerMeterY(image.dotsPerMeterY());
    if (!writer.write(opaque))
        return QByteArray();
    return bytes;
}

QImage placeholderPicture(bool failed)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawRect(QRectF(0.5, 0.5, 31, 31));
    if (failed) {
        // A red cross: the picture could not be had.
        painter.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3));
        painter.drawLine(QPointF(9, 9), QPointF(23, 23));
        painter.drawLine(QPointF(23, 9), QPointF(9, 23));
    } else {
        // An hourglass: the picture is on its way.
        painter.setPen(QPen(QColor(0x30, 0x50, 0xA0), 2));
        const QPointF points[] = {{10, 7}, {22, 7}, {10, 25}, {22, 25}};
        painter.drawPolygon(points, 4);
    }
    return image;
}

} // namespace zt::detail
