// The main chart view's hooks of the chart view it builds on: selecting a family of elements,
// the document's update hints around a reload, the model's changes and the focus.

#include "ZentrelClient/View/ZentrelView.h"

namespace kvx {

void CZentrelView::OnSelect(CZTSelection::SelectTargetEnum target)
{
    if (GetCurrentTool() != CT_SELECT)
        SendToolSwitch(CT_SELECT, 0);
    if (GetCurrentTool() == CT_SELECT)
        CZentrelViewBase::OnSelect(target);
}

} // namespace kvx
