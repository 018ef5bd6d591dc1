// The summary settings dialog as the property agent of its Format button: what the format
// sheet shows of the selected cells and how what it applies reaches their rows. A label cell
// of an unmerged row hands over its label's text style (kind 28) as an ordinary text style
// (kind 4) and its row style, and takes the text style back as the label's; the value cells
// and merged rows hand over and take every kind but the label's text style.

#include "Widgora/Summary/SummaryDlg.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/Dialogs/ItemCellFormat.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Summary/SummarySelGrid.h"

#include <memory>

namespace kvx {

namespace {

/// What the dialog's label and value cells hand to the format sheet and take.
const SItemCellKinds kCellKinds = {xpSummaryItemStyle, xpSummaryStyle, std::nullopt};

} // namespace

void CSummaryDlg::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink)
        return;
    for (const auto &[row, col] : m_grid->SelectedCells())
        if (XSummaryItem *item = ItemAt(row))
            HandCellProps(item->Props(), col == 0 && !IsMergedItem(row), kCellKinds, sink,
                          selector);
}

bool CSummaryDlg::applyToCell(int row, int col, XProperty *property, std::int32_t mask)
{
    XSummaryItem *item = ItemAt(row);
    if (!item ||
        !ApplyCellProp(item->Props(), col == 0 && !IsMergedItem(row), kCellKinds, property, mask))
        return false;
    item->SetModified();
    return true;
}

bool CSummaryDlg::SetXProp(XProperty *property)
{
    if (!property || !m_summary)
        return false;
    for (const auto &[row, col] : m_grid->SelectedCells())
        applyToCell(row, col, property, property->GetMembers());
    m_summary->SetModified();
    // The cells drawn again; the selection stays for the sheet's next change.
    m_grid->RefreshCells();
    return true;
}

bool CSummaryDlg::SetStdPropList(CStdPropList *list)
{
    if (!list || !m_summary)
        return false;
    for (const XPtr<XProperty> &property : PropertiesOf(*list))
        for (const auto &[row, col] : m_grid->SelectedCells())
            applyToCell(row, col, property.Get(), 0);
    m_summary->SetModified();
    m_grid->RefreshCells();
    return true;
}

void CSummaryDlg::OnFormat()
{
    IXPropSheetCallBack *sheet = CXPropInfo::getGlobalPropSheetCallBack();
    if (!sheet || !m_summary || m_grid->SelectedCells().empty())
        return;
    auto catalogue = std::make_unique<CXPropInfo>();
    catalogue->setPropAgent(this);
    if (sheet->doInfoPropSheet(catalogue.get(), this, 0, nullptr) == 1) {
        FillSelected();
        m_grid->clearSelection();
        m_summary->SetModified();
    }
    catalogue->releasePropAgent(this);
    UpdateControls();
}

} // namespace kvx
