#pragma once
// Reading and writing picture bytes for the image helper library: every format is
// recognised by its content, PCX by our own reader, metafiles through SVG.

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace zt::detail {

bool looksLikeEmf(const QByteArray &bytes);
bool looksLikeWmf(const QByteArray &bytes);
bool looksLikePcx(const QByteArray &bytes);

/// Decodes picture bytes of any supported format; `typeHint` picks readers whose
/// formats carry no signature (TGA). `status` receives 0 or the failure status.
QImage decodePicture(const QByteArray &bytes, int typeHint, int *status = nullptr);
/// Reads a picture file (status 10 when it does not exist).
QImage loadPictureFile(const QString &fileName, int typeHint, int *status = nullptr);

/// Our PCX reader: 1, 2, 4 and 8 bits per pixel in one plane, 1 bit in up to four
/// planes, 8 bits in three or four planes. A null image for anything else.
QImage readPcx(const QByteArray &bytes);
/// Our TGA reader: colour-mapped, true-colour and grey pictures, plain or run-length
/// encoded, with or without the format's footer. A null image for anything else.
QImage readTga(const QByteArray &bytes);
/// An EMF or WMF picture drawn at 96 dots per inch, sized by the metafile's own frame.
QImage renderMetafile(const QByteArray &bytes);

/// Whether the bytes are a picture of that type (judged by content).
bool bytesAreOfType(const QByteArray &bytes, int type);

/// JPEG bytes of a picture (empty on failure).
QByteArray encodeJpeg(const QImage &image);

/// The placeholder shown while a picture downloads (`failed` false) or after it failed.
QImage placeholderPicture(bool failed);

} // namespace zt::detail
