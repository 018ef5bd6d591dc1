#include "ZentrelClient/Controllers/NewDiagonalLineController.h"

#include "TessarinEdit/Trackers/LineTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

namespace kvx {

int CNewDiagonalLineController::GetLineKind(const CDRect &rect) const
{
    if (rect.right >= rect.left)
        return rect.bottom >= rect.top ? 1 : 2;
    return rect.bottom >= rect.top ? 8 : 7;
}

QString CNewDiagonalLineController::GetSheetTitle() const
{
    return creationString(nmCreationText::kNewDiagonalLineTitle);
}

std::unique_ptr<CZTTracker> CNewDiagonalLineController::MakeTracker(CViewTrackerOwner &owner) const
{
    return std::make_unique<CLineTracker>(&owner);
}

} // namespace kvx
