#include "Tessarin/RichText/RichCharFormat.h"

namespace kvx {

void CRichCharFormat::MergeInto(zt::platform::RichFormat &target) const
{
    if (mask & CFM_FACE)
        target.face = format.face;
    if (mask & CFM_CHARSET)
        target.charSet = format.charSet;
    if (mask & CFM_SIZE)
        target.halfPoints = format.halfPoints;
    if (mask & CFM_BOLD)
        target.bold = format.bold;
    if (mask & CFM_ITALIC)
        target.italic = format.italic;
    if (mask & CFM_UNDERLINE)
        target.underline = format.underline;
    if (mask & CFM_STRIKEOUT)
        target.strikeOut = format.strikeOut;
    if (mask & CFM_PROTECTED)
        target.protect = format.protect;
    if (mask & CFM_COLOR) {
        target.hasColor = format.hasColor;
        target.color = format.color;
    }
}

CRichCharFormat CRichCharFormat::Default()
{
    CRichCharFormat out;
    out.mask = CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    out.format.face = QStringLiteral("Calibri");
    out.format.charSet = 0;
    out.format.halfPoints = 24;
    out.format.hasColor = true;
    out.format.color = 0;
    return out;
}

} // namespace kvx
