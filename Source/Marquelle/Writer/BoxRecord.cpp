#include "Marquelle/Writer/BoxRecord.h"

#include "Corvalin/Styles/BoxStyle.h"
#include "Marquelle/Writer/BodyWriter.h"
#include "Marquelle/Writer/LineRecord.h"

#include <QtCore/QHash>

#include <libxml/tree.h>

namespace ZT4_WRITE {

namespace {

const char *const boxRecordBorders[13] = {
    "none",          "hair",          "single",        "double",        "triple",
    "quad",          "single-single", "double-single", "triple-single", "quad-single",
    "single-double", "single-triple", "single-quad"};

} // namespace

ChCopBoxInfo::ChCopBoxInfo(const kvx::CBoxStyle &box, const QString &backgroundReference,
                           const QString &shadowReference)
    : m_shape(box.m_shape)
    , m_border(box.m_borderStyle)
    , m_penStyle(box.m_borderPattern)
    , m_lineColor(box.m_borderColor)
    , m_background(backgroundReference)
    , m_shadow(shadowReference)
{}

QString ChCopBoxInfo::ShapeName(std::int32_t shape)
{
    switch (shape) {
    case kvx::bsRoundRect: return QStringLiteral("roundrect");
    case kvx::bsOctagon: return QStringLiteral("octagon");
    case kvx::bsTriangle: return QStringLiteral("triangle");
    case kvx::bsCircle: return QStringLiteral("circle");
    case kvx::bsTriangleInRect: return QStringLiteral("triangleinrectangle");
    case kvx::bsCircleInSquare: return QStringLiteral("circleinsquare");
    case kvx::bsCircleInTriangle: return QStringLiteral("circleintriangle");
    case kvx::bsInvTriangleInRect: return QStringLiteral("invtriangleinrectangle");
    case kvx::bsRhombus: return QStringLiteral("rhombus");
    default: return QStringLiteral("rect");
    }
}

QString ChCopBoxInfo::BorderName(std::int32_t border)
{
    return QString::fromLatin1(border >= 0 && border < 13 ? boxRecordBorders[border] : "none");
}

bool ChCopBoxInfo::IsEqual(const ChCop &other) const
{
    const auto *box = dynamic_cast<const ChCopBoxInfo *>(&other);
    return box && box->m_shape == m_shape && box->m_border == m_border &&
           box->m_penStyle == m_penStyle && box->m_lineColor == m_lineColor &&
           box->m_background == m_background && box->m_shadow == m_shadow;
}

std::size_t ChCopBoxInfo::ExactHash() const
{
    std::size_t hash = std::size_t(std::uint32_t(m_shape));
    for (std::uint64_t value :
         {std::uint64_t(std::uint32_t(m_border)), std::uint64_t(std::uint32_t(m_penStyle)),
          std::uint64_t(m_lineColor), std::uint64_t(qHash(m_background)),
          std::uint64_t(qHash(m_shadow))})
        hash = hash * 0x100000001b3ull ^ value;
    return hash;
}

bool ChCopBoxInfo::Write(ZT4::CBodyWriter &writer, xmlNodePtr list, const QString &indent) const
{
    xmlNodePtr item = BeginItem(writer, list, indent, "boxInfo");
    if (!item || !writer.SetAttribute(item, "shape", ShapeName(m_shape)) ||
        !writer.SetAttribute(item, "style", BorderName(m_border)) ||
        !writer.SetAttribute(item, "lineStyle", ChCopLineInfo::PenStyleName(m_penStyle)) ||
        !writer.AppendChild(item, writer.WriteColor("lineColor", m_lineColor)))
        return false;
    if (!m_background.isEmpty() && !writer.SetAttribute(item, "backgroundInfoRef", m_background))
        return false;
    return m_shadow.isEmpty() || writer.SetAttribute(item, "shadowInfoRef", m_shadow);
}

} // namespace ZT4_WRITE
