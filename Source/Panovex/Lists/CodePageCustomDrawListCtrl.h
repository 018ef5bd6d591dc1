#pragma once
// CCodePageCustomDrawListCtrl: a decorated list that paints each cell in a font able to show
// its text. A cell's code-page mask is found at its first paint and kept; it is dropped when
// the cell's text changes, and it moves with its row when rows before it come or go.

#include "Panovex/Lists/CodePageFonts.h"
#include "Panovex/Lists/CustomDecoratedListCtrl.h"

#include <map>
#include <utility>

namespace kvx {

class CCodePageCustomDrawListCtrl : public CCustomDecoratedListCtrl
{
    Q_OBJECT

public:
    explicit CCodePageCustomDrawListCtrl(QWidget *parent = nullptr);
    ~CCodePageCustomDrawListCtrl() override;

    const QFont *FontForSubItem(int item, int subItem, unsigned state, long data) override;

    /// True with the cell's mask when it has an entry; false with -1 otherwise.
    bool GetItemCodePage(int item, int subItem, std::uint32_t &mask) const;

protected:
    const QFont *InsertCodePageFont(std::uint32_t mask, const zt::platform::LogFontW &font,
                                    bool recreate);
    void SetItemCodePage(int item, int subItem, std::uint32_t mask);

private:
    void dropCells(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void moveRows(int from, int by);

    CCodePageFontCache m_fontCache;
    /// The masks by (item, sub-item).
    std::map<std::pair<int, int>, std::uint32_t> m_cellCodePages;
};

} // namespace kvx
