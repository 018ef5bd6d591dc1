#pragma once
// EmfWriter builds an enhanced metafile record by record, in logical units under the world
// transform it was given (map mode MM_TEXT: logical units are device pixels before it).
// Pens, brushes and fonts are selected by definition: the object table makes each one once,
// selects it again when needed and reuses indices when full; a selection, mode or colour
// already in force writes nothing. The header's bounds are the device pixels of what was
// drawn (pen widths included) and its frame the same area in 0.01 mm at the reference
// device's resolution, unless set explicitly. Only record types that our readers know are
// written: pictures and gradients as STRETCHDIBITS, text as EXTTEXTOUTW in UTF-16.

#include "Common/Emf/EmfObjectTable.h"
#include "Common/Emf/EmfRecord.h"
#include "Common/Emf/EmfStructs.h"

#include <QtCore/QByteArray>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <optional>
#include <vector>

class QImage;

namespace zt::emf {

class EmfWriter
{
public:
    /// The reference device: its resolution in pixels per inch and its size in pixels.
    explicit EmfWriter(double dpiX = 96.0, double dpiY = 96.0, int deviceWidth = 1920,
                       int deviceHeight = 1080);

    // State
    void setMapMode(uint32_t mode);
    void setBkMode(uint32_t mode);
    void setPolyFillMode(uint32_t mode);
    void setTextAlign(uint32_t align);
    void setTextColor(uint32_t colorRef);
    void setBkColor(uint32_t colorRef);
    void setStretchBltMode(uint32_t mode);
    void setMiterLimit(float limit);
    void setWorldTransform(const XFORM &xform);
    void saveDC();
    /// Back to the state before the matching saveDC; false (nothing written) without one.
    bool restoreDC();
    int saveDepth() const { return int(m_saved.size()); }

    // Objects
    void selectPen(const LOGPEN &pen);
    /// A geometric or cosmetic pen of EXTCREATEPEN; `styleEntries` for PS_USERSTYLE.
    void selectExtPen(uint32_t penStyle, uint32_t width, const LOGBRUSH &brush,
                      const std::vector<uint32_t> &styleEntries = {});
    void selectBrush(const LOGBRUSH &brush);
    void selectFont(const LOGFONTW &font);
    void selectStockObject(uint32_t stock);

    // Drawing, in logical units
    void moveTo(POINTL p);
    void lineTo(POINTL p);
    void polyline(const std::vector<POINTL> &points);
    void polygon(const std::vector<POINTL> &points);
    void polyPolygon(const std::vector<std::vector<POINTL>> &polygons);
    void polyBezierTo(const std::vector<POINTL> &points);
    void polylineTo(const std::vector<POINTL> &points);
    void rectangle(const RECTL &rect);
    void ellipse(const RECTL &rect);
    void beginPath();
    void endPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(uint32_t mode);
    void intersectClipRect(const RECTL &rect);
    /// EXTSELECTCLIPRGN with no region: the clip is removed.
    void resetClip();
    /// The image stretched into `dest` (logical units) with the raster operation.
    void stretchDIBits(const RECTL &dest, const QImage &image, uint32_t rop);
    /// UTF-16 text at `reference` with the advances `dx` (one per unit of `text`, logical
    /// units); `bounds` is the logical area the text covers, for the header.
    void extTextOutW(POINTL reference, const QString &text, const std::vector<int32_t> &dx,
                     const RECTL &bounds, uint32_t options = 0, const RECTL &rect = {});
    void comment(const QByteArray &data);

    /// A record copied as it is (a type we write, data a multiple of four bytes); the
    /// writer's own selection and state cache is forgotten after it. False when refused.
    bool appendRecord(const EmfRecord &record);

    /// Overrides for the header: bounds in device pixels, frame in 0.01 mm.
    void setBounds(const RECTL &bounds) { m_fixedBounds = bounds; }
    void setFrame(const RECTL &frame) { m_fixedFrame = frame; }
    /// Widens the drawn bounds by a logical rectangle (for callers that draw through
    /// appended records).
    void includeBounds(const QRectF &logical, double penWidth = 0.0);

    const std::vector<EmfRecord> &records() const { return m_records; }
    /// The header the finished file gets.
    ENHMETAHEADER header() const;
    /// The whole file: header, the records, the end-of-file record.
    QByteArray finish() const;
    /// Writes finish() through a QSaveFile: a failed write leaves the old file untouched.
    EmfStatus save(const QString &path) const;

private:
    struct DcState
    {
        uint32_t pen = 0;
        uint32_t brush = 0;
        uint32_t font = 0;
        std::optional<uint32_t> bkMode, polyFillMode, textAlign, textColor, bkColor, mapMode,
            stretchMode;
        XFORM world;
        double penHalfWidth = 0.5; ///< logical
    };

    void add(uint32_t type, QByteArray data);
    /// Sets a cached mode with one 32-bit value record unless it is in force.
    void setValue(std::optional<uint32_t> DcState::*member, uint32_t type, uint32_t value);
    /// Selects (making it first when needed) the object of `type` and `definition` (the
    /// create record's data past its index) into `slot`.
    void selectObject(uint32_t DcState::*slot, uint32_t type, const QByteArray &definition);
    bool isSelected(uint32_t index) const;
    QPointF toDevice(double x, double y) const;
    void includeLogical(const QRectF &rect, double halfWidth);
    void includePoints(const std::vector<POINTL> &points, bool stroked);
    /// The poly record: 16-bit form when every point fits.
    void addPoly(uint32_t type32, uint32_t type16, const std::vector<POINTL> &points);
    RECTL deviceBoundsOf(const std::vector<POINTL> &points) const;

    double m_dpiX, m_dpiY;
    SIZEL m_device;
    EmfObjectTable m_objects;
    std::vector<EmfRecord> m_records;
    DcState m_state;
    std::vector<DcState> m_saved;
    bool m_inPath = false;
    QRectF m_drawn; ///< device pixels
    bool m_hasDrawn = false;
    QRectF m_pathDrawn; ///< device pixels of the path being built or last built
    std::optional<RECTL> m_fixedBounds, m_fixedFrame;
    qint64 m_bytes = 0;
};

} // namespace zt::emf
