#include "Common/Emf/EmfPlayerContext.h"

#include "Common/Emf/EmfDib.h"
#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfRecordCheck.h"
#include "Common/Emf/EmfStructs.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace zt::emf {
namespace {

QPainterPath playerPlane()
{
    QPainterPath plane;
    plane.addRect(QRectF(-1.0e7, -1.0e7, 2.0e7, 2.0e7));
    return plane;
}

} // namespace

EmfPlayerContext::EmfPlayerContext(const EmfReadResult &metafile, QPainter &painter, const QRectF &target)
    : m_painter(painter)
    , m_objects(metafile.header.nHandles)
{
    const RECTL &b = metafile.header.rclBounds;
    const double width = double(b.right) - b.left + 1, height = double(b.bottom) - b.top + 1;
    if (width > 0 && height > 0)
        m_base = QTransform::fromTranslate(-double(b.left), -double(b.top)) *
                 QTransform::fromScale(target.width() / width, target.height() / height) *
                 QTransform::fromTranslate(target.left(), target.top());
    else
        m_base = QTransform::fromTranslate(target.left(), target.top());
}

QTransform EmfPlayerContext::pageTransform() const
{
    QTransform page = QTransform::fromTranslate(-m_dc.windowOrg.x(), -m_dc.windowOrg.y());
    if (m_dc.mapMode == MM_ANISOTROPIC || m_dc.mapMode == MM_ISOTROPIC) {
        const double sx = m_dc.windowExt.width() ? m_dc.viewportExt.width() / m_dc.windowExt.width() : 1;
        const double sy =
            m_dc.windowExt.height() ? m_dc.viewportExt.height() / m_dc.windowExt.height() : 1;
        page *= QTransform::fromScale(sx, sy);
    }
    return page * QTransform::fromTranslate(m_dc.viewportOrg.x(), m_dc.viewportOrg.y());
}

void EmfPlayerContext::prepare()
{
    m_painter.setTransform(QTransform());
    if (m_dc.clip)
        m_painter.setClipPath(*m_dc.clip);
    else
        m_painter.setClipping(false);
    m_painter.setTransform(logical());
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void EmfPlayerContext::combineClip(const QPainterPath &shape, uint32_t mode)
{
    const QPainterPath current = m_dc.clip ? *m_dc.clip : playerPlane();
    switch (mode) {
    case RGN_AND: m_dc.clip = m_dc.clip ? current.intersected(shape) : shape; break;
    case RGN_OR:
        if (m_dc.clip)
            m_dc.clip = current.united(shape);
        break;
    case RGN_XOR: m_dc.clip = current.united(shape).subtracted(current.intersected(shape)); break;
    case RGN_DIFF: m_dc.clip = current.subtracted(shape); break;
    default: m_dc.clip = shape; break;
    }
}

void EmfPlayerContext::stroke(const QPainterPath &path)
{
    QPen pen = m_dc.pen.pen;
    if (pen.style() == Qt::NoPen)
        return;
    // A dashed line of very many dashes would take the painter ages: drawn solid instead.
    const QRectF device = logical().mapRect(path.controlPointRect());
    const double unit = std::max(1.0, pen.widthF() * std::sqrt(std::fabs(logical().determinant())));
    if (pen.style() != Qt::SolidLine && (device.width() + device.height()) / unit > 1.0e5)
        pen.setStyle(Qt::SolidLine);
    prepare();
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

void EmfPlayerContext::fill(const QPainterPath &path)
{
    if (m_dc.brush.brush.style() == Qt::NoBrush)
        return;
    prepare();
    QPainterPath filled = path;
    filled.setFillRule(m_dc.fillRule);
    m_painter.setPen(Qt::NoPen);
    if (m_dc.brush.hatched && m_dc.bkMode == OPAQUE) {
        m_painter.setBrush(m_dc.bkColor);
        m_painter.drawPath(filled);
    }
    m_painter.setBrush(m_dc.brush.brush);
    m_painter.drawPath(filled);
}

void EmfPlayerContext::shape(const QPainterPath &path, bool closed)
{
    if (m_building) {
        m_path->addPath(path);
        return;
    }
    if (closed)
        fill(path);
    stroke(path);
}

std::vector<QPointF> EmfPlayerContext::points(EmfInStream &in, uint32_t count, bool small)
{
    std::vector<QPointF> out;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (small) {
            const int16_t x = in.i16();
            out.emplace_back(x, in.i16());
        } else {
            const int32_t x = in.i32();
            out.emplace_back(x, in.i32());
        }
    }
    return out;
}

EmfStatus EmfPlayerContext::poly(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint32_t count = in.u32();
    const bool small = r.iType >= EMR_POLYBEZIER16;
    const uint32_t kind = small ? r.iType - EMR_POLYBEZIER16 + EMR_POLYBEZIER : r.iType;
    const std::vector<QPointF> pts = points(in, count, small);
    if (!in.ok())
        return EmfStatus::BadRecordData;
    if (pts.empty())
        return EmfStatus::Ok;
    const bool continues = kind == EMR_POLYBEZIERTO || kind == EMR_POLYLINETO;
    QPainterPath path;
    size_t first = 0;
    if (continues) {
        path.moveTo(m_dc.position);
    } else {
        path.moveTo(pts[0]);
        first = 1;
    }
    if (kind == EMR_POLYBEZIER || kind == EMR_POLYBEZIERTO) {
        for (size_t i = first; i + 2 < pts.size(); i += 3)
            path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    } else {
        for (size_t i = first; i < pts.size(); ++i)
            path.lineTo(pts[i]);
    }
    if (kind == EMR_POLYGON)
        path.closeSubpath();
    if (continues) {
        m_dc.position = pts.back();
        if (m_building) {
            // Continues the figure the path is building.
            if (m_path->elementCount() == 0)
                m_path->moveTo(path.elementAt(0));
            for (int i = 1; i < path.elementCount(); ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                if (e.type == QPainterPath::CurveToElement) {
                    m_path->cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                    i += 2;
                } else {
                    m_path->lineTo(e);
                }
            }
            return EmfStatus::Ok;
        }
    }
    shape(path, kind == EMR_POLYGON);
    return EmfStatus::Ok;
}

EmfStatus EmfPlayerContext::polyPoly(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const uint32_t figures = in.u32();
    in.u32();
    std::vector<uint32_t> counts;
    for (uint32_t i = 0; i < figures && in.ok(); ++i)
        counts.push_back(in.u32());
    const bool small = r.iType == EMR_POLYPOLYLINE16 || r.iType == EMR_POLYPOLYGON16;
    const bool closed = r.iType == EMR_POLYPOLYGON || r.iType == EMR_POLYPOLYGON16;
    QPainterPath path;
    for (uint32_t count : counts) {
        const std::vector<QPointF> pts = points(in, count, small);
        if (!in.ok())
            return EmfStatus::BadRecordData;
        if (pts.empty())
            continue;
        path.moveTo(pts[0]);
        for (size_t i = 1; i < pts.size(); ++i)
            path.lineTo(pts[i]);
        if (closed)
            path.closeSubpath();
    }
    shape(path, closed);
    return EmfStatus::Ok;
}

EmfStatus EmfPlayerContext::text(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16 + 12);
    POINTL reference;
    get(in, reference);
    const uint32_t chars = in.u32(), offString = in.u32(), options = in.u32();
    RECTL rect;
    get(in, rect);
    const uint32_t offDx = in.u32();
    if (!in.ok())
        return EmfStatus::BadRecordData;
    const bool wide = r.iType == EMR_EXTTEXTOUTW;
    EmfInStream whole(r.data);
    QString text;
    if (chars) {
        whole.seek(offString - 8);
        for (uint32_t i = 0; i < chars; ++i)
            text += wide ? QChar(whole.u16()) : QChar(whole.u8());
    }
    std::vector<double> dx;
    if (offDx && chars) {
        whole.seek(offDx - 8);
        for (uint32_t i = 0; i < chars; ++i)
            dx.push_back(whole.i32());
    }
    if (!whole.ok())
        return EmfStatus::BadRecordData;
    const QRectF box(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    prepare();
    if ((options & ETO_OPAQUE) && !box.isEmpty())
        m_painter.fillRect(box, m_dc.bkColor);
    if (text.isEmpty())
        return EmfStatus::Ok;
    if ((options & ETO_CLIPPED) && !box.isEmpty())
        m_painter.setClipRect(box, Qt::IntersectClip);
    QFont font = m_dc.font.font;
    // Never a glyph larger than the device can show: a huge font would only cost time.
    const double scale = std::sqrt(std::fabs(logical().determinant()));
    if (scale > 0 && font.pixelSize() * scale > 4096)
        font.setPixelSize(std::max(1, int(4096 / scale)));
    // Nor a glyph under a pixel high on the device (a big chart drawn as a thumbnail): it
    // would show nothing but its cost. The opaque backgrounds above are still drawn.
    if (scale > 0 && font.pixelSize() * scale < 1.0 && m_dc.bkMode != OPAQUE)
        return EmfStatus::Ok;
    const QFontMetricsF metrics(font);
    double total = 0;
    for (size_t i = 0; i < size_t(text.size()); ++i)
        total += dx.empty() ? metrics.horizontalAdvance(text[qsizetype(i)]) : dx[i];
    // Offsets from the reference point, in the text's own direction.
    QPointF at(0, 0);
    const uint32_t horizontal = m_dc.textAlign & 6, vertical = m_dc.textAlign & 24;
    if (horizontal == TA_CENTER)
        at.rx() -= total / 2;
    else if (horizontal == TA_RIGHT)
        at.rx() -= total;
    if (vertical == TA_TOP)
        at.ry() += metrics.ascent();
    else if (vertical == TA_BOTTOM)
        at.ry() -= metrics.descent();
    m_painter.translate(reference.x, reference.y);
    if (m_dc.font.escapement)
        m_painter.rotate(-m_dc.font.escapement / 10.0);
    if (m_dc.bkMode == OPAQUE)
        m_painter.fillRect(QRectF(at.x(), at.y() - metrics.ascent(), total, metrics.height()),
                           m_dc.bkColor);
    m_painter.setFont(font);
    m_painter.setPen(m_dc.textColor);
    if (dx.empty()) {
        m_painter.drawText(at, text);
        return EmfStatus::Ok;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        m_painter.drawText(at, text.mid(i, units));
        for (qsizetype k = 0; k < units; ++k)
            at.rx() += dx[size_t(i + k)];
        i += units - 1;
    }
    return EmfStatus::Ok;
}

EmfStatus EmfPlayerContext::bitmap(const EmfRecord &r)
{
    EmfInStream in(r.data);
    in.skip(16);
    const int32_t xDest = in.i32(), yDest = in.i32(), xSrc = in.i32(), ySrc = in.i32();
    const int32_t cxSrc = in.i32(), cySrc = in.i32();
    const uint32_t offBmi = in.u32(), cbBmi = in.u32(), offBits = in.u32(), cbBits = in.u32();
    in.u32();
    const uint32_t rop = in.u32();
    const int32_t cxDest = in.i32(), cyDest = in.i32();
    if (!in.ok())
        return EmfStatus::BadRecordData;
    if (!cbBmi)
        return EmfStatus::Ok;
    if (!EmfRecordCheck::rangeInside(r.size(), offBmi, cbBmi) ||
        !EmfRecordCheck::rangeInside(r.size(), offBits, cbBits))
        return EmfStatus::BadRecordData;
    const QImage image = EmfDib::decode(QByteArrayView(r.data).sliced(offBmi - 8, cbBmi),
                                        QByteArrayView(r.data).sliced(offBits - 8, cbBits));
    if (image.isNull())
        return EmfStatus::Ok; // a form we do not decode: not drawn
    prepare();
    if (rop == SRCAND)
        m_painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    else if (rop == SRCPAINT)
        m_painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    const QRectF source(xSrc, ySrc, cxSrc, cySrc);
    m_painter.drawImage(QRectF(xDest, yDest, cxDest, cyDest), image, source);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return EmfStatus::Ok;
}

EmfStatus EmfPlayerContext::region(const EmfRecord &r)
{
    EmfInStream in(r.data);
    const uint32_t bytes = in.u32(), mode = in.u32();
    if (!bytes) {
        if (mode == RGN_COPY)
            m_dc.clip.reset();
        return EmfStatus::Ok;
    }
    EmfInStream data(in.bytes(bytes));
    data.skip(8);
    const uint32_t count = data.u32();
    data.skip(4 + 16);
    if (!data.ok() || uint64_t(count) * 16 > uint64_t(data.remaining()))
        return EmfStatus::BadRecordData;
    QPainterPath shape;
    for (uint32_t i = 0; i < count; ++i) {
        RECTL rect;
        get(data, rect);
        shape.addRect(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)));
    }
    combineClip(m_base.map(shape), mode);
    return EmfStatus::Ok;
}

EmfStatus EmfPlayerContext::object(const EmfRecord &r)
{
    EmfInStream in(r.data);
    const uint32_t index = in.u32();
    if (r.iType == EMR_SELECTOBJECT || r.iType == EMR_DELETEOBJECT) {
        EmfPlayerObject chosen;
        if (index & ENHMETA_STOCK_OBJECT)
            chosen = EmfPlayerObjects::stock(index & ~ENHMETA_STOCK_OBJECT);
        else if (index < m_objects.size())
            chosen = m_objects[index];
        if (chosen.kind == EmfPlayerObject::Kind::None)
            return EmfStatus::BadObjectIndex;
        if (r.iType == EMR_DELETEOBJECT) {
            if (!(index & ENHMETA_STOCK_OBJECT))
                m_objects[index] = EmfPlayerObject();
            return EmfStatus::Ok;
        }
        if (chosen.kind == EmfPlayerObject::Kind::Pen)
            m_dc.pen = chosen;
        else if (chosen.kind == EmfPlayerObject::Kind::Brush)
            m_dc.brush = chosen;
        else if (chosen.kind == EmfPlayerObject::Kind::Font)
            m_dc.font = chosen;
        return EmfStatus::Ok;
    }
    if (index == 0 || index >= m_objects.size())
        return EmfStatus::BadObjectIndex;
    m_objects[index] = EmfPlayerObjects::make(r);
    if (m_objects[index].kind == EmfPlayerObject::Kind::None)
        return EmfStatus::BadRecordData;
    return EmfStatus::Ok;
}

} // namespace zt::emf
