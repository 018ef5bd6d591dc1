#include "Corvalin/Styles/TextStyle.h"

#include "Corvalin/Styles/StyleMembers.h"

#include <QStringView>

#include <algorithm>

namespace kvx {

namespace {

using zt::platform::LogFontW;

QStringView faceView(const LogFontW &font)
{
    const char16_t *begin = font.lfFaceName;
    const char16_t *end = std::find(begin, begin + LogFontW::FaceSize, u'\0');
    return QStringView(begin, end);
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

namespace {

constexpr StyleMember<CTextStyle> kTextMembers[] = {
    member<&CTextStyle::m_font, &LogFontW::lfFaceName>(CTextStyle::mFaceName, ECompare::Exact,
                                                       ECompare::NoCase),
    // A common height of a selection keeps its sign: -12 (a character height) and 12 (a cell
    // height) are not the same request; a stored height is the same whatever its sign.
    member<&CTextStyle::m_font, &LogFontW::lfHeight>(CTextStyle::mHeight, ECompare::Magnitude,
                                                     ECompare::Exact),
    member<&CTextStyle::m_font, &LogFontW::lfWeight>(CTextStyle::mWeight),
    member<&CTextStyle::m_font, &LogFontW::lfItalic>(CTextStyle::mItalic),
    member<&CTextStyle::m_font, &LogFontW::lfUnderline>(CTextStyle::mUnderline),
    member<&CTextStyle::m_font, &LogFontW::lfStrikeOut>(CTextStyle::mStrikeOut),
    member<&CTextStyle::m_font, &LogFontW::lfCharSet>(CTextStyle::mCharSet),
    member<&CTextStyle::m_color>(CTextStyle::mColor),
    member<&CTextStyle::m_alignment>(CTextStyle::mAlignment),
    member<&CTextStyle::m_wordWrap>(CTextStyle::mWordWrap),
};

} // namespace

void CTextStyle::IntersectMembers(const CTextStyle &other)
{
    IntersectRecord(kTextMembers, *this, other);
}

void CTextStyle::AssignMembers(const CTextStyle &other)
{
    if (this == &other)
        return;
    // The whole font travels, with the parts of it that no member names.
    m_font = other.m_font;
    AssignRecord(kTextMembers, *this, other);
}

void CTextStyle::CompleteMembers(const CTextStyle &other)
{
    CompleteRecord(kTextMembers, *this, other);
}

bool CTextStyle::EqualMembers(const CTextStyle &other) const
{
    return EqualRecords(kTextMembers, *this, other);
}

void CTextStyle::CopyMemberValues(const CTextStyle &other, std::int32_t mask)
{
    CopyRecordValues(kTextMembers, *this, other, mask);
}

} // namespace kvx
