#pragma once
// CCustomDecoratedListCtrlHeader: the decorated list's header. It shows each column caption
// in a font able to show its characters: the list records a code-page mask per column whose
// caption needs one, and the header keeps one font per mask.

#include "Panovex/Lists/CodePageFonts.h"
#include "Panovex/Lists/CustomDrawHeaderCtrl.h"

#include <map>

namespace kvx {

class CCustomDecoratedListCtrl;

class CCustomDecoratedListCtrlHeader : public CCustomDrawHeaderCtrl
{
    Q_OBJECT

public:
    explicit CCustomDecoratedListCtrlHeader(QWidget *parent = nullptr);
    ~CCustomDecoratedListCtrlHeader() override;

    bool IsNotifyItemDraw() override { return true; }
    /// The font of the column's mask; none for an index outside the columns, a column
    /// without a mask, or a mask without a font.
    const QFont *GetFontForItem(int item, long data) override;

    const std::map<int, std::uint32_t> &ColumnCodePages() const { return m_columnCodePages; }
    const CCodePageFontCache &FontCache() const { return m_fontCache; }

private:
    friend class CCustomDecoratedListCtrl;

    const QFont *InsertCodePageFont(std::uint32_t mask, const zt::platform::LogFontW &font,
                                    bool recreate);
    bool SetItemCodePage(int item, std::uint32_t mask);
    /// For a deleted column: drops its mask, and the masks of every later column move down
    /// one with their columns.
    bool RemItemCodePage(int item);
    /// For a column inserted at `item`: the masks of the columns from there move up one.
    void OpenItemCodePage(int item);
    /// For a column whose caption needs no font of its own: drops its mask alone.
    bool DropItemCodePage(int item);

    CCodePageFontCache m_fontCache;
    std::map<int, std::uint32_t> m_columnCodePages;
};

} // namespace kvx
