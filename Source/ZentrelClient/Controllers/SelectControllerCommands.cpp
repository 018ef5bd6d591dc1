// The select tool's level of the command route: Sort ("Sort boxes") over the selected boxes or
// the chart; Edit Hyperlink and Add Hyperlink over the link field of the active box; Select
// Fields.

#include "Panovex/Resources/CommandIds.h"
#include "Sharvel/Commands/CmdUIState.h"
#include "Tessarin/Elements/ZTGroupBox.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/BoxSort.h"
#include "ZentrelClient/Controllers/FieldHyperlink.h"
#include "ZentrelClient/Controllers/SelectFieldsDialog.h"
#include "Smorvale/Model/XChFieldDef.h"
#include "Widgora/FieldDefs/CmnFieldDefList.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "Sharvel/View/ZentrelViewBase.h"
#include "Smorvale/Model/XChField.h"
#include "Tessarin/BoxContent/ZTField.h"
#include "Tessarin/Boxes/ZTBoxFields.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTElementLists.h"
#include "TessarinEdit/View/ZTViewUpdator.h"
#include "Platform/Prompter/Prompter.h"

#include <algorithm>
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

bool CSelectController::SelectFields()
{
    XPtr<CZTController> self(this);
    CZTModel *model = GetModel();
    CZentrelViewBase *view = GetView();
    IElementHost *elements = GetChart();
    if (!model || !model->GetProject() || !view || !elements)
        return false;
    CCmnFieldDefList definitions(model->GetProject());
    std::vector<long> &ids = model->RememberedFields();
    CSelectFieldsDialog dialog(&definitions, &ids, view);
    if (zt::platform::prompter().RunModal(&dialog) != QDialog::Accepted)
        return false;
    struct SWalk
    {
        const std::vector<long> *ids;
        CZTElementList fields;
    } walk{&ids, {}};
    elements->ForEachBox(
        [](CZTGroupBox *node, void *data) {
            auto *into = static_cast<SWalk *>(data);
            CZTBox *box = node ? node->AsBox() : nullptr;
            if (!box || static_cast<CZTContentBox *>(node)->IsIntermediate())
                return;
            CZTBoxFields walkFields(*box);
            std::vector<CZTLabel *> seen;
            for (CZTLabel *label = walkFields.GetFirstField();
                 label && std::find(seen.begin(), seen.end(), label) == seen.end();
                 label = walkFields.GetNextLabelOrField(label, false, nullptr, nullptr, 1, true)) {
                seen.push_back(label);
                auto *field = dynamic_cast<CZTField *>(label);
                if (field && field->GetXField() &&
                    std::find(into->ids->begin(), into->ids->end(),
                              long(field->GetXField()->GetId())) != into->ids->end())
                    into->fields.AddTail(field);
            }
        },
        7, &walk);
    CZTViewUpdator updator(view);
    ClearSelection(true);
    if (walk.fields.IsEmpty())
        return false;
    view->SelectElements(walk.fields, true);
    return true;
}

bool CSelectController::HasCommand(unsigned id) const
{
    return id == nmCommand::kSortBoxes || id == nmCommand::kEditHyperlink ||
           id == nmCommand::kAddHyperlink || id == nmCommand::kSelectBoxFields;
}

bool CSelectController::HandleUpdate(nmZTUI::Commands::CCmdUIState &state)
{
    if (!HasCommand(state.m_nID))
        return false;
    bool enabled = GetModel() && GetXChart() && IsChartEditable() && !IsReadOnly();
    if (state.m_nID == nmCommand::kSelectBoxFields)
        enabled = enabled && !IsMasterPageMode();
    else if (state.m_nID != nmCommand::kSortBoxes)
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
    else if (id == nmCommand::kSelectBoxFields)
        SelectFields();
    else
        CFieldHyperlink::EditActive(*this);
    return true;
}

} // namespace kvx
