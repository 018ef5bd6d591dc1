// The summary settings dialog as the property agent of its Format button: what the format
// sheet shows of the selected cells and how what it applies reaches their rows. A label cell
// of an unmerged row hands over its label's text style (kind 28) as an ordinary text style
// (kind 4) and its row style, and takes the text style back as the label's; the value cells
// and merged rows hand over and take every kind but the label's text style.

#include "Widgora/Summary/SummaryDlg.h"

#include "Corvalin/Model/DataUnknown.h"
#include "Corvalin/Styles/PropCreate.h"
#include "Corvalin/Styles/StyleKinds.h"
#include "Widgora/PropInfo/XPropInfo.h"
#include "Widgora/PropInfo/XPropSheetCallBack.h"
#include "Widgora/PropList/StdPropList.h"
#include "Widgora/Summary/SummarySelGrid.h"

#include <memory>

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

void CSummaryDlg::EnumProps(IXPropSink *sink, IXPropSelector *selector)
{
    if (!sink)
        return;
    for (const auto &[row, col] : m_grid->SelectedCells()) {
        XSummaryItem *item = ItemAt(row);
        if (!item)
            continue;
        const bool label = col == 0 && !IsMergedItem(row);
        for (const XPtr<XProperty> &property : propertiesOf(item->Props())) {
            const EXProperty kind = property->GetPropId();
            XPtr<XProperty> handed;
            if (label) {
                if (kind == xpTextStyle2)
                    handed = retyped(*property, xpTextStyle);
                else if (kind == xpSummaryItemStyle)
                    handed = property;
            } else if (kind != xpTextStyle2) {
                handed = property;
            }
            if (!handed || (selector && !selector->preAnalyze(handed.Get())))
                continue;
            sink->analyze(handed.Get());
        }
    }
}

bool CSummaryDlg::applyToCell(int row, int col, XProperty *property, std::int32_t mask)
{
    XSummaryItem *item = ItemAt(row);
    if (!item || !property)
        return false;
    XPtr<XProperty> incoming(property);
    const EXProperty kind = property->GetPropId();
    if (col == 0 && !IsMergedItem(row)) {
        if (kind != xpTextStyle2 && kind != xpSummaryStyle && kind != xpTextStyle)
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
    for (const XPtr<XProperty> &property : propertiesOf(*list))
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
