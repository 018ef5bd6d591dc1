#pragma once
// CViewFormatSheets: the chart window's commands that open a format sheet on what the user has
// in front of them, through the program's format-sheet service (IChartFormatSheets).
// "Properties" picks the sheet that fits the selection and the tool: with the select tool the
// line sheet for selected lines, the legend editor for one legend alone, the box sheet for
// any other formattable selection and nothing for a selection of no formattable kind; with the
// select-fields tool the picture sheet for picture fields or else the format sheet limited to
// the fields' frame; with another tool the picture sheet or the whole format sheet. "Box
// Properties", "Line Properties", "Format Fields", "Box Layout", the chart sheet's commands
// (each at its page), "Legend Properties", "Picture properties", the spacing editor and
// "Conditional Formatting" open their sheet directly. Every command follows its own rule
// (a controller that may edit, what the selection holds, the master page) and all of them are
// disabled while no format-sheet service is registered or while the service does not offer
// the sheet (at the page) that the command would open.

#include "Sharvel/Commands/CmdUIState.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace kvx {

enum class EFormatSheet;
class CZentrelView;
class CZTController;
class IChartFormatSheets;
class XChPosition;
struct SFormatSheetRequest;

class CViewFormatSheets
{
public:
    /// The first pages of the sheets the commands open.
    static constexpr int kFirstPage = 0;
    static constexpr int kBoxLayoutPage = 5;

    /// Registers the commands in the view's table.
    explicit CViewFormatSheets(CZentrelView &view);

    /// "Properties": the sheet that fits the selection and the tool; false when none opened.
    bool FormatProperties();
    /// The box sheet of the selection at `page` (the legend-key sheet while a legend key is
    /// edited, the legend editor for one legend alone).
    bool FormatSelection(int page);
    /// The line sheet at `page`, the select tool first.
    bool FormatLines(int page);
    /// The field format sheet from the project's first field definition that is not a
    /// picture's; false (nothing shown) without one.
    bool FormatFields();
    /// Asks `view` to open its field format sheet again once the events queued now are done
    /// (the field sheet's way back to the window after it closed itself): the window's
    /// Format Fields then runs under its own rule, once however often the call is made before
    /// it runs, and not at all when the window is gone by then. False when nothing was queued.
    static bool PostReopenFieldSheet(CZentrelView &view);
    /// The chart sheet of the shown sub-chart at `page`, the select tool first.
    bool RunChartSheet(int page);
    /// The legend editor of the selection's only legend; false when it holds none or several.
    bool LegendProperties();
    /// The picture sheet of the selection's picture fields.
    bool PictureProperties();
    /// The spacing editor of the selection.
    bool EditSpacing();
    /// Conditional formatting from the current position, the select tool first.
    bool ConditionalFormatting();
    /// The position conditional formatting starts from: the first selected element's when it
    /// is a box, else the chart's first hit-position box's; none.
    XChPosition *GetCurrentPosition() const;
    /// The same for the chart window `view`.
    static XChPosition *CurrentPositionOf(CZentrelView &view);

    /// The rule of the box commands (Box Properties, Box Layout): a controller that may edit;
    /// then the legend-key tool, or the multi-record tool with a selection, or the select tool
    /// with a shown selection of a formattable kind.
    bool CanFormatBox() const;
    /// The rule of Line Properties: the select tool, a controller that may edit and a shown
    /// selection holding connectors, free lines or auxiliary lines.
    bool CanFormatLines() const;

private:
    /// A sheet and the page it opens at.
    using SheetAt = std::pair<EFormatSheet, int>;
    IChartFormatSheets *Service() const;
    /// Whether the service shows `sheet`.
    bool Offered(const SheetAt &sheet) const;
    /// The sheet "Properties" opens now; none when it opens nothing.
    bool PropertiesSheet(SheetAt &sheet) const;
    /// The sheet the box commands open at `page` (the legend-key sheet, the legend editor or
    /// the box sheet).
    SheetAt SelectionSheet(int page) const;
    CZTController *Controller() const;
    bool Editable() const;
    /// Asks the service for `request` when it shows that sheet at that page (switching to the
    /// select tool first when `selectToolFirst`); false when nothing was shown.
    bool Open(const SFormatSheetRequest &request, bool selectToolFirst = false);
    /// Opens `sheet` (as PropertiesSheet or SelectionSheet chose it) with the details of what
    /// is selected: the fields' selector, the legend, the legend key.
    bool OpenAt(const SheetAt &sheet);
    bool HoldsLines() const;
    bool CanShowLegend() const;
    /// Format Key: the legend-key tool with a key active.
    bool CanFormatLegendKey() const;
    bool FormatLegendKey();
    bool CanShowPicture() const;
    bool CanEditSpacing() const;
    bool CanShowProperties() const;
    bool CanFormatLayout() const;
    bool CanFormatFields() const;
    bool HasChart() const;
    bool ChartEditable() const;
    bool FormatBox();
    bool FormatBoxLayout();
    bool FormatLine();
    /// Switches to the select tool when another is current.
    void ToSelectTool();
    void Register();
    void RegisterChartSheet(std::uint32_t id, int page);
    void RegisterSheet(std::uint32_t id, bool (CViewFormatSheets::*run)(),
                       bool (CViewFormatSheets::*rule)() const,
                       std::function<bool(SheetAt &)> which);

    CZentrelView &m_view;
};

} // namespace kvx
