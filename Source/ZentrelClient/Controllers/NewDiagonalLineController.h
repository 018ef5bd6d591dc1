#pragma once
// CNewDiagonalLineController: the line tool (24): a free line at any angle, its kind 1 or 2
// when it ends right of (or level with) its start, 8 or 7 when left of it; 1 and 8 when it
// ends below or level with the start, 2 and 7 above.

#include "ZentrelClient/Controllers/NewLineController.h"

namespace kvx {

class CNewDiagonalLineController final : public CNewLineController
{
public:
    CONTROLLER_TYPE_ENUM GetType() const override { return CT_NEW_DIAGONAL_LINE; }
    int GetLineKind(const CDRect &rect) const override;
    QString GetSheetTitle() const override;

protected:
    std::unique_ptr<CZTTracker> MakeTracker(CViewTrackerOwner &owner) const override;
};

} // namespace kvx
