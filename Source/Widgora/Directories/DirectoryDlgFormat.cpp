// The directory design dialog as the property agent of its Format button: what the format
// sheet shows of the selected cells and how what it applies reaches their entries. A label
// cell's text style (kind 28) travels to the sheet as an ordinary text style (kind 4) and
// comes back as the label's.

#include "Widgora/Directories/DirectoryDlg.h"

#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/Dialogs/ItemCellFormat.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {

namespace {

/// What the dialog's label and value cells hand to the format sheet and take.
const SItemCellKinds kCellKinds = {xpProfileItemStyle, xpIndexStyle, xpTextShadow};

} // namespace

void CDirectoryDlg::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink)
        return;
    for (const auto &[row, col] : m_grid->SelectedCells())
        if (XProfDirItem *item = ItemAt(row))
            HandCellProps(item->Props(), col == 0, kCellKinds, sink, selector);
}

bool CDirectoryDlg::applyToCell(int row, int col, XProperty *property, std::int32_t mask)
{
    XProfDirItem *item = ItemAt(row);
    if (!item || !ApplyCellProp(item->Props(), col == 0, kCellKinds, property, mask))
        return false;
    item->SetModified();
    return true;
}

bool CDirectoryDlg::SetXProp(XProperty *property)
{
    if (!property)
        return false;
    const int rows = m_directory ? int(m_directory->Items().size()) : 0;
    for (const auto &[row, col] : m_grid->SelectedCells())
        if (row < rows)
            applyToCell(row, col, property, property->GetMembers());
    markModified();
    UpdateButtons();
    return true;
}

bool CDirectoryDlg::SetStdPropList(CStdPropList *list)
{
    if (!list)
        return false;
    const int rows = m_directory ? int(m_directory->Items().size()) : 0;
    for (const XPtr<XProperty> &property : PropertiesOf(*list))
        for (const auto &[row, col] : m_grid->SelectedCells())
            if (row < rows)
                applyToCell(row, col, property.Get(), 0);
    markModified();
    UpdateButtons();
    return true;
}

bool CDirectoryDlg::SetFormat()
{
    OnFormat();
    return true;
}

void CDirectoryDlg::OnFormat()
{
    auto catalogue = std::make_unique<CXPropInfo>();
    catalogue->setPropAgent(this);
    IXPropSheetCallBack *sheet = CXPropInfo::getGlobalPropSheetCallBack();
    if (sheet && sheet->doInfoPropSheet(catalogue.get(), this, 0, nullptr) == 1) {
        m_grid->clearSelection();
        m_grid->RefreshCells();
        markModified();
    }
    catalogue->releasePropAgent(this);
}

} // namespace kvx
