#include "Tessarin/FreeObjects/FreeTextMeasure.h"

#include "Tessarin/RichText/RichHelper.h"

namespace kvx {

bool CFreeTextMeasure::Measure(const CTextStyle &style, const QString &text,
                               const zt::platform::Size &available, zt::platform::Size &needed)
{
    for (const CEntry &entry : m_entries) {
        if (entry.valid && entry.available == available &&
            entry.style.m_members == style.m_members && entry.style.EqualMembers(style) &&
            entry.text == text) {
            needed = entry.needed;
            return entry.measured;
        }
    }
    CEntry &entry = m_entries[std::size_t(m_next)];
    m_next = (m_next + 1) % int(m_entries.size());
    entry.text = text;
    entry.style = style;
    entry.available = available;
    entry.needed = {0, 0};
    entry.measured = CRichHelper::GetRTFSize(style, text, available, entry.needed);
    entry.valid = true;
    needed = entry.needed;
    return entry.measured;
}

} // namespace kvx
