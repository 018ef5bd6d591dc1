#include "Common/Emf/EmfPlayerObjects.h"

#include "Common/Emf/EmfInStream.h"
#include "Common/Emf/EmfRecord.h"
#include "Common/Emf/EmfRecordTypes.h"
#include "Common/Emf/EmfStructs.h"

#include <algorithm>
#include <cmath>

namespace zt::emf {
namespace {

Qt::PenStyle objectsDash(uint32_t style)
{
    switch (style & PS_STYLE_MASK) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QBrush objectsBrush(uint32_t style, uint32_t colorRef, uint32_t hatch, bool &hatched)
{
    hatched = false;
    if (style == BS_NULL)
        return Qt::NoBrush;
    const QColor c = EmfPlayerObjects::color(colorRef);
    if (style != BS_HATCHED)
        return QBrush(c);
    hatched = true;
    switch (hatch) {
    case HS_HORIZONTAL: return QBrush(c, Qt::HorPattern);
    case HS_VERTICAL: return QBrush(c, Qt::VerPattern);
    case HS_FDIAGONAL: return QBrush(c, Qt::FDiagPattern);
    case HS_BDIAGONAL: return QBrush(c, Qt::BDiagPattern);
    case HS_CROSS: return QBrush(c, Qt::CrossPattern);
    default: return QBrush(c, Qt::DiagCrossPattern);
    }
}

EmfPlayerObject objectsPen(uint32_t style, double width, uint32_t colorRef, bool extended,
                           const std::vector<double> &entries)
{
    EmfPlayerObject out;
    out.kind = EmfPlayerObject::Kind::Pen;
    const bool geometric = !extended || (style & PS_GEOMETRIC);
    QPen pen(EmfPlayerObjects::color(colorRef));
    pen.setStyle(objectsDash(style));
    if (geometric && width > 1.0) {
        // Wider than any device: the painter refuses widths beyond its range.
        pen.setWidthF(std::min(width, 1.0e7));
        const uint32_t cap = style & PS_ENDCAP_MASK, join = style & PS_JOIN_MASK;
        pen.setCapStyle(cap == PS_ENDCAP_FLAT     ? Qt::FlatCap
                        : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                                  : Qt::RoundCap);
        pen.setJoinStyle(join == PS_JOIN_MITER   ? Qt::MiterJoin
                         : join == PS_JOIN_BEVEL ? Qt::BevelJoin
                                                 : Qt::RoundJoin);
        pen.setMiterLimit(10.0);
    } else {
        pen.setWidthF(0.0); // one device pixel
        pen.setCapStyle(Qt::FlatCap);
    }
    if ((style & PS_STYLE_MASK) == PS_USERSTYLE && entries.size() >= 2) {
        const double unit = std::max(pen.widthF(), 1.0);
        QList<qreal> pattern;
        for (double e : entries)
            pattern << std::max(e / unit, 0.01);
        if (pattern.size() % 2)
            pattern << pattern.back();
        pen.setDashPattern(pattern);
    }
    out.pen = pen;
    return out;
}

} // namespace

QColor EmfPlayerObjects::color(uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

EmfPlayerObject EmfPlayerObjects::make(const EmfRecord &record)
{
    EmfInStream in(record.data);
    in.u32(); // the index
    EmfPlayerObject out;
    switch (record.iType) {
    case EMR_CREATEPEN: {
        LOGPEN pen;
        if (get(in, pen))
            out = objectsPen(pen.lopnStyle, pen.lopnWidth.x, pen.lopnColor, false, {});
        break;
    }
    case EMR_EXTCREATEPEN: {
        in.skip(16);
        const uint32_t style = in.u32(), width = in.u32(), brushStyle = in.u32(),
                       colorRef = in.u32();
        in.u32();
        const uint32_t count = in.u32();
        std::vector<double> entries;
        for (uint32_t i = 0; i < count && in.ok(); ++i)
            entries.push_back(in.u32());
        if (in.ok()) {
            out = objectsPen(style, width, colorRef, true, entries);
            if (brushStyle == BS_NULL)
                out.pen.setStyle(Qt::NoPen);
        }
        break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
        LOGBRUSH brush;
        if (get(in, brush)) {
            out.kind = EmfPlayerObject::Kind::Brush;
            out.brush = objectsBrush(brush.lbStyle, brush.lbColor, brush.lbHatch, out.hatched);
        }
        break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
        LOGFONTW f;
        if (!get(in, f))
            break;
        out.kind = EmfPlayerObject::Kind::Font;
        out.font.setFamily(f.faceName());
        // A negative height is the character height, a positive one the cell height.
        const double height = std::min(std::fabs(double(f.lfHeight)), 1.0e6);
        out.font.setPixelSize(std::max(1, int(std::lround(f.lfHeight > 0 ? height * 0.85 : height))));
        out.font.setBold(f.lfWeight >= 600);
        out.font.setItalic(f.lfItalic);
        out.font.setUnderline(f.lfUnderline);
        out.font.setStrikeOut(f.lfStrikeOut);
        out.font.setHintingPreference(QFont::PreferNoHinting);
        out.font.setStyleStrategy(QFont::PreferNoShaping);
        out.escapement = f.lfEscapement % 3600;
        break;
    }
    case EMR_CREATEPALETTE:
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        out.kind = record.iType == EMR_CREATEPALETTE ? EmfPlayerObject::Kind::Other
                                                      : EmfPlayerObject::Kind::Brush;
        out.brush = QBrush(Qt::gray);
        break;
    default: break;
    }
    return out;
}

EmfPlayerObject EmfPlayerObjects::stock(uint32_t number)
{
    EmfPlayerObject out;
    if (number <= NULL_BRUSH) {
        static const int greys[] = {255, 192, 128, 64, 0};
        out.kind = EmfPlayerObject::Kind::Brush;
        out.brush = number == NULL_BRUSH ? QBrush(Qt::NoBrush)
                                         : QBrush(QColor(greys[number], greys[number], greys[number]));
    } else if (number <= NULL_PEN) {
        out.kind = EmfPlayerObject::Kind::Pen;
        out.pen = number == NULL_PEN ? QPen(Qt::NoPen)
                                     : QPen(number == WHITE_PEN ? Qt::white : Qt::black, 0.0);
    } else if (number <= STOCK_LAST && number != 15) {
        out.kind = EmfPlayerObject::Kind::Font;
        out.font.setPixelSize(16);
    } else if (number == 15) {
        out.kind = EmfPlayerObject::Kind::Other; // the default palette
    }
    return out;
}

} // namespace zt::emf
