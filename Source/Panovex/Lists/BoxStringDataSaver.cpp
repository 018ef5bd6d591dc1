#include "Panovex/Lists/BoxStringDataSaver.h"

namespace kvx {

using namespace nsCodePageFonts;

CBoxStringDataSaver::CBoxStringDataSaver(const CBoxStringDataSaver &other)
    : m_itemCodePages(other.m_itemCodePages)
{
    for (const auto &[mask, font] : other.m_fontCache)
        m_fontCache[mask] = std::make_unique<QFont>(*font);
}

CBoxStringDataSaver &CBoxStringDataSaver::operator=(const CBoxStringDataSaver &other)
{
    if (this == &other)
        return *this;
    m_itemCodePages = other.m_itemCodePages;
    m_fontCache.clear();
    for (const auto &[mask, font] : other.m_fontCache)
        m_fontCache[mask] = std::make_unique<QFont>(*font);
    return *this;
}

CBoxStringDataSaver::~CBoxStringDataSaver() = default;

const QFont *CBoxStringDataSaver::GetItemFont(std::uint32_t mask) const
{
    const auto found = m_fontCache.find(mask);
    return found == m_fontCache.end() ? nullptr : found->second.get();
}

const QFont *CBoxStringDataSaver::FontForString(int index) const
{
    const std::uint32_t mask = GetStringCP(index);
    return mask != 0 ? GetItemFont(mask) : nullptr;
}

std::uint32_t CBoxStringDataSaver::GetStringCP(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_itemCodePages.size()))
        return kNoSpecialFont;
    return m_itemCodePages[static_cast<std::size_t>(index)];
}

int CBoxStringDataSaver::InsertStringCP(int index, const QString &text)
{
    if (index < 0)
        return 0;
    std::uint32_t entry = kNoSpecialFont;
    int answer = 0;
    const std::uint32_t mask = CodePagesOf(text);
    zt::platform::LogFontW font;
    if (FillCodePageLogFont(font, mask) && font.lfCharSet != 0) {
        entry = mask;
        CacheCodePageFont(m_fontCache, mask, font, false);
        answer = 1;
    }
    if (index <= static_cast<int>(m_itemCodePages.size()))
        m_itemCodePages.insert(m_itemCodePages.begin() + index, entry);
    return answer;
}

void CBoxStringDataSaver::RemoveStringCP(int index)
{
    if (index >= 0 && index < static_cast<int>(m_itemCodePages.size()))
        m_itemCodePages.erase(m_itemCodePages.begin() + index);
}

} // namespace kvx
