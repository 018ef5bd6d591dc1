#include "Stepmora/Sheets/ChartSheetEntries.h"

#include "Platform/Prompter/Prompter.h"
#include "Stepmora/Pages/XLegendProp.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XChartPropSheet.h"
#include "Stepmora/Sheets/XLegendPropSheet.h"
#include "Stepmora/Texts/ChartSheetTexts.h"

#include <QtWidgets/QDialog>

namespace kvx::nmFormatSheets {
namespace {

int runChartSheet(CXNewPropSheet &sheet)
{
    return zt::platform::prompter().RunModal(&sheet) == QDialog::Accepted ? kOk : kCancelled;
}

} // namespace

int DoXChartPropSheetModal(CStdPropList *list, QWidget *parent, unsigned pageType,
                           unsigned captionId, IPropPreview *preview, bool masterPage)
{
    (void)captionId; // the chart sheet is always "Chart Properties"
    CXChartPropSheet sheet(
        nmChartSheetText::chartSheetString(nmChartSheetText::kChartProperties), list, parent);
    sheet.SetPreview(preview);
    sheet.SetMasterPage(masterPage);
    sheet.BuildChartPages(pageType);
    return runChartSheet(sheet);
}

int DoXLegendProperties(CStdPropList *list, XChDrawingLegend *legend, QWidget *parent,
                        bool hasConditions, bool *entriesChanged)
{
    CXLegendPropSheet sheet(
        nmChartSheetText::chartSheetString(nmChartSheetText::kLegendProperties), list, parent);
    sheet.SetHasConditions(hasConditions);
    sheet.BuildPages(0);
    CXLegendProp *page = nullptr;
    if (legend) {
        auto made = std::make_unique<CXLegendProp>(legend);
        page = made.get();
        sheet.AddOwnPage(std::move(made), true);
    }
    const int result = runChartSheet(sheet);
    if (entriesChanged)
        *entriesChanged = page && page->EntriesChanged();
    return result;
}

} // namespace kvx::nmFormatSheets
