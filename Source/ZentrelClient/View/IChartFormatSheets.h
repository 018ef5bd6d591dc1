#pragma once
// IChartFormatSheets: the format sheets the chart window's format commands open, offered by
// the program's format-sheet service through the application's service context. The window
// (CViewFormatSheets) decides which sheet fits what is selected, which page shows first and
// with which options; the service shows the sheet, modally, with the window as parent, and
// the sheet applies its changes itself. While no service is registered, or the service does
// not offer the sheet a command opens, that command is disabled.

namespace kvx {

class CZentrelView;
class CZTElement;
class IXPropSelector;
class XChPosition;

/// The sheets the window opens.
enum class EFormatSheet {
    Format,         ///< the general format sheet over the catalogue (limited by `selector`)
    Box,            ///< the box sheet of the selection at `page`
    Line,           ///< the line sheet at `page`; `flag`: the selection holds lines
    Legend,         ///< the legend editor of the legend `element`
    LegendKey,      ///< the "Legend Key Properties" sheet of key `item` of legend `element`
    Picture,        ///< the picture sheet of the selection's picture fields
    Chart,          ///< the chart sheet of the shown sub-chart at `page`
    Spacing,        ///< the spacing editor of the selection
    Fields,         ///< the field format sheet, starting from field definition `item`
    Conditional,    ///< conditional formatting, starting from the box of `position`
};

/// What the window asks the service to show.
struct SFormatSheetRequest
{
    EFormatSheet sheet = EFormatSheet::Format;
    /// The page shown first.
    int page = 0;
    /// The line sheet's selection flag; the picture sheet's helper flag.
    bool flag = false;
    /// The legend of the legend editor and the legend-key sheet.
    CZTElement *element = nullptr;
    /// The legend key's index; the field definition's id.
    long item = 0;
    /// What limits the general format sheet (the fields' selector); none: everything.
    IXPropSelector *selector = nullptr;
    /// Where conditional formatting starts; none when the chart has no box to start from.
    XChPosition *position = nullptr;
};

class IChartFormatSheets
{
public:
    /// Shows the sheet of `request` over `view`; false when it was not shown.
    virtual bool Open(CZentrelView &view, const SFormatSheetRequest &request) = 0;
    /// Whether the service shows `sheet` with `page` first (a service offers every sheet at
    /// every page unless it says otherwise).
    virtual bool Offers(EFormatSheet sheet, int page) const
    {
        (void)sheet, (void)page;
        return true;
    }

protected:
    ~IChartFormatSheets() = default;
};

} // namespace kvx
