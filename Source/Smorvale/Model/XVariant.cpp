#include "Smorvale/Model/XVariant.h"

#include "Smorvale/Model/XObj.h"

#include <QtCore/QString>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace kvx {

static_assert(sizeof(XVariant) == 24, "an XVariant keeps its 24-byte footprint");

namespace {

constexpr char16_t emptyText[1] = {0};

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) < XVariant::numberTolerance;
}

} // namespace

XVariant::XVariant(const XVariant &other)
{
    if (!assignFrom(other))
        throw std::bad_alloc();
}

XVariant::XVariant(XVariant &&other) noexcept
    : m_kind(other.m_kind)
    , m_head(other.m_head)
    , m_body(other.m_body)
{
    // The payload moves whole: inline texts need no fix-up, heap blocks and references change
    // hands.
    other.m_kind = xvEmpty;
    other.m_head = Head{};
    other.m_body = Body{};
}

XVariant::~XVariant()
{
    releasePayload();
}

XVariant &XVariant::operator=(const XVariant &other)
{
    // assignFrom builds the copy before dropping the old payload: self-assignment and a failed
    // allocation both leave the value as it was.
    if (!assignFrom(other))
        throw std::bad_alloc();
    return *this;
}

XVariant &XVariant::operator=(XVariant &&other) noexcept
{
    if (this != &other) {
        install(other.m_kind, other.m_head, other.m_body);
        other.m_kind = xvEmpty;
        other.m_head = Head{};
        other.m_body = Body{};
    }
    return *this;
}

void XVariant::releasePayload() noexcept
{
    switch (m_kind) {
    case xvObject:
    case xvTaggedObject:
        if (m_body.object)
            m_body.object->Release();
        break;
    case xvText:
        if (m_head.length > inlineTextCapacity)
            delete[] m_body.text;
        break;
    case xvBytes:
        delete[] m_body.bytes;
        break;
    case xvNumbers:
        delete[] m_body.numbers;
        break;
    default:
        break;
    }
    m_kind = xvEmpty;
    m_head = Head{};
    m_body = Body{};
}

// Drops the old payload and takes over a new one that the caller has fully built, so that the
// old payload may be the source of the new one (self-assignment, a text of its own buffer).
void XVariant::install(std::int32_t kind, const Head &head, const Body &body) noexcept
{
    const Head newHead = head;
    const Body newBody = body;
    releasePayload();
    m_kind = kind;
    m_head = newHead;
    m_body = newBody;
}

void XVariant::Clear(std::int32_t kind)
{
    releasePayload();
    m_kind = kind;
}

bool XVariant::assignFrom(const XVariant &other)
{
    switch (other.m_kind) {
    case xvObject:
        SetObject(other.m_body.object);
        return true;
    case xvTaggedObject:
        SetTaggedObject(other.m_body.object, other.m_head.number);
        return true;
    case xvText:
        return SetText(other.GetTextData(), other.m_head.length);
    case xvBytes:
        return SetBytes(other.m_head.length, other.m_body.bytes);
    case xvNumbers:
        return SetNumbers(other.m_head.length, other.m_body.numbers);
    default:
        // Kinds that own nothing are copied whole.
        install(other.m_kind, other.m_head, other.m_body);
        return true;
    }
}

void XVariant::SetObject(XObj *object)
{
    if (object)
        object->AddRef();
    Body body{};
    body.object = object;
    install(xvObject, Head{}, body);
}

void XVariant::SetTaggedObject(XObj *object, std::int32_t tag)
{
    if (object)
        object->AddRef();
    Head head{};
    head.number = tag;
    Body body{};
    body.object = object;
    install(xvTaggedObject, head, body);
}

bool XVariant::SetText(const char16_t *text)
{
    if (!text)
        return SetText(nullptr, 0);
    std::size_t length = 0;
    while (text[length] != 0 && length <= maxTextLength)
        ++length;
    if (length > maxTextLength)
        return false;
    return SetText(text, static_cast<std::uint32_t>(length));
}

bool XVariant::SetText(const char16_t *text, std::uint32_t length)
{
    if (!text)
        length = 0;
    if (length > maxTextLength)
        return false;
    Head head{};
    head.length = length;
    Body body{};
    if (length <= inlineTextCapacity) {
        if (length)
            std::memcpy(body.chars, text, length * sizeof(char16_t));
    } else {
        char16_t *copy = new (std::nothrow) char16_t[std::size_t(length) + 1];
        if (!copy)
            return false;
        std::memcpy(copy, text, length * sizeof(char16_t));
        copy[length] = 0;
        body.text = copy;
    }
    install(xvText, head, body);
    return true;
}

bool XVariant::SetText(const QString &text)
{
    if (std::uint64_t(text.size()) > maxTextLength)
        return false;
    return SetText(reinterpret_cast<const char16_t *>(text.utf16()),
                   static_cast<std::uint32_t>(text.size()));
}

void XVariant::SetInt64(std::int64_t value)
{
    Body body{};
    body.integer = value;
    install(xvInt64, Head{}, body);
}

void XVariant::SetBool(bool value)
{
    Head head{};
    head.flag = value;
    install(xvBool, head, Body{});
}

void XVariant::SetInt(std::int32_t value)
{
    if (m_kind != xvInt)
        Clear(xvInt);
    m_head.number = value;
}

void XVariant::SetMoney(std::int64_t value)
{
    if (m_kind != xvMoney)
        Clear(xvMoney);
    m_body.integer = value;
}

bool XVariant::SetDouble(double value, std::int32_t kind)
{
    if (kind != xvAmount && kind != xvDate)
        return false;
    Body body{};
    body.real = value;
    install(kind, Head{}, body);
    return true;
}

void XVariant::SetAmount(double value)
{
    if (m_kind == xvAmount || m_kind == xvDate)
        m_body.real = value;
    else
        SetDouble(value, xvAmount);
}

void XVariant::SetComputed(std::int32_t status, double value, double auxiliary)
{
    Head head{};
    head.number = status;
    Body body{};
    body.pair.value = value;
    body.pair.auxiliary = auxiliary;
    install(xvComputed, head, body);
}

bool XVariant::SetBytes(std::uint32_t length, const void *source)
{
    Head head{};
    head.length = length;
    Body body{};
    if (length) {
        // Zero-filled when there is no source: no uninitialised bytes ever leave the value.
        unsigned char *block = source ? new (std::nothrow) unsigned char[length]
                                      : new (std::nothrow) unsigned char[length]();
        if (!block)
            return false;
        if (source)
            std::memcpy(block, source, length);
        body.bytes = block;
    }
    install(xvBytes, head, body);
    return true;
}

bool XVariant::SetNumbers(std::uint32_t count, const double *source)
{
    if (count > maxNumberCount)
        return false;
    Head head{};
    head.length = count;
    Body body{};
    if (count) {
        double *array =
            source ? new (std::nothrow) double[count] : new (std::nothrow) double[count]();
        if (!array)
            return false;
        if (source)
            std::memcpy(array, source, std::size_t(count) * sizeof(double));
        body.numbers = array;
    }
    install(xvNumbers, head, body);
    return true;
}

bool XVariant::SetDateSpan(std::uint8_t selector, std::int32_t count, double from)
{
    Head head{};
    head.span.selector = selector;
    Body body{};
    switch (selector) {
    case dsDaysFrom:
        body.span.count32 = count;
        body.span.from = from;
        break;
    case dsCount16:
        if (count < std::numeric_limits<std::int16_t>::min() ||
            count > std::numeric_limits<std::int16_t>::max())
            return false;
        head.span.count16 = static_cast<std::int16_t>(count);
        break;
    case dsCount8:
        if (count < std::numeric_limits<std::int8_t>::min() ||
            count > std::numeric_limits<std::int8_t>::max())
            return false;
        head.span.count8 = static_cast<std::int8_t>(count);
        break;
    case dsCount32:
        body.span.count32 = count;
        break;
    default:
        return false;
    }
    install(xvDateSpan, head, body);
    return true;
}

bool XVariant::SetDateSpanParts(const DateSpanParts &parts)
{
    if (parts.selector > dsCount32 || parts.years < std::numeric_limits<std::int16_t>::min() ||
        parts.years > std::numeric_limits<std::int16_t>::max() ||
        parts.months < std::numeric_limits<std::int8_t>::min() ||
        parts.months > std::numeric_limits<std::int8_t>::max())
        return false;
    Head head{};
    head.span.selector = parts.selector;
    head.span.count16 = static_cast<std::int16_t>(parts.years);
    head.span.count8 = static_cast<std::int8_t>(parts.months);
    Body body{};
    body.span.count32 = parts.days;
    body.span.from = parts.selector == dsDaysFrom ? parts.from : 0.0;
    install(xvDateSpan, head, body);
    return true;
}

XObj *XVariant::GetObject() const
{
    return (m_kind == xvObject || m_kind == xvTaggedObject) ? m_body.object : nullptr;
}

std::int32_t XVariant::GetTag() const
{
    return m_kind == xvTaggedObject ? m_head.number : 0;
}

std::int64_t XVariant::GetInt64() const
{
    return m_kind == xvInt64 ? m_body.integer : 0;
}

bool XVariant::GetBool() const
{
    return m_kind == xvBool && m_head.flag;
}

std::int32_t XVariant::GetInt() const
{
    return m_kind == xvInt ? m_head.number : 0;
}

std::int64_t XVariant::GetMoney() const
{
    return m_kind == xvMoney ? m_body.integer : 0;
}

double XVariant::GetDouble() const
{
    return (m_kind == xvAmount || m_kind == xvDate) ? m_body.real : 0.0;
}

std::int32_t XVariant::GetComputedStatus() const
{
    return m_kind == xvComputed ? m_head.number : 0;
}

double XVariant::GetComputedValue() const
{
    return m_kind == xvComputed ? m_body.pair.value : 0.0;
}

double XVariant::GetComputedAuxiliary() const
{
    return m_kind == xvComputed ? m_body.pair.auxiliary : 0.0;
}

const char16_t *XVariant::GetTextData() const
{
    if (m_kind != xvText)
        return emptyText;
    return m_head.length <= inlineTextCapacity ? m_body.chars : m_body.text;
}

std::uint32_t XVariant::GetTextLength() const
{
    return m_kind == xvText ? m_head.length : 0;
}

QString XVariant::GetText() const
{
    // Unit for unit as held: QString::fromUtf16 would drop a leading U+FEFF and turn the rest
    // round after a leading U+FFFE, so a text would not give back what it was set to.
    return QString(reinterpret_cast<const QChar *>(GetTextData()), qsizetype(GetTextLength()));
}

const unsigned char *XVariant::GetBytes() const
{
    return m_kind == xvBytes ? m_body.bytes : nullptr;
}

unsigned char *XVariant::GetBytes()
{
    return m_kind == xvBytes ? m_body.bytes : nullptr;
}

std::uint32_t XVariant::GetBytesLength() const
{
    return m_kind == xvBytes ? m_head.length : 0;
}

const double *XVariant::GetNumbers() const
{
    return m_kind == xvNumbers ? m_body.numbers : nullptr;
}

double *XVariant::GetNumbers()
{
    return m_kind == xvNumbers ? m_body.numbers : nullptr;
}

std::uint32_t XVariant::GetNumbersCount() const
{
    return m_kind == xvNumbers ? m_head.length : 0;
}

std::uint8_t XVariant::GetDateSpanSelector() const
{
    return m_kind == xvDateSpan ? m_head.span.selector : 0;
}

std::int32_t XVariant::GetDateSpanCount() const
{
    if (m_kind != xvDateSpan)
        return 0;
    switch (m_head.span.selector) {
    case dsCount16:
        return m_head.span.count16;
    case dsCount8:
        return m_head.span.count8;
    default:
        return m_body.span.count32;
    }
}

double XVariant::GetDateSpanFrom() const
{
    return (m_kind == xvDateSpan && m_head.span.selector == dsDaysFrom) ? m_body.span.from : 0.0;
}

XVariant::DateSpanParts XVariant::GetDateSpanParts() const
{
    DateSpanParts parts;
    if (m_kind != xvDateSpan)
        return parts;
    parts.selector = m_head.span.selector;
    parts.years = m_head.span.count16;
    parts.months = m_head.span.count8;
    parts.days = m_body.span.count32;
    parts.from = GetDateSpanFrom();
    return parts;
}

// Equality by kind. Different kinds are never equal (an empty value is not the integer 0).
// Objects compare by identity, texts code unit by code unit (case matters), amounts and dates
// exactly; computed numbers and number arrays within numberTolerance, because they are results
// of arithmetic. Date intervals compare the selector and every count (and the date of
// selector 0); an interval made by SetDateSpan holds zeros in the counts it does not select.
bool XVariant::operator==(const XVariant &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case xvEmpty:
        return true;
    case xvObject:
        return m_body.object == other.m_body.object;
    case xvInt:
        return m_head.number == other.m_head.number;
    case xvInt64:
    case xvMoney:
        return m_body.integer == other.m_body.integer;
    case xvTaggedObject:
        return m_body.object == other.m_body.object && m_head.number == other.m_head.number;
    case xvText:
        return m_head.length == other.m_head.length &&
               std::memcmp(GetTextData(), other.GetTextData(),
                           std::size_t(m_head.length) * sizeof(char16_t)) == 0;
    case xvBool:
        return m_head.flag == other.m_head.flag;
    case xvAmount:
    case xvDate:
        return m_body.real == other.m_body.real;
    case xvComputed:
        return m_head.number == other.m_head.number &&
               nearlyEqual(m_body.pair.value, other.m_body.pair.value) &&
               nearlyEqual(m_body.pair.auxiliary, other.m_body.pair.auxiliary);
    case xvBytes:
        return m_head.length == other.m_head.length &&
               (m_head.length == 0 ||
                std::memcmp(m_body.bytes, other.m_body.bytes, m_head.length) == 0);
    case xvNumbers:
        if (m_head.length != other.m_head.length)
            return false;
        for (std::uint32_t i = 0; i < m_head.length; ++i) {
            if (!nearlyEqual(m_body.numbers[i], other.m_body.numbers[i]))
                return false;
        }
        return true;
    case xvDateSpan:
        return m_head.span.selector == other.m_head.span.selector &&
               m_head.span.count16 == other.m_head.span.count16 &&
               m_head.span.count8 == other.m_head.span.count8 &&
               m_body.span.count32 == other.m_body.span.count32 &&
               (m_head.span.selector != dsDaysFrom || m_body.span.from == other.m_body.span.from);
    default:
        return false;
    }
}

} // namespace kvx
