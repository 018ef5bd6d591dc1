// The select-fields tool's own commands: Select Fields... (the field choice; on OK the ticked
// definitions' fields of every box that is not intermediate become the selection, and the
// document remembers the choice), and Edit Hyperlink and Add Hyperlink on the active field
// when its definition takes links.

#include "Panovex/Resources/CommandIds.h"
#include "Platform/Prompter/Prompter.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Controllers/FieldSelection.h"
#include "ZentrelClient/Controllers/FieldsController.h"
#include "ZentrelClient/Controllers/SelectFieldsDialog.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "ZentrelClient/Model/ZTModel.h"

#include <QtWidgets/QDialog>

namespace kvx {

bool CFieldsController::HasCommand(unsigned id) const
{
    return id == nmCommand::kSelectBoxFields || id == nmCommand::kEditHyperlink ||
           id == nmCommand::kAddHyperlink;
}

bool CFieldsController::HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    if (!HasCommand(state.m_nID))
        return false;
    bool enabled = GetModel() && GetXChart() && IsChartEditable() && !IsReadOnly();
    if (state.m_nID == nmCommand::kSelectBoxFields)
        enabled = enabled && !IsMasterPageMode();
    else
        enabled = enabled && ActiveField() && CFieldHyperlink::LinkFieldOf(ActiveField());
    state.Enable(enabled);
    return true;
}

bool CFieldsController::HandleCommand(unsigned id)
{
    if (!HasCommand(id))
        return false;
    XPtr<CZTController> self(this);
    if (id == nmCommand::kSelectBoxFields)
        SelectFieldsOfChoice();
    else
        CFieldHyperlink::EditActive(*this);
    return true;
}

bool CFieldsController::SelectFieldsOfChoice()
{
    XPtr<CZTController> self(this);
    CZTModel *model = GetModel();
    if (!model || !model->GetProject() || !GetView() || !GetChart())
        return false;
    CCmnFieldDefList definitions(model->GetProject());
    std::vector<long> &ids = model->RememberedFields();
    CSelectFieldsDialog dialog(&definitions, &ids, GetView());
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    return CFieldSelection::SelectFieldsOfDefinitions(*this, ids);
}

} // namespace kvx
