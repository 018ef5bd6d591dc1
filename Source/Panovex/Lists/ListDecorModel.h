#pragma once
// CListDecorModel: the decorations a decorated list paints from: one optional set per column
// and per row, whether a row decoration wins over a column decoration, and whether the list
// fills its whole area with a background colour first. The model owns its sets; a copy gets
// its own duplicates. A negative index is refused with std::invalid_argument and stores
// nothing. The model does not tell the list of changes: the caller repaints it.

#include "Panovex/Lists/ListDecorSet.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class CListDecorModel
{
public:
    using CDecorArray = std::vector<std::unique_ptr<CListDecorSet>>;

    explicit CListDecorModel(bool rowsFirst = false, bool paintBackground = false,
                             std::uint32_t background = 0xFFFFFFFF);
    CListDecorModel(const CListDecorModel &other);
    CListDecorModel &operator=(const CListDecorModel &other);
    ~CListDecorModel();

    void SetColTextDecor(int column, CListDecorSet decor);
    void SetRowTextDecor(int row, CListDecorSet decor);
    void DeleteColTextDecor(int column);
    void DeleteRowTextDecor(int row);
    bool ColTextDecorIsSet(int column) const;
    bool RowTextDecorIsSet(int row) const;
    /// A copy of the stored set (the default set for an index that holds none).
    CListDecorSet GetColTextDecor(int column) const;
    CListDecorSet GetRowTextDecor(int row) const;

    bool m_rowsFirst = false;
    bool m_paintBackground = false;
    std::uint32_t m_background = 0xFFFFFFFF;

    const CDecorArray &ColumnDecors() const { return m_columns; }
    const CDecorArray &RowDecors() const { return m_rows; }

protected:
    static void SetTextDecor(CDecorArray &array, int index, std::unique_ptr<CListDecorSet> decor);
    static const CListDecorSet *GetTextDecor(const CDecorArray &array, int index);

private:
    static void copyArray(const CDecorArray &from, CDecorArray &to);

    CDecorArray m_columns;
    CDecorArray m_rows;
};

} // namespace kvx
