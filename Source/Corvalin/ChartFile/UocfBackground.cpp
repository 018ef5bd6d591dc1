#include "Corvalin/ChartFile/UocfBackground.h"

#include "Corvalin/Model/ProjectServices.h"
#include "Corvalin/Styles/BoxStyle.h"
#include "Platform/CompoundFile/CompoundFile.h"

#include <cstdint>

namespace ZTX {

namespace {

constexpr std::uint32_t blobNoColor = 0xFF000000u;
constexpr std::uint32_t blobWhite = 0xFFFFFFu;
constexpr int blobFixedFields = 36;

enum EBlobKind : std::uint32_t { bbSolid = 0, bbGradient = 1, bbTexture = 2, bbPicture = 3 };

/// One data block of a blob: the bytes inside the blob and whether they are a packed bitmap.
struct CBlobData
{
    const char *bytes = nullptr;
    std::uint32_t count = 0;
    bool packedBitmap = false;
};

struct CBlobFields
{
    std::uint32_t status = 0;
    std::uint32_t kind = 0;
    std::uint32_t option = 0;
    std::uint32_t color = 0;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t gradientFlag = 0;
    std::uint32_t direction = 0;
    std::uint32_t variant = 0;
    std::uint32_t pictureOption = 1;
    std::uint32_t imageColor = 0;
    CBlobData picture;
    CBlobData texture;
};

/// Reads a blob's fields in order; every read is checked against the end.
class CBlobCursor
{
public:
    CBlobCursor(const char *bytes, long count)
        : m_bytes(bytes)
        , m_count(count)
    {}
    bool Long(std::uint32_t &value)
    {
        if (m_count - m_at < 4)
            return false;
        const auto *at = reinterpret_cast<const unsigned char *>(m_bytes + m_at);
        value = std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
                std::uint32_t(at[3]) << 24;
        m_at += 4;
        return true;
    }
    /// A length-prefixed narrow text, skipped (stored file names are not followed).
    bool SkipText()
    {
        if (m_count - m_at < 1)
            return false;
        long length = std::uint8_t(m_bytes[m_at++]);
        if (length == 0xFF) {
            if (m_count - m_at < 2)
                return false;
            length = std::uint8_t(m_bytes[m_at]) | std::uint8_t(m_bytes[m_at + 1]) << 8;
            m_at += 2;
            if (length == 0xFFFE)
                return false;
            if (length == 0xFFFF) {
                std::uint32_t wide = 0;
                if (!Long(wide) || wide > std::uint32_t(m_count))
                    return false;
                length = long(wide);
            }
        }
        if (m_count - m_at < length)
            return false;
        m_at += length;
        return true;
    }
    bool Bytes(std::uint32_t count, const char *&out)
    {
        if (std::uint64_t(m_count - m_at) < count)
            return false;
        out = m_bytes + m_at;
        m_at += long(count);
        return true;
    }

private:
    const char *m_bytes;
    long m_count;
    long m_at = 0;
};

std::uint32_t blobLong(const char *at)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(at);
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

/// The largest picture a packed bitmap may describe, in bytes, and the most pixels a side may
/// have: a size of 2^31 or more is damage.
constexpr std::uint64_t blobBitmapLimit = 0x7FFFFFFFu;

/// Whether `count` bytes hold a sound packed bitmap: its header with a bit count of 1, 4, 8,
/// 16, 24 or 32, its colour table and the bits its header promises, every size below 2^31.
bool blobBitmapIsSound(const char *bytes, std::uint32_t count)
{
    if (count < 40)
        return false;
    const std::int32_t width = std::int32_t(blobLong(bytes + 4));
    const std::int32_t height = std::int32_t(blobLong(bytes + 8));
    const int bits = std::uint8_t(bytes[14]) | std::uint8_t(bytes[15]) << 8;
    const std::uint32_t compression = blobLong(bytes + 16);
    const std::uint32_t imageSize = blobLong(bytes + 20);
    const std::uint32_t used = blobLong(bytes + 32);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // Sides as magnitudes (a negative height is a top-down bitmap), at most 2^31 - 1 each.
    const std::uint64_t w = width < 0 ? std::uint64_t(-std::int64_t(width)) : std::uint64_t(width);
    const std::uint64_t h =
        height < 0 ? std::uint64_t(-std::int64_t(height)) : std::uint64_t(height);
    if (w > blobBitmapLimit || h > blobBitmapLimit)
        return false;
    std::uint64_t entries = 0;
    if (compression == 3) {
        if (bits != 16 && bits != 32)
            return false;
        entries = 3;
    } else if ((bits == 1 || bits == 4 || bits == 8) && used == 0) {
        entries = 1u << bits;
    }
    entries += used;
    std::uint64_t size = 0;
    if (compression == 1 || compression == 2) {
        if (imageSize == 0)
            return false;
        size = imageSize;
    } else {
        // A row of at most 2^31 - 1 pixels of 32 bits needs fewer than 2^34 bytes: the row's
        // size cannot overflow; the whole picture's is checked before it is multiplied out.
        const std::uint64_t row = ((w * std::uint64_t(bits) + 31) / 32) * 4;
        if (row != 0 && h > blobBitmapLimit / row)
            return false;
        size = row * h;
        if (imageSize != 0 && imageSize != size)
            return false;
    }
    if (size > blobBitmapLimit)
        return false;
    return 40 + 4 * entries + size <= count;
}

bool blobReadData(CBlobCursor &cursor, CBlobData &data)
{
    std::uint32_t present = 0;
    if (!cursor.Long(present))
        return false;
    if (present == 0)
        return true;
    std::uint32_t form = 0;
    if (!cursor.Long(form) || form > 1 || !cursor.Long(data.count) ||
        !cursor.Bytes(data.count, data.bytes))
        return false;
    data.packedBitmap = form == 0;
    return !data.packedBitmap || blobBitmapIsSound(data.bytes, data.count);
}

/// The blob's fields; false when it is damaged anywhere.
bool blobParse(const char *bytes, long count, CBlobFields &fields)
{
    if (!bytes || count <= 0)
        return false;
    CBlobCursor cursor(bytes, count);
    return cursor.Long(fields.status) && cursor.Long(fields.kind) && cursor.Long(fields.option) &&
           cursor.Long(fields.color) && cursor.Long(fields.first) && cursor.Long(fields.second) &&
           cursor.Long(fields.gradientFlag) && cursor.Long(fields.direction) &&
           cursor.Long(fields.variant) && cursor.SkipText() && cursor.SkipText() &&
           cursor.Long(fields.pictureOption) && cursor.Long(fields.imageColor) &&
           blobReadData(cursor, fields.picture) && blobReadData(cursor, fields.texture);
}

void blobPut(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char(value >> (8 * i)));
}

/// The data a picture source holds in the chart, empty for a linked one or a failing save.
QByteArray blobImageData(const kvx::CBackground &background)
{
    if (!background.m_picture)
        return QByteArray();
    zt::platform::MemoryStream stream;
    std::int32_t format = 0;
    if (!background.m_picture->SaveToStream(&stream, format))
        return QByteArray();
    return stream.bytes();
}

void blobPutData(QByteArray &out, const QByteArray &data)
{
    if (data.isEmpty()) {
        blobPut(out, 0);
        return;
    }
    blobPut(out, 1);
    blobPut(out, 1);
    blobPut(out, std::uint32_t(data.size()));
    out.append(data);
}

} // namespace

CUocfBackground::CUocfBackground(long length, const void *data)
    : m_length(length)
{
    if (length <= 0)
        return;
    if (data)
        m_bytes = QByteArray(static_cast<const char *>(data), qsizetype(length));
    else
        m_bytes = QByteArray(qsizetype(length), '\0');
}

CUocfBackground::CUocfBackground(kvx::CProjectServices *project, const kvx::CBackground &background)
{
    PutBackground(project, background);
}

void CUocfBackground::PutBackground(kvx::CProjectServices *, const kvx::CBackground &background)
{
    CBlobFields fields;
    const std::uint32_t option = (background.m_flags & kvx::CBackground::flagAligned) ? 1 : 0;
    QByteArray picture;
    QByteArray texture;
    switch (background.m_type) {
    case kvx::bkTransparent:
        fields.color = blobNoColor;
        break;
    case kvx::bkSimple:
        fields.color = background.m_color & 0xFFFFFFu;
        break;
    case kvx::bkGradient: {
        fields.kind = bbGradient;
        fields.option = option;
        fields.color = blobWhite;
        fields.first = background.m_color & 0xFFFFFFu;
        fields.second = background.m_secondColor & 0xFFFFFFu;
        fields.gradientFlag =
            (background.m_gradientFlags & kvx::CBackground::gradientDouble) ? 1 : 0;
        const std::int32_t direction = background.m_gradientStyle;
        fields.direction = direction >= 0x100 && direction <= 0x500 && direction % 0x100 == 0
                               ? direction / 0x100
                               : 0;
        fields.variant = background.m_gradientVariant;
        fields.imageColor = blobWhite;
        break;
    }
    case kvx::bkTexture:
        fields.kind = bbTexture;
        fields.option = option;
        fields.color = blobWhite;
        fields.imageColor = background.m_color;
        texture = blobImageData(background);
        break;
    case kvx::bkPicture:
        fields.kind = bbPicture;
        fields.option = option;
        fields.color = blobWhite;
        fields.pictureOption = (background.m_fitting & 0x100) ? 0 : 1;
        fields.imageColor = background.m_color;
        picture = blobImageData(background);
        break;
    default:
        fields.pictureOption = 0;
        break;
    }
    QByteArray out;
    out.reserve(blobFixedFields + 2 + 8 + 8 + picture.size() + 8 + texture.size() + 8);
    for (std::uint32_t value :
         {fields.status, fields.kind, fields.option, fields.color, fields.first, fields.second,
          fields.gradientFlag, fields.direction, fields.variant})
        blobPut(out, value);
    out.append('\0'); // the texture's file name, empty
    out.append('\0'); // the picture's file name, empty
    blobPut(out, fields.pictureOption);
    blobPut(out, fields.imageColor);
    blobPutData(out, picture);
    blobPutData(out, texture);
    m_length = long(out.size());
    m_bytes = out;
}

void CUocfBackground::GetBackground(kvx::CProjectServices *project,
                                    kvx::CBackground &background) const
{
    background.m_picture = nullptr;
    CBlobFields fields;
    const bool usable =
        blobParse(BufPtr(), m_length, fields) && fields.status == 0 && fields.kind <= bbPicture;
    if (!usable) {
        background.SetType(kvx::bkSimple);
        background.m_flags = 0;
        background.m_color = blobWhite;
    } else if (fields.kind == bbSolid) {
        const std::uint32_t color = fields.color;
        if (color == blobNoColor) {
            background.SetType(kvx::bkTransparent);
            background.m_color = blobNoColor;
        } else {
            background.SetType(kvx::bkSimple);
            background.m_color = (color & 0xFF000000u) ? blobWhite : color;
        }
        background.m_flags = 0;
    } else if (fields.kind == bbGradient) {
        background.SetType(kvx::bkGradient);
        background.m_flags = fields.option ? kvx::CBackground::flagAligned : 0;
        background.m_gradientStyle = fields.direction >= 1 && fields.direction <= 5
                                         ? std::int32_t(fields.direction) * 0x100
                                         : 0;
        background.m_gradientFlags =
            fields.gradientFlag == 1 ? kvx::CBackground::gradientDouble : 0;
        background.m_color = (fields.first & 0xFF000000u) ? 0 : fields.first;
        background.m_secondColor =
            (fields.second & 0xFF000000u) ? (~background.m_color & 0xFFFFFFu) : fields.second;
        background.m_gradientVariant = std::uint8_t(fields.variant & 0xFF);
    } else {
        const bool texture = fields.kind == bbTexture;
        const CBlobData &data = texture ? fields.texture : fields.picture;
        const std::uint32_t imageColor =
            (fields.imageColor & 0xFF000000u) ? blobWhite : fields.imageColor;
        kvx::XPtr<kvxpu::IPUPicture> image;
        if (project && data.bytes && data.count > 0) {
            if (data.packedBitmap)
                project->Pictures().GetPictureForBitmap(&image, data.count, data.bytes, QString());
            else
                project->Pictures().GetPictureForData(&image, 4, data.count, data.bytes, QString());
        }
        if (!image) {
            background.SetType(kvx::bkSimple);
            background.m_color = imageColor;
            background.m_flags = 0;
        } else {
            background.SetType(texture ? kvx::bkTexture : kvx::bkPicture);
            background.m_color = imageColor;
            background.m_flags = fields.option ? kvx::CBackground::flagAligned : 0;
            std::int32_t fitting = 30;
            if (texture)
                fitting |= 0x200;
            else if (!fields.pictureOption)
                fitting |= 0x100;
            background.m_fitting = fitting;
            background.m_picture = image;
        }
    }
    if (!background.m_picture && project) {
        kvx::XPtr<kvxpu::IPUPicture> none;
        if (project->Pictures().GetPicture0(&none))
            background.m_picture = none;
    }
}

} // namespace ZTX
