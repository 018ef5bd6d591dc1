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
// entire chart. The chart sheet ("Chart Properties" and the chart window's Color and Lines,
// Shadow and Orientation commands) edits the shown sub-chart's fill, border and shadow and the
// chart's orientation, applied to the active sub-chart or to the entire chart in one step.
// The legend sheet ("Legend Properties", Properties on a legend) edits a legend's box and
// entries in one step "Legend Properties"; Format Key the active key's box look and shadow
// ("Format Legend Key Properties") in one step "Change legend properties". The picture sheet
// ("Properties" or Picture Properties on picture fields, a double click on a selected picture)
// opens at its Picture page; what it applies, and a picture chosen with Modify..., are one step
// "Change properties". "Conditional Formatting" opens the conditional formatting dialog
// (CCondFormDlg) over the chart's conditional formats; OK writes them in one step
// "Conditional formatting". The other sheets are not offered, so their commands stay disabled.

#include "ZentrelClient/View/IChartFormatSheets.h"

#include <cstdint>

namespace kvx {

class CStdPropList;
class CZTElement;

class CChartFormatSheets final : public IChartFormatSheets
{
public:
    /// The chart window's Color and Lines... command asks for the chart's background and
    /// border: the chart sheet's first page.
    static constexpr int kChartBackgroundPage = 16;
    /// The chart style members the chart sheet reads.
    static constexpr std::int32_t kChartSheetStyleMembers = 0x74FC;

    bool Open(CZentrelView &view, const SFormatSheetRequest &request) override;
    bool Offers(EFormatSheet sheet, int page) const override;

private:
    /// "Conditional Formatting" over the chart of `view`, starting from `position`; OK writes
    /// the formats in one step "Conditional formatting".
    static bool OpenConditionalFormatting(CZentrelView &view, XChPosition *position);
    static bool OpenChartSheet(CZentrelView &view, unsigned page);
    static bool OpenPictureSheet(CZentrelView &view, CStdPropList &list, const QString &caption);
    static bool OpenLegendSheet(CZentrelView &view, CZTElement *legend);
    static bool OpenLegendKeySheet(CZentrelView &view, CZTElement *legend, long index,
                                   unsigned page);
};

} // namespace kvx
