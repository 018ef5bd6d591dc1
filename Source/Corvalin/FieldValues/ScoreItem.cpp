#include "Corvalin/FieldValues/ScoreItem.h"

#include "Corvalin/FieldValues/ITypeConverter.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kvx::nsField {

namespace {

std::uint32_t scoreReadLE32(const char *pos)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(pos[i]);
    return value;
}

std::uint64_t scoreReadLE64(const char *pos)
{
    return std::uint64_t(scoreReadLE32(pos)) | (std::uint64_t(scoreReadLE32(pos + 4)) << 32);
}

void scorePutLE32(char *&pos, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        *pos++ = static_cast<char>((value >> (8 * i)) & 0xff);
}

void scorePutLE64(char *&pos, std::uint64_t value)
{
    scorePutLE32(pos, static_cast<std::uint32_t>(value));
    scorePutLE32(pos, static_cast<std::uint32_t>(value >> 32));
}

std::uint64_t scoreDoubleBits(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

/// Writes one value record at `pos` (advanced; null: nothing written) and answers its size.
long scoreWriteValue(char *&pos, const XVariant &value)
{
    const std::int32_t kind = value.GetKind();
    long size = 1;
    switch (kind) {
    case xvText:
        size += 4 + 2 * static_cast<long>(value.GetTextLength());
        break;
    case xvBool:
        size += 1;
        break;
    case xvInt:
        size += 4;
        break;
    case xvMoney:
    case xvAmount:
    case xvDate:
        size += 8;
        break;
    default:
        break;
    }
    if (!pos)
        return size;
    *pos++ = static_cast<char>(kind & 0xff);
    switch (kind) {
    case xvText: {
        const std::uint32_t length = value.GetTextLength();
        const char16_t *units = value.GetTextData();
        scorePutLE32(pos, length);
        for (std::uint32_t i = 0; i < length; ++i) {
            *pos++ = static_cast<char>(units[i] & 0xff);
            *pos++ = static_cast<char>(units[i] >> 8);
        }
        break;
    }
    case xvBool:
        *pos++ = value.GetBool() ? 1 : 0;
        break;
    case xvInt:
        scorePutLE32(pos, static_cast<std::uint32_t>(value.GetInt()));
        break;
    case xvMoney:
        scorePutLE64(pos, static_cast<std::uint64_t>(value.GetMoney()));
        break;
    case xvAmount:
    case xvDate:
        scorePutLE64(pos, scoreDoubleBits(value.GetDouble()));
        break;
    default:
        break;
    }
    return size;
}

/// Reads one value record at `pos` (advanced) into `out`, never past `end`; false, `pos`
/// unchanged, when the record does not fit or its text is refused.
bool scoreReadValue(const char *&pos, const char *end, XVariant &out)
{
    const char *at = pos;
    if (end - at < 1)
        return false;
    const int kind = static_cast<unsigned char>(*at++);
    const auto left = [&] { return static_cast<std::size_t>(end - at); };
    switch (kind) {
    case xvText: {
        if (left() < 4)
            return false;
        const auto length = static_cast<std::int32_t>(scoreReadLE32(at));
        at += 4;
        if (length < 0) {
            // Written so by older writers for "no text": read as empty, nothing follows.
            out.SetText(u"", 0);
            break;
        }
        if (left() / 2 < static_cast<std::size_t>(length))
            return false;
        std::u16string units(static_cast<std::size_t>(length), u'\0');
        for (std::size_t i = 0; i < units.size(); ++i, at += 2)
            units[i] = static_cast<char16_t>(static_cast<unsigned char>(at[0]) |
                                             (static_cast<unsigned char>(at[1]) << 8));
        if (!out.SetText(units.data(), static_cast<std::uint32_t>(units.size())))
            return false;
        break;
    }
    case xvBool:
        if (left() < 1)
            return false;
        out.SetBool(*at++ != 0);
        break;
    case xvInt:
        if (left() < 4)
            return false;
        out.SetInt(static_cast<std::int32_t>(scoreReadLE32(at)));
        at += 4;
        break;
    case xvMoney:
        if (left() < 8)
            return false;
        out.SetMoney(static_cast<std::int64_t>(scoreReadLE64(at)));
        at += 8;
        break;
    case xvAmount:
    case xvDate: {
        if (left() < 8)
            return false;
        const std::uint64_t bits = scoreReadLE64(at);
        double real = 0;
        std::memcpy(&real, &bits, sizeof real);
        out.SetDouble(real, kind);
        at += 8;
        break;
    }
    default:
        // The kind alone is restored, with an empty payload.
        out.Clear(kind);
        break;
    }
    pos = at;
    return true;
}

} // namespace

std::shared_ptr<ScoreItem> ScoreItem::Read(const char *&pos, const char *end)
{
    const char *at = pos;
    if (!at || end - at < 1)
        return nullptr;
    const bool full = *at++ == 1;
    XVariant value;
    if (!scoreReadValue(at, end, value))
        return nullptr;
    auto item = std::make_shared<ScoreItem>(value);
    if (full && !scoreReadValue(at, end, item->m_oldValue))
        return nullptr;
    pos = at;
    return item;
}

void ScoreItem::SetVal(const XVariant &value)
{
    if (m_oldValue.IsEmpty())
        m_oldValue = m_value;
    m_value = value;
}

bool ScoreItem::GetOldVal(XVariant &out) const
{
    if (m_oldValue.IsEmpty())
        return false;
    out = m_oldValue;
    return true;
}

void ScoreItem::ChangeType(ITypeConverter *converter)
{
    if (!converter)
        return;
    XVariant converted = m_value;
    converter->ConvertValue(converted);
    SetVal(converted);
}

std::shared_ptr<ScoreItem> ScoreItem::GetClone(bool withOldValue) const
{
    auto clone = std::make_shared<ScoreItem>(m_value);
    if (withOldValue)
        clone->m_oldValue = m_oldValue;
    return clone;
}

long ScoreItem::Serialize(char *&pos, bool full) const
{
    const bool withOld = full && !m_oldValue.IsEmpty();
    if (pos)
        *pos++ = withOld ? 1 : 0;
    long size = 1 + scoreWriteValue(pos, m_value);
    if (withOld)
        size += scoreWriteValue(pos, m_oldValue);
    return size;
}

bool ScoreItem::operator==(const ScoreItem &other) const
{
    return this == &other || m_value == other.m_value;
}

} // namespace kvx::nsField
