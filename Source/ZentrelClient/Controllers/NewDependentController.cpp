#include "ZentrelClient/Controllers/NewDependentController.h"

#include "Tessarin/Elements/ZTContentBox.h"
#include "Tessarin/Elements/ZTGroupBox.h"

namespace kvx {

bool CNewDependentController::IsAllowedFor(CZTGroupBox *box)
{
    auto *content = dynamic_cast<CZTContentBox *>(box);
    if (!box || !box->GetXPosition() || !content || content->GetChildSubChart())
        return false;
    return CNewPositionController::IsAllowedFor(box);
}

} // namespace kvx
