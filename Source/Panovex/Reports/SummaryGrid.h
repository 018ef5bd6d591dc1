#pragma once
// CSummaryGrid: the two-column grid of the Summary panel: a row per item of the project's
// summary, in the summary's order: the item's label and its field's value at the chart's top
// box, or the item's fixed text when it names no field; a merged item fills both columns with
// one cell. Each cell takes the item's text style and fill (the label's first fill, the
// value's second), fonts in screen pixels. Neither header shows.

#include "Panovex/Grid/GridCellProps.h"
#include "Panovex/Grid/GridWnd.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kvx {

class XChPosition;
class XChSummary;

class CSummaryGrid final : public CZTGridWnd
{
public:
    struct SRow
    {
        std::int32_t fieldId = -1;
        QString label;
        QString fixedText;
    };
    struct SStyle
    {
        std::unique_ptr<CZTGridCellProps> label;
        std::unique_ptr<CZTGridCellProps> value;
        bool merged = false;
    };

    explicit CSummaryGrid(QWidget *parent = nullptr);
    ~CSummaryGrid() override;

    /// Removes every row and forgets the items read.
    void ClearSummary();
    /// Reads the items of `summary` (their order, labels, fixed texts and styles).
    void LoadSummary(XChSummary *summary);
    /// Writes the rows for `position` (none: no rows).
    void ShowValues(XChPosition *position);
    const std::vector<SRow> &Rows() const { return m_rows; }
    bool IsMerged(long row) const;
    bool ShowsGridLines() const { return m_gridLines; }

    bool SetInnerText(long column, long row, const QString &text) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::vector<SRow> m_rows;
    std::vector<SStyle> m_styles;
    bool m_gridLines = false;
};

} // namespace kvx
