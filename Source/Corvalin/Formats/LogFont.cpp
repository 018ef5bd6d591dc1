#include "Corvalin/Formats/LogFont.h"

#include "Corvalin/Formats/FormatFields.h"
#include "Corvalin/Formats/FormatSupport.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Smorvale/Model/XVariant.h"

#include <cstring>

namespace kvx {

using namespace formatsupport;

namespace {

// Record tags: field number times 16 plus the value type.
enum : int {
    tagFace = 0x13,
    tagCharSet = 0x20,
};

// The face of a font record: up to its terminating zero, at most 32 code units.
QString faceOf(const zt::platform::LogFontW &font)
{
    int length = 0;
    while (length < CLogFont::faceLimit && font.lfFaceName[length] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar *>(font.lfFaceName), length);
}

// The records of a font face, in the order they are written.
constexpr FormatField<CLogFont> kLogFontFields[] = {
    {tagFace, 0, nullptr,
     [](const CLogFont &font, int tag, XAction &action) {
         action.OnField(tag, font.m_face.utf16(), static_cast<int>(font.m_face.size()));
     },
     [](CLogFont &font, int, const void *data, int count) {
         font.m_face = textOf(data, count, CLogFont::faceLimit).left(CLogFont::faceLimit);
         // A font description ends its face at the first zero: a counted face with a zero
         // inside would be held longer than any font can carry it and match no font at all,
         // not even the one it fills.
         const qsizetype zero = font.m_face.indexOf(QChar(u'\0'));
         if (zero >= 0)
             font.m_face.truncate(zero);
         return true;
     }},
    field<&CLogFont::m_charSet>(tagCharSet),
};

} // namespace

bool CLogFont::CanTake(const XProperty *property)
{
    const CTextStyle *text = styleOf<CTextStyle>(property);
    return text && (text->m_members & Covered) == Covered;
}

bool CLogFont::HashProperty(XObj *prototype, int classId, std::size_t &hash)
{
    if (const auto own = ownHash<CLogFont>(prototype, classId, hash))
        return *own;
    const CTextStyle *text = styleOf<CTextStyle>(prototype);
    if (!text)
        return false;
    hash = mix(qHash(faceOf(text->m_font).toCaseFolded()), text->m_font.lfCharSet);
    return true;
}

void CLogFont::WriteOwnFields(XAction &action)
{
    WriteFieldRecords(kLogFontFields, *this, action, versionOf(action));
}

void CLogFont::ReadField(int tag, const void *data, int count)
{
    ReadFieldRecord(kLogFontFields, *this, tag, data, count);
}

ERecordFault CLogFont::CheckField(int tag, const void *data, int count)
{
    return fieldtable::CheckFieldRecord<CLogFont>(kLogFontFields, tag, data, count);
}

bool CLogFont::IsEqual(XObj *other)
{
    if (auto *format = formatOf<CLogFont>(other))
        return matchesFormat<CTextStyleProp>(*this, *format, Covered);
    const CTextStyle *text = styleOf<CTextStyle>(other);
    return text && text->m_font.lfCharSet == m_charSet &&
           faceOf(text->m_font).toCaseFolded() == m_face.left(faceLimit).toCaseFolded();
}

std::size_t CLogFont::HashKey()
{
    return mix(qHash(m_face.left(faceLimit).toCaseFolded()), m_charSet);
}

void CLogFont::SetValue(const XVariant &value)
{
    const CTextStyle *text = styleOf<CTextStyle>(value);
    if (!text || (text->m_members & Covered) != Covered) {
        reportTakeError();
        return;
    }
    m_face = faceOf(text->m_font);
    m_charSet = text->m_font.lfCharSet;
}

bool CLogFont::GetValue(XVariant &out)
{
    XProperty *property = propertyOf(out);
    CTextStyle *text = styleOf<CTextStyle>(out);
    if (!text)
        return false;
    const std::int32_t asked = text->m_members & Covered;
    text->m_members = (text->m_members & 0x3be) | asked;
    if (asked & CTextStyle::mFaceName) {
        std::memset(text->m_font.lfFaceName, 0, sizeof(text->m_font.lfFaceName));
        const QString face = m_face.left(faceLimit);
        std::memcpy(text->m_font.lfFaceName, face.utf16(), sizeof(char16_t) * face.size());
    }
    if (asked & CTextStyle::mCharSet)
        text->m_font.lfCharSet = m_charSet;
    property->SetApplicableMembers((property->GetApplicableMembers() & 0x3be) | Covered);
    return true;
}

} // namespace kvx
