#include "Panovex/Lists/CustomDecoratedListCtrlHeader.h"

namespace kvx {

CCustomDecoratedListCtrlHeader::CCustomDecoratedListCtrlHeader(QWidget *parent)
    : CCustomDrawHeaderCtrl(parent)
{}

CCustomDecoratedListCtrlHeader::~CCustomDecoratedListCtrlHeader() = default;

const QFont *CCustomDecoratedListCtrlHeader::GetFontForItem(int item, long /*data*/)
{
    if (item < 0 || item >= count())
        return nullptr;
    const auto mask = m_columnCodePages.find(item);
    if (mask == m_columnCodePages.end())
        return nullptr;
    const auto font = m_fontCache.find(mask->second);
    return font == m_fontCache.end() ? nullptr : font->second.get();
}

const QFont *CCustomDecoratedListCtrlHeader::InsertCodePageFont(std::uint32_t mask,
                                                                const zt::platform::LogFontW &font,
                                                                bool recreate)
{
    return nsCodePageFonts::CacheCodePageFont(m_fontCache, mask, font, recreate);
}

bool CCustomDecoratedListCtrlHeader::SetItemCodePage(int item, std::uint32_t mask)
{
    if (item < 0)
        return false;
    m_columnCodePages[item] = mask;
    return true;
}

bool CCustomDecoratedListCtrlHeader::RemItemCodePage(int item)
{
    if (item < 0)
        return false;
    const bool had = m_columnCodePages.erase(item) != 0;
    // The later columns move left, so their masks go with them whether or not the deleted
    // column had one.
    std::map<int, std::uint32_t> moved;
    for (const auto &[column, mask] : m_columnCodePages)
        moved[column > item ? column - 1 : column] = mask;
    m_columnCodePages = std::move(moved);
    return had;
}

void CCustomDecoratedListCtrlHeader::OpenItemCodePage(int item)
{
    std::map<int, std::uint32_t> moved;
    for (const auto &[column, mask] : m_columnCodePages)
        moved[column >= item ? column + 1 : column] = mask;
    m_columnCodePages = std::move(moved);
}

bool CCustomDecoratedListCtrlHeader::DropItemCodePage(int item)
{
    return m_columnCodePages.erase(item) != 0;
}

} // namespace kvx
