#pragma once
// CNewHorVertLineController: the horizontal-or-vertical line tool (25): the line drawn is
// horizontal when the drag went further across than down, else vertical; its kind 3 for a
// horizontal line ending right of its start, 4 otherwise, 5 for a vertical line ending below
// its start, 6 otherwise.

#include "ZentrelClient/Controllers/NewLineController.h"

namespace kvx {

class CNewHorVertLineController final : public CNewLineController
{
public:
    CONTROLLER_TYPE_ENUM GetType() const override { return CT_NEW_HOR_VERT_LINE; }
    int GetLineKind(const CDRect &rect) const override;
    QString GetSheetTitle() const override;

protected:
    std::unique_ptr<CZTTracker> MakeTracker(CViewTrackerOwner &owner) const override;
};

} // namespace kvx
