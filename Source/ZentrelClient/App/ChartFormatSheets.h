#pragma once
// CChartFormatSheets: the program's format-sheet service (IChartFormatSheets) that the chart
// window's format commands open their sheets through. It offers the box sheet ("Box
// Properties" and "Properties" on boxes) at its first page and at its colour and lines,
// shadow and sizing pages: the sheet edits a copy of the selection's box properties that the
// property catalogue gathers from the window's tool, and on OK (or Apply) hands what changed
// to the tool, which makes it one named step on the selected boxes; Cancel changes nothing.
// The line sheet ("Line Properties" and "Properties" on lines) works the same way on the
// selected lines with its line and shadow pages. The general sheet ("Properties" with the
// select-fields tool and the other tools) shows what the catalogue holds, limited by the
// window's selector: for fields, their Font and Alignment pages, the alignment page then
// offering a limit of lines. The spacing dialog (the ribbon's Spacing button) edits the
// selection's branch spacing alone and applies it to the selection, the active sub-chart or the
// entire chart. The other sheets are not offered, so their commands stay disabled.

#include "ZentrelClient/View/IChartFormatSheets.h"

namespace kvx {

class CChartFormatSheets final : public IChartFormatSheets
{
public:
    bool Open(CZentrelView &view, const SFormatSheetRequest &request) override;
    bool Offers(EFormatSheet sheet, int page) const override;
};

} // namespace kvx
