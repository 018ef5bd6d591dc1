// What every editing tool answers for Undo, Redo and Select All unless it edits something of
// its own: the steps of the document's chart model, and every element of the view's chart.

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Controllers/UndoSteps.h"
#include "ZentrelClient/Controllers/ZTController.h"
#include "ZentrelClient/Model/ZTModel.h"

namespace kvx {

bool CZTController::CanUndo()
{
    return CUndoSteps::HasStep(GetModel(), true);
}

void CZTController::Undo()
{
    if (CZTModel *model = GetModel())
        model->Undo();
}

bool CZTController::CanRedo()
{
    return CUndoSteps::HasStep(GetModel(), false);
}

void CZTController::Redo()
{
    if (CZTModel *model = GetModel())
        model->Redo();
}

bool CZTController::CanSelectAll()
{
    CZentrelViewBase *view = GetView();
    return view && view->GetTessarin();
}

void CZTController::SelectAll()
{
    if (CZentrelViewBase *view = GetView(); view && view->GetTessarin())
        view->OnSelect(CZTSelection::selAll);
}

} // namespace kvx
