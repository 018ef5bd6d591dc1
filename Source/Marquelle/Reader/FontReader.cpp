#include "Marquelle/Reader/FontReader.h"

#include "Marquelle/Reader/ReadContext.h"
#include "Marquelle/Values/CharSets.h"

namespace ZT4 {

void CFnt::Read(CReadContext &context)
{
    SetFaceName(QString());
    _xmlNode *element = Element();
    if (!element) {
        m_members = mFaceName | mCharSet;
        SetFaceName(QStringLiteral("Arial"));
        m_font.lfCharSet = 0;
        return;
    }
    const QString face = context.AttrText(element, "@faceName");
    if (!face.isEmpty()) {
        SetFaceName(face);
        m_members |= mFaceName;
    }
    const QString charSet = context.AttrText(element, "ztml:winCharset");
    if (!charSet.isEmpty()) {
        m_font.lfCharSet = std::uint8_t(CharsetFromName(charSet));
        m_members |= mCharSet;
    }
    if (CFnt *base = context.Fonts().GetDefault(); base && base != this)
        CompleteFrom(*base, 0);
}

} // namespace ZT4
