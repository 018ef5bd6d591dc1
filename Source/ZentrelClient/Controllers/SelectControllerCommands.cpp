// The select tool's level of the command route: Sort ("Sort boxes") over the selected boxes or
// the chart; Edit Hyperlink and Add Hyperlink over the link field of the active box.

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/BoxSort.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Controllers/SelectController.h"

#include <vector>

namespace kvx {

void CSelectController::SortBoxes()
{
    XPtr<CZTController> self(this);
    std::vector<XChPosition *> given;
    if (CZTSelection *selection = GetSelection(); selection && !IsSelectionHidden())
        for (CZTElement *element : selection->GetSelectionList())
            if (auto *node = dynamic_cast<CZTGroupBox *>(element); node && node->AsBox())
                if (XChPosition *position = node->GetRecord())
                    given.push_back(position);
    CBoxSort::SortBoxesOf(*this, &given);
}

bool CSelectController::HasCommand(unsigned id) const
{
    return id == nmCommand::kSortBoxes || id == nmCommand::kEditHyperlink ||
           id == nmCommand::kAddHyperlink;
}

bool CSelectController::HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    if (!HasCommand(state.m_nID))
        return false;
    bool enabled = GetModel() && GetXChart() && IsChartEditable() && !IsReadOnly();
    if (state.m_nID != nmCommand::kSortBoxes)
        enabled = enabled && !IsSelectionHidden() &&
                  CFieldHyperlink::LinkFieldOf(GetActiveElement()) != nullptr;
    state.Enable(enabled);
    return true;
}

bool CSelectController::HandleCommand(unsigned id)
{
    if (!HasCommand(id))
        return false;
    XPtr<CZTController> self(this);
    if (id == nmCommand::kSortBoxes)
        SortBoxes();
    else
        CFieldHyperlink::EditActive(*this);
    return true;
}

} // namespace kvx
