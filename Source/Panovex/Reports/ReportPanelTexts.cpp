#include "Panovex/Reports/ReportPanelTexts.h"

#include "Panovex/Resources/PanovexResources.h"
#include "Platform/StringTable/StringTable.h"

namespace kvx {
namespace {

using namespace nmReportPanelText;

const zt::platform::StringTableRegistration reportPanelTexts(
    "Panovex", {{kCaption, "Reports"},
                {kDisplayModeTip, "Display Mode"},
                {kCreateReportLink, "Click here to create a Report"},
                {kNoReportsDefined, "No reports defined"},
                {kCannotOpenSpreadsheet, "Can't open Excel application"},
                {kButtonDynamic, "Dynamic"},
                {kButtonSelectionOnly, "Selection only"},
                {kButtonOrphans, "All Orphans"},
                {kButtonEntireChart, "Entire chart"},
                {kButtonAllRecords, "All Records"},
                {kButtonDynamicLimited, "Dynamic (Limit to sub-chart)"},
                {kMenuDynamic, "Dynamic"},
                {kMenuSelectionOnly, "Selection Only"},
                {kMenuEntireChart, "Entire chart"},
                {kMenuAllRecords, "All Records"},
                {kMenuLimitToSubChart, "Limit to sub-chart"},
                {kMenuOrphans, "Orphans"},
                {kPrint, "Print\nPrint"},
                {kPrintPreview, "Print Preview\nPrint Preview"},
                {kPageSetup, "Page Setup\nPage Setup"},
                {kCopy, "Copy\nCopy"},
                {kSendToExcel, "Send To Excel\nSend To Excel"},
                {kManageReports, "Manage Reports\nManage Reports"},
                {kEditCurrentReport, "Edit Current Report\nEdit Current Report"},
                {kIdentifyFields, "Identify Fields\nIdentify Fields"},
                {kSelectAll, "Select All\nSelect All"},
                {kSummaryCaption, "Summary"},
                {kDefineSummaryLink, "Click here to define Summary"},
                {kNoSummaryDefined, "No summary defined"},
                {kMultipleSelections, "That command cannot be used on multiple selections."},
                {kSummaryPrint, "Print Summary\nPrint Summary"},
                {kSummaryPrintPreview, "Print Preview\nPrint Preview"},
                {kSummaryCopy, "Copy Summary\nCopy Summary"},
                {kSummarySend, "Send Summary to Excel\nSend Summary to Excel"},
                {kSummaryEdit, "Edit Summary\nEdit Summary"},
                {kSummaryMenuPrint, "Print"},
                {kSummaryMenuPrintPreview, "Print Preview"},
                {kSummaryMenuCopy, "Copy"},
                {kSummaryMenuSend, "Send to Excel"},
                {kSummaryMenuEdit, "Edit"},
                {kInvalidName, "--invalid name--"}});

} // namespace

QString reportPanelString(std::uint32_t id)
{
    return panovexString(id);
}

QString reportPanelTip(std::uint32_t id)
{
    return panovexString(id).section(QLatin1Char('\n'), 0, 0);
}

} // namespace kvx
