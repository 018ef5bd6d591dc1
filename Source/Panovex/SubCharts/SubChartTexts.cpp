#include "Panovex/SubCharts/SubChartTexts.h"

#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using namespace nmSubChartText;

const zt::platform::StringTableRegistration subChartTextsRegistration(
    "Panovex.SubCharts",
    {
        {kCaption, "Sub-charts"},
        {kWindowTitle, "Chart Palette"},
        {kUnnamed, "Sub-chart"},
        {kCheckAll, "Check All"},
        {kUncheckAll, "Uncheck All"},
        {kPrintSubCharts, "Print Sub-charts"},
        {kPrintSubChart, "&Print Sub-chart"},
        {kExportData, "Export Data"},
        {kSendToSpreadsheet, "Send Sub-charts to Excel"},
        {kNewChart, "New Chart"},
        {kCreateSubCharts, "Create Sub-charts"},
        {kCreateSubChartsMenu, "&Create Sub-charts..."},
        {kReconnect, "Reconnect Sub-chart(s)"},
        {kReconnectMenu, "&Reconnect Sub-charts"},
        {kOrgUnitChart, "OrgUnit Chart"},
        {kTreeInfo, "Tree Info"},
        {kCopyTree, "Copy sub-chart tree to clipboard"},
        {kExportTree, "Export sub-chart tree"},
        {kPrintTree, "Print sub-chart tree"},
        {kCopyTreeMenu, "&Copy Sub-chart Tree to Clipboard"},
        {kExportTreeMenu, "Export Sub-chart Tree..."},
        {kPrintTreeMenu, "&Print Sub-chart Tree..."},
        {kNothingToPrint,
         "No sub-charts were selected, please check the desired sub-charts to print."},
        {kNothingToCopy,
         "No sub-charts were selected, please check the desired sub-charts to copy."},
        {kNothingToSend,
         "No sub-charts were selected, please check the desired sub-charts to Send to Excel."},
        {kTreeDocument, "Zentrel Sub-chart Tree"},
        {kNoPrinter, "Default printer is absent"},
        {kFileError, "File creating error:\r\n%s"},
        {kTreeFilter, "Tab Separated (*.txt)|*.txt||"},
        {kExportCaption, "Export Data"},
        {kNothingInTable, "Nothing to copy"},
        {kSaveAs, "Save As"},
        {kSpreadsheetFilter, "Excel Workbook (*.xlsx)|*.xlsx|"},
        {kTableFilter, "Comma Separated (*.csv)|*.csv|Tab Separated (*.txt)|*.txt||"},
    });

} // namespace

QString subChartString(std::uint32_t id)
{
    return zt::platform::loadString(QStringLiteral("Panovex.SubCharts"), id);
}

} // namespace kvx
