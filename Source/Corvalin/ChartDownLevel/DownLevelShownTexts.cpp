#include "Corvalin/ChartDownLevel/DownLevelShownTexts.h"

#include "Corvalin/ChartDownLevel/DownLevelText.h"
#include "Corvalin/FieldDefs/FieldDef.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Smorvale/Model/XVariant.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstring>
#include <utility>

namespace ZTX {

CDownLevelShownTexts::CDownLevelShownTexts() = default;
CDownLevelShownTexts::~CDownLevelShownTexts() = default;

std::size_t CDownLevelShownTexts::placeOf(const kvx::CFieldDef *field, std::uint64_t date)
{
    // Mixed as splitmix64 mixes, so that neighbouring days spread over the table.
    const auto owner = std::uint64_t(reinterpret_cast<std::uintptr_t>(field));
    std::uint64_t x = date ^ (owner * 0x9e3779b97f4a7c15ull);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return std::size_t(x ^ (x >> 31));
}

void CDownLevelShownTexts::grow()
{
    std::vector<CSlot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? std::size_t(4096) : old.size() * 2, CSlot());
    const std::size_t mask = m_slots.size() - 1;
    for (const CSlot &slot : old) {
        if (!slot.field)
            continue;
        std::size_t at = placeOf(slot.field, slot.date) & mask;
        while (m_slots[at].field)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

bool CDownLevelShownTexts::MakeShown(kvx::CFieldDef &field, const kvx::XVariant &value,
                                     QByteArray &narrow)
{
    narrow.clear();
    const int kind = value.GetKind();
    if (kind == kvx::xvEmpty || kind == kvx::xvObject || kind == kvx::xvText ||
        kind == kvx::xvMoney || kind == kvx::xvAmount)
        return false;
    kvx::XVariant formatted(value);
    if (!field.FormatValue(formatted) || formatted.GetKind() != kvx::xvText)
        return false;
    QString shown = formatted.GetText();
    if (shown.isEmpty())
        return false;
    // The layout's text records keep no line breaks.
    shown.remove(QLatin1Char('\r'));
    shown.remove(QLatin1Char('\n'));
    narrow = DownLevelNarrowText(shown);
    return true;
}

bool CDownLevelShownTexts::NarrowShown(kvx::CFieldDef &field, const kvx::XVariant &value,
                                       QByteArray &narrow)
{
    if (value.GetKind() != kvx::xvDate)
        return MakeShown(field, value, narrow);
    const double day = value.GetDouble();
    std::uint64_t date = 0;
    std::memcpy(&date, &day, sizeof date);
    if ((m_texts.size() + 1) * 2 > m_slots.size())
        grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = placeOf(&field, date) & mask;
    while (m_slots[at].field && (m_slots[at].field != &field || m_slots[at].date != date))
        at = (at + 1) & mask;
    CSlot &slot = m_slots[at];
    if (!slot.field) {
        CShown made;
        made.shown = MakeShown(field, value, made.narrow);
        slot = {&field, date, m_texts.size()};
        m_texts.push_back(std::move(made));
    }
    const CShown &known = m_texts[slot.text];
    narrow = known.narrow;
    return known.shown;
}

} // namespace ZTX
