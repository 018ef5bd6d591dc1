#include "Corvalin/Styles/TextStyle.h"

#include "Corvalin/Styles/StyleRecord_p.h"

#include <algorithm>
#include <cstdlib>

#include <QStringView>

namespace kvx {

namespace {

using zt::platform::LogFontW;

QStringView faceView(const LogFontW &font)
{
    const char16_t *begin = font.lfFaceName;
    const char16_t *end = std::find(begin, begin + LogFontW::FaceSize, u'\0');
    return QStringView(begin, end);
}

std::int64_t magnitude(std::int32_t height)
{
    // Widened first: the magnitude of the smallest 32-bit value does not fit 32 bits.
    const std::int64_t wide = height;
    return wide < 0 ? -wide : wide;
}

void copyFace(LogFontW &to, const LogFontW &from)
{
    std::copy(std::begin(from.lfFaceName), std::end(from.lfFaceName), std::begin(to.lfFaceName));
}

} // namespace

bool CTextStyle::SameFaceNoCase(const LogFontW &a, const LogFontW &b)
{
    return faceView(a).compare(faceView(b), Qt::CaseInsensitive) == 0;
}

QString CTextStyle::FaceName() const
{
    return faceView(m_font).toString();
}

void CTextStyle::SetFaceName(const QString &face)
{
    std::fill(std::begin(m_font.lfFaceName), std::end(m_font.lfFaceName), u'\0');
    const qsizetype count = std::min<qsizetype>(face.size(), LogFontW::FaceSize - 1);
    for (qsizetype i = 0; i < count; ++i)
        m_font.lfFaceName[i] = face.at(i).unicode();
}

void CTextStyle::IntersectMembers(const CTextStyle &other)
{
    m_members &= other.m_members & AllMembers;
    const LogFontW &a = m_font;
    const LogFontW &b = other.m_font;
    std::int32_t differing = 0;
    if (!SameFaceNoCase(a, b))
        differing |= mFaceName;
    // A common height of a selection keeps its sign: -12 (a character height) and 12 (a cell
    // height) are not the same request.
    if (a.lfHeight != b.lfHeight)
        differing |= mHeight;
    if (a.lfWeight != b.lfWeight)
        differing |= mWeight;
    if (a.lfItalic != b.lfItalic)
        differing |= mItalic;
    if (a.lfUnderline != b.lfUnderline)
        differing |= mUnderline;
    if (a.lfStrikeOut != b.lfStrikeOut)
        differing |= mStrikeOut;
    if (a.lfCharSet != b.lfCharSet)
        differing |= mCharSet;
    if (m_color != other.m_color)
        differing |= mColor;
    if (m_wordWrap != other.m_wordWrap)
        differing |= mWordWrap;
    if (m_alignment != other.m_alignment)
        differing |= mAlignment;
    m_members &= ~differing;
}

void CTextStyle::AssignMembers(const CTextStyle &other)
{
    if (this == &other)
        return;
    m_members = other.m_members & AllMembers;
    m_font = other.m_font;
    m_color = other.m_color;
    m_wordWrap = other.m_wordWrap;
    m_alignment = other.m_alignment;
}

void CTextStyle::CompleteMembers(const CTextStyle &other)
{
    CompleteRecord(*this, other);
}

bool CTextStyle::EqualMembers(const CTextStyle &other) const
{
    if (m_members != other.m_members)
        return false;
    const std::int32_t m = m_members;
    const LogFontW &a = m_font;
    const LogFontW &b = other.m_font;
    return (!(m & mFaceName) || std::equal(std::begin(a.lfFaceName), std::end(a.lfFaceName),
                                           std::begin(b.lfFaceName))) &&
           (!(m & mHeight) || magnitude(a.lfHeight) == magnitude(b.lfHeight)) &&
           (!(m & mWeight) || a.lfWeight == b.lfWeight) &&
           (!(m & mItalic) || a.lfItalic == b.lfItalic) &&
           (!(m & mUnderline) || a.lfUnderline == b.lfUnderline) &&
           (!(m & mStrikeOut) || a.lfStrikeOut == b.lfStrikeOut) &&
           (!(m & mCharSet) || a.lfCharSet == b.lfCharSet) &&
           (!(m & mColor) || m_color == other.m_color) &&
           (!(m & mWordWrap) || m_wordWrap == other.m_wordWrap) &&
           (!(m & mAlignment) || m_alignment == other.m_alignment);
}

void CTextStyle::CopyMemberValues(const CTextStyle &other, std::int32_t mask)
{
    if (this == &other)
        return;
    LogFontW &to = m_font;
    const LogFontW &from = other.m_font;
    if (mask & mFaceName)
        copyFace(to, from);
    if (mask & mHeight)
        to.lfHeight = from.lfHeight;
    if (mask & mWeight)
        to.lfWeight = from.lfWeight;
    if (mask & mItalic)
        to.lfItalic = from.lfItalic;
    if (mask & mUnderline)
        to.lfUnderline = from.lfUnderline;
    if (mask & mStrikeOut)
        to.lfStrikeOut = from.lfStrikeOut;
    if (mask & mCharSet)
        to.lfCharSet = from.lfCharSet;
    if (mask & mColor)
        m_color = other.m_color;
    if (mask & mAlignment)
        m_alignment = other.m_alignment;
    if (mask & mWordWrap)
        m_wordWrap = other.m_wordWrap;
}

} // namespace kvx
