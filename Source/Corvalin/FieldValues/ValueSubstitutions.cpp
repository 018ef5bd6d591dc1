#include "Corvalin/FieldValues/ValueSubstitutions.h"

#include "Corvalin/FieldValues/ITypeConverter.h"

#include <algorithm>
#include <cstdint>

namespace kvx::nsField {

namespace {

std::int32_t scoreListReadLE32(const char *pos)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(pos[i]);
    return static_cast<std::int32_t>(value);
}

void scoreListPutLE32(char *&pos, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        *pos++ = static_cast<char>((value >> (8 * i)) & 0xff);
}

/// Reads `count` entries (a negative count: none) into `into`; false when they do not fit.
bool scoreReadEntries(const char *&pos, const char *end, std::int32_t count,
                      std::vector<std::shared_ptr<ScoreItem>> &into)
{
    // No room is reserved by the count: it comes from the bytes, and each entry takes at least
    // two of them.
    for (std::int32_t i = 0; i < count; ++i) {
        std::shared_ptr<ScoreItem> item = ScoreItem::Read(pos, end);
        if (!item)
            return false;
        into.push_back(std::move(item));
    }
    return true;
}

} // namespace

Score::Score(const char *buffer, std::size_t length)
{
    if (!buffer || !readFrom(buffer, buffer + length)) {
        // Never a partial list.
        m_items.clear();
        m_deleted.clear();
        m_kind = xvEmpty;
    }
}

bool Score::readFrom(const char *pos, const char *end)
{
    if (end - pos < 9)
        return false;
    pos += 4; // the version
    m_kind = static_cast<unsigned char>(*pos++);
    const std::int32_t count = scoreListReadLE32(pos);
    pos += 4;
    if (!scoreReadEntries(pos, end, count, m_items) || end - pos < 4)
        return false;
    const std::int32_t deleted = scoreListReadLE32(pos);
    pos += 4;
    return scoreReadEntries(pos, end, deleted, m_deleted);
}

void Score::SetType(ITypeConverter *converter)
{
    if (!converter)
        return;
    m_kind = converter->GetType();
    for (const auto &item : m_items)
        item->ChangeType(converter);
}

std::shared_ptr<Score> Score::GetClone(bool full) const
{
    auto clone = std::make_shared<Score>(m_kind);
    for (const auto &item : m_items)
        clone->m_items.push_back(item->GetClone(full));
    if (full) {
        for (const auto &item : m_deleted)
            clone->m_deleted.push_back(item->GetClone(true));
    }
    return clone;
}

std::shared_ptr<ScoreItem> Score::GetItem(int index) const
{
    return index >= 0 && index < GetItemsCount() ? m_items[static_cast<std::size_t>(index)]
                                                 : nullptr;
}

std::shared_ptr<ScoreItem> Score::GetDeletedItem(int index) const
{
    return index >= 0 && index < GetDeletedCount() ? m_deleted[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

std::shared_ptr<ScoreItem> Score::NewItem(int place)
{
    XVariant zero;
    switch (m_kind) {
    case xvText:
        zero.SetText(u"", 0);
        break;
    case xvInt:
        zero.SetInt(0);
        break;
    case xvMoney:
        zero.SetMoney(0);
        break;
    case xvAmount:
        zero.SetDouble(0.0, xvAmount);
        break;
    default:
        zero.Clear(m_kind);
        break;
    }
    auto item = std::make_shared<ScoreItem>(zero);
    m_items.push_back(item);
    SetItemPlace(item, place);
    return item;
}

void Score::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemsCount())
        return;
    const auto at = m_items.begin() + index;
    m_deleted.push_back(*at);
    m_items.erase(at);
}

void Score::SetItemPlace(const std::shared_ptr<ScoreItem> &item, int place)
{
    if (!item)
        return;
    const int count = GetItemsCount();
    if (place > count)
        place = count - 1;
    if (place < 0)
        place = 0;
    m_items.insert(m_items.begin() + place, item);
    for (int i = 0; i < GetItemsCount(); ++i) {
        if (i != place && m_items[static_cast<std::size_t>(i)] == item) {
            m_items.erase(m_items.begin() + i);
            break;
        }
    }
}

long Score::Serialize(char *buffer, bool full) const
{
    char *pos = buffer;
    if (pos) {
        scoreListPutLE32(pos, serializedVersion);
        *pos++ = static_cast<char>(m_kind & 0xff);
        scoreListPutLE32(pos, static_cast<std::uint32_t>(m_items.size()));
    }
    long size = 9;
    for (const auto &item : m_items)
        size += item->Serialize(pos, full);
    if (pos)
        scoreListPutLE32(pos, full ? static_cast<std::uint32_t>(m_deleted.size()) : 0u);
    size += 4;
    if (full) {
        for (const auto &item : m_deleted)
            size += item->Serialize(pos, true);
    }
    return size;
}

bool Score::operator==(const Score &other) const
{
    if (this != &other)
        return false;
    if (GetItemsCount() != other.GetItemsCount())
        return false;
    return std::equal(m_items.begin(), m_items.end(), other.m_items.begin());
}

} // namespace kvx::nsField
