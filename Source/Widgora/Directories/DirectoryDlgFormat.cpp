// The directory design dialog as the property agent of its Format button: what the format
// sheet shows of the selected cells and how what it applies reaches their entries. A label
// cell's text style (kind 28) travels to the sheet as an ordinary text style (kind 4) and
// comes back as the label's.

#include "Widgora/Directories/DirectoryDlg.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Corvalin/Styles/TextStyle.h"
#include "Widgora/Directories/DirectoryGrid.h"
#include "Widgora/EditCopies/XProfDirItem.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"

namespace kvx {

namespace {

/// A copy of `property`'s values in a new property of kind `kind`; none when it cannot be
/// made.
XPtr<XProperty> retyped(const XProperty &property, EXProperty kind)
{
    XPtr<XProperty> made;
    if (!XCreateProp(&made, kind) || !made || !made->CopyFrom(property))
        return {};
    return made;
}

/// Every property of `list`, in its stored order.
std::vector<XPtr<XProperty>> propertiesOf(const CStdPropList &list)
{
    std::vector<XPtr<XProperty>> all;
    auto &walked = const_cast<CStdPropList &>(list);
    walked.xiRestart();
    XObj *next = nullptr;
    while (walked.xiGetNext(&next) && next) {
        if (XProperty *property = next->AsProperty())
            all.emplace_back(property);
        next->Release();
        next = nullptr;
    }
    walked.xiRestart();
    return all;
}

} // namespace

void CDirectoryDlg::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink)
        return;
    for (const auto &[row, col] : m_grid->SelectedCells()) {
        XProfDirItem *item = ItemAt(row);
        if (!item)
            continue;
        for (const XPtr<XProperty> &property : propertiesOf(item->Props())) {
            const EXProperty kind = property->GetPropId();
            XPtr<XProperty> handed;
            if (col == 0) {
                if (kind == xpTextStyle2)
                    handed = retyped(*property, xpTextStyle);
                else if (kind == xpProfileItemStyle)
                    handed = property;
            } else if (kind != xpTextStyle2 && kind != xpTextShadow) {
                handed = property;
            }
            if (!handed || (selector && !selector->preAnalyze(handed.Get())))
                continue;
            sink->analyze(handed.Get());
        }
    }
}

bool CDirectoryDlg::applyToCell(int row, int col, XProperty *property, std::int32_t mask)
{
    XProfDirItem *item = ItemAt(row);
    if (!item || !property)
        return false;
    XPtr<XProperty> incoming(property);
    const EXProperty kind = property->GetPropId();
    if (col == 0) {
        if (kind != xpTextStyle2 && kind != xpIndexStyle && kind != xpTextStyle)
            return false;
        // The sheet edits the label's font as a text font: it is stored as the label's.
        if (kind == xpTextStyle)
            incoming = retyped(*property, xpTextStyle2);
    } else if (kind == xpTextStyle2) {
        return false;
    }
    if (!incoming)
        return false;
    XProperty *own = item->Props().Find(incoming->GetPropId());
    if (!own)
        return false;
    if (mask == 0)
        mask = incoming->GetMembers();
    const std::int32_t all = own->GetAllMembers() ? own->GetAllMembers() : ~0;
    own->SetMembers(all & ~mask);
    own->CompleteFrom(*incoming, mask);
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
    for (const XPtr<XProperty> &property : propertiesOf(*list))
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
