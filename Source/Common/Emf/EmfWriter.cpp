#include "Common/Emf/EmfWriter.h"

#include "Common/Emf/EmfDib.h"
#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/EmfRecordTypes.h"

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>

namespace zt::emf {
namespace {

bool writerFits16(const std::vector<POINTL> &points)
{
    return std::all_of(points.begin(), points.end(), [](const POINTL &p) {
        return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    });
}

QByteArray writerValue(uint32_t v)
{
    QByteArray out;
    EmfOutStream(out).u32(v);
    return out;
}

RECTL writerInclusive(const QRectF &r)
{
    const auto left = int32_t(std::floor(r.left())), top = int32_t(std::floor(r.top()));
    return {left, top, std::max(left, int32_t(std::ceil(r.right())) - 1),
            std::max(top, int32_t(std::ceil(r.bottom())) - 1)};
}

} // namespace

EmfWriter::EmfWriter(double dpiX, double dpiY, int deviceWidth, int deviceHeight)
    : m_dpiX(dpiX > 0 ? dpiX : 96.0)
    , m_dpiY(dpiY > 0 ? dpiY : 96.0)
    , m_device{std::max(deviceWidth, 1), std::max(deviceHeight, 1)}
{
    m_state.pen = ENHMETA_STOCK_OBJECT | BLACK_PEN;
    m_state.brush = ENHMETA_STOCK_OBJECT | WHITE_BRUSH;
    m_state.font = ENHMETA_STOCK_OBJECT | SYSTEM_FONT;
}

void EmfWriter::add(uint32_t type, QByteArray data)
{
    EmfOutStream(data).padTo4();
    m_bytes += 8 + data.size();
    m_records.push_back({type, std::move(data)});
}

void EmfWriter::setValue(std::optional<uint32_t> DcState::*member, uint32_t type, uint32_t value)
{
    if (m_state.*member == value)
        return;
    m_state.*member = value;
    add(type, writerValue(value));
}

void EmfWriter::setMapMode(uint32_t mode) { setValue(&DcState::mapMode, EMR_SETMAPMODE, mode); }
void EmfWriter::setBkMode(uint32_t mode) { setValue(&DcState::bkMode, EMR_SETBKMODE, mode); }
void EmfWriter::setPolyFillMode(uint32_t mode)
{
    setValue(&DcState::polyFillMode, EMR_SETPOLYFILLMODE, mode);
}
void EmfWriter::setTextAlign(uint32_t align)
{
    setValue(&DcState::textAlign, EMR_SETTEXTALIGN, align);
}
void EmfWriter::setTextColor(uint32_t colorRef)
{
    setValue(&DcState::textColor, EMR_SETTEXTCOLOR, colorRef & 0x00FFFFFFu);
}
void EmfWriter::setBkColor(uint32_t colorRef)
{
    setValue(&DcState::bkColor, EMR_SETBKCOLOR, colorRef & 0x00FFFFFFu);
}
void EmfWriter::setStretchBltMode(uint32_t mode)
{
    setValue(&DcState::stretchMode, EMR_SETSTRETCHBLTMODE, mode);
}

void EmfWriter::setMiterLimit(float limit)
{
    QByteArray data;
    EmfOutStream(data).u32(uint32_t(std::max(1.0f, limit)));
    add(EMR_SETMITERLIMIT, data);
}

void EmfWriter::setWorldTransform(const XFORM &xform)
{
    if (m_state.world == xform)
        return;
    m_state.world = xform;
    QByteArray data;
    EmfOutStream out(data);
    put(out, xform);
    add(EMR_SETWORLDTRANSFORM, data);
}

void EmfWriter::saveDC()
{
    m_saved.push_back(m_state);
    add(EMR_SAVEDC, {});
}

bool EmfWriter::restoreDC()
{
    if (m_saved.empty())
        return false;
    m_state = m_saved.back();
    m_saved.pop_back();
    QByteArray data;
    EmfOutStream(data).i32(-1);
    add(EMR_RESTOREDC, data);
    return true;
}

bool EmfWriter::isSelected(uint32_t index) const
{
    return anyStateSelects(m_state, m_saved, index);
}

void EmfWriter::selectObject(uint32_t DcState::*slot, uint32_t type, const QByteArray &definition)
{
    const EmfObjectTable::Selection chosen = m_objects.select(
        writerValue(type) + definition, m_state.*slot, [this](uint32_t i) { return isSelected(i); });
    if (!chosen.index)
        return;
    if (chosen.evicted)
        add(EMR_DELETEOBJECT, writerValue(chosen.evicted));
    if (chosen.created)
        add(type, writerValue(chosen.index) + definition);
    m_state.*slot = chosen.index;
    add(EMR_SELECTOBJECT, writerValue(chosen.index));
}

void EmfWriter::selectPen(const LOGPEN &pen)
{
    QByteArray definition;
    EmfOutStream out(definition);
    put(out, pen);
    selectObject(&DcState::pen, EMR_CREATEPEN, definition);
    m_state.penHalfWidth = std::max(0.5, pen.lopnWidth.x / 2.0);
}

void EmfWriter::selectExtPen(uint32_t penStyle, uint32_t width, const LOGBRUSH &brush,
                             const std::vector<uint32_t> &styleEntries)
{
    QByteArray definition;
    EmfOutStream out(definition);
    for (int i = 0; i < 4; ++i)
        out.u32(0); // no pattern bitmap
    out.u32(penStyle);
    out.u32(width);
    out.u32(brush.lbStyle);
    out.u32(brush.lbColor);
    out.u32(brush.lbHatch);
    out.u32(uint32_t(styleEntries.size()));
    for (uint32_t entry : styleEntries)
        out.u32(entry);
    selectObject(&DcState::pen, EMR_EXTCREATEPEN, definition);
    m_state.penHalfWidth = std::max(0.5, width / 2.0);
}

void EmfWriter::selectBrush(const LOGBRUSH &brush)
{
    QByteArray definition;
    EmfOutStream out(definition);
    put(out, brush);
    selectObject(&DcState::brush, EMR_CREATEBRUSHINDIRECT, definition);
}

void EmfWriter::selectFont(const LOGFONTW &font)
{
    QByteArray definition;
    EmfOutStream out(definition);
    put(out, font);
    selectObject(&DcState::font, EMR_EXTCREATEFONTINDIRECTW, definition);
}

void EmfWriter::selectStockObject(uint32_t stock)
{
    const uint32_t index = ENHMETA_STOCK_OBJECT | stock;
    uint32_t DcState::*slot = stock <= NULL_BRUSH ? &DcState::brush
                              : stock <= NULL_PEN ? &DcState::pen
                                                  : &DcState::font;
    if (m_state.*slot == index)
        return;
    m_state.*slot = index;
    if (slot == &DcState::pen)
        m_state.penHalfWidth = stock == NULL_PEN ? 0.0 : 0.5;
    add(EMR_SELECTOBJECT, writerValue(index));
}

QPointF EmfWriter::toDevice(double x, double y) const
{
    const XFORM &w = m_state.world;
    return {x * w.eM11 + y * w.eM21 + w.eDx, x * w.eM12 + y * w.eM22 + w.eDy};
}

void EmfWriter::includeLogical(const QRectF &rect, double halfWidth)
{
    const QRectF r = rect.normalized().adjusted(-halfWidth, -halfWidth, halfWidth, halfWidth);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const QPointF p = toDevice(corner.x(), corner.y());
        minX = first ? p.x() : std::min(minX, p.x());
        maxX = first ? p.x() : std::max(maxX, p.x());
        minY = first ? p.y() : std::min(minY, p.y());
        maxY = first ? p.y() : std::max(maxY, p.y());
        first = false;
    }
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY))
        return;
    // The pixel at the far corner is drawn too.
    const QRectF device(QPointF(minX, minY), QPointF(maxX + 1, maxY + 1));
    m_drawn = m_hasDrawn ? m_drawn.united(device) : device;
    m_hasDrawn = true;
    if (m_inPath)
        m_pathDrawn = m_pathDrawn.isEmpty() ? device : m_pathDrawn.united(device);
}

void EmfWriter::includeBounds(const QRectF &logical, double penWidth)
{
    includeLogical(logical, penWidth / 2);
}

void EmfWriter::includePoints(const std::vector<POINTL> &points, bool stroked)
{
    if (points.empty())
        return;
    int32_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const POINTL &p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    includeLogical(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)),
                   stroked ? m_state.penHalfWidth : 0.0);
}

RECTL EmfWriter::deviceBoundsOf(const std::vector<POINTL> &points) const
{
    if (points.empty())
        return {0, 0, -1, -1};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF p = toDevice(points[i].x, points[i].y);
        minX = i ? std::min(minX, p.x()) : p.x();
        maxX = i ? std::max(maxX, p.x()) : p.x();
        minY = i ? std::min(minY, p.y()) : p.y();
        maxY = i ? std::max(maxY, p.y()) : p.y();
    }
    return writerInclusive(QRectF(QPointF(minX, minY), QPointF(maxX + 1, maxY + 1)));
}

void EmfWriter::addPoly(uint32_t type32, uint32_t type16, const std::vector<POINTL> &points)
{
    const bool small = writerFits16(points);
    QByteArray data;
    EmfOutStream out(data);
    put(out, deviceBoundsOf(points));
    out.u32(uint32_t(points.size()));
    for (const POINTL &p : points) {
        if (small) {
            out.i16(int16_t(p.x));
            out.i16(int16_t(p.y));
        } else {
            put(out, p);
        }
    }
    add(small ? type16 : type32, data);
    includePoints(points, true);
}

void EmfWriter::moveTo(POINTL p)
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, p);
    add(EMR_MOVETOEX, data);
}

void EmfWriter::lineTo(POINTL p)
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, p);
    add(EMR_LINETO, data);
    includePoints({p}, true);
}

void EmfWriter::polyline(const std::vector<POINTL> &points)
{
    if (points.size() >= 2)
        addPoly(EMR_POLYLINE, EMR_POLYLINE16, points);
}

void EmfWriter::polygon(const std::vector<POINTL> &points)
{
    if (points.size() >= 2)
        addPoly(EMR_POLYGON, EMR_POLYGON16, points);
}

void EmfWriter::polyBezierTo(const std::vector<POINTL> &points)
{
    if (!points.empty() && points.size() % 3 == 0)
        addPoly(EMR_POLYBEZIERTO, EMR_POLYBEZIERTO16, points);
}

void EmfWriter::polylineTo(const std::vector<POINTL> &points)
{
    if (!points.empty())
        addPoly(EMR_POLYLINETO, EMR_POLYLINETO16, points);
}

void EmfWriter::polyPolygon(const std::vector<std::vector<POINTL>> &polygons)
{
    std::vector<POINTL> all;
    std::vector<uint32_t> counts;
    for (const auto &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        counts.push_back(uint32_t(polygon.size()));
        all.insert(all.end(), polygon.begin(), polygon.end());
    }
    if (counts.empty())
        return;
    const bool small = writerFits16(all);
    QByteArray data;
    EmfOutStream out(data);
    put(out, deviceBoundsOf(all));
    out.u32(uint32_t(counts.size()));
    out.u32(uint32_t(all.size()));
    for (uint32_t c : counts)
        out.u32(c);
    for (const POINTL &p : all) {
        if (small) {
            out.i16(int16_t(p.x));
            out.i16(int16_t(p.y));
        } else {
            put(out, p);
        }
    }
    add(small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON, data);
    includePoints(all, true);
}

void EmfWriter::rectangle(const RECTL &rect)
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, rect);
    add(EMR_RECTANGLE, data);
    includePoints({{rect.left, rect.top}, {rect.right, rect.bottom}}, true);
}

void EmfWriter::ellipse(const RECTL &rect)
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, rect);
    add(EMR_ELLIPSE, data);
    includePoints({{rect.left, rect.top}, {rect.right, rect.bottom}}, true);
}

void EmfWriter::beginPath()
{
    m_inPath = true;
    m_pathDrawn = QRectF();
    add(EMR_BEGINPATH, {});
}

void EmfWriter::endPath()
{
    m_inPath = false;
    add(EMR_ENDPATH, {});
}

void EmfWriter::closeFigure() { add(EMR_CLOSEFIGURE, {}); }

void EmfWriter::fillPath()
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, !m_pathDrawn.isEmpty() ? writerInclusive(m_pathDrawn) : RECTL{0, 0, -1, -1});
    add(EMR_FILLPATH, data);
}

void EmfWriter::strokePath()
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, !m_pathDrawn.isEmpty() ? writerInclusive(m_pathDrawn) : RECTL{0, 0, -1, -1});
    add(EMR_STROKEPATH, data);
}

void EmfWriter::strokeAndFillPath()
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, !m_pathDrawn.isEmpty() ? writerInclusive(m_pathDrawn) : RECTL{0, 0, -1, -1});
    add(EMR_STROKEANDFILLPATH, data);
}

void EmfWriter::selectClipPath(uint32_t mode) { add(EMR_SELECTCLIPPATH, writerValue(mode)); }

void EmfWriter::intersectClipRect(const RECTL &rect)
{
    QByteArray data;
    EmfOutStream out(data);
    put(out, rect);
    add(EMR_INTERSECTCLIPRECT, data);
}

void EmfWriter::resetClip()
{
    QByteArray data;
    EmfOutStream out(data);
    out.u32(0);
    out.u32(RGN_COPY);
    add(EMR_EXTSELECTCLIPRGN, data);
}

void EmfWriter::stretchDIBits(const RECTL &dest, const QImage &image, uint32_t rop)
{
    QByteArray info, bits;
    EmfDib::encode(image, info, bits);
    if (info.isEmpty())
        return;
    const int32_t width = dest.right - dest.left, height = dest.bottom - dest.top;
    QByteArray data;
    EmfOutStream out(data);
    put(out, deviceBoundsOf({{dest.left, dest.top}, {dest.right, dest.bottom}}));
    out.i32(dest.left);
    out.i32(dest.top);
    out.i32(0);
    out.i32(0);
    out.i32(image.width());
    out.i32(image.height());
    const uint32_t offBmi = 8 + 72;
    out.u32(offBmi);
    out.u32(uint32_t(info.size()));
    out.u32(offBmi + uint32_t(info.size()));
    out.u32(uint32_t(bits.size()));
    out.u32(DIB_RGB_COLORS);
    out.u32(rop);
    out.i32(width);
    out.i32(height);
    out.bytes(info);
    out.bytes(bits);
    add(EMR_STRETCHDIBITS, data);
    includeLogical(QRectF(QPointF(dest.left, dest.top), QPointF(dest.right, dest.bottom)), 0);
}

void EmfWriter::extTextOutW(POINTL reference, const QString &text, const std::vector<int32_t> &dx,
                            const RECTL &bounds, uint32_t options, const RECTL &rect)
{
    if (text.isEmpty())
        return;
    const uint32_t chars = uint32_t(text.size());
    const uint32_t offString = 8 + 68;
    const uint32_t stringBytes = (chars * 2 + 3) / 4 * 4;
    const bool withDx = qsizetype(dx.size()) == text.size();
    QByteArray data;
    EmfOutStream out(data);
    put(out, deviceBoundsOf({{bounds.left, bounds.top}, {bounds.right, bounds.bottom}}));
    out.u32(2);    // GM_ADVANCED: the world transform places the text
    out.f32(0.0f); // scales unused in that mode
    out.f32(0.0f);
    put(out, reference);
    out.u32(chars);
    out.u32(offString);
    out.u32(options);
    put(out, rect);
    out.u32(withDx ? offString + stringBytes : 0);
    for (QChar c : text)
        out.u16(c.unicode());
    out.padTo4();
    if (withDx)
        for (int32_t d : dx)
            out.i32(d);
    add(EMR_EXTTEXTOUTW, data);
    includeLogical(QRectF(QPointF(bounds.left, bounds.top), QPointF(bounds.right, bounds.bottom)),
                   0);
}

void EmfWriter::comment(const QByteArray &data)
{
    QByteArray body;
    EmfOutStream out(body);
    out.u32(uint32_t(data.size()));
    out.bytes(data);
    add(EMR_GDICOMMENT, body);
}

bool EmfWriter::appendRecord(const EmfRecord &record)
{
    if (!isWritableRecordType(record.iType) || record.iType == EMR_EOF || record.data.size() % 4)
        return false;
    switch (record.iType) {
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_CREATEPALETTE:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_EXTCREATEPEN:
        if (record.data.size() >= 4)
            m_objects.pin(EmfInStream(record.data).u32());
        break;
    default: break;
    }
    m_bytes += 8 + record.data.size();
    m_records.push_back(record);
    // What the record changed is unknown: every cached selection and mode is written again.
    m_state = DcState();
    m_state.pen = m_state.brush = m_state.font = UINT32_MAX;
    return true;
}

ENHMETAHEADER EmfWriter::header() const
{
    ENHMETAHEADER h;
    const RECTL empty{0, 0, -1, -1};
    h.rclBounds = m_fixedBounds ? *m_fixedBounds : !m_hasDrawn ? empty : writerInclusive(m_drawn);
    h.szlDevice = m_device;
    h.szlMillimeters = {int32_t(std::lround(m_device.cx * 25.4 / m_dpiX)),
                        int32_t(std::lround(m_device.cy * 25.4 / m_dpiY))};
    h.szlMicrometers = {h.szlMillimeters.cx * 1000, h.szlMillimeters.cy * 1000};
    if (m_fixedFrame) {
        h.rclFrame = *m_fixedFrame;
    } else if (!m_hasDrawn && !m_fixedBounds) {
        h.rclFrame = empty;
    } else {
        const double kx = h.szlMillimeters.cx * 100.0 / h.szlDevice.cx;
        const double ky = h.szlMillimeters.cy * 100.0 / h.szlDevice.cy;
        const RECTL &b = h.rclBounds;
        h.rclFrame = {int32_t(std::floor(b.left * kx)), int32_t(std::floor(b.top * ky)),
                      int32_t(std::ceil((b.right + 1) * kx)) - 1,
                      int32_t(std::ceil((b.bottom + 1) * ky)) - 1};
    }
    h.nBytes = uint32_t(std::min<qint64>(108 + m_bytes + 20, UINT32_MAX));
    h.nRecords = uint32_t(m_records.size() + 2);
    h.nHandles = m_objects.handles();
    return h;
}

QByteArray EmfWriter::finish() const
{
    QByteArray out;
    out.reserve(qsizetype(108 + m_bytes + 20));
    EmfOutStream stream(out);
    put(stream, header());
    for (const EmfRecord &r : m_records) {
        stream.u32(r.iType);
        stream.u32(r.size());
        stream.bytes(r.data);
    }
    stream.u32(EMR_EOF);
    stream.u32(20);
    stream.u32(0);  // no palette
    stream.u32(16); // where it would start
    stream.u32(20); // this record's size again
    return out;
}

EmfStatus EmfWriter::save(const QString &path) const
{
    if (108 + m_bytes + 20 > qint64(UINT32_MAX))
        return EmfStatus::TooLarge;
    return saveMetafileBytes(path, finish());
}

} // namespace zt::emf
