#pragma once
// CopyUtils: the text of a box, any text or rich text, and pictures put on the clipboard
// (QClipboard) or into a data source (QMimeData) for a copy or a drag.
// - Text goes as "text/plain"; rich text also as "text/rtf" (its bytes in the ANSI code page),
//   the plain form then being the rich text through ConvertFromRTF. Text always travels as
//   Unicode.
// - A picture goes as "image/png" and "image/bmp"; an enhanced metafile also as its own bytes
//   ("image/x-emf") once the metafile reader accepts them; an old-format metafile as its bytes
//   without the placeable header ("image/x-wmf"), with its picture drawn as "image/png" (no
//   conversion into an enhanced metafile exists here).
// Every length read from a picture's bytes is checked against its block; a short or
// inconsistent block copies nothing.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

class QMimeData;

namespace zt {
class IZtImage;
}
namespace kvxpu {
class IPUPicture;
}

namespace kvx {

class CZTBox;

namespace CopyUtils {

/// The MIME types of the pictures and rich text.
inline constexpr const char *kRtfMime = "text/rtf";
inline constexpr const char *kPngMime = "image/png";
inline constexpr const char *kBmpMime = "image/bmp";
inline constexpr const char *kEmfMime = "image/x-emf";
inline constexpr const char *kWmfMime = "image/x-wmf";

/// The box's field texts in display order, one per line (CR LF between them); `out` is
/// emptied first. False for no box or when no field shows a text.
bool GetContent(CZTBox *box, QString &out);

/// Replaces the system clipboard's content with the text's formats; false for a null text.
bool CopyTextToClipboard(const QString &text, bool isRichText);
/// Offers the text's formats through `source`; false for no source or a null text.
bool CopyText(QMimeData *source, const QString &text, bool isRichText);

/// The picture's image offered as by the image overload; false when either is missing or
/// the picture has no image.
bool CopyPicture(QMimeData *source, kvxpu::IPUPicture *picture);
/// The image's picture offered through `source`: its type must be known; a picture other
/// than a metafile must be ready (not pending, downloading or failed) and is written as a
/// bitmap file. False when nothing was offered.
bool CopyPicture(QMimeData *source, zt::IZtImage *image);

/// Offers an enhanced metafile through `source` ("image/x-emf" and its picture as
/// "image/png") when the metafile reader accepts the bytes; false otherwise.
bool CacheEnhMetafileData(QMimeData *source, const QByteArray &metafile);

/// The old-format metafile held in `block` (with or without a placeable header): its bytes
/// from its 18-byte header on, exactly as many as the header's size names. Empty when the
/// block is shorter than a header, the type is not 1 or 2, the size is 0, or the header's own
/// size or the metafile's size reaches past the block.
QByteArray GetEnhMetafileFromWmlFileBits(QByteArrayView block);

/// When `text` begins with "{\rtf1\" it is replaced by its plain text and true is answered;
/// otherwise it stays as it is and false is answered.
bool ConvertFromRTF(QString &text);

} // namespace CopyUtils
} // namespace kvx
