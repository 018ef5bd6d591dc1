// CDIB: the block and its rows, pixels and palette, the conversions to 8 bits and the
// packed and file forms. The copies between 8-bit images are in DibBlit.cpp.

#include "Widgora/Bitmap/Dib.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

static_assert(std::endian::native == std::endian::little,
              "the packed bitmap's records are read as they lie in memory");

namespace kvx {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
/// The largest block an image may take.
constexpr std::int64_t kMaxBlock = std::int64_t(1) << 30;

std::uint32_t readU32(const char *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

/// The block size of an image of the header, or -1 when it may not be made.
std::int64_t blockSizeOf(const BITMAPINFOHEADER &header)
{
    if (header.biWidth < 0 || header.biHeight < 0)
        return -1;
    const std::int64_t row = CDIB::RowLengthOf(header.biWidth, header.biBitCount);
    if (row > kMaxBlock)
        return -1;
    const std::int64_t rows = row * std::int64_t(header.biHeight);
    const std::int64_t size =
        kInfoHeaderSize + std::int64_t(CDIB::GetPaletteSize(header)) * 4 + rows;
    return size > kMaxBlock ? -1 : size;
}

} // namespace

CDIB::CDIB(const QByteArray *packed, int /*bitCount*/)
{
    if (packed)
        CreateFromHandle(*packed);
}

CDIB::CDIB(const CDIB &other)
{
    CopyDIB(other);
    m_useGamma = other.m_useGamma;
    m_gamma = other.m_gamma;
    m_previousGamma = other.m_previousGamma;
    m_gammaTable = other.m_gammaTable;
}

CDIB &CDIB::operator=(const CDIB &other)
{
    if (this != &other)
        CopyDIB(other);
    return *this;
}

CDIB::~CDIB() = default;

void CDIB::DestroyDIB()
{
    m_block.reset();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_bits = nullptr;
    m_header = nullptr;
    m_palette = nullptr;
    m_width = m_height = m_rowLength = m_bitCount = 0;
}

std::int64_t CDIB::RowLengthOf(std::int64_t width, int bitCount)
{
    const std::int64_t bytes = (width * bitCount + 7) / 8;
    return (bytes + 3) / 4 * 4;
}

int CDIB::GetPaletteSize(const BITMAPINFOHEADER &header)
{
    switch (header.biBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

int CDIB::GetPaletteSize() const
{
    return m_header ? GetPaletteSize(*m_header) : 0;
}

int CDIB::GetDIBSize() const
{
    return m_header ? int(blockSizeOf(*m_header)) : 0;
}

int CDIB::Create(int width, int height, int bitCount)
{
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = std::uint16_t(bitCount);
    return Create(header);
}

int CDIB::Create(const BITMAPINFOHEADER &header)
{
    DestroyDIB();
    const std::int64_t size = blockSizeOf(header);
    if (size < 0)
        return 0;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[std::size_t(size)]);
    if (!block)
        return 0;
    m_block = std::move(block);
    m_width = header.biWidth;
    m_height = header.biHeight;
    m_bitCount = header.biBitCount;
    m_rowLength = int(RowLengthOf(m_width, m_bitCount));
    std::memcpy(m_block.get(), &header, kInfoHeaderSize);
    m_header = reinterpret_cast<BITMAPINFOHEADER *>(m_block.get());
    m_header->biSize = kInfoHeaderSize;
    m_palette = reinterpret_cast<RGBQUAD *>(m_block.get() + kInfoHeaderSize);
    m_bits = m_block.get() + kInfoHeaderSize + GetPaletteSize(header) * 4;
    m_rows.resize(std::size_t(m_height));
    for (int y = 0; y < m_height; ++y)
        m_rows[std::size_t(y)] = m_bits + std::size_t(m_height - 1 - y) * std::size_t(m_rowLength);
    m_flags = 0;
    return 1;
}

int CDIB::CreateFromHandle(const QByteArray &packed, int /*unused*/)
{
    DestroyDIB();
    if (packed.size() < kInfoHeaderSize)
        return 0;
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed.constData(), kInfoHeaderSize);
    const int bits = header.biBitCount;
    if (header.biCompression != kDibUncompressed || !(bits == 1 || bits == 4 || bits == 8 || bits == 24))
        return 0;
    const std::int64_t size = blockSizeOf(header);
    if (size < 0 || size > packed.size())
        return 0;
    if (!Create(header))
        return 0;
    std::memcpy(m_block.get() + kInfoHeaderSize, packed.constData() + kInfoHeaderSize,
                std::size_t(size - kInfoHeaderSize));
    return 1;
}

int CDIB::CopyDIB(const CDIB &other)
{
    if (this == &other)
        return IsValid();
    if (!other.m_header) {
        DestroyDIB();
        return 0;
    }
    if (!Create(*other.m_header))
        return 0;
    std::memcpy(m_block.get(), other.m_block.get(), std::size_t(other.GetDIBSize()));
    return 1;
}

int CDIB::IsValid() const
{
    return m_block && m_width != 0 && m_height != 0 ? 1 : 0;
}

std::uint8_t *CDIB::GetLinePtr(int row)
{
    return row >= 0 && row < m_height ? m_rows[std::size_t(row)] : nullptr;
}

const std::uint8_t *CDIB::GetLinePtr(int row) const
{
    return row >= 0 && row < m_height ? m_rows[std::size_t(row)] : nullptr;
}

void CDIB::SetPixel(int x, int y, COLORREF colour)
{
    if (m_bitCount != 24 || x < 0 || x >= m_width || y < 0 || y >= m_height)
        return;
    std::uint8_t *p = m_rows[std::size_t(y)] + 3 * x;
    p[0] = std::uint8_t(colour >> 16);
    p[1] = std::uint8_t(colour >> 8);
    p[2] = std::uint8_t(colour);
}

COLORREF CDIB::GetPixel(int x, int y) const
{
    if (m_bitCount != 24 || x < 0 || x >= m_width || y < 0 || y >= m_height)
        return 0;
    const std::uint8_t *p = m_rows[std::size_t(y)] + 3 * x;
    return DibRgb(p[2], p[1], p[0]);
}

void CDIB::SetPixel8(int x, int y, std::uint8_t index)
{
    if (m_bitCount == 8 && unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height))
        m_rows[std::size_t(y)][x] = index;
}

void CDIB::GetPixel(int x, int y, int &out) const
{
    if (m_bitCount == 8 && unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height))
        out = m_rows[std::size_t(y)][x];
}

void CDIB::SetPalette(const RGBQUAD *entries)
{
    if (m_palette && entries)
        std::memcpy(m_palette, entries, std::size_t(GetPaletteSize()) * 4);
}

void CDIB::SetPalette(const std::uint8_t *rgb)
{
    if (!m_palette || !rgb)
        return;
    for (int i = 0; i < GetPaletteSize(); ++i, rgb += 3) {
        RGBQUAD &entry = m_palette[i];
        entry.rgbRed = m_useGamma ? m_gammaTable[rgb[0]] : rgb[0];
        entry.rgbGreen = m_useGamma ? m_gammaTable[rgb[1]] : rgb[1];
        entry.rgbBlue = m_useGamma ? m_gammaTable[rgb[2]] : rgb[2];
        entry.rgbReserved = 0;
    }
}

COLORREF CDIB::PaletteColor(int index) const
{
    if (index < 0 || index >= GetPaletteSize())
        return 0;
    const RGBQUAD &e = m_palette[index];
    return DibRgb(e.rgbRed, e.rgbGreen, e.rgbBlue);
}

void CDIB::InitDIB(COLORREF fill)
{
    if (!m_block)
        return;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t *row = m_rows[std::size_t(y)];
        if (m_bitCount == 24) {
            for (int x = 0; x < m_width; ++x) {
                row[3 * x] = std::uint8_t(fill >> 16);
                row[3 * x + 1] = std::uint8_t(fill >> 8);
                row[3 * x + 2] = std::uint8_t(fill);
            }
        } else {
            std::memset(row, int(fill & 0xFF), std::size_t(m_rowLength));
        }
    }
}

void CDIB::CopyLine(int fromRow, int toRow)
{
    if (fromRow != toRow && GetLinePtr(fromRow) && GetLinePtr(toRow))
        std::memcpy(GetLinePtr(toRow), GetLinePtr(fromRow), std::size_t(m_rowLength));
}

void CDIB::ReplaceColor(std::uint8_t from, std::uint8_t to)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width && x < m_rowLength; ++x)
            if (m_rows[std::size_t(y)][x] == from)
                m_rows[std::size_t(y)][x] = to;
}

int CDIB::EnumColors(std::uint8_t *present) const
{
    std::array<std::uint8_t, 256> own{};
    std::uint8_t *flags = present ? present : own.data();
    std::memset(flags, 0, 256);
    int count = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width && x < m_rowLength; ++x) {
            const std::uint8_t v = m_rows[std::size_t(y)][x];
            if (!flags[v]) {
                flags[v] = 1;
                ++count;
            }
        }
    return count;
}

int CDIB::CountColors() const
{
    return EnumColors(nullptr);
}

void CDIB::UseGamma(float gamma, int use)
{
    m_useGamma = use;
    m_previousGamma = m_gamma;
    m_gamma = gamma;
    for (int i = 0; i < 256; ++i)
        m_gammaTable[std::size_t(i)] =
            std::uint8_t(int(std::pow(double(i) / 255.0, double(gamma)) * 255.0 + 0.5));
}

unsigned CDIB::Distance(const RGBQUAD &a, const RGBQUAD &b)
{
    const int r = int(a.rgbRed) - int(b.rgbRed);
    const int g = int(a.rgbGreen) - int(b.rgbGreen);
    const int bl = int(a.rgbBlue) - int(b.rgbBlue);
    return unsigned(3 * r * r + 4 * g * g + 2 * bl * bl);
}

void CDIB::ClearCache()
{
    m_cached.fill(0);
}

int CDIB::ClosestColor(const RGBQUAD &colour)
{
    const int entries = GetPaletteSize();
    for (int i = 0; i < entries; ++i) {
        const RGBQUAD &c = m_cache[std::size_t(i)];
        if (m_cached[std::size_t(i)] && c.rgbRed == colour.rgbRed &&
            c.rgbGreen == colour.rgbGreen && c.rgbBlue == colour.rgbBlue) {
            m_lastCached = true;
            return i;
        }
    }
    m_lastCached = false;
    unsigned best = 10000000;
    int answer = 0;
    for (int i = 0; i < entries; ++i) {
        const unsigned d = Distance(m_palette[i], colour);
        if (d < best) {
            best = d;
            answer = i;
            if (d == 0)
                break;
        }
    }
    m_cache[std::size_t(answer)] = colour;
    m_cached[std::size_t(answer)] = 1;
    return answer;
}

int CDIB::Make8Bit(const CDIB &source)
{
    if (m_bitCount != 8 || source.m_width != m_width || source.m_height != m_height)
        return 0;
    switch (source.m_bitCount) {
    case 1:
        return SwitchFromOne(source);
    case 4:
        return SwitchFromFour(source);
    case 8:
        return SwitchPalette(source);
    case 24:
        return SwitchFrom24(source);
    default:
        return 0;
    }
}

int CDIB::SwitchFromOne(const CDIB &source)
{
    ClearCache();
    if (source.m_bitCount != 1 || m_bitCount != 8)
        return 0;
    const int map[2] = {ClosestColor(source.m_palette[0]), ClosestColor(source.m_palette[1])};
    static constexpr std::uint8_t masks[8] = {128, 64, 32, 16, 8, 4, 2, 1};
    const int w = std::min(m_width, source.m_width);
    const int h = std::min(m_height, source.m_height);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *in = source.m_rows[std::size_t(y)];
        std::uint8_t *out = m_rows[std::size_t(y)];
        for (int x = 0; x < w; ++x)
            out[x] = std::uint8_t(map[(in[x / 8] & masks[x % 8]) ? 1 : 0]);
    }
    return 1;
}

int CDIB::SwitchFromFour(const CDIB &source)
{
    ClearCache();
    if (source.m_bitCount != 4 || m_bitCount != 8)
        return 0;
    std::uint8_t map[16];
    for (int i = 0; i < 16; ++i)
        map[i] = std::uint8_t(ClosestColor(source.m_palette[i]));
    const int w = std::min(m_width, source.m_width);
    const int h = std::min(m_height, source.m_height);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *in = source.m_rows[std::size_t(y)];
        std::uint8_t *out = m_rows[std::size_t(y)];
        for (int x = 0; x < w; ++x)
            out[x] = map[(x % 2 == 0) ? (in[x / 2] >> 4) : (in[x / 2] & 0x0F)];
    }
    return 1;
}

int CDIB::SwitchPalette(const CDIB &source)
{
    ClearCache();
    if (source.m_bitCount != 8 || m_bitCount != 8)
        return 0;
    std::uint8_t map[256];
    for (int i = 0; i < 256; ++i)
        map[i] = std::uint8_t(ClosestColor(source.m_palette[i]));
    const int w = std::min(m_width, source.m_width);
    const int h = std::min(m_height, source.m_height);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *in = source.m_rows[std::size_t(y)];
        std::uint8_t *out = m_rows[std::size_t(y)];
        for (int x = 0; x < w; ++x)
            out[x] = map[in[x]];
    }
    return 1;
}

int CDIB::SwitchFrom24(const CDIB &source)
{
    ClearCache();
    if (source.m_bitCount != 24 || m_bitCount != 8)
        return 0;
    std::unique_ptr<std::uint8_t[]> table(new (std::nothrow) std::uint8_t[32768]);
    if (!table)
        return 0;
    for (int n = 0; n < 32768; ++n) {
        RGBQUAD cell;
        cell.rgbRed = std::uint8_t(((n >> 10) & 31) * 8 + 7);
        cell.rgbGreen = std::uint8_t(((n >> 5) & 31) * 8 + 7);
        cell.rgbBlue = std::uint8_t((n & 31) * 8 + 7);
        table[std::size_t(n)] = std::uint8_t(ClosestColor(cell));
    }
    const int w = std::min(m_width, source.m_width);
    const int h = std::min(m_height, source.m_height);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *in = source.m_rows[std::size_t(y)];
        std::uint8_t *out = m_rows[std::size_t(y)];
        for (int x = 0; x < w; ++x, in += 3)
            out[x] = table[std::size_t(in[0] / 8 + (in[1] / 8) * 32 + (in[2] / 8) * 1024)];
    }
    return 1;
}

void CDIB::Adopt(CDIB &other)
{
    m_block = std::move(other.m_block);
    m_rows = std::move(other.m_rows);
    m_bits = other.m_bits;
    m_header = other.m_header;
    m_palette = other.m_palette;
    m_width = other.m_width;
    m_height = other.m_height;
    m_rowLength = other.m_rowLength;
    m_bitCount = other.m_bitCount;
    m_flags = other.m_flags;
    other.DestroyDIB();
}

QByteArray CDIB::DIBHandle() const
{
    if (!m_block)
        return {};
    return QByteArray(reinterpret_cast<const char *>(m_block.get()), GetDIBSize());
}

QByteArray CDIB::GetDIBits(int mode, int, int, int) const
{
    if (mode != -1)
        return DIBHandle();
    CDIB copy;
    if (!m_block || !copy.Create(m_width, m_height, 8))
        return {};
    std::fill(copy.m_palette, copy.m_palette + 256, RGBQUAD{});
    std::memcpy(copy.m_palette, m_palette, std::size_t(std::min(GetPaletteSize(), 256)) * 4);
    const int bytes = std::min(m_width, m_rowLength);
    for (int y = 0; y < m_height; ++y) {
        std::memset(copy.m_rows[std::size_t(y)], 0, std::size_t(copy.m_rowLength));
        std::memcpy(copy.m_rows[std::size_t(y)], m_rows[std::size_t(y)], std::size_t(bytes));
    }
    return copy.DIBHandle();
}

QByteArray CDIB::BMPBytes() const
{
    if (!m_block)
        return {};
    QByteArray out;
    out.reserve(kFileHeaderSize + GetDIBSize());
    const std::uint32_t fileSize = std::uint32_t(GetDIBSize() + kFileHeaderSize);
    const std::uint32_t offset = std::uint32_t(GetPaletteSize() * 4 + 54);
    const std::uint32_t zero = 0;
    out.append("BM", 2);
    out.append(reinterpret_cast<const char *>(&fileSize), 4);
    out.append(reinterpret_cast<const char *>(&zero), 4);
    out.append(reinterpret_cast<const char *>(&offset), 4);
    out.append(DIBHandle());
    return out;
}

QMimeData *CDIB::ClipboardData() const
{
    if (!IsValid())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/bmp"), BMPBytes());
    return data;
}

int CDIB::ReadBMP(const QByteArray &file)
{
    if (file.size() < kFileHeaderSize + kInfoHeaderSize)
        return 0;
    const char *p = file.constData();
    if (p[0] != 'B' || p[1] != 'M')
        return 0;
    const std::uint32_t bitsOffset = readU32(p + 10);
    const std::uint32_t infoSize = readU32(p + kFileHeaderSize);
    BITMAPINFOHEADER header;
    std::memcpy(&header, p + kFileHeaderSize, kInfoHeaderSize);
    // A longer information header (a later form) is read for its first 40 bytes.
    if (infoSize < std::uint32_t(kInfoHeaderSize) || header.biCompression != kDibUncompressed ||
        header.biPlanes != 1)
        return 0;
    const int bits = header.biBitCount;
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32))
        return 0;
    if (header.biWidth <= 0 || header.biHeight <= 0)
        return 0;
    const std::int64_t size = blockSizeOf(header);
    if (size < 0)
        return 0;
    const std::int64_t paletteStart = kFileHeaderSize + std::int64_t(infoSize);
    const std::int64_t paletteBytes = std::int64_t(GetPaletteSize(header)) * 4;
    const std::int64_t rowBytes = size - kInfoHeaderSize - paletteBytes;
    if (paletteStart + paletteBytes > file.size() || paletteStart + paletteBytes > bitsOffset ||
        std::int64_t(bitsOffset) + rowBytes > file.size())
        return 0;
    CDIB read;
    if (!read.Create(header))
        return 0;
    std::memcpy(read.m_palette, p + paletteStart, std::size_t(paletteBytes));
    std::memcpy(read.m_bits, p + bitsOffset, std::size_t(rowBytes));
    Adopt(read);
    return 1;
}

int CDIB::OpenDIB(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    file.close();
    return OpenBMP(path);
}

int CDIB::OpenBMP(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The largest file an image of the largest block could come in, with a long header.
    const qint64 limit = kMaxBlock + 1024 * 1024;
    if (file.size() > limit)
        return 0;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size() || file.error() != QFileDevice::NoError)
        return 0;
    return ReadBMP(bytes);
}

int CDIB::SaveDIB(const QString &path, BitmapType type) const
{
    if (type != BMP)
        return 0;
    return SaveBMP(path);
}

int CDIB::SaveBMP(const QString &path) const
{
    if (!m_block)
        return 0;
    const QByteArray bytes = BMPBytes();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return 0;
    }
    return file.commit() ? 1 : 0;
}

} // namespace kvx
