#pragma once
// What the spreadsheet target learns of one cell of a table export's header row or first data
// row: its row, its column and the kind of its column.

#include <cstdint>

namespace kvx {

struct CAdvExportExcelInfo
{
    std::int32_t row = 0;    ///< 0 the header row, -1 a data row
    std::int32_t column = 0; ///< the cell's place in its row, from 0
    /// A header cell 1; a data cell its field's type (1 text, 6 date, ...), 1 for the manager's
    /// text, 0 for the generated row numbers.
    std::int32_t kind = 0;
    bool operator==(const CAdvExportExcelInfo &) const = default;
};

} // namespace kvx
