#pragma once
// Picture formats of the image helper library: the picture types with their file
// extensions and MIME types, the encoder chosen for a type, the conversion of formats
// that the drawing code does not read directly (PCX, TGA, metafiles handed over as
// bytes) into JPEG, the loading of a picture file for drawing, and thumbnails.
//
// Pictures are QImage values; an "encoder" is the QImageWriter format that writes a
// type. PCX and TGA are read by our own readers (Qt's TGA plugin
// refuses files without the format's footer, which most files lack), EMF and
// WMF through libemf2svg and libwmf as SVG drawn with Qt SVG.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>

class QIcon;
class QIODevice;

namespace zt::platform {
class Stream;
class MemoryStream;
} // namespace zt::platform

namespace zt {

enum EImgType : int {
    eImgUnknown = 0,
    eImgBmp = 1,
    eImgGif = 2,
    eImgPng = 3,
    eImgJpeg = 4,
    eImgIco = 5,
    eImgEmf = 6,
    eImgWmf = 7,
    eImgTiff = 8,
    eImgExif = 9,
    eImgPcx = 10,
    eImgTga = 11,
};

/// Highest value of the picture type table.
constexpr int eImgLast = eImgTga;

/// Statuses of a picture load (the numbers the status texts are kept under).
enum EImgStatus : int {
    eStatusOk = 0,
    eStatusGenericError = 1,
    eStatusInvalidParameter = 2,
    eStatusFileNotFound = 10,
    eStatusUnknownImageFormat = 13,
};

class CXImgConverter
{
public:
    CXImgConverter();
    ~CXImgConverter();
    CXImgConverter(const CXImgConverter &) = delete;
    CXImgConverter &operator=(const CXImgConverter &) = delete;

    /// The writer format for a type: the type's own when its MIME type has a writer,
    /// else the first of JPEG, BMP, GIF, PNG and TIFF that has one. `format` is cleared
    /// first; `writtenType` (when given) receives the type the writer produces.
    static bool getEncoderCLSID(int type, QByteArray &format, EImgType *writtenType = nullptr);
    /// Encodes `picture` in exactly the format of `type` (GIF by our own writer, the others by
    /// Qt's); false when that format cannot be written: never another format in its place.
    static bool encodeAs(const QImage &picture, QIODevice &device, int type);
    /// Position of the writer for a MIME type in the list of writers, or -1.
    static int encoderIndex(const QByteArray &mimeType);
    /// The table's two extensions of a type (with the dot); false for values outside it.
    static bool getExtForImg(int type, QString &ext, QString &ext2);
    /// The MIME type of a type, or an empty text.
    static QString mimeTypeOf(int type);
    /// A picture file scaled to exactly `width` by `height`, or a null image.
    static QImage makeThumbnail(const QString &fileName, int width, int height);
    /// An enhanced or old-format metafile (without its placeable header or with it) drawn
    /// as a picture; a null image for any other bytes or a metafile that cannot be drawn.
    static QImage renderMetafile(const QByteArray &bytes);

    /// Type of a file name from the text behind the last dot of its last path element.
    static EImgType typeOfFileName(const QString &fileName, bool *needsConversion = nullptr);
    /// Type of a URL from the object part (the path, decoded).
    static EImgType typeOfUrl(const QString &url, bool *needsConversion = nullptr);

    /// A PCX or TGA file (by extension) converted to JPEG into the result. True when
    /// there is a result; a picture that cannot be read leaves an empty result.
    bool convertFile(const QString &fileName);
    /// The whole of `input` read and, for EMF, PCX and TGA, converted to JPEG; only a
    /// successful conversion is written to `output`, which then becomes the result.
    bool convertStream(platform::Stream &input, platform::Stream &output, int type);
    /// The converted bytes of the last `convertFile`, or null.
    platform::MemoryStream *result() const { return m_result.get(); }
    /// Whether the last `convertStream` produced a result.
    bool hasStreamResult() const { return m_streamResult; }

private:
    std::unique_ptr<platform::MemoryStream> m_result;
    bool m_streamResult = false;
};

/// Loads a picture file for drawing; types that need conversion pass through JPEG.
class CXImgConvHelper
{
public:
    explicit CXImgConvHelper(const QString &fileName);
    bool isOk() const { return !m_image.isNull(); }
    /// The picture (still owned by the helper), or null.
    const QImage *getImg() const { return m_image.isNull() ? nullptr : &m_image; }
    int status() const { return m_status; }

private:
    QImage m_image;
    int m_status = eStatusGenericError;
};

/// Pictures whose header announces more pixels than this are refused before anything is
/// allocated for them: a file of a few bytes must not make us allocate gigabytes.
constexpr int64_t DefaultMaxPicturePixels = int64_t(256) * 1024 * 1024;
/// The pixel-count limit for decoding pictures (PCX, TGA, bitmaps and every other format
/// read through Qt), DefaultMaxPicturePixels unless changed.
int64_t maxPicturePixels();
/// Changes the pixel-count limit for every later decode; a value of 0 or less restores
/// the default.
void setMaxPicturePixels(int64_t pixels);

/// Picture bytes of any format the library reads (judged by their content, metafiles drawn at
/// 96 dots per inch); a null image when they cannot be read.
QImage g_fnDecodePicture(const QByteArray &bytes);
/// Saves a picture to a file with the writer of `getEncoderCLSID`; false when the
/// picture or the name is missing or the writer fails.
bool g_fnSaveBitmap(const QImage &bitmap, const QString &fileName, int type);
/// An icon drawn over a background colour (0xAARRGGBB) into a new picture.
bool g_fnIconToBitmap(const QIcon &icon, QImage &bitmap, uint32_t argb);

} // namespace zt
