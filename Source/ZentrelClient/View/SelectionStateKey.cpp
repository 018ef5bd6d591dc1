#include "ZentrelClient/View/SelectionStateKey.h"

#include "Tessarin/Elements/ChartRunState.h"
#include "Tessarin/Elements/ElementHost.h"
#include "Tessarin/Elements/ZTSelection.h"
#include "ZentrelClient/Model/ZTModel.h"
#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

CSelectionStateKey CSelectionStateKey::Of(CZentrelView &view)
{
    CSelectionStateKey key;
    CZTModel *model = view.GetModel();
    key.model = model;
    key.modelChanges = model ? model->ChangeCount() : 0;
    key.subChart = view.GetXSubChart();
    key.chart = view.GetTessarin();
    if (CZTSelection *selection = view.GetSelection()) {
        key.selection = selection;
        key.selectionChanges = selection->ChangeSerial();
        // The boxes' looks and places are read from the chart's nodes: a build or a layout of
        // the chart (each a layout run) may change them without the selection changing.
        if (CZTElement *first = selection->GetActiveElement())
            if (IElementHost *chart = first->GetChart())
                key.layoutRun = chart->RunState().GetLayoutGeneration();
    }
    return key;
}

} // namespace kvx
