#include "Corvalin/FieldValues/BoxValueTable.h"

#include "Corvalin/FieldValues/SharedValueText.h"
#include "Corvalin/Model/EngineHeap.h"
#include "Smorvale/Model/XVariant.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kvx {

namespace box_value_table {
/// Texts up to this many UTF-16 units are kept inside the entry.
constexpr std::uint8_t inlineTextUnits = CBoxValueTable::entryTextUnits;
/// The length mark of a text kept in a block of its own.
constexpr std::uint8_t sharedTextMark = 0xff;
/// A box of a chart with a few dozen fields grows its table a few entries at a time.
constexpr std::size_t minimumGrowth = 4;
} // namespace box_value_table

struct CBoxValueTable::Entry
{
    std::int32_t id;
    std::uint8_t kind;
    std::uint8_t length; ///< units of an inline text, or the shared-text mark
    char16_t head;       ///< the first unit of an inline text
    union {
        std::int64_t money;
        double number;
        char16_t tail[4]; ///< the other units of an inline text
        CSharedValueText *text;
    } body;

    void release()
    {
        if (kind == xvText && length == box_value_table::sharedTextMark)
            CSharedValueText::Release(body.text);
        kind = xvEmpty;
    }
};

CBoxValueTable::~CBoxValueTable()
{
    static_assert(sizeof(Entry) == 16, "a box keeps 16 bytes a value");
    static_assert(sizeof(Block) % alignof(Entry) == 0);
    static_assert(alignof(Entry) <= 8 && alignof(Block) <= 8, "a table's block needs 8 at most");
    Clear();
}

bool CBoxValueTable::CanKeep(const XVariant &value)
{
    switch (value.GetKind()) {
    case xvEmpty:
    case xvText:
    case xvMoney:
    case xvAmount:
    case xvDate:
        return true;
    default:
        return false;
    }
}

int CBoxValueTable::IdAt(std::size_t at) const
{
    return m_block->entries()[at].id;
}

int CBoxValueTable::KindAt(std::size_t at) const
{
    return m_block->entries()[at].kind;
}

std::size_t CBoxValueTable::lowerBound(int fieldDefId) const
{
    if (!m_block)
        return 0;
    const Entry *begin = m_block->entries();
    const Entry *end = begin + m_block->count;
    // Entries come in ascending id as a person's or a box's values are read or filled: one
    // above the last goes at the end, without a search.
    if (begin == end || end[-1].id < fieldDefId)
        return m_block->count;
    const Entry *at = std::lower_bound(begin, end, fieldDefId,
                                       [](const Entry &entry, int id) { return entry.id < id; });
    return static_cast<std::size_t>(at - begin);
}

const CBoxValueTable::Entry *CBoxValueTable::find(int fieldDefId) const
{
    const std::size_t at = lowerBound(fieldDefId);
    if (!m_block || at >= m_block->count || m_block->entries()[at].id != fieldDefId)
        return nullptr;
    return m_block->entries() + at;
}

void CBoxValueTable::ValueAt(std::size_t at, XVariant &out) const
{
    const Entry &entry = m_block->entries()[at];
    switch (entry.kind) {
    case xvText:
        if (entry.length == box_value_table::sharedTextMark) {
            out.SetText(entry.body.text->Units(), entry.body.text->Length());
        } else {
            char16_t units[box_value_table::inlineTextUnits];
            units[0] = entry.head;
            std::copy_n(entry.body.tail, 4, units + 1);
            out.SetText(units, entry.length);
        }
        break;
    case xvMoney:
        out.SetMoney(entry.body.money);
        break;
    case xvAmount:
    case xvDate:
        out.SetDouble(entry.body.number, entry.kind);
        break;
    default:
        out.Clear();
        break;
    }
}

void CBoxValueTable::StoredAt(std::size_t at, View &out) const
{
    const Entry &entry = m_block->entries()[at];
    out.kind = entry.kind;
    switch (entry.kind) {
    case xvText:
        if (entry.length == box_value_table::sharedTextMark) {
            out.units = entry.body.text->Units();
            out.length = entry.body.text->Length();
        } else {
            out.inlineUnits[0] = entry.head;
            std::copy_n(entry.body.tail, 4, out.inlineUnits + 1);
            out.inlineUnits[entry.length] = u'\0';
            out.units = out.inlineUnits;
            out.length = entry.length;
        }
        break;
    case xvMoney:
        out.money = entry.body.money;
        break;
    case xvAmount:
    case xvDate:
        out.number = entry.body.number;
        break;
    default:
        out.kind = xvEmpty;
        break;
    }
}

CBoxValueTable::View CBoxValueTable::ViewOf(const XVariant &value)
{
    View view;
    view.kind = value.GetKind();
    switch (view.kind) {
    case xvText:
        view.units = value.GetTextData();
        view.length = value.GetTextLength();
        break;
    case xvMoney:
        view.money = value.GetMoney();
        break;
    case xvAmount:
    case xvDate:
        view.number = value.GetDouble();
        break;
    default:
        break;
    }
    return view;
}

bool CBoxValueTable::Read(int fieldDefId, XVariant &out) const
{
    const Entry *entry = find(fieldDefId);
    if (!entry)
        return false;
    ValueAt(static_cast<std::size_t>(entry - m_block->entries()), out);
    return true;
}

bool CBoxValueTable::grow(std::size_t capacity)
{
    const std::size_t count = Size();
    if (m_block && capacity <= m_block->capacity)
        return true;
    void *memory = EngineHeapAllocateObject(sizeof(Block) + capacity * sizeof(Entry), 0);
    if (!memory)
        return false;
    auto *block =
        new (memory) Block{static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(capacity)};
    if (m_block) {
        std::memcpy(static_cast<void *>(block->entries()), m_block->entries(),
                    count * sizeof(Entry));
        EngineHeapFree(m_block);
    }
    m_block = block;
    return true;
}

void CBoxValueTable::Reserve(std::size_t count)
{
    grow(count);
}

bool CBoxValueTable::Put(int fieldDefId, const XVariant &value)
{
    if (!CanKeep(value))
        return false;
    if (value.GetKind() == xvText)
        return PutText(fieldDefId, value.GetTextData(), value.GetTextLength());
    Entry made{};
    made.id = fieldDefId;
    made.kind = static_cast<std::uint8_t>(value.GetKind());
    switch (value.GetKind()) {
    case xvMoney:
        made.body.money = value.GetMoney();
        break;
    case xvAmount:
    case xvDate:
        made.body.number = value.GetDouble();
        break;
    default:
        break;
    }
    return place(made);
}

bool CBoxValueTable::PutText(int fieldDefId, const char16_t *units, std::uint32_t length)
{
    Entry made{};
    made.id = fieldDefId;
    made.kind = static_cast<std::uint8_t>(xvText);
    if (length <= box_value_table::inlineTextUnits) {
        made.length = static_cast<std::uint8_t>(length);
        made.head = length ? units[0] : u'\0';
        if (length > 1)
            std::copy_n(units + 1, length - 1, made.body.tail);
    } else {
        made.length = box_value_table::sharedTextMark;
        made.body.text = CSharedValueText::Make(fieldDefId, units, length);
        if (!made.body.text)
            return false;
    }
    return place(made);
}

bool CBoxValueTable::PutText(int fieldDefId, CSharedValueText &text)
{
    if (text.Length() <= box_value_table::inlineTextUnits)
        return PutText(fieldDefId, text.Units(), text.Length());
    Entry made{};
    made.id = fieldDefId;
    made.kind = static_cast<std::uint8_t>(xvText);
    made.length = box_value_table::sharedTextMark;
    made.body.text = CSharedValueText::Share(text);
    return place(made);
}

bool CBoxValueTable::place(Entry &made)
{
    const int fieldDefId = made.id;
    const std::size_t count = Size();
    // A reader's or a maker's values come in ascending id: one above the last goes at the end.
    const bool atEnd = count == 0 || m_block->entries()[count - 1].id < fieldDefId;
    const std::size_t at = atEnd ? count : lowerBound(fieldDefId);
    if (!atEnd && m_block->entries()[at].id == fieldDefId) {
        m_block->entries()[at].release();
        m_block->entries()[at] = made;
        return true;
    }
    if ((!m_block || count == m_block->capacity) &&
        !grow(count + std::max(box_value_table::minimumGrowth, count / 4))) {
        made.release();
        return false;
    }
    Entry *entries = m_block->entries();
    if (!atEnd) {
        std::memmove(static_cast<void *>(entries + at + 1), entries + at,
                     (count - at) * sizeof(Entry));
    }
    entries[at] = made;
    ++m_block->count;
    return true;
}

bool CBoxValueTable::Remove(int fieldDefId)
{
    const std::size_t at = lowerBound(fieldDefId);
    if (!m_block || at >= m_block->count || m_block->entries()[at].id != fieldDefId)
        return false;
    Entry *entries = m_block->entries();
    entries[at].release();
    std::memmove(static_cast<void *>(entries + at), entries + at + 1,
                 (m_block->count - at - 1) * sizeof(Entry));
    if (--m_block->count == 0)
        Clear();
    return true;
}

void CBoxValueTable::Clear()
{
    if (!m_block)
        return;
    for (std::uint32_t at = 0; at < m_block->count; ++at)
        m_block->entries()[at].release();
    EngineHeapFree(m_block);
    m_block = nullptr;
}

} // namespace kvx
