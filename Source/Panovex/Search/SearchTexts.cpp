#include "Panovex/Search/SearchTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using namespace nmSearchText;

const zt::platform::StringTableRegistration searchTextsRegistration(
    "Panovex",
    {
        {kCaption, "Search"},
        {kDefineLink, "Click here to define Search results"},
        {kNoSearchDefined, "No search defined"},
        {kAdvanced, "Advanced"},
        {kBasic, "Basic"},
        {kAdvancedTip, "Click here to search in advanced mode"},
        {kStandardTip, "Click here to search in standard mode"},
        {kSubchartsLink, "Sub-charts panel"},
        {kShowSubchartsTip, "Click here to show Sub-charts panel below the Search panel"},
        {kHideSubchartsTip, "Click here to hide Sub-charts panel"},
        {kDragDropLink, "Drag && Drop"},
        {kDragDropTip, "Click here to view drag && drop information"},
        {kNoResults, "There are no results to display"},
        {kUnableToOpenLink, "Unable to open link"},
        {kEntireChart, "Entire Chart"},
        {kActiveSubchart, "Active sub-chart"},
        {kOrphansWithManager, "Orphans w/ Mgr"},
        {kOrphansWithoutManager, "Orphans w/o Mgr"},
        {kAllOrphans, "All Orphans"},
        {kAllRecords, "All Records"},
        {kSearchWhat, "Search What:"},
        {kSearchButton, "Search"},
        {kMenuPrint, "&Print Search Results..."},
        {kMenuPrintPreview, "Print Pre&view"},
        {kMenuCopy, "Copy &Search Results"},
        {kMenuSendToSpreadsheet, "Send Search Results to E&xcel"},
        {kMenuModify, "&Modify Search Settings..."},
        {kNoSpreadsheet, "Can't open Excel application"},
        {kDragInfoCaption, "Drag & Drop"},
        {kDragLabel, "Drag the "},
        {kCtrlDragLabel, "Ctrl-Drag the "},
        {kDragOntoBox,
         "icon over any box in your chart to move the selected item to a new supervisor."},
        {kCtrlDragOntoBox, "icon over any box in your chart to create a\ncopy of the selection."},
        {kDragOntoSubchart, "icon into the sub-chart panel to move the selected box to report to "
                            "the top position of the selected sub-chart"},
        {kCtrlDragOntoSubchart, "icon into the sub-chart panel to add a subordinate box to the "
                                "top the position of the selected sub-chart."},
        {kOrphansWithManagerLegend, "Orphan records with managers."},
        {kOrphansWithoutManagerLegend, "Orphan records without managers."},
        {kInvalidName, "--invalid name--"},
        {kSearchRefused, "The criterion is not complete: choose a field and what it is to hold."},
    });

} // namespace

QString searchString(std::uint32_t id)
{
    return panovexString(id);
}

} // namespace kvx
