#include "Stepmora/Sheets/ChartSheetEntries.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Model/PropEvent.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Platform/Prompter/Prompter.h"
#include "Widgora/PropList/StdPropList.h"
#include "Stepmora/Pages/XLegendProp.h"
#include "Stepmora/Sheets/PropSheetEntries.h"
#include "Stepmora/Sheets/XChartPropSheet.h"
#include "Stepmora/Sheets/XLegendPropSheet.h"
#include "Stepmora/Texts/ChartSheetTexts.h"

#include <QtWidgets/QDialog>

namespace kvx::nmFormatSheets {
namespace {

/// What an entry's sheet applies goes into the entry.
class CEntrySink final : public IXPropEvent
{
public:
    explicit CEntrySink(CDataUnknown *entry)
        : m_entry(entry)
    {}
    bool ApplyPropList(CStdPropList *list) override
    {
        XPtr<XObj> next;
        for (list->xiRestart(); list->Next(next);)
            if (XProperty *property = next ? next->AsProperty() : nullptr;
                property && property->GetMembers()) {
                m_entry->SetProp(property);
                changed = true;
            }
        list->xiRestart();
        return changed;
    }
    bool changed = false;

private:
    CDataUnknown *m_entry;
};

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

int DoXLegendItemPropertiesModal(CStdPropList *list, QWidget *parent, bool text,
                                 unsigned pageType)
{
    using namespace nmChartSheetText;
    CXNewPropSheet sheet(chartSheetString(text ? kFormatEntryTitle : kFormatKeyTitle), list,
                         parent);
    sheet.SetBoxSheet(!text);
    sheet.SetScopePanel(false);
    sheet.BuildPages(pageType);
    return runChartSheet(sheet);
}

bool FormatLegendEntry(XObj *entry, QWidget *parent, bool text, unsigned pageType,
                       IXPropEvent *sink)
{
    CDataUnknown *data = entry ? entry->AsDataUnknown() : nullptr;
    if (!data)
        return false;
    CEntrySink own(data);
    CStdPropList list(sink ? sink : &own);
    XPropAuto<CBoxStyleProp> box(CBoxStyle::AllMembers);
    XPropAuto<CBoxShadowProp> boxShadow(CShadowStyle::AllMembers);
    XPropAuto<CTextStyleProp> font(CTextStyle::AllMembers);
    XPropAuto<CTextShadowProp> textShadow(CShadowStyle::AllMembers);
    XProperty *looks[2] = {&box, &boxShadow};
    if (text) {
        looks[0] = &font;
        looks[1] = &textShadow;
    }
    for (XProperty *look : looks)
        if (CStdPropList::ReadFrom(entry, *look))
            list.StoreDuplicateOf(look);
    if (list.Size() == 0)
        return false;
    const bool ok = DoXLegendItemPropertiesModal(&list, parent, text, pageType) == kOk;
    list.Clear();
    return ok && (sink || own.changed);
}

} // namespace kvx::nmFormatSheets
