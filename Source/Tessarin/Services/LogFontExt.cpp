#include "Tessarin/Services/LogFontExt.h"

#include "Tessarin/Services/FontEnumerator.h"

#include <algorithm>

namespace kvx {

LOGFONTEXT::LOGFONTEXT()
{
    lfHeight = -10;
    lfWeight = 400;
    lfOutPrecision = 4;
    SetFontName(QStringLiteral("Arial"));
}

LOGFONTEXT::LOGFONTEXT(const zt::platform::LogFontW &font)
    : zt::platform::LogFontW(font)
{}

bool LOGFONTEXT::operator==(const LOGFONTEXT &other) const
{
    return lfHeight == other.lfHeight && lfWidth == other.lfWidth &&
           lfEscapement == other.lfEscapement && lfOrientation == other.lfOrientation &&
           lfWeight == other.lfWeight && lfItalic == other.lfItalic &&
           lfUnderline == other.lfUnderline && lfStrikeOut == other.lfStrikeOut &&
           lfCharSet == other.lfCharSet && lfOutPrecision == other.lfOutPrecision &&
           lfClipPrecision == other.lfClipPrecision && lfQuality == other.lfQuality &&
           lfPitchAndFamily == other.lfPitchAndFamily && GetFontName() == other.GetFontName() &&
           m_textColor == other.m_textColor && m_mixedCharSet == other.m_mixedCharSet;
}

LOGFONTEXT &LOGFONTEXT::operator&=(const LOGFONTEXT &other)
{
    if (m_textColor != other.m_textColor)
        m_textColor = -1;
    if (lfHeight != other.lfHeight)
        lfHeight = 0;
    if (lfItalic != other.lfItalic)
        lfItalic = 2;
    if (lfWeight != other.lfWeight)
        lfWeight = -1;
    if (lfUnderline != other.lfUnderline)
        lfUnderline = 2;
    if (lfStrikeOut != other.lfStrikeOut)
        lfStrikeOut = 2;
    if (lfCharSet != other.lfCharSet || m_mixedCharSet != other.m_mixedCharSet)
        m_mixedCharSet = 1;
    if (GetFontName() != other.GetFontName())
        SetFontName(QString());
    return *this;
}

void LOGFONTEXT::SetFontName(const QString &face)
{
    CFontEnumerator::FaceSet(*this, face);
}

QString LOGFONTEXT::GetFontName() const
{
    return CFontEnumerator::FaceGet(*this);
}

int LOGFONTEXT::IsBold() const
{
    if (lfWeight == 400)
        return 0;
    return lfWeight == 700 ? 1 : 2;
}

} // namespace kvx
