#include "Common/Emf/EmfPlayer.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfPlayerContext.h"
#include "Common/Emf/EmfStructs.h"

#include <QtGui/QPainter>

#include <cmath>

namespace zt::emf {
namespace {

bool playerFinite(const XFORM &x)
{
    return std::isfinite(x.eM11) && std::isfinite(x.eM12) && std::isfinite(x.eM21) &&
           std::isfinite(x.eM22) && std::isfinite(x.eDx) && std::isfinite(x.eDy);
}

QTransform playerTransform(const XFORM &x)
{
    return QTransform(x.eM11, x.eM12, x.eM21, x.eM22, x.eDx, x.eDy);
}

} // namespace

EmfStatus EmfPlayerContext::play(const EmfRecord &r)
{
    EmfInStream in(r.data);
    switch (r.iType) {
    case EMR_EOF:
    case EMR_GDICOMMENT: return EmfStatus::Ok;
    case EMR_SETMAPMODE: m_dc.mapMode = in.u32(); return EmfStatus::Ok;
    case EMR_SETBKMODE: m_dc.bkMode = in.u32(); return EmfStatus::Ok;
    case EMR_SETPOLYFILLMODE:
        m_dc.fillRule = in.u32() == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        return EmfStatus::Ok;
    case EMR_SETTEXTALIGN: m_dc.textAlign = in.u32(); return EmfStatus::Ok;
    case EMR_SETTEXTCOLOR: m_dc.textColor = EmfPlayerObjects::color(in.u32()); return EmfStatus::Ok;
    case EMR_SETBKCOLOR: m_dc.bkColor = EmfPlayerObjects::color(in.u32()); return EmfStatus::Ok;
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX: {
        const int32_t x = in.i32(), y = in.i32();
        (r.iType == EMR_SETWINDOWORGEX ? m_dc.windowOrg : m_dc.viewportOrg) = QPointF(x, y);
        return EmfStatus::Ok;
    }
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX: {
        const int32_t x = in.i32(), y = in.i32();
        if (x == 0 || y == 0)
            return EmfStatus::Ok; // GDI refuses an extent of zero
        (r.iType == EMR_SETWINDOWEXTEX ? m_dc.windowExt : m_dc.viewportExt) = QSizeF(x, y);
        return EmfStatus::Ok;
    }
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
        XFORM x;
        get(in, x);
        const uint32_t mode = r.iType == EMR_SETWORLDTRANSFORM ? MWT_SET : in.u32();
        if (!playerFinite(x))
            return EmfStatus::BadRecordData;
        const QTransform t = playerTransform(x);
        if (mode == MWT_IDENTITY)
            m_dc.world = QTransform();
        else if (mode == MWT_LEFTMULTIPLY)
            m_dc.world = t * m_dc.world;
        else if (mode == MWT_RIGHTMULTIPLY)
            m_dc.world = m_dc.world * t;
        else if (mode == MWT_SET)
            m_dc.world = t;
        return EmfStatus::Ok;
    }
    case EMR_SAVEDC:
        if (int(m_saved.size()) >= EmfReader::kMaxSaveDepth)
            return EmfStatus::BadSaveDepth;
        m_saved.push_back(m_dc);
        return EmfStatus::Ok;
    case EMR_RESTOREDC: {
        const int32_t relative = in.i32();
        const int64_t depth = int64_t(m_saved.size());
        const int64_t keep = relative < 0 ? depth + relative : int64_t(relative) - 1;
        if (relative == 0 || keep < 0 || keep >= depth)
            return EmfStatus::BadSaveDepth;
        m_dc = m_saved[size_t(keep)];
        m_saved.resize(size_t(keep));
        return EmfStatus::Ok;
    }
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_CREATEPALETTE:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: return object(r);
    case EMR_MOVETOEX: {
        const int32_t x = in.i32(), y = in.i32();
        m_dc.position = QPointF(x, y);
        if (m_building)
            m_path->moveTo(m_dc.position);
        return EmfStatus::Ok;
    }
    case EMR_LINETO: {
        const int32_t x = in.i32(), y = in.i32();
        const QPointF to(x, y);
        if (m_building) {
            if (m_path->elementCount() == 0)
                m_path->moveTo(m_dc.position);
            m_path->lineTo(to);
        } else {
            QPainterPath line(m_dc.position);
            line.lineTo(to);
            stroke(line);
        }
        m_dc.position = to;
        return EmfStatus::Ok;
    }
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT: {
        RECTL rect;
        get(in, rect);
        const QRectF box = QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)).normalized();
        QPainterPath path;
        if (r.iType == EMR_RECTANGLE) {
            path.addRect(box);
        } else if (r.iType == EMR_ELLIPSE) {
            path.addEllipse(box);
        } else {
            SIZEL corner;
            get(in, corner);
            path.addRoundedRect(box, corner.cx / 2.0, corner.cy / 2.0);
        }
        shape(path, true);
        return EmfStatus::Ok;
    }
    case EMR_BEGINPATH:
        m_path = QPainterPath();
        m_path->moveTo(m_dc.position);
        m_building = true;
        return EmfStatus::Ok;
    case EMR_ENDPATH: m_building = false; return EmfStatus::Ok;
    case EMR_ABORTPATH:
        m_building = false;
        m_path.reset();
        return EmfStatus::Ok;
    case EMR_CLOSEFIGURE:
        if (m_building)
            m_path->closeSubpath();
        return EmfStatus::Ok;
    case EMR_FILLPATH:
    case EMR_STROKEPATH:
    case EMR_STROKEANDFILLPATH:
        if (m_path && !m_building) {
            if (r.iType != EMR_STROKEPATH)
                fill(*m_path);
            if (r.iType != EMR_FILLPATH)
                stroke(*m_path);
            m_path.reset();
        }
        return EmfStatus::Ok;
    case EMR_SELECTCLIPPATH:
        if (m_path && !m_building) {
            QPainterPath clip = logical().map(*m_path);
            clip.setFillRule(m_dc.fillRule);
            combineClip(clip, in.u32());
            m_path.reset();
        }
        return EmfStatus::Ok;
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: {
        RECTL rect;
        get(in, rect);
        QPainterPath box;
        box.addRect(QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom)));
        combineClip(logical().map(box), r.iType == EMR_INTERSECTCLIPRECT ? RGN_AND : RGN_DIFF);
        return EmfStatus::Ok;
    }
    case EMR_EXTSELECTCLIPRGN: return region(r);
    case EMR_EXTTEXTOUTW:
    case EMR_EXTTEXTOUTA: return text(r);
    case EMR_STRETCHDIBITS: return bitmap(r);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: return polyPoly(r);
    default:
        if ((r.iType >= EMR_POLYBEZIER && r.iType <= EMR_POLYLINETO) ||
            (r.iType >= EMR_POLYBEZIER16 && r.iType <= EMR_POLYLINETO16))
            return poly(r);
        return EmfStatus::Ok; // a record we do not draw
    }
}

EmfPlayResult EmfPlayer::play(const EmfReadResult &metafile, QPainter &painter, const QRectF &target)
{
    EmfPlayResult result;
    if (!metafile.ok()) {
        result.status = metafile.status;
        return result;
    }
    painter.save();
    EmfPlayerContext context(metafile, painter, target);
    for (size_t i = 0; i < metafile.records.size(); ++i) {
        const EmfStatus status = context.play(metafile.records[i]);
        if (status != EmfStatus::Ok) {
            result.status = status;
            result.record = int(i);
            break;
        }
    }
    painter.restore();
    return result;
}

EmfPlayResult EmfPlayer::play(QByteArrayView bytes, QPainter &painter, const QRectF &target)
{
    return play(EmfReader::read(bytes), painter, target);
}

} // namespace zt::emf
