#pragma once
// CZTGridCell: one written cell of a grid: its text, icon index, item parameter, join extent
// and its formatting. A cell exists only once something wrote it; the formatting is held
// apart so that a plain text cell stays small.

#include <QtCore/QString>
#include <QtGui/QFont>

#include <cstdint>
#include <memory>
#include <optional>

namespace kvx {

/// The formatting a cell carries; every member unset until a property set is applied.
struct CZTGridCellFormat
{
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QFont> font;
    std::optional<std::uint32_t> textColor;           ///< 0x00BBGGRR
    std::optional<std::uint32_t> backgroundColor;     ///< 0x00BBGGRR
    std::optional<std::uint32_t> selectedTextColor;
    std::optional<std::uint32_t> selectedBackgroundColor;
    int hoverCursor = 0; ///< Qt::CursorShape + 1; 0 = none
    bool wordWrap = false;
    bool noEditor = false; ///< a formatted cell is read-only for the user
};

struct CZTGridCell
{
    QString text;
    int iconIndex = -1;
    std::int32_t itemParam = 0;
    /// How many columns and rows the cell covers from its own position (1, 1 = itself).
    int joinColumns = 1;
    int joinRows = 1;
    bool exists = false;
    /// The cell's check box: -1 none, else a Qt::CheckState.
    int checkState = -1;
    /// Style flags that lists built on the grid keep on a cell (a cut mark, for one).
    std::uint32_t extraStyle = 0;
    std::unique_ptr<CZTGridCellFormat> format;

    CZTGridCellFormat &Format()
    {
        if (!format)
            format = std::make_unique<CZTGridCellFormat>();
        return *format;
    }
};

} // namespace kvx
