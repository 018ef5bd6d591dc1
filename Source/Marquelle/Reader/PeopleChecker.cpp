#include "Marquelle/Reader/PeopleChecker.h"

#include "Platform/Xml/XmlDocument.h"

#include <cstring>

namespace ZT4 {

namespace {

constexpr char instanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";

/// Whether `text` is `literal`, compared inline up to the first difference (every name of an
/// element is compared with a few literals).
template <std::size_t N>
inline bool checkerEqual(const unsigned char *text, const char (&literal)[N])
{
    if (!text)
        return false;
    for (std::size_t i = 0; i < N; ++i) // the literal's closing zero too
        if (text[i] != static_cast<unsigned char>(literal[i]))
            return false;
    return true;
}

/// Whether [begin, end) is `literal`.
bool checkerSpanIs(const unsigned char *begin, const unsigned char *end, const char *literal)
{
    const std::size_t length = std::strlen(literal);
    return std::size_t(end - begin) == length && std::memcmp(begin, literal, length) == 0;
}

/// White space as XML has it (what the schema's element-only content allows between elements).
bool checkerBlank(unsigned char c)
{
    return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD;
}

bool checkerDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

QString checkerName(const unsigned char *name)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(name));
}

} // namespace

CPeopleChecker::CPeopleChecker()
{
    m_open.reserve(8);
}

bool CPeopleChecker::IsSchemaDouble(const unsigned char *begin, const unsigned char *end)
{
    const unsigned char *at = begin;
    while (at < end && checkerBlank(*at))
        ++at;
    // NaN and the infinities end the value, with no white space after them.
    if (checkerSpanIs(at, end, "NaN") || checkerSpanIs(at, end, "INF") ||
        checkerSpanIs(at, end, "-INF"))
        return true;
    if (at < end && (*at == '+' || *at == '-'))
        ++at;
    int digits = 0;
    while (at < end && checkerDigit(*at)) {
        ++at;
        ++digits;
    }
    if (at < end && *at == '.') {
        ++at;
        while (at < end && checkerDigit(*at)) {
            ++at;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            ++at;
        while (at < end && checkerDigit(*at))
            ++at;
    }
    while (at < end && checkerBlank(*at))
        ++at;
    return at == end;
}

void CPeopleChecker::Refuse(const char *element, const QString &what, int line)
{
    if (m_refused)
        return;
    m_refused = true;
    m_error =
        QStringLiteral("Element '{%1}%2': %3 (line %4)")
            .arg(QString::fromUtf8(zt::platform::ztmlNamespace), QString::fromUtf8(element), what)
            .arg(line);
}

CPeopleChecker::EKind CPeopleChecker::ChildKind(const SOpen &parent, const unsigned char *name,
                                                const unsigned char *uri)
{
    const bool ours =
        uri && std::strcmp(reinterpret_cast<const char *>(uri), zt::platform::ztmlNamespace) == 0;
    switch (parent.kind) {
    case EKind::people:
        if (ours && checkerEqual(name, "person"))
            return EKind::person;
        break;
    case EKind::person:
        if (ours && !parent.valuesSeen && checkerEqual(name, "fieldValues"))
            return EKind::values;
        break;
    case EKind::values:
        if (ours && checkerEqual(name, "fieldTextValue"))
            return EKind::textValue;
        if (ours && checkerEqual(name, "fieldPhotoValue"))
            return EKind::photoValue;
        break;
    case EKind::textValue:
    case EKind::photoValue:
    case EKind::refused:
        break;
    }
    return EKind::refused;
}

void CPeopleChecker::CheckAttributes(EKind kind, const unsigned char *name, int attributeCount,
                                     const unsigned char **attributes, int line)
{
    for (int i = 0; i < attributeCount && !m_refused; ++i) {
        const unsigned char *local = attributes[5 * i];
        const unsigned char *uri = attributes[5 * i + 2];
        const unsigned char *value = attributes[5 * i + 3];
        const unsigned char *valueEnd = attributes[5 * i + 4];
        if (checkerEqual(uri, instanceNamespace)) {
            m_undecided = true;
            continue;
        }
        bool allowed = false;
        bool valueGood = true;
        if (!uri) {
            switch (kind) {
            case EKind::person:
                allowed = checkerEqual(local, "id");
                break;
            case EKind::textValue:
                if (checkerEqual(local, "fieldDefRef") || checkerEqual(local, "valueInfoRef")) {
                    allowed = true;
                } else if (checkerEqual(local, "blank")) {
                    // A switch takes any text; the reader sets it for exactly "true".
                    allowed = true;
                } else if (checkerEqual(local, "amount")) {
                    allowed = true;
                    valueGood = IsSchemaDouble(value, valueEnd);
                } else if (checkerEqual(local, "filter")) {
                    allowed = true;
                    valueGood = checkerSpanIs(value, valueEnd, "A85");
                }
                break;
            case EKind::photoValue:
                allowed = checkerEqual(local, "fieldDefRef") ||
                          checkerEqual(local, "fileInfoRef") || checkerEqual(local, "valueInfoRef");
                break;
            case EKind::people:
            case EKind::values:
            case EKind::refused:
                break;
            }
        }
        if (allowed && valueGood)
            continue;
        const QString attribute =
            uri ? QStringLiteral("{%1}%2").arg(checkerName(uri), checkerName(local))
                : checkerName(local);
        const auto *element = reinterpret_cast<const char *>(name);
        if (!allowed)
            Refuse(element, QStringLiteral("the attribute '%1' is not allowed").arg(attribute),
                   line);
        else
            Refuse(element,
                   QStringLiteral("the attribute '%1' may not be '%2'")
                       .arg(attribute, QString::fromUtf8(reinterpret_cast<const char *>(value),
                                                         qsizetype(valueEnd - value))),
                   line);
    }
}

bool CPeopleChecker::startElement(const unsigned char *name, const unsigned char *uri,
                                  int attributeCount, const unsigned char **attributes, int line)
{
    if (m_refused) {
        m_open.push_back(SOpen{EKind::refused, false});
        return false;
    }
    // The section's own element opens the list (the reader hands over only the section).
    EKind kind = EKind::people;
    if (!m_open.empty()) {
        SOpen &parent = m_open.back();
        kind = ChildKind(parent, name, uri);
        if (kind == EKind::values)
            parent.valuesSeen = true;
        if (kind == EKind::refused)
            Refuse(reinterpret_cast<const char *>(name),
                   QStringLiteral("this element is not expected here"), line);
    }
    if (kind != EKind::refused)
        CheckAttributes(kind, name, attributeCount, attributes, line);
    m_open.push_back(SOpen{kind, false});
    return !m_refused;
}

bool CPeopleChecker::text(const unsigned char *text, int length, bool cdata, int line)
{
    if (m_refused || m_open.empty())
        return !m_refused;
    const EKind kind = m_open.back().kind;
    if (kind == EKind::textValue)
        return true;
    if (kind == EKind::photoValue) {
        Refuse("fieldPhotoValue", QStringLiteral("no text is allowed in it"), line);
        return false;
    }
    // Element-only content: white space between the elements, never in a CDATA section.
    bool blank = !cdata;
    for (int i = 0; i < length && blank; ++i)
        blank = checkerBlank(text[i]);
    if (!blank) {
        static const char *const names[] = {"people", "person", "fieldValues"};
        Refuse(names[int(kind)], QStringLiteral("only elements and white space are allowed in it"),
               line);
    }
    return !m_refused;
}

void CPeopleChecker::endElement()
{
    if (!m_open.empty())
        m_open.pop_back();
}

zt::platform::XmlSectionChecker::Verdict CPeopleChecker::verdict() const
{
    if (m_refused)
        return Verdict::NotValid;
    return m_undecided ? Verdict::Undecided : Verdict::Valid;
}

} // namespace ZT4
