#include "Sharvel/Clipboard/CopyUtils.h"

#include "Common/Emf/EmfReader.h"
#include "Corvalin/Styles/PUPicture.h"
#include "ImageHelper/ImgTypes.h"
#include "ImageHelper/ZtImage.h"
#include "Platform/Archive/Archive.h"
#include "Platform/CompoundFile/CompoundFile.h"
#include "Platform/RichText/RtfReader.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBox.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/RichText/RichHelper.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>

namespace kvx::CopyUtils {
namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr qsizetype kPlaceableHeaderBytes = 22;
constexpr qsizetype kMetaHeaderBytes = 18;
constexpr qsizetype kBitmapFileHeaderBytes = 14;
constexpr qsizetype kSmallestInfoHeaderBytes = 12;

/// The text's formats put into `data` (the caller checked the text is not null).
void copyUtilsFillText(QMimeData &data, const QString &text, bool isRichText)
{
    QString plain = text;
    if (isRichText) {
        data.setData(QString::fromLatin1(kRtfMime), zt::platform::rtfBytesOf(text));
        ConvertFromRTF(plain);
    }
    data.setText(plain);
}

/// The PNG bytes of a picture; empty for a null picture.
QByteArray copyUtilsPng(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

/// The bitmap file at the start of `block`, exactly as long as its header says; empty when
/// the block is short, no bitmap file, or its lengths disagree with the block.
QByteArray copyUtilsBitmapFile(const QByteArray &block)
{
    QBuffer device;
    device.setData(block);
    device.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(device, zt::platform::Archive::Mode::Load);
    try {
        std::uint16_t magic = 0;
        std::uint32_t fileSize = 0;
        std::uint32_t reserved = 0;
        std::uint32_t bitsOffset = 0;
        std::uint32_t infoSize = 0;
        archive >> magic >> fileSize >> reserved >> bitsOffset >> infoSize;
        if (magic != 0x4D42u || fileSize > std::uint64_t(block.size()) ||
            infoSize < kSmallestInfoHeaderBytes ||
            std::uint64_t(kBitmapFileHeaderBytes) + infoSize > fileSize ||
            bitsOffset < kBitmapFileHeaderBytes + infoSize || bitsOffset > fileSize)
            return QByteArray();
        return block.left(qsizetype(fileSize));
    } catch (const zt::platform::ArchiveException &) {
        return QByteArray();
    }
}

/// The image written as `type` (its own when it is a metafile); empty when it writes nothing.
QByteArray copyUtilsImageBytes(zt::IZtImage &image, zt::EImgType &type)
{
    zt::platform::MemoryStream stream;
    if (!image.saveToStream(&stream, type))
        return QByteArray();
    return stream.bytes();
}

} // namespace

bool GetContent(CZTBox *box, QString &out)
{
    out.clear();
    if (!box)
        return false;
    const CZTBoxFields fields(*box);
    const bool acrossRecords = !box->IsSubboxMode();
    for (CZTLabel *label = fields.GetFirstField(); label;
         label = fields.GetNextLabelOrField(label, acrossRecords, nullptr, nullptr, 0, true)) {
        auto *field = dynamic_cast<CZTField *>(label);
        if (!field || !field->GetXField())
            continue;
        const QString text = field->GetFieldValueText(false);
        if (text.isEmpty())
            continue;
        if (!out.isEmpty())
            out += QStringLiteral("\r\n");
        out += text;
    }
    return !out.isEmpty();
}

bool CopyTextToClipboard(const QString &text, bool isRichText)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (text.isNull() || !clipboard)
        return false;
    auto data = std::make_unique<QMimeData>();
    copyUtilsFillText(*data, text, isRichText);
    clipboard->setMimeData(data.release());
    return true;
}

bool CopyText(QMimeData *source, const QString &text, bool isRichText)
{
    if (!source || text.isNull())
        return false;
    copyUtilsFillText(*source, text, isRichText);
    return true;
}

bool CopyPicture(QMimeData *source, kvxpu::IPUPicture *picture)
{
    if (!source || !picture)
        return false;
    zt::IZtImage *image = picture->GetImage();
    return image && CopyPicture(source, image);
}

bool CopyPicture(QMimeData *source, zt::IZtImage *image)
{
    if (!source || !image)
        return false;
    zt::EImgType type = image->getImgType();
    if (type == zt::eImgUnknown)
        return false;
    if (type != zt::eImgEmf && type != zt::eImgWmf) {
        const int state = image->getState();
        if (state == zt::eStatePending || state == zt::eStateDownloading ||
            state == zt::eStateFailed)
            return false;
        type = zt::eImgBmp;
    }
    const zt::EImgType asked = type;
    const QByteArray block = copyUtilsImageBytes(*image, type);
    if (block.isEmpty() || type != asked)
        return false;
    if (type == zt::eImgEmf)
        return CacheEnhMetafileData(source, block);
    if (type == zt::eImgWmf) {
        const QByteArray metafile = GetEnhMetafileFromWmlFileBits(block);
        const QByteArray png = metafile.isEmpty()
                                   ? QByteArray()
                                   : copyUtilsPng(zt::CXImgConverter::renderMetafile(metafile));
        if (png.isEmpty())
            return false;
        source->setData(QString::fromLatin1(kWmfMime), metafile);
        source->setData(QString::fromLatin1(kPngMime), png);
        return true;
    }
    const QByteArray bitmap = copyUtilsBitmapFile(block);
    const QByteArray png =
        bitmap.isEmpty() ? QByteArray() : copyUtilsPng(QImage::fromData(bitmap, "BMP"));
    if (png.isEmpty())
        return false;
    source->setData(QString::fromLatin1(kBmpMime), bitmap);
    source->setData(QString::fromLatin1(kPngMime), png);
    return true;
}

bool CacheEnhMetafileData(QMimeData *source, const QByteArray &metafile)
{
    if (!source || metafile.isEmpty())
        return false;
    const zt::emf::EmfReadResult read = zt::emf::EmfReader::read(metafile);
    if (!read.ok())
        return false;
    const QByteArray png = copyUtilsPng(zt::CXImgConverter::renderMetafile(metafile));
    if (png.isEmpty())
        return false;
    source->setData(QString::fromLatin1(kEmfMime), metafile);
    source->setData(QString::fromLatin1(kPngMime), png);
    return true;
}

QByteArray GetEnhMetafileFromWmlFileBits(QByteArrayView block)
{
    const QByteArray bytes = block.toByteArray();
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    zt::platform::Archive archive(device, zt::platform::Archive::Mode::Load);
    try {
        qsizetype start = 0;
        std::uint32_t key = 0;
        archive >> key;
        if (key == kPlaceableKey)
            start = kPlaceableHeaderBytes;
        if (start + kMetaHeaderBytes > bytes.size() || !device.seek(start))
            return QByteArray();
        std::uint16_t type = 0;
        std::uint16_t headerWords = 0;
        std::uint16_t version = 0;
        std::uint32_t sizeWords = 0;
        archive >> type >> headerWords >> version >> sizeWords;
        std::uint8_t rest[kMetaHeaderBytes - 10];
        archive.readExactly(rest, qsizetype(sizeof rest));
        const std::uint64_t available = std::uint64_t(bytes.size() - start);
        const std::uint64_t size = std::uint64_t(sizeWords) * 2;
        const std::uint64_t headerSize = std::uint64_t(headerWords) * 2;
        if ((type != 1 && type != 2) || sizeWords == 0 || headerSize < kMetaHeaderBytes ||
            headerSize > size || size > available)
            return QByteArray();
        return bytes.mid(start, qsizetype(size));
    } catch (const zt::platform::ArchiveException &) {
        return QByteArray();
    }
}

bool ConvertFromRTF(QString &text)
{
    if (!text.startsWith(QLatin1String("{\\rtf1\\")))
        return false;
    CRichHelper::ConvertRTFToText(text);
    return true;
}

} // namespace kvx::CopyUtils
