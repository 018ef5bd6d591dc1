#pragma once
// CDIB: one uncompressed device-independent bitmap in memory, in the packed layout: a single
// owned block holds the 40-byte information header, the palette (2, 16 or 256 entries for 1,
// 4 and 8 bits; none otherwise) and the pixel rows, stored bottom-up, each row padded to a
// multiple of 4 bytes. A row table lets row 0 be the top row.
//
// The image is made empty, from a packed bitmap (the clipboard's form) or from a ".bmp" file;
// its rows and pixels are read and written; 1-, 4-, 8- and 24-bit images are converted to
// 8 bits against this image's palette (closest colour, with a cache of answers); 8-bit images
// are copied, zoomed and stretched into each other; it is drawn onto a painter and written
// back as a ".bmp" file (never half-written over a good one) or a packed bitmap.
//
// A file or packed bitmap is checked whole before anything is made: the signature, the
// header's sizes against the bytes there are, every read. A refused one answers 0 and leaves
// the image as it was. Copies are deep: each image owns its block.

#include "Widgora/Bitmap/DibTypes.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QMimeData;
class QPainter;

namespace kvx {

class CDIB
{
public:
    /// The file types SaveDIB knows; only BMP is written.
    enum BitmapType { BMP = 0, GIF = 1, TIFF = 2, JPEG = 3 };

    /// An empty image; given packed-bitmap bytes, the image they hold (CreateFromHandle). The
    /// bit count is not used.
    explicit CDIB(const QByteArray *packed = nullptr, int bitCount = 8);
    CDIB(const CDIB &other);
    CDIB &operator=(const CDIB &other);
    virtual ~CDIB();

    void DestroyDIB();
    /// A header of the size and bit count (one plane, uncompressed); palette and rows are left
    /// as they come. 0 when the sizes are negative or the block cannot be had.
    int Create(int width, int height, int bitCount);
    int Create(const BITMAPINFOHEADER &header);
    /// A packed bitmap (header, palette, rows): only uncompressed ones of 1, 4, 8 or 24 bits
    /// whose bytes hold every row. The second argument is not used.
    int CreateFromHandle(const QByteArray &packed, int unused = 0);
    /// This image made a copy of `other` (0 when the block cannot be had).
    int CopyDIB(const CDIB &other);

    int IsValid() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int GetBitCount() const { return m_header ? m_header->biBitCount : 0; }
    int RowLength() const { return m_rowLength; }
    void SetFlags(int flags) { m_flags = flags; }
    int Flags() const { return m_flags; }
    int GetPaletteSize() const;
    static int GetPaletteSize(const BITMAPINFOHEADER &header);
    /// Bytes of a row of `width` pixels of `bitCount` bits: whole bytes, then a multiple of 4.
    static std::int64_t RowLengthOf(std::int64_t width, int bitCount);
    int GetDIBSize() const;
    /// Row `row`, 0 the top row; null outside the image.
    std::uint8_t *GetLinePtr(int row);
    const std::uint8_t *GetLinePtr(int row) const;
    const BITMAPINFOHEADER *Header() const { return m_header; }
    const RGBQUAD *Palette() const { return m_palette; }

    // Pixels and palette.
    void SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    void SetPixel8(int x, int y, std::uint8_t index);
    /// The byte at (x, y) into `out`; outside the image `out` is left as it is.
    void GetPixel(int x, int y, int &out) const;
    void SetPalette(const RGBQUAD *entries);
    /// Palette-size triplets of red, green, blue (through the gamma table when it is used).
    void SetPalette(const std::uint8_t *rgbTriplets);
    COLORREF PaletteColor(int index) const;
    void InitDIB(COLORREF fill);
    void CopyLine(int fromRow, int toRow);
    void ReplaceColor(std::uint8_t from, std::uint8_t to);
    int CountColors() const;
    int EnumColors(std::uint8_t *present) const;
    void UseGamma(float gamma, int use = 1);
    std::uint8_t GammaEntry(int index) const { return m_gammaTable[std::size_t(index & 255)]; }

    // Conversion to 8 bits against this image's palette.
    static unsigned Distance(const RGBQUAD &a, const RGBQUAD &b);
    int ClosestColor(const RGBQUAD &colour);
    /// Whether the last ClosestColor came from the cache.
    bool LastAnswerCached() const { return m_lastCached; }
    /// `source` converted into this image, an 8-bit image of its size: 0 for other bit counts.
    int Make8Bit(const CDIB &source);
    int SwitchFromOne(const CDIB &source);
    int SwitchFromFour(const CDIB &source);
    int SwitchPalette(const CDIB &source);
    int SwitchFrom24(const CDIB &source);

    // Copies between 8-bit images; each first takes the source's palette.
    void BitBlt(int x, int y, int width, int height, const CDIB &source, int sourceX,
                int sourceY, const std::uint8_t *mask = nullptr);
    void ExpandBlt(int x, int y, int factorX, int factorY, const CDIB &source, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight);
    void StretchBlt(int x, int y, int width, int height, const CDIB &source, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight);

    // Drawing and other forms.
    /// The image as a top-down image of its own (a null image when there is none).
    QImage ToImage() const;
    /// The area (sourceX, sourceY from the top, width, height) drawn at (x, y).
    void BitBlt(QPainter &painter, int x, int y, int width, int height, int sourceX,
                int sourceY) const;
    void StretchBlt(QPainter &painter, int x, int y, int width, int height, int sourceX,
                    int sourceY, int sourceWidth, int sourceHeight) const;
    /// A pixmap of the image that the caller owns; a null pixmap when there is none.
    QPixmap GetTempBitmap() const;
    QPixmap GetBitmap() const;
    /// The packed bitmap; with mode -1, that of an 8-bit copy of the same size.
    QByteArray GetDIBits(int mode = 0, int = 0, int = 0, int = 0) const;
    /// The clipboard's data: the image as "image/bmp" (the ".bmp" file's bytes).
    QMimeData *ClipboardData() const;

    // Files.
    int OpenDIB(const QString &path);
    int SaveDIB(const QString &path, BitmapType type = BMP) const;
    /// A ".bmp" file's bytes read into this image (0: refused, the image unchanged).
    int ReadBMP(const QByteArray &file);
    /// The ".bmp" file's bytes of this image (empty when there is none).
    QByteArray BMPBytes() const;

protected:
    int OpenBMP(const QString &path);
    int SaveBMP(const QString &path) const;
    QByteArray DIBHandle() const;

private:
    void ClearCache();
    /// Takes the other's block and rows; the other is left empty.
    void Adopt(CDIB &other);
    void Expand(int x, int y, int factorX, int factorY, const CDIB &source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight);
    /// Cuts a source area to the source image; false when nothing is left.
    static bool CutSource(const CDIB &source, int &sourceX, int &sourceY, int &width,
                          int &height);

    std::uint8_t *m_bits = nullptr;
    BITMAPINFOHEADER *m_header = nullptr;
    RGBQUAD *m_palette = nullptr;
    std::unique_ptr<std::uint8_t[]> m_block;
    std::vector<std::uint8_t *> m_rows;
    int m_height = 0;
    int m_width = 0;
    int m_rowLength = 0;
    int m_bitCount = 0;
    int m_flags = 0;
    int m_useGamma = 0;
    float m_gamma = 1.0f;
    float m_previousGamma = 1.0f;
    std::array<std::uint8_t, 256> m_gammaTable{};
    std::array<RGBQUAD, 256> m_cache{};
    std::array<std::uint8_t, 256> m_cached{};
    bool m_lastCached = false;
};

} // namespace kvx
