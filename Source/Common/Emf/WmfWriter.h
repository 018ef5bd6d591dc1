#pragma once
// WmfWriter builds an old-format (16-bit) metafile behind a placeable header, record by record,
// in logical units of the anisotropic mapping whose window is the picture: (0, 0) to its width
// and height, `unitsPerInch` of them to the inch. Pens, brushes and fonts are selected by
// definition: each is made once, selected again when needed and, in a full table, the one
// used longest ago that no state has selected is deleted to make room; a selection, mode or
// colour already in force writes nothing. Coordinates are clamped to 16 bits.

#include "Common/Emf/EmfObjectTable.h"
#include "Common/Emf/EmfRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zt::emf {

struct WmfPoint
{
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(const WmfPoint &, const WmfPoint &) = default;
};

/// Left, top, right, bottom in logical units.
struct WmfRect
{
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    friend bool operator==(const WmfRect &, const WmfRect &) = default;
};

struct WmfPen
{
    uint16_t style = 0; ///< PS_ style, end cap and join bits
    int16_t width = 0;  ///< logical units; 0 is one device pixel
    uint32_t color = 0; ///< COLORREF
};

struct WmfBrush
{
    uint16_t style = 0; ///< BS_SOLID, BS_NULL, BS_HATCHED
    uint32_t color = 0;
    uint16_t hatch = 0;
};

struct WmfFont
{
    int16_t height = 0; ///< negative: the character height
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    int16_t weight = 400;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeOut = 0;
    uint8_t charSet = 1;
    uint8_t outPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    QByteArray faceName; ///< 8-bit, cut to 31 bytes when written
};

class WmfWriter
{
public:
    /// The most objects the table holds at once.
    static constexpr int kMaxObjects = 256;

    /// A picture of `width` by `height` logical units (at least 1), `unitsPerInch` to the inch.
    WmfWriter(int width, int height, int unitsPerInch);

    /// A value to 16 bits, saturated.
    static int16_t clamp16(double value);

    // State
    void setBkMode(uint16_t mode);
    void setPolyFillMode(uint16_t mode);
    void setTextAlign(uint16_t align);
    void setTextColor(uint32_t colorRef);
    void setBkColor(uint32_t colorRef);
    void setStretchBltMode(uint16_t mode);
    void saveDC();
    /// Back to the state of the matching saveDC; false (nothing written) without one.
    bool restoreDC();
    int saveDepth() const { return int(m_saved.size()); }

    // Objects
    void selectPen(const WmfPen &pen);
    void selectBrush(const WmfBrush &brush);
    void selectFont(const WmfFont &font);

    // Drawing
    void polygon(const std::vector<WmfPoint> &points);
    void polyline(const std::vector<WmfPoint> &points);
    void polyPolygon(const std::vector<std::vector<WmfPoint>> &polygons);
    void rectangle(const WmfRect &rect);
    void ellipse(const WmfRect &rect);
    void intersectClipRect(const WmfRect &rect);
    /// 8-bit text at (x, y) with one advance per byte (or none), clipped to `clip` when given.
    void extTextOut(WmfPoint at, const QByteArray &text, const std::vector<int16_t> &dx,
                    const std::optional<WmfRect> &clip);
    /// A device-independent bitmap (info header, colours, bits) stretched from its `source`
    /// pixels into `dest`.
    void stretchDib(const WmfRect &dest, const WmfRect &source, uint32_t rop,
                    QByteArrayView dib);

    /// The whole file: placeable header, metafile header, the records, the end record.
    QByteArray finish() const;
    /// Writes finish() through a QSaveFile: a failed write leaves the old file untouched.
    EmfStatus save(const QString &path) const;
    /// The records written so far (past the headers, without the end record).
    int recordCount() const { return m_recordCount; }
    /// The bytes of the records written so far (past the headers, without the end record).
    qsizetype bodySize() const { return m_body.size(); }

private:
    struct DcState
    {
        uint32_t pen = 0, brush = 0, font = 0; ///< table index + 1; 0: the device's default
        std::optional<uint16_t> bkMode, polyFillMode, textAlign, stretchMode;
        std::optional<uint32_t> textColor, bkColor;
    };

    void add(uint16_t function, const QByteArray &params);
    void setValue16(std::optional<uint16_t> DcState::*member, uint16_t function, uint16_t value);
    void setValue32(std::optional<uint32_t> DcState::*member, uint16_t function, uint32_t value);
    void selectObject(uint32_t DcState::*slot, uint16_t function, const QByteArray &definition);
    bool isSelected(uint32_t index) const;
    void poly(uint16_t function, const std::vector<WmfPoint> &points);
    void box(uint16_t function, const WmfRect &rect);

    int m_width, m_height, m_unitsPerInch;
    QByteArray m_body;
    uint32_t m_maxRecordWords = 3;
    int m_recordCount = 0;
    EmfObjectTable m_objects{kMaxObjects};
    DcState m_state;
    std::vector<DcState> m_saved;
};

} // namespace zt::emf
