#include "Marquelle/Reader/BoxReader.h"

#include "Marquelle/Reader/BackgroundReader.h"
#include "Marquelle/Reader/LineReader.h"
#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Writer/BoxRecord.h"

namespace ZT4 {

std::int32_t CBox::ShapeOfName(const QString &name)
{
    for (std::int32_t shape : {2, 3, 4, 5, 6, 7, 8, 9, 101}) {
        if (name == ZT4_WRITE::ChCopBoxInfo::ShapeName(shape))
            return shape;
    }
    return kvx::bsRectangle;
}

bool CBox::BorderOfName(const QString &name, std::int32_t &border)
{
    for (std::int32_t kind = 0; kind <= kvx::brSingleQuad; ++kind) {
        if (name == ZT4_WRITE::ChCopBoxInfo::BorderName(kind)) {
            border = kind;
            return true;
        }
    }
    return false;
}

void CBox::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    CBck *fills = context.Backgrounds().GetDefault();
    if (!element) {
        m_members = mShape | mBorderStyle | mBorderColor | mBorderPattern | mOuterFigure;
        m_shape = kvx::bsRectangle;
        m_borderStyle = kvx::brSingle;
        m_borderColor = 0;
        m_borderPattern = kvx::lsSolid;
        m_shadow = context.Shadows().GetDefault();
        if (fills)
            CompleteFrom(*fills, 0);
        return;
    }
    CBox *base = context.Boxes().GetDefault();
    if (base == this)
        base = nullptr;
    m_shadow = context.Shadows().Find(context.AttrText(element, "@shadowInfoRef"), true);
    const QString shape = context.AttrText(element, "@shape");
    if (!shape.isEmpty()) {
        m_shape = ShapeOfName(shape);
        m_members |= mShape;
    }
    if (BorderOfName(context.AttrText(element, "@style"), m_borderStyle))
        m_members |= mBorderStyle;
    std::uint32_t lineColour = kvx::noColor;
    context.ReadColor(element, "ztml:lineColor", lineColour);
    if (lineColour != kvx::noColor) {
        m_borderColor = lineColour;
        m_members |= mBorderColor;
    }
    if (CLin::PenStyleOfName(context.AttrText(element, "@lineStyle"), m_borderPattern))
        m_members |= mBorderPattern;
    const QString background = context.AttrText(element, "@backgroundInfoRef");
    if (!background.isEmpty()) {
        if (CBck *fill = context.Backgrounds().Find(background, true))
            CompleteFrom(*fill, 0);
    } else {
        const std::uint32_t unsetColour = 0x80000000u;
        std::uint32_t colour = unsetColour;
        context.ReadColor(element, "ztml:color", colour);
        if (colour == unsetColour) {
            if (fills)
                CompleteFrom(*fills, 0);
        } else {
            m_background.SetType(colour == kvx::noColor ? kvx::bkTransparent : kvx::bkSimple);
            m_background.m_flags = 0;
            m_background.m_color = colour;
            m_members |= mBackground;
        }
    }
    if (base)
        CompleteFrom(*base, 0);
}

} // namespace ZT4
