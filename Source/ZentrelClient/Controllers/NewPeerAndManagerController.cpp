#include "ZentrelClient/Controllers/NewPeerAndManagerController.h"

#include "Sharvel/View/ZentrelViewBase.h"
#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

bool CNewPeerAndManagerController::IsAllowedFor(CZTGroupBox *box)
{
    if (!CNewPositionController::IsAllowedFor(box) || (box->GetPositionFlags() & zpfClone))
        return false;
    // A chart showing one branch keeps its root: the box with no box above it there.
    CZentrelViewBase *view = GetView();
    CZTGroupBox *above = box->GetParentBox(true);
    const bool branchRoot = !above || above->GetPositionKind() < zpkCoManager ||
                            above->GetPositionKind() > zpkBox;
    return !(view && view->IsChartBranchMode() && branchRoot);
}

} // namespace kvx
