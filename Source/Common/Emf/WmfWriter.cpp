#include "Common/Emf/WmfWriter.h"

#include "Common/Emf/EmfOutStream.h"
#include "Common/Emf/WmfRecordTypes.h"

#include <algorithm>
#include <cmath>

namespace zt::emf {
namespace {

QByteArray wmfWriterWords(std::initializer_list<int> words)
{
    QByteArray out;
    EmfOutStream stream(out);
    for (int w : words)
        stream.u16(uint16_t(w));
    return out;
}

QByteArray wmfWriterRect(const WmfRect &r)
{
    // Rectangles go bottom, right, top, left.
    return wmfWriterWords({r.bottom, r.right, r.top, r.left});
}

} // namespace

WmfWriter::WmfWriter(int width, int height, int unitsPerInch)
    : m_width(std::clamp(width, 1, int(INT16_MAX)))
    , m_height(std::clamp(height, 1, int(INT16_MAX)))
    , m_unitsPerInch(std::clamp(unitsPerInch, 1, int(UINT16_MAX)))
{
    const uint16_t anisotropic = 8;
    add(META_SETMAPMODE, wmfWriterWords({anisotropic}));
    add(META_SETWINDOWORG, wmfWriterWords({0, 0}));
    add(META_SETWINDOWEXT, wmfWriterWords({m_height, m_width})); // y before x
}

int16_t WmfWriter::clamp16(double value)
{
    if (!(value == value))
        return 0;
    return int16_t(std::clamp(std::round(value), double(INT16_MIN), double(INT16_MAX)));
}

void WmfWriter::add(uint16_t function, const QByteArray &params)
{
    QByteArray padded = params;
    if (padded.size() % 2)
        padded.append('\0');
    const uint32_t words = uint32_t(3 + padded.size() / 2);
    EmfOutStream out(m_body);
    out.u32(words);
    out.u16(function);
    out.bytes(padded);
    m_maxRecordWords = std::max(m_maxRecordWords, words);
    ++m_recordCount;
}

void WmfWriter::setValue16(std::optional<uint16_t> DcState::*member, uint16_t function,
                           uint16_t value)
{
    if (m_state.*member == value)
        return;
    m_state.*member = value;
    add(function, wmfWriterWords({value}));
}

void WmfWriter::setValue32(std::optional<uint32_t> DcState::*member, uint16_t function,
                           uint32_t value)
{
    value &= 0x00FFFFFFu;
    if (m_state.*member == value)
        return;
    m_state.*member = value;
    QByteArray params;
    EmfOutStream(params).u32(value);
    add(function, params);
}

void WmfWriter::setBkMode(uint16_t mode) { setValue16(&DcState::bkMode, META_SETBKMODE, mode); }
void WmfWriter::setPolyFillMode(uint16_t mode)
{
    setValue16(&DcState::polyFillMode, META_SETPOLYFILLMODE, mode);
}
void WmfWriter::setTextAlign(uint16_t align)
{
    setValue16(&DcState::textAlign, META_SETTEXTALIGN, align);
}
void WmfWriter::setStretchBltMode(uint16_t mode)
{
    setValue16(&DcState::stretchMode, META_SETSTRETCHBLTMODE, mode);
}
void WmfWriter::setTextColor(uint32_t colorRef)
{
    setValue32(&DcState::textColor, META_SETTEXTCOLOR, colorRef);
}
void WmfWriter::setBkColor(uint32_t colorRef)
{
    setValue32(&DcState::bkColor, META_SETBKCOLOR, colorRef);
}

void WmfWriter::saveDC()
{
    m_saved.push_back(m_state);
    add(META_SAVEDC, {});
}

bool WmfWriter::restoreDC()
{
    if (m_saved.empty())
        return false;
    m_state = m_saved.back();
    m_saved.pop_back();
    add(META_RESTOREDC, wmfWriterWords({-1}));
    return true;
}

bool WmfWriter::isSelected(uint32_t index) const
{
    return anyStateSelects(m_state, m_saved, index);
}

void WmfWriter::selectObject(uint32_t DcState::*slot, uint16_t function,
                             const QByteArray &definition)
{
    const EmfObjectTable::Selection chosen =
        m_objects.select(wmfWriterWords({function}) + definition, m_state.*slot,
                         [this](uint32_t i) { return isSelected(i); });
    if (!chosen.index)
        return;
    if (chosen.evicted)
        add(META_DELETEOBJECT, wmfWriterWords({int(chosen.evicted - 1)}));
    if (chosen.created)
        add(function, definition);
    m_state.*slot = chosen.index;
    add(META_SELECTOBJECT, wmfWriterWords({int(chosen.index - 1)}));
}

void WmfWriter::selectPen(const WmfPen &pen)
{
    QByteArray definition;
    EmfOutStream out(definition);
    out.u16(pen.style);
    out.i16(std::max<int16_t>(pen.width, 0));
    out.i16(0);
    out.u32(pen.color & 0x00FFFFFFu);
    selectObject(&DcState::pen, META_CREATEPENINDIRECT, definition);
}

void WmfWriter::selectBrush(const WmfBrush &brush)
{
    QByteArray definition;
    EmfOutStream out(definition);
    out.u16(brush.style);
    out.u32(brush.color & 0x00FFFFFFu);
    out.u16(brush.hatch);
    selectObject(&DcState::brush, META_CREATEBRUSHINDIRECT, definition);
}

void WmfWriter::selectFont(const WmfFont &font)
{
    QByteArray definition;
    EmfOutStream out(definition);
    for (int16_t v : {font.height, font.width, font.escapement, font.orientation, font.weight})
        out.i16(v);
    for (uint8_t v : {font.italic, font.underline, font.strikeOut, font.charSet,
                      font.outPrecision, font.clipPrecision, font.quality, font.pitchAndFamily})
        out.u8(v);
    QByteArray face = font.faceName.left(31);
    const qsizetype end = face.indexOf('\0');
    if (end >= 0)
        face.truncate(end);
    face.append(QByteArray(32 - face.size(), '\0'));
    out.bytes(face);
    selectObject(&DcState::font, META_CREATEFONTINDIRECT, definition);
}

void WmfWriter::poly(uint16_t function, const std::vector<WmfPoint> &points)
{
    QByteArray params;
    EmfOutStream out(params);
    out.i16(int16_t(points.size()));
    for (const WmfPoint &p : points) {
        out.i16(p.x);
        out.i16(p.y);
    }
    add(function, params);
}

void WmfWriter::polygon(const std::vector<WmfPoint> &points)
{
    if (points.size() >= 2 && points.size() <= size_t(INT16_MAX))
        poly(META_POLYGON, points);
}

void WmfWriter::polyline(const std::vector<WmfPoint> &points)
{
    if (points.size() >= 2 && points.size() <= size_t(INT16_MAX))
        poly(META_POLYLINE, points);
}

void WmfWriter::polyPolygon(const std::vector<std::vector<WmfPoint>> &polygons)
{
    std::vector<const std::vector<WmfPoint> *> kept;
    size_t total = 0;
    for (const auto &polygon : polygons) {
        if (polygon.size() < 2 || polygon.size() > size_t(INT16_MAX))
            continue;
        kept.push_back(&polygon);
        total += polygon.size();
    }
    if (kept.empty())
        return;
    if (kept.size() == 1) {
        polygon(*kept.front());
        return;
    }
    if (kept.size() > size_t(UINT16_MAX) || total > size_t(INT32_MAX) / 4)
        return;
    QByteArray params;
    EmfOutStream out(params);
    out.u16(uint16_t(kept.size()));
    for (const auto *polygon : kept)
        out.u16(uint16_t(polygon->size()));
    for (const auto *polygon : kept) {
        for (const WmfPoint &p : *polygon) {
            out.i16(p.x);
            out.i16(p.y);
        }
    }
    add(META_POLYPOLYGON, params);
}

void WmfWriter::box(uint16_t function, const WmfRect &rect)
{
    add(function, wmfWriterRect(rect));
}

void WmfWriter::rectangle(const WmfRect &rect) { box(META_RECTANGLE, rect); }
void WmfWriter::ellipse(const WmfRect &rect) { box(META_ELLIPSE, rect); }
void WmfWriter::intersectClipRect(const WmfRect &rect) { box(META_INTERSECTCLIPRECT, rect); }

void WmfWriter::extTextOut(WmfPoint at, const QByteArray &text, const std::vector<int16_t> &dx,
                           const std::optional<WmfRect> &clip)
{
    if (text.isEmpty() || text.size() > INT16_MAX)
        return;
    const uint16_t clipped = 0x0004; // ETO_CLIPPED
    QByteArray params;
    EmfOutStream out(params);
    out.i16(at.y);
    out.i16(at.x);
    out.i16(int16_t(text.size()));
    out.u16(clip ? clipped : 0);
    if (clip) {
        out.i16(clip->left);
        out.i16(clip->top);
        out.i16(clip->right);
        out.i16(clip->bottom);
    }
    out.bytes(text);
    if (text.size() % 2)
        out.u8(0);
    if (dx.size() == size_t(text.size()))
        for (int16_t d : dx)
            out.i16(d);
    add(META_EXTTEXTOUT, params);
}

void WmfWriter::stretchDib(const WmfRect &dest, const WmfRect &source, uint32_t rop,
                           QByteArrayView dib)
{
    if (dib.size() < 40 || dib.size() > qsizetype(INT32_MAX) / 2)
        return;
    QByteArray params;
    EmfOutStream out(params);
    out.u32(rop);
    out.u16(0); // DIB_RGB_COLORS
    out.i16(int16_t(source.bottom - source.top));
    out.i16(int16_t(source.right - source.left));
    out.i16(source.top);
    out.i16(source.left);
    out.i16(int16_t(dest.bottom - dest.top));
    out.i16(int16_t(dest.right - dest.left));
    out.i16(dest.top);
    out.i16(dest.left);
    out.bytes(dib);
    add(META_STRETCHDIB, params);
}

QByteArray WmfWriter::finish() const
{
    QByteArray file;
    EmfOutStream out(file);
    // Placeable header: key, no handle, the bounding box, units per inch, reserved, and the
    // checksum of the ten words before it.
    out.u32(WMF_PLACEABLE_KEY);
    out.u16(0);
    out.i16(0);
    out.i16(0);
    out.i16(int16_t(m_width));
    out.i16(int16_t(m_height));
    out.u16(uint16_t(m_unitsPerInch));
    out.u32(0);
    uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= uint16_t(uint8_t(file[i]) | uint8_t(file[i + 1]) << 8);
    out.u16(checksum);

    const uint32_t words = uint32_t(WMF_HEADER_WORDS + m_body.size() / 2 + 3);
    out.u16(WMF_MEMORYMETAFILE);
    out.u16(WMF_HEADER_WORDS);
    out.u16(WMF_METAVERSION300);
    out.u32(words);
    out.u16(uint16_t(std::max(0, int(m_objects.handles()) - 1)));
    out.u32(m_maxRecordWords);
    out.u16(0);
    out.bytes(m_body);
    out.u32(3);
    out.u16(META_EOF);
    return file;
}

EmfStatus WmfWriter::save(const QString &path) const
{
    return saveMetafileBytes(path, finish());
}

} // namespace zt::emf
