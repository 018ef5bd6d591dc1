#pragma once
// CNewPositionController (tools 13 to 17): adds boxes in one relation to the box the user
// clicks: managers, assistants, subordinates, left or right co-workers. The tool counts how
// many boxes one click adds, from 1; choosing the tool again counts up to 99, but a manager is
// added one at a time. A click adds them in one undo step and selects the last; a click beside
// the boxes does nothing. The tool stays current for the next click.

#include "ZentrelClient/Controllers/ZTController.h"

namespace kvx {

class CNewPositionController final : public CZTController
{
public:
    explicit CNewPositionController(CONTROLLER_TYPE_ENUM type);

    CONTROLLER_TYPE_ENUM GetType() const override { return m_type; }
    bool ShowsCreateCount() const override { return true; }
    bool IsRepeatable() const override { return true; }
    /// The box the tool adds to, and the last box it added, show selected.
    bool ShowsSelection() const override { return true; }
    int IncrementCreateCount() override;
    int GetCreateCount() const override { return m_count; }
    bool UpdateCursor(QPoint point) override;
    /// Adds the counted boxes to the box of `position`; the number added.
    int AddTo(class XChPosition *position);
    /// The branch style the boxes the tool adds are given; kNoBranchStyle (the default) gives
    /// them none of their own.
    static constexpr int kNoBranchStyle = 256;
    void SetBranchStyle(int style) { m_branchStyle = style; }
    int GetBranchStyle() const { return m_branchStyle; }

protected:
    bool OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point) override;

private:
    CONTROLLER_TYPE_ENUM m_type;
    int m_count = 1;
    int m_branchStyle = kNoBranchStyle;
};

} // namespace kvx
