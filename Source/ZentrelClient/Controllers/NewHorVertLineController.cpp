#include "ZentrelClient/Controllers/NewHorVertLineController.h"

#include "TessarinEdit/Trackers/HorVertLineTracker.h"
#include "TessarinEdit/Trackers/ViewTrackerOwner.h"
#include "ZentrelClient/Texts/CreationToolTexts.h"

#include <cmath>

namespace kvx {

int CNewHorVertLineController::GetLineKind(const CDRect &rect) const
{
    if (std::fabs(rect.bottom - rect.top) > std::fabs(rect.right - rect.left))
        return rect.bottom > rect.top ? 5 : 6;
    return rect.right > rect.left ? 3 : 4;
}

QString CNewHorVertLineController::GetSheetTitle() const
{
    return creationString(nmCreationText::kNewHorVertLineTitle);
}

std::unique_ptr<CZTTracker> CNewHorVertLineController::MakeTracker(CViewTrackerOwner &owner) const
{
    return std::make_unique<CHorVertLineTracker>(&owner);
}

} // namespace kvx
