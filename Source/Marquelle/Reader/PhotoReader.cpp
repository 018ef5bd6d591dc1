#include "Marquelle/Reader/PhotoReader.h"

#include "Marquelle/Reader/ReadContext.h"

#include <cmath>

namespace ZT4 {

void CPht::Read(CReadContext &context)
{
    _xmlNode *element = Element();
    if (!element) {
        m_members = AllMembers;
        m_picture = 0x1E;
        m_sizeX = 20.0 / 72.0;
        m_sizeY = 25.0 / 72.0;
        return;
    }
    const QString retain = context.AttrText(element, "@retainAspectRatio");
    if (!retain.isEmpty()) {
        m_picture &= ~bitStretched;
        if (retain == QLatin1String("false"))
            m_picture |= bitStretched;
        m_members |= mStretched;
    }
    const QString align = context.AttrText(element, "@align");
    if (!align.isEmpty()) {
        const std::uint32_t byte = align == QLatin1String("left")    ? 0u
                                   : align == QLatin1String("right") ? 2u
                                                                     : 6u;
        m_picture = (m_picture & ~alignmentMask) | byte;
        m_members |= mAlignment;
    }
    double width = 0.0;
    double height = 0.0;
    context.ReadReal(element, "ztml:targetSize/@cx", width);
    context.ReadReal(element, "ztml:targetSize/@cy", height);
    if (!kvx::NearlyEqual(width, 0.0) && !kvx::NearlyEqual(height, 0.0)) {
        m_sizeX = std::fabs(width);
        m_sizeY = std::fabs(height);
        m_picture &= ~bitScaleMode;
        m_members |= mSize | mScaleMode;
    }
    if (CPht *base = context.Photos().GetDefault(); base && base != this)
        CompleteFrom(*base, 0);
}

} // namespace ZT4
